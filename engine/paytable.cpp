// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/paytable.h"

namespace velmo {

int matchCount(int lineCode, Symbol s)
{
    switch (lineCode) {
    case 15: case 25: case 35: case 45:
        return s == Symbol::SYM10 ? 2 : 0;
    case 21: case 41:
        return 3;
    case 31:
        return 4;
    case 51:
        return 5;
    default:
        return 0;
    }
}

int freeSpinsAward(int scatterCount)
{
    switch (scatterCount) {
    case 3: return 11;
    case 4: return 16;
    case 5: return 21;
    default: return 0;
    }
}

} // namespace velmo
