// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An independent account of the credit, kept from outside the game. It looks at the table
// before and after every input and every timer tick, tells from the statistics what happened in
// between (a paid game stood, a free spin won, a series was taken, a gamble card was drawn, a
// jackpot was paid) and books it by the rules of the game in its own ledger. Wherever the table
// is at rest the game's bank must equal that ledger.

#include "tests/support/fake_ports.h"
#include "table/table.h"

#include <cstdint>
#include <string>

namespace velmo::testing {

class CreditAudit {
public:
    CreditAudit(Table& table, const FakeControls& ui, const VirtualClock& time)
        : m_table(table), m_ui(ui), m_time(time)
    {
        m_last = snapshot();
        m_expected = table.context().s.bank;
    }

    // The bet button pressed last: the account needs it to tell a drawn card's result.
    void betPlaced(Gamble::Bet bet) { m_bet = bet; }
    // Between two looks: books what changed. Returns what was wrong with it, or "".
    std::string look() { return look(false); }
    // Books what the table pays out when it closes; call after Table::settleBeforeExit.
    std::string lookAtExit() { return look(true); }
    // Whether the table is at rest: no game, gamble or jackpot under way.
    bool atRest() const;
    // At rest, the game's bank must equal the account.
    std::string compare() const;

    std::int64_t expectedBank() const { return m_expected; }
    int gamesSeen() const { return m_games; }

private:
    struct Snapshot {
        std::int64_t bank, invested, wager, total, games, jackpotbank;
        int awarded, cards;
        bool inSeries, gambling, staked, jackpot, jackpotDecided;
    };
    Snapshot snapshot() const;
    std::string look(bool exiting);
    void bookGamble(const Snapshot& was, const Snapshot& now, bool exiting, std::string& fault);
    void bookJackpot(const Snapshot& was, const Snapshot& now, bool exiting, std::string& fault);

    Table& m_table;
    const FakeControls& m_ui;
    const VirtualClock& m_time;
    Snapshot m_last{};
    std::int64_t m_expected = 0;
    int m_games = 0;

    std::int64_t m_lastStake = 0;       // of the last paid game
    std::int64_t m_offered = 0;         // what the gamble would put at risk now
    i16 m_seriesBet = 0, m_seriesLines = 0;   // of the game that awarded the running series
    std::int64_t m_seriesTotal = 0;     // collected by the series, not yet in bank
    bool m_series = false;
    bool m_staked = false;              // a gamble's stake has left bank
    std::int64_t m_gambleStake = 0;
    bool m_gambleLost = false;
    Gamble::Bet m_bet = Gamble::Bet::Red;
    std::int64_t m_jackpotStake = 0;
};

} // namespace velmo::testing
