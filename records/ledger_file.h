// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "records/game_ledger.h"

#include <QString>

#include <memory>

namespace velmo {

// The game ledger of each player slot in an SQLite file of its own beside the player records
// ("ledger-player1.sqlite" ... "ledger-player6.sqlite"), in WAL mode, one transaction per save
// point. A game is kept as its history entry plus the columns the session window reads. A file
// that is not a ledger, or that cannot be read, is renamed aside (".damaged-" and the time)
// and a new one started; a write that fails stops the ledger for this run. Either way the game
// plays on and problem() tells the player.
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
    std::string problem() const override { return m_problem.toStdString(); }
    bool unopened() const override { return m_unopened; }

    // Every game played at or after `at` (seconds since 1970), oldest first.
    std::vector<LedgerGame> since(i64 at);

private:
    struct Connection;
    bool start(bool fresh);
    void close();
    void fail(const QString& what);
    void damaged(const QString& why);

    QString m_directory;
    Mode m_mode;
    int m_slot = 0;
    std::unique_ptr<Connection> m_db;
    QString m_problem;
    QString m_keptAside;
    bool m_unopened = false;   // the slot's ledger could not be opened
};

} // namespace velmo
