// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A randomized session at the table in virtual time: a seeded stream of every input the window
// can deliver, each at a random moment (in the middle of the reels, a pause, a banner, the card
// reveal, the jackpot ring), with random payout settings and limits (autoplay stopping by itself,
// reality checks answered either way), leaving and coming back now and then.
// After every input and tick the credit audit books what happened; wherever the table is at
// rest the checks run. The same seed replays the same session.
//
// To add an input: append to `inputs` (a name, a weight, and what the player does). To add a
// check: append to `checks` (a name, and what it finds wrong or "").

#include "tests/support/credit_audit.h"
#include "tests/support/table_fixture.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace velmo::testing {

class TableSession {
public:
    struct Input {
        std::string name;
        int weight;
        std::function<Task<>(TableSession&)> give;
    };
    struct Check {
        std::string name;
        std::function<std::string(TableSession&)> find;
    };

    explicit TableSession(std::uint64_t seed);

    // Plays until `games` games have stood. Returns "" or the first fault, with the seed, the
    // virtual time and the inputs given last.
    std::string play(int games);

    std::vector<Input> inputs;
    std::vector<Check> checks;

    TableFixture& table() { return *m_table; }
    MachineState& state() { return m_table->s; }
    std::mt19937_64& dice() { return m_dice; }
    int roll(int from, int to) { return std::uniform_int_distribution<int>(from, to)(m_dice); }
    // A press as the window delivers it: only on a control the player can reach.
    Task<> press(std::string_view name, int index = 0);
    Task<> bet(Gamble::Bet bet, std::string_view button, int index = 0);
    // A key as the window delivers it; a key that bets in the gamble tells the audit which bet.
    Task<> key(int code);

    std::uint64_t seed() const { return m_seed; }
    int gamesSeen() const { return m_gamesBefore + m_audit->gamesSeen(); }
    int exits() const { return m_exits; }

private:
    void openTable(const MachineState* carried);
    void addInputs();
    void addChecks();
    // Wraps everything that reaches the table, so the audit looks before and after it.
    Task<> watched(std::function<Task<>()> step);
    // Once no step is under way: the exit asked for meanwhile, or the checks.
    void afterSteps();
    void look();
    void leaveAndComeBack();
    // Stops giving random input and plays as a careful player would until a spin can start.
    void settleDown();

    std::uint64_t m_seed;
    std::mt19937_64 m_dice;
    std::unique_ptr<TableFixture> m_table;
    std::unique_ptr<CreditAudit> m_audit;
    bool m_exitAsked = false;
    bool m_closed = false;
    int m_exits = 0;
    int m_gamesBefore = 0;
    std::string m_fault;
    std::vector<std::string> m_recent;   // the inputs given last, for the failure report
};

} // namespace velmo::testing
