// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The game's one overflow rule: a statement whose result leaves its field's range is not
// carried out; the field keeps its old value and play goes on. Every money and counter change
// goes through these helpers instead of scattering range checks.

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>

namespace velmo::checked {

template <class Field>
bool set(Field& field, std::int64_t value)
{
    if (value < std::numeric_limits<Field>::min() || value > std::numeric_limits<Field>::max())
        return false;
    field = static_cast<Field>(value);
    return true;
}

template <class Field>
bool add(Field& field, std::int64_t delta) { return set(field, static_cast<std::int64_t>(field) + delta); }

template <class Field>
bool sub(Field& field, std::int64_t delta) { return set(field, static_cast<std::int64_t>(field) - delta); }

// A product formed in 16 bits: every intermediate result must fit, or there is no result.
inline std::optional<std::int16_t> product16(std::initializer_list<std::int64_t> factors)
{
    std::int16_t result = 1;
    for (std::int64_t f : factors)
        if (!set(result, static_cast<std::int64_t>(result) * f))
            return std::nullopt;
    return result;
}

} // namespace velmo::checked
