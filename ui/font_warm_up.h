// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <thread>

namespace velmo {

// Reads the system's font configuration on a thread of its own, begun before QApplication: while
// Qt connects to the display, fontconfig parses its files, and the table's first text finds them
// read instead of spending some 9 ms on them in front of the first paint. Joins when it goes.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread m_thread;
};

} // namespace velmo
