#include "game.h"

namespace velmo {

int playGame(MachineState& s, RandomSource& rng)
{
    return playGame(s, rng, [] {});
}

} // namespace velmo
