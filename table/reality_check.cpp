// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/reality_check.h"

#include "engine/money.h"

namespace velmo {

namespace {

// Appends an s for every count except exactly 1, so 0 reads "0 minutes" and 1 reads "1 hour".
std::string count(std::int64_t n, const char* unit)
{
    return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
}

// "45 minutes", "1 hour", "2 hours 5 minutes".
std::string durationText(std::int64_t ms)
{
    // Truncating division drops the seconds: 119999 ms gives 1 minute. A whole number of hours
    // such as 120 minutes gives "2 hours" with no minute part.
    const std::int64_t minutes = ms / 60000;
    if (minutes < 60)
        return count(minutes, "minute");
    std::string text = count(minutes / 60, "hour");
    if (minutes % 60 != 0)
        text += " " + count(minutes % 60, "minute");
    return text;
}

} // namespace

// Makes the current play credit (bank less amountinvested) the zero point. Inserted coins then
// raise both terms alike and leave the result unchanged. Rebasing also ends any hold.
void RealityCheck::takeBase(const MachineState& s)
{
    m_based = true;
    m_held = false;
    m_slot = s.playerSlot;
    m_base = playCredit(s);
}

// m_lastShown at 0 puts the first check one whole interval after the session's first game.
void RealityCheck::startSession(std::int64_t now, const MachineState& s)
{
    m_started = true;
    m_start = now;
    m_lastShown = 0;
    m_booked = 0;
    takeBase(s);
}

void RealityCheck::gameStarts(std::int64_t now, const MachineState& s)
{
    if (!m_based)
        takeBase(s);
    // A new session starts when none has started, the slot has changed, or the last game was 30
    // minutes or more ago. Otherwise a held credit is rebased, so the options window's change
    // stays out of the result.
    if (!m_started || s.playerSlot != m_slot || now - m_lastGame >= kSessionGapMs)
        startSession(now, s);
    else if (m_held)
        takeBase(s);
    m_lastGame = now;
}

void RealityCheck::optionsOpened(const MachineState& s)
{
    if (!m_based)
        takeBase(s);
    if (m_held)
        return;
    // Books the play so far before the options window can touch the credit. Opening it again while
    // held books nothing twice.
    m_booked += playCredit(s) - m_base;
    m_held = true;
}

bool RealityCheck::due(std::int64_t now, const MachineState& s)
{
    if (!m_based)
        takeBase(s);
    // Until a game is played the money figures would mix in what the options window changed.
    if (!m_started || m_held || s.realityCheck <= 0)
        return false;
    // For example, an interval of 15 gives 900000 ms of played time since the last check.
    return playedMs(now) - m_lastShown >= std::int64_t(s.realityCheck) * 60000;
}

void RealityCheck::shown(std::int64_t now) { m_lastShown = playedMs(now); }

std::int64_t RealityCheck::result(const MachineState& s) const
{
    // While held, the credit may carry the options window's change, so only the booked part
    // counts.
    return m_booked + (m_held ? 0 : playCredit(s) - m_base);
}

std::string RealityCheck::message(std::int64_t now, const MachineState& s) const
{
    return "REALITY CHECK\n\nYou have played for " + durationText(playedMs(now)) +
           " this session, counted from its first game.\nWon minus staked this session: " + moneyText(result(s)) + "\n\nKeep playing?";
}

} // namespace velmo
