// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Small helpers for giving the table's steps to a clock from a test.

#include "table/task.h"

#include <functional>

namespace velmo::testing {

// A step followed by something of the test's own, once the step has ended.
inline Task<> followedBy(Task<> step, std::function<void()> after)
{
    co_await step;
    after();
}

} // namespace velmo::testing
