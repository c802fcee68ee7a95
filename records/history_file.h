// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "records/game_recorder.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace velmo {

// The recall of each player slot in a JSON file of its own next to the player records
// ("history-player1.json" ... "history-player6.json"), the newest game first. Each write
// replaces the file whole through a temporary file, so a save cut short leaves the previous
// one. A file that is missing or damaged reads as no history, and a game that cannot be read
// is left out: the history never holds up the game or touches the credit.
class HistoryFiles final : public HistoryStore {
public:
    explicit HistoryFiles(const QString& directory);

    QString fileName(int slot) const;

    StoredHistory read(int slot) override;
    bool write(int slot, const StoredHistory& history) override;
    // Why the last write failed, for the player; empty once a write succeeds.
    QString problem() const { return m_problem; }
    // The games as the file holds them, committed or not.
    std::vector<GameRecord> load(int slot) { return read(slot).games; }

private:
    QString m_directory;
    QString m_problem;
};

// The file's contents, for the history files and `velmo-sim recall`.
QByteArray historyJson(int slot, const StoredHistory& history);
StoredHistory historyFromJson(const QByteArray& json);
// One game as the file holds it; nothing for an entry the file's reader would leave out.
QJsonObject historyGameJson(const GameRecord& game);
std::optional<GameRecord> historyGameFrom(const QJsonObject& o);

// When a game was played, as `playedAt` holds it: local time with its offset from UTC, so the
// stamp still names one moment when the file is read in another zone or season.
std::string historyTimeStamp(const QDateTime& moment);

} // namespace velmo
