// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/machine_state.h"

#include <array>
#include <cstdint>
#include <string>

namespace velmo {

// The choices the options window offers; 0 (none) comes first everywhere.
inline constexpr std::array<i16, 6> kAutoplayGameChoices = {0, 10, 25, 50, 100, 250};
inline constexpr std::array<i32, 5> kAutoplayWinChoices = {0, 1000, 5000, 10000, 50000};           // coins
inline constexpr std::array<i32, 6> kAutoplayLossChoices = {0, 1000, 2500, 5000, 10000, 25000};    // coins
inline constexpr std::array<i16, 4> kRealityCheckChoices = {0, 15, 30, 60};                        // minutes

enum class AutoplayStop { None, Games, FreeSpins, Jackpot, Win, Loss };

// Counts what autoplay has done since it was switched on against the limits the player set.
// Coins inserted meanwhile are not play: the credit is followed net of `amountinvested`.
class AutoplayLimits {
public:
    void begin(const MachineState& s);
    // A paid game under autoplay stands, its bet taken: the limits it reaches at once (its count,
    // a feature it starts, its line and scatter win). Its gamble offer and hand-over then follow
    // as in a game without autoplay.
    AutoplayStop gameStands(const MachineState& s);
    // The table at rest before autoplay's next game: the last game's whole win (a series' total
    // or a jackpot prize included) and the fall of the credit.
    AutoplayStop beforeNextGame(const MachineState& s);

    // The table's notice for a stop, in the words of the limit the player set.
    std::string notice(AutoplayStop why, const MachineState& s) const;
    int games() const { return m_games; }

private:
    static std::int64_t playCredit(const MachineState& s) { return std::int64_t(s.bank) - s.amountinvested; }

    std::int64_t m_startCredit = 0;
    std::int64_t m_afterStake = 0;   // the play credit once the last game's bet was taken
    bool m_staked = false;
    int m_games = 0;
    std::int64_t m_lastWin = 0;
    std::int64_t m_fall = 0;
};

} // namespace velmo
