// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/table_dialog.h"
#include <QDialog>

#include <functional>

namespace velmo {

class Desktop;

// The about window `aboutvelmo`: who made the game and the two links to the maker, then the
// version, the licence with its whole text, who made the code, art and sound, and where the
// manual is. Enter and Escape press OK; every way of closing it runs `onClose` once.
class AboutWindow final : public TableDialog {
    Q_OBJECT
public:
    explicit AboutWindow(Desktop& desktop);


private:
    Desktop& m_desktop;
};

} // namespace velmo
