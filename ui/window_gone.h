// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>

#include <functional>

class QWidget;

namespace velmo {

// Tells when the X server destroys a window of ours from outside (a window manager's kill, a
// tool closing it by force): Qt goes on as if the window were there, and a table nobody can see
// would keep the player's records locked. Elsewhere than on X it never tells.
class WindowGone final : public QAbstractNativeEventFilter {
public:
    WindowGone(QWidget& window, std::function<void()> gone);
    ~WindowGone() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget& m_window;
    std::function<void()> m_gone;
};

} // namespace velmo
