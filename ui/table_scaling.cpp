// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table_scaling.h"

#include "table/control_map.h"
#include "ui/screen_fit.h"
#include "ui/table_window.h"
#include "ui/log_categories.h"

#include <QEvent>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace velmo {

namespace {


// Falls back to the primary screen for a window that has none yet; with no screen at all it is
// null, so callers check.
QScreen* screenOf(const QWidget& w)
{
    QScreen* screen = w.screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

} // namespace

// Sets the backdrop colour and watches the window's resizes, so that a full-screen table is
// centred again whenever the window changes size.
TableScaling::TableScaling(TableWindow& window, QObject* parent) : QObject(parent), m_window(window)
{
    // Only the bars around a scaled table show the window's own background.
    QPalette bars = m_window.palette();
    bars.setColor(QPalette::Window, TableWindow::backdrop());
    m_window.setPalette(bars);
    m_window.setAutoFillBackground(true);
    m_window.installEventFilter(this);
}

DisplaySize TableScaling::desktopSize() const
{
    const QScreen* screen = screenOf(m_window);
    return screen ? DisplaySize{screen->size().width(), screen->size().height()} : DisplaySize{};
}

void TableScaling::showEmulatedMode(DisplaySize)
{
    const QScreen* screen = screenOf(m_window);
    if (!screen)
        return;
    const QRect area = screen->geometry();
    m_fullScreen = true;
    // The smaller of the two ratios keeps the whole table on screen: a screen twice the table's
    // width but 1.5 times its height gives scale 1.5, with bars at the sides.
    m_window.setTableScale(std::min(area.width() / double(kClientWidth), area.height() / double(kClientHeight)));
    // Lifted limits let the window take the screen's full geometry.
    m_window.setMinimumSize(0, 0);
    m_window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Without a window manager the geometry is what fills the screen; set after the state, it
    // would clear it. A hidden window keeps the state for when it is shown.
    m_window.setGeometry(area);
    m_window.setWindowState(m_window.windowState() | Qt::WindowFullScreen);
    centreTable();
    qCDebug(lcWindow) << "full screen on" << area << "at scale" << m_window.tableScale();
}

void TableScaling::showOwnMode()
{
    m_fullScreen = false;
    m_window.setWindowState(m_window.windowState() & ~Qt::WindowFullScreen);
    // A scale below 1.0 means the table at its own size is larger than the screen, so the window
    // is kept within it.
    m_window.setTableScale(fittingScale(screenOf(m_window), QSizeF(kClientWidth, kClientHeight)));
    if (m_window.tableScale() < 1.0)
        keepOnScreen(m_window);
    qCDebug(lcWindow) << "the table's own window at scale" << m_window.tableScale();
}

void TableScaling::moveTable(int left, int top)
{
    // A full-screen table stays centred, so a move is ignored.
    if (!m_fullScreen)
        m_window.move(left, top);
}

QPoint TableScaling::emulatedToScreen(QPoint emulated) const
{
    const QPoint origin = m_window.view()->mapToGlobal(QPoint(0, 0));
    // At scale 1.5, the emulated point (10, 20) lands 15 and 30 pixels right of and below the
    // view's top-left corner.
    return origin + (QPointF(emulated) * m_window.tableScale()).toPoint();
}

bool TableScaling::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::Resize && m_fullScreen)
        centreTable();
    return QObject::eventFilter(watched, event);
}

void TableScaling::centreTable()
{
    QGraphicsView* view = m_window.view();
    // Integer halves of the spare room: an odd spare pixel goes to the right or bottom bar.
    view->move((m_window.width() - view->width()) / 2, (m_window.height() - view->height()) / 2);
}

} // namespace velmo
