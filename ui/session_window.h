// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "records/game_ledger.h"
#include "table/session_figures.h"
#include "ui/table_dialog.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;

namespace velmo {

// MY PLAY: the player's sessions from the game ledger, drawn on the paytable's night sky. The
// credit through the last sessions, the return of this session against the exact return of
// the settings played with its 95 % band, the wins by source, the biggest wins, the games and
// time played and the net result. Every way of closing it runs `onClose` once.
class SessionWindow final : public TableDialog {
    Q_OBJECT
public:
    // The sessions shown: this one and those before it.
    static constexpr int kSessionsShown = 5;

    // `underWay`: the newest session is the one being played, not one of an earlier run.
    SessionWindow(GameLedger& ledger, qreal scale, bool underWay = true);


    const std::vector<SessionFigures>& sessions() const { return m_sessions; }
    // The figures beside the charts, line by line.
    QString figuresText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int px(int units) const { return qRound(units * m_scale); }

    qreal m_scale;
    bool m_underWay;
    std::vector<SessionFigures> m_sessions;
    QLabel* m_figures = nullptr;
};

// The sheets the window compares with, worked out once per run.
ParSheets& sessionParSheets();

} // namespace velmo
