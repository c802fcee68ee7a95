// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/wild.h"

#include "engine/reels.h"

namespace velmo {

void Wild::tick()
{
    MachineState& s = m_ctx.s;
    if (s.gameWin < 1) {
        m_ctx.stop(TimerId::timerwild);
        return;   // overlays already shown keep their last picture
    }
    // The expansion (1..5) plays once per table; the shimmer (6..27) cycles from where it was.
    checked::add(s.wildFrame, 1);
    if (s.wildFrame > 27)
        s.wildFrame = 6;
    struct Overlay {
        std::string_view name;
        int reel;
        bool needsThreeOfAKind;
    };
    static constexpr Overlay kOverlays[] = {{"wildimage1", 2, false}, {"wildimage3", 3, false}, {"wildimage2", 4, true}};
    for (const Overlay& o : kOverlays) {
        if (!cellOnReel(s.wildCell[o.reel], o.reel) || (o.needsThreeOfAKind && s.threeKindLine != 1))
            continue;
        m_ctx.show(o.name);
        m_ctx.ui.setPicture({o.name}, "ImageList2", s.wildFrame);
    }
}

} // namespace velmo
