// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "par_sheet.h"

#include <QDialog>

#include <functional>

class QPushButton;

namespace velmo {

// The paytable window `velmopays`: the paytable picture and a close button `btnunloadpays`, and
// a second page, ODDS, with the game's exact odds at the table's payout setting, lines and bet.
// Every way of closing it runs `onClose` once.
class PaytableWindow final : public QDialog {
    Q_OBJECT
public:
    explicit PaytableWindow(const ParSettings& odds = {});

    std::function<void()> onClose;

    void reject() override;

    // Turns to the ODDS page (worked out when it first opens) or back to the paytable.
    void showOdds(bool odds);
    bool showingOdds() const { return m_sheet != nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_closed = false;
    ParSettings m_settings;
    const ParSheet* m_sheet = nullptr;
    QPushButton* m_pageButton = nullptr;
};

} // namespace velmo
