// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/game_context.h"
#include "records/game_recorder.h"
#include "ui/table_dialog.h"
#include "table/wild.h"
#include "table/virtual_clock.h"
#include "table/winning_lines.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <string>

class QGraphicsScene;
class QPainter;
class QGraphicsView;
class QPushButton;

namespace velmo {

class ControlItem;

// The recall window: the last games of the player slot, newest first, one at a time. The reels
// stand at the recorded stops on a copy of the table's reel windows, badges and line controls,
// put there by the game's own draw, winning-line display and wild code; the figures stand beside them
// in the meters' style. Every way of closing it runs `onClose` once.
class RecallWindow final : public TableDialog {
    Q_OBJECT
public:
    // `table` lends the window the game's ports it never uses; `scale` is the table's.
    RecallWindow(GameContext& table, const GameRecorder& recorder, qreal scale);
    ~RecallWindow() override;


    // 0 is the newest game.
    int position() const { return m_position; }
    int count() const;
    void showGame(int position);
    void showNewer() { showGame(m_position - 1); }
    void showOlder() { showGame(m_position + 1); }

    // The draw of the game shown, as the table had it.
    const MachineState& shownState() const { return m_state; }
    ControlItem* control(std::string_view name, int index = 0) const;
    QGraphicsScene* scene() const { return m_scene; }
    // The texts shown beside the reels.
    const std::vector<std::string>& figures() const { return m_figures; }
    // One step of the winning-line display, as its timer gives it.
    void winningLinesTick() { m_time->play([this] { return m_winningLines.tick(); }); }

protected:
    void closing() override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class Controls;

    void buildReels();
    QPushButton* makeButton(int picture, QRect place);
    // The lower half of the page: one card per won line and the scatter, then the free games;
    // each returns where the next part begins.
    int paintWinCards(QPainter& painter, const GameRecord& g, int y) const;
    int paintFreeGames(QPainter& painter, const GameRecord& g, int y) const;
    int px(double pixels) const { return qRound(pixels * m_scale); }

    const GameRecorder& m_recorder;
    qreal m_scale;
    QGraphicsScene* m_scene;
    QGraphicsView* m_view;
    std::map<std::pair<std::string, int>, ControlItem*> m_items;
    std::unique_ptr<Controls> m_controls;
    std::unique_ptr<VirtualClock> m_time;
    MachineState m_state;
    GameContext m_ctx;
    WinningLines m_winningLines;
    Wild m_wild;
    QTimer m_lineTimer;
    QTimer m_wildTimer;
    QPushButton* m_newer;
    QPushButton* m_older;
    int m_position = 0;
    std::vector<std::string> m_figures;
};

} // namespace velmo
