// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "records/game_ledger.h"

#include <QString>

#include <memory>
#include <sys/types.h>
#include <utility>

class QSqlError;

namespace velmo {

// The game ledger of each player slot in an SQLite file of its own beside the player records
// ("ledger-player1.sqlite" ... "ledger-player6.sqlite"), in WAL mode, one transaction per save
// point. A game is kept as its history entry plus the columns the session window reads. Only a
// file that is damaged (SQLite finds it corrupt, or it is not a ledger) is renamed aside
// (".damaged-" and the time), once, and a new one started, also when the damage shows only as
// a write refused. A file that cannot be opened or written for any other reason (a full disk,
// a read-only file or folder, a lock) stays as it is and is tried again at the next write. The
// game plays on and problem() tells the player.
class LedgerFile final : public GameLedger {
public:
    enum class Mode { Keep, ReadOnly };
    explicit LedgerFile(const QString& directory, Mode mode = Mode::Keep);
    ~LedgerFile() override;

    LedgerFile(const LedgerFile&) = delete;
    LedgerFile& operator=(const LedgerFile&) = delete;

    QString fileName(int slot) const;
    // Where the last damaged file was put, empty when none was.
    QString keptAside() const { return m_keptAside; }

    void open(int slot) override;
    i64 stamp() override;
    bool write(i64 stamp, i64 confirmed, const std::vector<LedgerGame>& games) override;
    void rollBack(i64 stamp) override;
    void clear(i64 stamp) override;
    void setAside() override;
    std::vector<LedgerGame> newest(int count) override;
    std::vector<LedgerGame> sessions(int count) override;
    std::string problem() const override;
    bool unopened() const override { return m_unopened; }
    bool takeStartedAnew() override { return std::exchange(m_startedAnew, false); }

    // Every game played at or after `at` (seconds since 1970), oldest first.
    std::vector<LedgerGame> since(i64 at);

private:
    struct Connection;
    bool start(bool fresh);
    void close();
    void fail(const QString& what);
    void damaged(const QString& why);
    // A failure of SQLite's: the file set aside when the failure says it is damaged.
    bool failed(const QSqlError& error);
    bool fileStillOurs() const;
    void startAnew(const QString& notice);

    QString m_directory;
    Mode m_mode;
    int m_slot = 0;
    std::unique_ptr<Connection> m_db;
    QString m_problem;        // why the ledger is not being kept now; gone once a write succeeds
    QString m_notice;         // what was done to the file; stays until another slot is opened
    QString m_keptAside;
    bool m_unopened = false;   // the slot's ledger could not be opened
    bool m_startedAnew = false;
    dev_t m_device = 0;        // the file opened, to notice it deleted or replaced
    ino_t m_inode = 0;
};

} // namespace velmo
