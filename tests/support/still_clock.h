// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The clock a real table program is given in tests. It stands still, so the program's generator
// starts from the same seed and its reseeds draw the same: the same input plays the same games
// whatever the time of day.

#include "engine/random.h"

namespace velmo::testing {

struct StillClock final : Clock {
    std::uint64_t now() override { return 20261213; }
};

// A clock that always reads `At`, for the draws of a test that must come out the same every run.
template <std::uint64_t At>
struct FixedClock final : Clock {
    std::uint64_t now() override { return At; }
};

// One for every program of a test: it has no state for one program to leave to the next.
inline Clock& stillClock()
{
    static StillClock clock;
    return clock;
}

} // namespace velmo::testing
