#pragma once

#include "machine_state.h"
#include "random.h"

namespace velmo {

// Turns the drawn window into the scatter pay, the line wins and gameWin.
void evaluateGame(MachineState& s);

// Books the game and applies the payout control; false when the game is void and must be
// drawn again (the booking is then undone exactly).
bool settleGame(MachineState& s, RandomSource& rng);

} // namespace velmo
