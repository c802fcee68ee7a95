// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/symbols.h"

#include <array>

namespace velmo {

namespace {
constexpr std::array<std::string_view, kSymbolCount> kNames = {
    "SYM1", "SYM2", "SYM3", "SYM4", "SYM5", "SYM6", "SYM7", "SYM8", "SYM9", "SYM10",
    "WILD", "SCATTER", "POSTER", "LOGO",
};
}

std::string_view symbolName(Symbol s) { return kNames[static_cast<std::size_t>(s) - 1]; }

std::optional<Symbol> symbolFromName(std::string_view name)
{
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name)
            return static_cast<Symbol>(i + 1);
    return std::nullopt;
}

} // namespace velmo
