// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/child_windows.h"

#include "records/game_recorder.h"
#include "ui/about_window.h"
#include "table/menu_windows.h"
#include "ui/options_window.h"
#include "ui/paytable_window.h"
#include "ui/recall_window.h"
#include "ui/screen_fit.h"
#include "ui/session_window.h"
#include "table/table.h"
#include "ui/table_window.h"

#include <QScreen>
#include <QWindow>

namespace velmo {

namespace {

// Stacked over the table like a dialog it owns, yet not disabled with it.
void keepAbove(QWidget& dialog, QWidget& table)
{
    dialog.winId();
    if (dialog.windowHandle() && table.windowHandle())
        dialog.windowHandle()->setTransientParent(table.windowHandle());
}

void remove(QWidget* w)
{
    w->hide();
    w->deleteLater();
}

} // namespace

ChildWindows::ChildWindows(TableWindow& window, Table& table)
    : QObject(&window), m_window(window), m_table(table), m_display(window), m_displayMode(m_display), m_links(nullptr)
{
    setObjectName(QStringLiteral("childWindows"));
}

ChildWindows::~ChildWindows()
{
    // Windows still open when the table goes are taken away without running their closing.
    delete m_options.data();
    delete m_about.data();
    delete m_paytable.data();
    delete m_recall.data();
}

ChildWindows* ChildWindows::of(const TableWindow& window)
{
    return window.findChild<ChildWindows*>(QStringLiteral("childWindows"), Qt::FindDirectChildrenOnly);
}

OptionsWindow* ChildWindows::optionsWindow() const { return m_options; }
AboutWindow* ChildWindows::aboutWindow() const { return m_about; }
PaytableWindow* ChildWindows::paytableWindow() const { return m_paytable; }
RecallWindow* ChildWindows::recallWindow() const { return m_recall; }
SessionWindow* ChildWindows::sessionWindow() const { return m_session; }

void ChildWindows::placeInCorner(QWidget* w) const
{
    if (m_window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))
        return;
    if (m_display.isFullScreen()) {
        w->move(m_display.emulatedToScreen(QPoint(0, 0)));
        return;
    }
    const QScreen* screen = m_window.screen();
    w->move(screen ? screen->geometry().topLeft() : QPoint(0, 0));
    keepOnScreen(*w);
}

void ChildWindows::placeOnEmulatedScreen(QWidget* w) const
{
    if (m_display.isFullScreen())
        w->move(m_display.emulatedToScreen(w->pos()));
}

void ChildWindows::openOptions()
{
    if (m_options)
        return;
    auto* w = new OptionsWindow(m_table.context(), m_table.meters(), m_displayMode,
                                m_display.isFullScreen() ? m_window.tableScale() : 1.0);
    m_options = w;
    placeOnEmulatedScreen(w);
    keepOnScreen(*w);
    keepAbove(*w, m_window);
    w->show();
    w->activateWindow();
    w->options().openOptions();
}

void ChildWindows::showAbout()
{
    velmo::showAbout(m_table.context(), [this] {
        auto* w = new AboutWindow(m_links);
        m_about = w;
        w->onClose = [this, w] { closeAbout(m_table.context(), [w] { remove(w); }); };
        keepAbove(*w, m_window);
        w->show();
        placeInCorner(w);
        w->activateWindow();
    });
}

void ChildWindows::showPaytable(PaytableWindow::Page page)
{
    if (m_paytable)
        return;
    velmo::showPaytable(m_table.context(), [this, page] {
        const MachineState& s = m_table.context().s;
        // A payout of 0 plays as 4, as at start-up.
        auto* w = new PaytableWindow({s.machinepay == 0 ? 4 : s.machinepay, s.linesPlayed, s.betPerLine});
        m_paytable = w;
        w->showPage(page);
        w->onClose = [this, w] { closePaytable(m_table.context(), [w] { remove(w); }); };
        keepAbove(*w, m_window);
        w->show();
        placeInCorner(w);
        w->activateWindow();
    });
}

void ChildWindows::showRecall()
{
    if (!m_recorder || m_recall)
        return;
    velmo::showRecall(m_table.context(), [this] {
        auto* w = new RecallWindow(m_table.context(), *m_recorder, m_window.tableScale());
        m_recall = w;
        w->onClose = [this, w] { closeRecall(m_table.context(), [w] { remove(w); }); };
        keepAbove(*w, m_window);
        w->show();
        // Over the table, its corner on the table's.
        w->move(m_window.mapToGlobal(QPoint(0, 0)));
        keepOnScreen(*w);
        w->activateWindow();
    });
}

void ChildWindows::showSession()
{
    if (!m_ledger || m_session)
        return;
    velmo::showSession(m_table.context(), [this] {
        if (m_recorder && m_recorder->ledger())
            m_recorder->ledger()->openLedger();
        auto* w = new SessionWindow(*m_ledger, m_window.tableScale(), !m_recorder || !m_recorder->ledger() || m_recorder->ledger()->sessionUnderWay());
        m_session = w;
        w->onClose = [this, w] { closeSession(m_table.context(), [w] { remove(w); }); };
        keepAbove(*w, m_window);
        w->show();
        placeInCorner(w);
        w->activateWindow();
    });
}

} // namespace velmo
