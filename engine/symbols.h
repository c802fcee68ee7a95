// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmo {

// Ten line symbols pay along paylines; the four specials never do.
enum class Symbol : std::int8_t {
    SYM1 = 1, SYM2, SYM3, SYM4, SYM5, SYM6, SYM7, SYM8, SYM9, SYM10,
    WILD, SCATTER, POSTER, LOGO,
};

inline constexpr int kLineSymbolCount = 10;
inline constexpr int kSymbolCount = 14;

constexpr bool isLineSymbol(Symbol s) { return static_cast<int>(s) <= kLineSymbolCount; }

std::string_view symbolName(Symbol s);
std::optional<Symbol> symbolFromName(std::string_view name);

} // namespace velmo
