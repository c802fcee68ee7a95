// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// velmo-sim recall: the last games stored for a player slot, as the recall window words them or
// as the history file holds them.

#include "tools/sim/command.h"
#include "records/data_folder.h"
#include "records/history_file.h"
#include "records/ini_document.h"
#include "records/player_record.h"
#include "records/recall_text.h"
#include "records/record_file.h"
#include "records/settings_store.h"
#include "records/stored_number.h"

#include <iostream>

namespace velmo::sim::recall_command {

void defineOptions(QCommandLineParser& parser)
{
    parser.addOptions({
        {"slot", "Player slot 1..6 (default 1).", "N"},
        {"format", "text (default) or json.", "FORMAT"},
        {"config", "The game's settings folder (default: the player's own).", "DIR"},
    });
}

// The save point the player's record committed for the slot's history, read without touching
// the folder of a game that may be running.
std::uint64_t committedRecall(const QString& folder, int slot)
{
    const RecordFile file = readRecordFile(folder + u'/' + QString::fromUtf8(kGameApp.data(), kGameApp.size()) + ".ini");
    i32 number = 0;
    readStoredNumber(number, IniDocument::parse(file.bytes.toStdString()).value(slotSection(slot), kRecallCommitKey).value_or(""));
    return number > 0 ? static_cast<std::uint64_t>(number) : 0;
}

int run(const QCommandLineParser& options)
{
    const int slot = options.isSet("slot") ? choice(options, "slot", {1, 2, 3, 4, 5, 6}) : 1;
    const QString format = options.isSet("format") ? options.value("format") : QStringLiteral("text");
    if (format != QLatin1StringView("json") && format != QLatin1StringView("text"))
        throw UsageError("--format must be json or text, got " + format.toStdString());
    const QString folder = options.isSet("config") ? options.value("config") : SettingsStore::defaultDirectory();

    const std::vector<GameRecord> games =
        committedGames(HistoryFiles(folderHolding(folder, QStringLiteral("history-player%1.json").arg(slot))).read(slot),
                       committedRecall(folder, slot));
    if (format == QLatin1StringView("json")) {
        std::cout << historyJson(slot, StoredHistory{games, 0, {}}).toStdString();
        return 0;
    }
    if (games.empty())
        std::cout << "No games recorded for player slot " << slot << ".\n";
    const int count = static_cast<int>(games.size());
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            std::cout << '\n';
        for (const std::string& line : recallLines(games[static_cast<std::size_t>(i)], i + 1, count))
            std::cout << line << '\n';
    }
    return 0;
}

const Registration registered{{"recall", "Prints the last games stored for a player slot.", defineOptions, run}};

} // namespace velmo::sim::recall_command
