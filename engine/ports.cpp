// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ports.h"

#include <array>

namespace velmo {

namespace {
constexpr std::array<std::string_view, kTimerCount> kTimerNames = {
    "timerwild",       "tmrfrees",    "tmrshowbuttons", "tmrtick",      "tmrautospin",      "Timerwincounter",
    "Timerrespin",     "Timerscatters", "tmrlineflash", "tmrbell",      "tmrdecidejackpot", "tmrshowjackpot",
};
} // namespace

std::string_view timerName(TimerId id) { return kTimerNames[static_cast<std::size_t>(id)]; }

std::string resourceName(SoundId id) { return "RESOURCE_ID_" + std::to_string(static_cast<int>(id)); }

} // namespace velmo
