// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_gone.h"

#include <QCoreApplication>
#include <QWidget>

#include <xcb/xcb.h>

namespace velmo {

WindowGone::WindowGone(QWidget& window, std::function<void()> gone) : m_window(window), m_gone(std::move(gone))
{
    // From here until the destructor, this filter sees every native event of the application.
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowGone::~WindowGone()
{
    // At shutdown the application object may already be gone, so removal is skipped.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool WindowGone::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Masking the high bit also lets through destroy notices sent by another client.
    if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY)
        return false;
    const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
    // This is 0 while no native window exists yet, so nothing can match before creation.
    const WId ours = m_window.internalWinId();
    if (ours != 0 && destroyed->window == ours && m_gone)
        m_gone();
    // Returning false leaves the event to Qt as usual.
    return false;
}

} // namespace velmo
