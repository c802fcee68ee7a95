// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Opening and closing the table: the start-up that loads player slot 1 and leaves the table
// Ready, and the exit sequence that every way of leaving runs exactly once.

#include "table/game_context.h"
#include "table/meters.h"
#include "table/spin_cycle.h"
#include "table/table_host.h"

#include <functional>

namespace velmo {

// Start-up, in its order; a step that fails is skipped and the next one runs. A round saved in
// progress is read back (its slot opens instead of slot 1); the table then resumes it.
Task<> startTable(GameContext& ctx, Meters& meters, SpinCycle& spinCycle, TableHost& window);

// The exit sequence. `settleWins` puts money already won but not yet in bank (a stake at risk,
// a series total, a decided jackpot) into the credit before the record is saved.
Task<> shutdownTable(GameContext& ctx, TableHost& window, std::function<void()> settleWins);

inline constexpr std::string_view kCaptionPrefix = "Current Player       ";
inline constexpr std::string_view kDamagedRoundNotice =
    "The round in progress when Velmo stopped could not be read, so nothing of it was credited.";

} // namespace velmo
