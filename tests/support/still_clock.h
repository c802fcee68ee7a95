// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The clock a real table program is given in tests. It stands still, so the program's generator
// starts from the same seed and its reseeds draw the same: the same input plays the same games
// whatever the time of day.

#include "random.h"

namespace velmo::testing {

struct StillClock final : Clock {
    std::uint64_t now() override { return 20261213; }
};

// One for every program of a test: it has no state for one program to leave to the next.
inline Clock& stillClock()
{
    static StillClock clock;
    return clock;
}

} // namespace velmo::testing
