// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/par_sheet.h"
#include "ui/table_dialog.h"

#include <QDialog>

#include <functional>

class QPushButton;

namespace velmo {

// The paytable window `velmopays`: the paytable picture and a close button `btnunloadpays`, a
// second page, ODDS, with the game's exact odds at the table's payout setting, lines and bet, and
// a third, KEYS, with the table's keys. Every way of closing it runs `onClose` once; Escape and
// Return close it, Space presses only the button that shows the focus mark.
class PaytableWindow final : public TableDialog {
    Q_OBJECT
public:
    explicit PaytableWindow(const ParSettings& odds = {});

    enum class Page { Pays, Odds, Keys };
    // The ODDS page is worked out when it first opens.
    void showPage(Page page);
    Page page() const { return m_page; }
    void showOdds(bool odds) { showPage(odds ? Page::Odds : Page::Pays); }
    bool showingOdds() const { return m_page == Page::Odds; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ParSettings m_settings;
    qreal m_scale = 1.0;
    Page m_page = Page::Pays;
    const ParSheet* m_sheet = nullptr;
    QPushButton* m_pageButton = nullptr;
    QPushButton* m_keysButton = nullptr;
};

} // namespace velmo
