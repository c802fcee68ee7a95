// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/game_context.h"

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
