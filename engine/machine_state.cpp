// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/machine_state.h"

namespace velmo {

// Only meters below their floors change; a meter at or above keeps its value.
void raiseMetersToFloors(MachineState& s)
{
    if (s.grand < kGrandFloor)
        s.grand = kGrandFloor;
    if (s.major < kMajorFloor)
        s.major = kMajorFloor;
    if (s.minor < kMinorFloor)
        s.minor = kMinorFloor;
}

void growJackpotMeters(MachineState& s)
{
    const auto grow = [](i32& meter, i32 floor, i32 step) {
        // A meter below its floor rises to the floor and skips that call's growth: major 19990
        // becomes 20000, while 20000 becomes 20030.
        if (meter < floor)
            meter = floor;
        else
            checked::add(meter, step);
    };
    grow(s.grand, kGrandFloor, kGrandGrowth);
    grow(s.major, kMajorFloor, kMajorGrowth);
    grow(s.minor, kMinorFloor, kMinorGrowth);
}

} // namespace velmo
