// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Plays many long randomized sessions at the table, as the session test does but for longer:
//   session_soak [first seed] [number of seeds] [games per session]
// Prints every failing session with its seed and ends with a non-zero status if any failed.
#include "tests/support/table_session.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    const auto arg = [&](int i, unsigned long long fallback) { return argc > i ? std::strtoull(argv[i], nullptr, 10) : fallback; };
    const unsigned long long first = arg(1, 1000), seeds = arg(2, 200), games = arg(3, 2000);
    const auto started = std::chrono::steady_clock::now();
    int failed = 0;
    long long played = 0;
    for (unsigned long long seed = first; seed < first + seeds; ++seed) {
        velmo::testing::TableSession session(seed);
        const std::string fault = session.play(static_cast<int>(games));
        played += session.gamesSeen();
        if (!fault.empty()) {
            ++failed;
            std::printf("FAIL %s\n", fault.c_str());
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%llu sessions, %lld games, %d failed, %.1f s\n", seeds, played, failed, seconds);
    return failed == 0 ? 0 : 1;
}
