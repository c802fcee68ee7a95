// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/ledger_file.h"

#include "records/history_file.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <array>
#include <atomic>
#include <sys/stat.h>

namespace velmo {

namespace {

constexpr int kSchema = 1;
constexpr const char* kColumns = "number, session, at, invested, bank_before, bank_after, total_bet, record";

QString connectionName()
{
    static std::atomic<int> next{0};
    return QStringLiteral("velmo-ledger-%1").arg(next++);
}

// SQLite's primary result codes for failures that say nothing about the file: it is locked,
// read-only, on a full disk or out of reach for now. Every other failure of a ledger's own
// statements (corrupt, not a database, tables of another program) means the file is damaged.
constexpr std::array kNotTheFile = {3 /*PERM*/,     5 /*BUSY*/,  6 /*LOCKED*/,    7 /*NOMEM*/,
                                    8 /*READONLY*/, 9 /*INTERRUPT*/, 10 /*IOERR*/, 13 /*FULL*/,
                                    14 /*CANTOPEN*/, 15 /*PROTOCOL*/, 23 /*AUTH*/};

bool isDamage(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    return ok && code != 0 && std::find(kNotTheFile.begin(), kNotTheFile.end(), code) == kNotTheFile.end();
}

QByteArray recordText(const GameRecord& g)
{
    return QJsonDocument(historyGameJson(g)).toJson(QJsonDocument::Compact);
}

} // namespace

struct LedgerFile::Connection {
    QString name = connectionName();
    QSqlDatabase db;

    ~Connection()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }

    // False with the driver's words in `error` when the statement fails.
    bool exec(const QString& sql, QString* error = nullptr)
    {
        QSqlQuery q(db);
        if (q.exec(sql))
            return true;
        if (error)
            *error = q.lastError().text();
        return false;
    }

    static bool bindGame(QSqlQuery& q, const LedgerGame& g)
    {
        q.addBindValue(static_cast<qlonglong>(g.number));
        q.addBindValue(static_cast<qlonglong>(g.session));
        q.addBindValue(static_cast<qlonglong>(g.at));
        q.addBindValue(g.invested);
        q.addBindValue(g.game.bankBefore);
        q.addBindValue(g.game.bankAfter);
        q.addBindValue(static_cast<int>(g.game.totalBet));
        q.addBindValue(QString::fromUtf8(recordText(g.game)));
        return q.exec();
    }

    // A row of kColumns; nothing when its record cannot be read.
    static std::optional<LedgerGame> gameOf(const QSqlQuery& q)
    {
        std::optional<GameRecord> record =
            historyGameFrom(QJsonDocument::fromJson(q.value(7).toString().toUtf8()).object());
        if (!record)
            return std::nullopt;
        LedgerGame g;
        g.number = q.value(0).toLongLong();
        g.session = q.value(1).toLongLong();
        g.at = q.value(2).toLongLong();
        g.invested = q.value(3).toInt();
        g.game = std::move(*record);
        return g;
    }

    std::vector<LedgerGame> games(const QString& sql, const QVariantList& values, bool* ok = nullptr)
    {
        std::vector<LedgerGame> list;
        QSqlQuery q(db);
        q.setForwardOnly(true);
        bool good = q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        good = good && q.exec();
        // A game the history's reader would leave out is left out here too; only a file that
        // cannot be read at all counts as damaged.
        while (good && q.next())
            if (auto g = gameOf(q))
                list.push_back(std::move(*g));
        good = good && q.lastError().type() == QSqlError::NoError;
        if (ok)
            *ok = good;
        return list;
    }

    void setStamp(i64 stamp, QSqlQuery& q)
    {
        q.prepare(QStringLiteral("INSERT OR REPLACE INTO meta(key, value) VALUES('stamp', ?)"));
        q.addBindValue(static_cast<qlonglong>(stamp));
        q.exec();
    }
};

LedgerFile::LedgerFile(const QString& directory, Mode mode) : m_directory(QDir::cleanPath(directory)), m_mode(mode) {}

LedgerFile::~LedgerFile() { close(); }

QString LedgerFile::fileName(int slot) const { return m_directory + QStringLiteral("/ledger-player%1.sqlite").arg(slot); }

void LedgerFile::close() { m_db.reset(); }

std::string LedgerFile::problem() const
{
    if (m_notice.isEmpty() || m_problem.isEmpty())
        return (m_notice + m_problem).toStdString();
    return (m_notice + u' ' + m_problem).toStdString();
}

void LedgerFile::open(int slot)
{
    close();
    if (slot != m_slot)
        m_notice.clear();
    m_slot = slot;
    m_problem.clear();
    m_keptAside.clear();
    // Only a damaged file was set aside: a new one takes its place. A file that could not be
    // opened for another reason stays, and is tried again.
    if (!start(false) && m_mode == Mode::Keep && m_slot != 0 && !m_keptAside.isEmpty())
        start(true);
    m_unopened = !m_db;
}

bool LedgerFile::failed(const QSqlError& error)
{
    if (isDamage(error)) {
        damaged(error.text());
        return false;
    }
    m_problem = QStringLiteral("The game ledger of player %1 could not be opened (%2); it is tried again at the next game.")
                    .arg(m_slot)
                    .arg(error.text());
    close();
    return false;
}

bool LedgerFile::fileStillOurs() const
{
    struct stat st {};
    return ::stat(QFile::encodeName(fileName(m_slot)).constData(), &st) == 0 && st.st_dev == m_device &&
           st.st_ino == m_inode;
}

void LedgerFile::startAnew(const QString& notice)
{
    close();
    m_problem.clear();
    m_startedAnew = start(true);
    m_unopened = !m_db;
    if (m_startedAnew)
        m_notice = notice;
}

bool LedgerFile::start(bool fresh)
{
    const QString path = fileName(m_slot);
    const QFileInfo info(path);
    if (info.exists() && !info.isFile()) {
        // A folder or a pipe where the ledger belongs would hold up the game.
        damaged(QStringLiteral("it is not a file"));
        return false;
    }
    if (m_mode == Mode::ReadOnly && !info.exists()) {
        m_problem = QStringLiteral("No game ledger: %1 does not exist.").arg(path);
        return false;
    }
    if (m_mode == Mode::Keep)
        QDir().mkpath(m_directory);
    m_db = std::make_unique<Connection>();
    m_db->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_db->name);
    m_db->db.setDatabaseName(path);
    if (m_mode == Mode::ReadOnly)
        m_db->db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=2000"));
    QString error;
    if (!m_db->db.open())
        return failed(m_db->db.lastError());
    QSqlQuery version(m_db->db);
    if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next())
        return failed(version.lastError());
    const int schema = version.value(0).toInt();
    version.finish();
    // 0 is a new file; another number is a ledger this version does not know, or no ledger.
    if (schema != kSchema && (schema != 0 || m_mode == Mode::ReadOnly)) {
        damaged(QStringLiteral("it is not a ledger this version of Velmo reads"));
        return false;
    }
    if (m_mode == Mode::Keep) {
        QSqlError refused;
        const auto exec = [this, &error, &refused](const QString& sql) {
            QSqlQuery q(m_db->db);
            if (q.exec(sql))
                return true;
            refused = q.lastError();
            error = refused.text();
            return false;
        };
        // WAL: a commit appends to the log, and a reader (velmo-sim) never blocks the game.
        // NORMAL syncs at checkpoints only: a kill loses nothing, and a power cut can lose the
        // last games but never the file, which the start-up then takes as it is.
        const bool ready =
            exec(QStringLiteral("PRAGMA journal_mode=WAL")) &&
            exec(QStringLiteral("PRAGMA synchronous=NORMAL")) &&
            // One commit for the whole schema: a new ledger is written once, not five times.
            exec(QStringLiteral("BEGIN")) &&
            exec(QStringLiteral("CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL)")) &&
            exec(QStringLiteral("CREATE TABLE IF NOT EXISTS games(number INTEGER PRIMARY KEY, session INTEGER NOT NULL,"
                                      " at INTEGER NOT NULL, invested INTEGER NOT NULL, bank_before INTEGER NOT NULL,"
                                      " bank_after INTEGER NOT NULL, total_bet INTEGER NOT NULL, record TEXT NOT NULL)")) &&
            exec(QStringLiteral("CREATE INDEX IF NOT EXISTS games_session ON games(session)")) &&
            // The games as they stood before each write the player record has not confirmed.
            exec(QStringLiteral("CREATE TABLE IF NOT EXISTS undo(id INTEGER PRIMARY KEY, stamp INTEGER NOT NULL,"
                                      " existed INTEGER NOT NULL, number INTEGER NOT NULL, session INTEGER, at INTEGER,"
                                      " invested INTEGER, bank_before INTEGER, bank_after INTEGER, total_bet INTEGER,"
                                      " record TEXT)")) &&
            exec(QStringLiteral("PRAGMA user_version=%1").arg(kSchema)) &&
            exec(QStringLiteral("COMMIT"));
        if (!ready) {
            m_db->exec(QStringLiteral("ROLLBACK"));
            return failed(refused);
        }
    }
    // The newest games are what the game reads first: a file damaged there is of no use.
    bool ok = false;
    m_db->games(QStringLiteral("SELECT %1 FROM games ORDER BY number DESC LIMIT 10").arg(QLatin1StringView(kColumns)), {}, &ok);
    if (!ok) {
        damaged(QStringLiteral("its newest games cannot be read"));
        return false;
    }
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        m_device = st.st_dev;
        m_inode = st.st_ino;
    }
    if (fresh && !m_keptAside.isEmpty())
        m_notice = QStringLiteral("The game ledger of player %1 was found damaged; it is kept as %2 and a new one was started.")
                       .arg(m_slot)
                       .arg(QFileInfo(m_keptAside).fileName());
    return true;
}

void LedgerFile::damaged(const QString& why)
{
    close();
    const QString path = fileName(m_slot);
    if (m_mode == Mode::ReadOnly) {
        m_problem = QStringLiteral("The game ledger %1 cannot be read: %2").arg(path, why);
        return;
    }
    const QString aside = path + QStringLiteral(".damaged-") +
                          QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    if (!QFile::rename(path, aside)) {
        m_problem = QStringLiteral("The game ledger of player %1 is damaged and could not be kept aside: %2").arg(m_slot).arg(why);
        m_keptAside.clear();
        return;
    }
    // The log belongs to the file it was written for.
    for (const char* part : {"-wal", "-shm"})
        if (QFileInfo::exists(path + QLatin1StringView(part)))
            QFile::rename(path + QLatin1StringView(part), aside + QLatin1StringView(part));
    m_keptAside = aside;
}

void LedgerFile::fail(const QString& what)
{
    m_problem = QStringLiteral("The game ledger of player %1 could not be written (%2); it is written again at the next game.")
                    .arg(m_slot)
                    .arg(what);
}

i64 LedgerFile::stamp()
{
    if (!m_db)
        return 0;
    QSqlQuery q(m_db->db);
    if (q.exec(QStringLiteral("SELECT value FROM meta WHERE key = 'stamp'")) && q.next())
        return q.value(0).toLongLong();
    return 0;
}

bool LedgerFile::write(i64 stamp, i64 confirmed, const std::vector<LedgerGame>& games)
{
    if (!m_db || m_mode != Mode::Keep)
        return false;
    // Deleted (or replaced) while the game ran: writing on would go into a file nobody sees.
    if (!fileStillOurs()) {
        startAnew(QStringLiteral("The game ledger of player %1 was removed while Velmo ran; a new one was started "
                                 "with the last games.")
                      .arg(m_slot));
        return false;
    }
    QSqlDatabase& db = m_db->db;
    if (!db.transaction()) {
        fail(db.lastError().text());
        return false;
    }
    QSqlQuery q(db);
    bool ok = q.prepare(QStringLiteral("DELETE FROM undo WHERE stamp <= ?"));
    q.addBindValue(static_cast<qlonglong>(confirmed));
    ok = ok && q.exec();
    for (const LedgerGame& g : games) {
        if (!ok)
            break;
        ok = q.prepare(QStringLiteral("INSERT INTO undo(stamp, existed, %1) SELECT ?, 1, %1 FROM games WHERE number = ?")
                           .arg(QLatin1StringView(kColumns)));
        q.addBindValue(static_cast<qlonglong>(stamp));
        q.addBindValue(static_cast<qlonglong>(g.number));
        ok = ok && q.exec();
        if (ok && q.numRowsAffected() == 0) {
            ok = q.prepare(QStringLiteral("INSERT INTO undo(stamp, existed, number) VALUES(?, 0, ?)"));
            q.addBindValue(static_cast<qlonglong>(stamp));
            q.addBindValue(static_cast<qlonglong>(g.number));
            ok = ok && q.exec();
        }
        ok = ok && q.prepare(QStringLiteral("INSERT OR REPLACE INTO games(%1) VALUES(?, ?, ?, ?, ?, ?, ?, ?)")
                                 .arg(QLatin1StringView(kColumns)));
        ok = ok && Connection::bindGame(q, g);
    }
    if (ok) {
        m_db->setStamp(stamp, q);
        ok = q.lastError().type() == QSqlError::NoError;
    }
    if (!ok || !db.commit()) {
        const QSqlError error = q.lastError().isValid() ? q.lastError() : db.lastError();
        db.rollback();
        // A ledger that opens but refuses writes for damage is of no further use: it goes aside
        // and a new one takes the games.
        if (isDamage(error)) {
            damaged(error.text());
            const QString kept = QFileInfo(m_keptAside).fileName();
            if (!kept.isEmpty())
                startAnew(QStringLiteral("The game ledger of player %1 was found damaged; it is kept as %2 and a new "
                                         "one was started with the last games.")
                              .arg(m_slot)
                              .arg(kept));
            return false;
        }
        fail(error.text());
        return false;
    }
    m_problem.clear();
    return true;
}

void LedgerFile::rollBack(i64 stamp)
{
    if (!m_db || m_mode != Mode::Keep)
        return;
    QSqlDatabase& db = m_db->db;
    db.transaction();
    QSqlQuery changes(db);
    changes.prepare(QStringLiteral("SELECT id, existed, number FROM undo WHERE stamp > ? ORDER BY id DESC"));
    changes.addBindValue(static_cast<qlonglong>(stamp));
    changes.exec();
    QSqlQuery q(db);
    while (changes.next()) {
        if (changes.value(1).toInt()) {
            q.prepare(QStringLiteral("INSERT OR REPLACE INTO games(%1) SELECT %1 FROM undo WHERE id = ?")
                          .arg(QLatin1StringView(kColumns)));
            q.addBindValue(changes.value(0));
        } else {
            q.prepare(QStringLiteral("DELETE FROM games WHERE number = ?"));
            q.addBindValue(changes.value(2));
        }
        q.exec();
    }
    changes.finish();
    q.prepare(QStringLiteral("DELETE FROM undo WHERE stamp > ?"));
    q.addBindValue(static_cast<qlonglong>(stamp));
    q.exec();
    m_db->setStamp(stamp, q);
    if (!db.commit()) {
        db.rollback();
        fail(db.lastError().text());
    }
}

void LedgerFile::clear(i64 stamp)
{
    if (!m_db || m_mode != Mode::Keep)
        return;
    QSqlDatabase& db = m_db->db;
    db.transaction();
    m_db->exec(QStringLiteral("DELETE FROM games"));
    m_db->exec(QStringLiteral("DELETE FROM undo"));
    QSqlQuery q(db);
    m_db->setStamp(stamp, q);
    if (!db.commit()) {
        db.rollback();
        fail(db.lastError().text());
    }
}

void LedgerFile::setAside()
{
    if (m_mode != Mode::Keep)
        return;
    damaged(QString());
    start(true);
    m_problem.clear();   // nothing was wrong with the file: it was someone else's
    m_notice.clear();
}

std::vector<LedgerGame> LedgerFile::newest(int count)
{
    if (!m_db)
        return {};
    return m_db->games(QStringLiteral("SELECT %1 FROM games ORDER BY number DESC LIMIT ?").arg(QLatin1StringView(kColumns)),
                       {count});
}

std::vector<LedgerGame> LedgerFile::sessions(int count)
{
    if (!m_db)
        return {};
    // Through the session index, which holds each session's games in order: the first game of
    // the oldest wanted session, then its games on. (A MIN over the numbers would walk the
    // table from its first game.)
    return m_db->games(QStringLiteral("SELECT %1 FROM games WHERE number >= (SELECT number FROM games"
                                      " WHERE session > (SELECT MAX(session) FROM games) - ? ORDER BY session, number"
                                      " LIMIT 1) ORDER BY number")
                           .arg(QLatin1StringView(kColumns)),
                       {count});
}

std::vector<LedgerGame> LedgerFile::since(i64 at)
{
    if (!m_db)
        return {};
    return m_db->games(QStringLiteral("SELECT %1 FROM games WHERE at >= ? ORDER BY number").arg(QLatin1StringView(kColumns)),
                       {static_cast<qlonglong>(at)});
}

} // namespace velmo
