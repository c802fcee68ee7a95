// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// velmo-sim ledger: every game kept for a player slot, as CSV for a spreadsheet or as JSON
// entries of the history file's form with the ledger's own fields.

#include "tools/sim/command.h"
#include "records/data_folder.h"
#include "records/history_file.h"
#include "records/ledger_file.h"
#include "table/session_figures.h"
#include "records/settings_store.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <iostream>
#include <limits>

namespace velmo::sim::ledger_command {

void defineOptions(QCommandLineParser& parser)
{
    parser.addOptions({
        {"slot", "Player slot 1..6 (default 1).", "N"},
        {"format", "csv (default) or json.", "FORMAT"},
        {"config", "The game's settings folder (default: the player's own).", "DIR"},
        {"since", "Only games from this local date (YYYY-MM-DD) or date and time (ISO 8601) on.", "DATE"},
    });
}

// A full ISO date and time is tried first, then a plain date, which becomes the start of that day
// in local time. Anything else is a usage error. The result is in seconds since the Unix epoch.
i64 sinceSeconds(const QString& text)
{
    QDateTime at = QDateTime::fromString(text, Qt::ISODate);
    if (!at.isValid()) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        if (day.isValid())
            at = day.startOfDay();
    }
    if (!at.isValid())
        throw UsageError("--since must be a date (YYYY-MM-DD) or an ISO 8601 date and time, got " + text.toStdString());
    return at.toSecsSinceEpoch();
}

// Writes one unquoted comma-separated row per game, in the same column order as the header.
void printCsv(const std::vector<LedgerGame>& games)
{
    // inserted_total is the credit inserted so far: a game's bank_before is the one before's
    // bank_after plus what was inserted between them.
    std::cout << "game,session,played_at,machinepay,lines,bet_per_line,total_bet,game_win,line_wins,scatter_pay,"
                 "free_spins,jackpot,gamble,paid,inserted_total,bank_before,bank_after\n";
    for (const LedgerGame& lg : games) {
        const GameRecord& g = lg.game;
        const WinsBySource w = winsOf(g);
        // The paid column comes from creditedBy(g), and inserted_total comes from the ledger
        // entry's invested figure.
        std::cout << lg.number << ',' << lg.session << ',' << g.playedAt << ',' << g.machinepay << ',' << g.linesPlayed
                  << ',' << g.betPerLine << ',' << g.totalBet << ',' << g.gameWin << ',' << w.lines << ','
                  << w.scatters << ',' << w.freeSpins << ',' << w.jackpots << ',' << w.gamble << ',' << creditedBy(g)
                  << ',' << lg.invested << ',' << g.bankBefore << ',' << g.bankAfter << '\n';
    }
}

// Each game uses the history file's JSON form, with the ledger's game number, session and
// insertedTotal added. Unlike the simulator's other JSON, this document is indented over many
// lines.
void printJson(int slot, const std::vector<LedgerGame>& games)
{
    QJsonArray list;
    for (const LedgerGame& lg : games) {
        QJsonObject o = historyGameJson(lg.game);
        o.insert(QStringLiteral("game"), static_cast<qint64>(lg.number));
        o.insert(QStringLiteral("session"), static_cast<qint64>(lg.session));
        o.insert(QStringLiteral("insertedTotal"), lg.invested);
        list.append(o);
    }
    const QJsonObject root{{"format", "velmo-ledger"}, {"version", 1}, {"slot", slot}, {"games", list}};
    std::cout << QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

int run(const QCommandLineParser& options)
{
    // Without --slot, slot 1 is used.
    const int slot = options.isSet("slot") ? choice(options, "slot", {1, 2, 3, 4, 5, 6}) : 1;
    const QString format = options.isSet("format") ? options.value("format") : QStringLiteral("csv");
    if (format != QLatin1StringView("json") && format != QLatin1StringView("csv"))
        throw UsageError("--format must be csv or json, got " + format.toStdString());
    // Without --since, the smallest i64 is passed on as the lower bound.
    const i64 since = options.isSet("since") ? sinceSeconds(options.value("since")) : std::numeric_limits<i64>::min();
    const QString folder = options.isSet("config") ? options.value("config") : SettingsStore::defaultDirectory();

    // The file name carries the slot, so slot 3 reads ledger-player3.sqlite in the chosen folder;
    // it is opened read-only.
    LedgerFile ledger(folderHolding(folder, QStringLiteral("ledger-player%1.sqlite").arg(slot)), LedgerFile::Mode::ReadOnly);
    ledger.open(slot);
    // A problem opening the ledger goes to stderr with exit status 1, apart from the usage errors
    // that give 2.
    if (!ledger.problem().empty()) {
        std::cerr << "velmo-sim: " << ledger.problem() << '\n';
        return 1;
    }
    const std::vector<LedgerGame> games = ledger.since(since);
    if (format == QLatin1StringView("json"))
        printJson(slot, games);
    else
        printCsv(games);
    return 0;
}

const Registration registered{{"ledger", "Prints every game kept in a player slot's game ledger.", defineOptions, run}};

} // namespace velmo::sim::ledger_command
