#pragma once

#include "game_context.h"

namespace velmo {

// The expanding wild: after a winning game each wild reel is covered by the animated wild.
class Wild {
public:
    explicit Wild(GameContext& ctx) : m_ctx(ctx) {}
    void tick();   // timerwild

private:
    GameContext& m_ctx;
};

} // namespace velmo
