// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The player's record, the recall of the last games and the game ledger are three records of
// the same save point. When the record cannot vouch for the credit (it fails its check, its
// credit cannot be read, or it is gone while the other two hold games), the start takes the
// credit from the newest of the other two.

#include "engine/machine_state.h"
#include "engine/ports.h"

#include <string>

namespace velmo {

class GameRecorder;

// Puts the credit of `slot` into `s.bank` from the newest game of the recall or the ledger when
// the record cannot vouch for it; returns the sentence that tells the player what was restored
// from where, or what was lost. Empty when the record stands. The recorder has read the slot.
std::string restoreCredit(Store& store, MachineState& s, int slot, GameRecorder* recorder);

} // namespace velmo
