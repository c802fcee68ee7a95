// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/money.h"

#include <cstdlib>

namespace velmo {

std::string moneyText(std::int64_t coins)
{
    const std::int64_t magnitude = coins < 0 ? -coins : coins;
    // The sign follows the dollar sign: -250 gives "$ -2.5".
    std::string text = (coins < 0 ? "$ -" : "$ ") + std::to_string(magnitude / 100);
    const int cents = static_cast<int>(magnitude % 100);
    // Trailing zeros drop: 1250 gives "$ 12.5", 1205 gives "$ 12.05" and 1200 gives "$ 12" with no
    // point.
    if (cents != 0) {
        text += '.';
        text += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0)
            text += static_cast<char>('0' + cents % 10);
    }
    return text;
}

std::string wholeText(std::int64_t coins) { return std::to_string(coins); }

} // namespace velmo
