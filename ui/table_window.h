// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ports.h"

#include <QImage>
#include <QWidget>

#include <map>
#include <memory>
#include <string>

class QGraphicsScene;
class QGraphicsView;

namespace velmo {

class ControlItem;
class TableAccessibility;
class TableView;

// Where the window delivers its input: the game logic, gated by the time adapter.
class TableInput {
public:
    virtual ~TableInput() = default;
    virtual void mouseDown(ControlRef c) = 0;
    virtual void mouseUp(ControlRef c) = 0;
    virtual void click(ControlRef c) = 0;
    // An empty name: the pointer is over the bare table surface.
    virtual void pointerMove(ControlRef c) = 0;
    // A code of key_map.h.
    virtual void keyDown(int key) = 0;
};

// The table window `velmo`: every control of the control map on one scene measured in twips,
// over the cabinet picture. Input reaches only visible, enabled controls of an enabled window.
class TableWindow final : public QWidget {
    Q_OBJECT
public:
    explicit TableWindow(QWidget* parent = nullptr);
    ~TableWindow() override;

    void setInput(TableInput* input) { m_input = input; }

    // nullptr for a name the table does not have.
    ControlItem* control(std::string_view name, int index = 0) const;
    // The control that takes the pointer at a point of the table (twips): hidden controls and
    // lines let it through, a disabled one hands it to its container; nullptr is the bare surface.
    ControlItem* controlAt(QPointF tablePoint) const;
    // The centre of a control in the view's viewport coordinates, for pointing at it.
    QPoint viewportCentre(std::string_view name, int index = 0) const;
    QGraphicsView* view() const;

    bool keyPreview() const { return m_keyPreview; }
    void setKeyPreview(bool on) { m_keyPreview = on; }

    // The table drawn at scale × its own size (full screen shows it larger); pictures are
    // rendered anew for the scale, so they stay crisp.
    void setTableScale(qreal scale);
    qreal tableScale() const { return m_scale; }

    // The window's client area as it is drawn now, rendered at the device pixel ratio asked for.
    QImage snapshot(qreal devicePixelRatio = 1.0);

    // The cabinet's own dark, for whatever of the window the table does not cover (the bars
    // around it at full screen, a pixel left over at an uneven scale).
    static QColor backdrop();
    // What a screen reader meets of the table; null only while the window is being destroyed.
    TableAccessibility* accessibility() const { return m_accessibility.get(); }
    // A press of the control as a click on its middle, once the events under way have run: only
    // the control such a click would reach answers. The menu button opens the menu, as the
    // pointer passing over it does. Screen readers press this way.
    void pressControl(const ControlItem& item);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class TableView;
    void pressAt(QPointF tablePoint, Qt::MouseButton button);
    void releaseAt(QPointF tablePoint);
    void moveAt(QPointF tablePoint);
    void buildControls();

    QGraphicsScene* m_scene;
    TableView* m_view;
    TableInput* m_input = nullptr;
    std::map<std::string, std::map<int, ControlItem*>, std::less<>> m_controls;
    std::unique_ptr<TableAccessibility> m_accessibility;
    bool m_keyPreview = true;
    qreal m_scale = 1.0;
    // The control that took the mouse-down keeps the pointer until the release.
    bool m_pressing = false;
    ControlItem* m_pressed = nullptr;
    Qt::MouseButton m_pressButton = Qt::NoButton;
};

} // namespace velmo
