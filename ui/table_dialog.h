// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

namespace velmo {

// A window the table opens over itself. Every way of closing it (its own button, Escape, the
// close box) runs `onClose` once, which gives the table back.
class TableDialog : public QDialog {
public:
    using QDialog::QDialog;

    std::function<void()> onClose;

    void reject() override
    {
        if (m_closed)
            return;
        m_closed = true;
        closing();
        if (onClose)
            onClose();
    }

protected:
    // What the window stops before it goes.
    virtual void closing() {}

private:
    bool m_closed = false;
};

} // namespace velmo
