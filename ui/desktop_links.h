// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/menu_windows.h"

#include <string>

class QWidget;

namespace velmo {

// The game's README as a file address: the installed copy beside the program's prefix, else the
// one in the source tree the program was built from (a program run from its build folder).
std::string readmeAddress();

// Addresses go to the desktop's default handler; the pointer shows the hourglass meanwhile.
class DesktopLinks final : public Desktop {
public:
    explicit DesktopLinks(QWidget* owner) : m_owner(owner) {}
    ~DesktopLinks() override { setBusyPointer(false); }

    void setBusyPointer(bool busy) override;
    bool open(std::string_view address) override;
    int lastError() const override { return m_lastError; }
    void showMessage(const Message& m) override;

private:
    QWidget* m_owner;
    bool m_busy = false;
    int m_lastError = 0;
};

} // namespace velmo
