// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/checked.h"
#include "engine/machine_state.h"

#include <cstdint>

namespace velmo {

// The payout control lets a win of at most twice the total bet stand always; a larger one stands
// only when its draw of 1..machinepay gives 1, else the game is void and drawn again.
constexpr bool winAlwaysStands(std::int64_t gameWin, std::int64_t totalBet) { return gameWin <= 2 * totalBet; }

namespace detail {
// Which of a game's bookings were carried out: the overflow rule may have skipped one, and the
// undo of a voided game must then skip it too.
struct Booking {
    bool total = false, wager = false, games = false, bank = false;
};

inline Booking book(MachineState& s)
{
    Booking done;
    done.total = checked::add(s.total, s.gameWin);
    if (s.freeSpinMode != 0)
        return done;
    done.wager = checked::add(s.wager, s.totalBet());
    done.games = checked::add(s.games, 1);
    done.bank = checked::sub(s.bank, s.totalBet());
    return done;
}

inline void undo(MachineState& s, const Booking& done)
{
    if (done.total)
        checked::sub(s.total, s.gameWin);
    if (done.wager)
        checked::sub(s.wager, s.totalBet());
    if (done.games)
        checked::sub(s.games, 1);
    if (done.bank)
        checked::add(s.bank, s.totalBet());
}
} // namespace detail

// Books the game and applies the payout control; false when the game is void and must be
// drawn again (the booking is then undone exactly).
template <class Rng>
bool settleGame(MachineState& s, Rng& rng)
{
    const detail::Booking done = detail::book(s);
    rng.reseed();
    const int d = rng.pick(s.machinepay);
    if (d == 1 || winAlwaysStands(s.gameWin, s.totalBet()))
        return true;
    detail::undo(s, done);
    s.gameWin = 0;
    s.scatterCount = 0;
    return false;
}

} // namespace velmo
