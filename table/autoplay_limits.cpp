// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/autoplay_limits.h"

#include "engine/draw.h"
#include "engine/money.h"

namespace velmo {

void AutoplayLimits::begin(const MachineState& s)
{
    *this = {};
    m_startCredit = playCredit(s);
}

AutoplayStop AutoplayLimits::gameStands(const MachineState& s)
{
    ++m_games;
    m_staked = true;
    m_afterStake = playCredit(s);
    m_lastWin = s.gameWin;
    if (s.autoplayFeatureStop == -1 && s.scatterCount >= 3)
        return AutoplayStop::FreeSpins;
    if (s.autoplayFeatureStop == -1 && startsJackpot(s.jackpotSymbolCount))
        return AutoplayStop::Jackpot;
    if (s.autoplayWinLimit > 0 && s.gameWin > s.autoplayWinLimit)
        return AutoplayStop::Win;
    if (s.autoplayGameLimit > 0 && m_games >= s.autoplayGameLimit)
        return AutoplayStop::Games;
    return AutoplayStop::None;
}

AutoplayStop AutoplayLimits::beforeNextGame(const MachineState& s)
{
    const std::int64_t credit = playCredit(s);
    if (m_staked && s.autoplayWinLimit > 0) {
        m_lastWin = credit - m_afterStake;
        if (m_lastWin > s.autoplayWinLimit)
            return AutoplayStop::Win;
    }
    m_fall = m_startCredit - credit;
    if (s.autoplayLossLimit > 0 && m_fall >= s.autoplayLossLimit)
        return AutoplayStop::Loss;
    return AutoplayStop::None;
}

std::string AutoplayLimits::notice(AutoplayStop why, const MachineState& s) const
{
    switch (why) {
    case AutoplayStop::Games:
        return "Autoplay stopped: " + std::to_string(m_games) + " games played, as you chose.";
    case AutoplayStop::FreeSpins:
        return "Autoplay stopped when your free spins started.";
    case AutoplayStop::Jackpot:
        return "Autoplay stopped when the jackpot feature started.";
    case AutoplayStop::Win:
        return "Autoplay stopped: a win of " + moneyText(m_lastWin) + " is over your limit of " +
               moneyText(s.autoplayWinLimit) + ".";
    case AutoplayStop::Loss:
        return "Autoplay stopped: your credit has fallen by " + moneyText(m_fall) + " since autoplay began (limit " +
               moneyText(s.autoplayLossLimit) + ").";
    case AutoplayStop::None:
        break;
    }
    return {};
}

} // namespace velmo
