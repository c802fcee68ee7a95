// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/checked.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmo {

// The number a stored text holds, or nothing when it is not one (see stored_number.cpp for
// which texts count).
std::optional<std::int64_t> parseStoredNumber(std::string_view text);

// Puts the stored number into `field` when it is one and fits the field's width; otherwise the
// field keeps its value and the conversion reports failure.
template <class Field>
bool readStoredNumber(Field& field, std::string_view text)
{
    const std::optional<std::int64_t> value = parseStoredNumber(text);
    return value && checked::set(field, *value);
}

} // namespace velmo
