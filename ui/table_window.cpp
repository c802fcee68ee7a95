// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table_window.h"

#include "assets/art/art.h"
#include "ui/control_item.h"
#include "table/control_map.h"
#include "table/game_context.h"
#include "table/key_map.h"
#include "ui/screen_fit.h"
#include "ui/table_accessibility.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace velmo {

// The view hands mouse input to the window's own dispatch instead of the scene's, so a press,
// its release and the click between them follow the rules of the table rather than of items.
class TableView final : public QGraphicsView {
public:
    TableView(QGraphicsScene* scene, TableWindow* window) : QGraphicsView(scene, window), m_window(window)
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Pictures are drawn pixel for pixel and lines smooth themselves; antialiasing every
        // fill would only blur the edges of the reel windows.
        setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        setOptimizationFlags(QGraphicsView::DontAdjustForAntialiasing);
        setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
        setFocusPolicy(Qt::NoFocus);
        setMouseTracking(true);
        viewport()->setMouseTracking(true);
        QPalette palette = viewport()->palette();
        palette.setColor(QPalette::Base, TableWindow::backdrop());
        viewport()->setPalette(palette);
    }

protected:
    void drawBackground(QPainter* painter, const QRectF&) override { m_cabinet.draw(painter, *scene()); }

    void mousePressEvent(QMouseEvent* event) override { m_window->pressAt(tablePoint(event), event->button()); }
    // A second press of a double click is still a press for the table.
    void mouseDoubleClickEvent(QMouseEvent* event) override { m_window->pressAt(tablePoint(event), event->button()); }
    void mouseReleaseEvent(QMouseEvent* event) override { m_window->releaseAt(tablePoint(event)); }
    void mouseMoveEvent(QMouseEvent* event) override { m_window->moveAt(tablePoint(event)); }
    void wheelEvent(QWheelEvent*) override {}

private:
    QPointF tablePoint(const QMouseEvent* event) const
    {
        return viewportTransform().inverted().map(event->position());
    }

    TableWindow* m_window;
    CabinetBackdrop m_cabinet;
};

TableWindow::TableWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_scene(new QGraphicsScene(0, 0, kTableWidth, kTableHeight, this)), m_view(new TableView(m_scene, this))
{
    setObjectName(QStringLiteral("velmo"));
    setWindowTitle(QString::fromUtf8(kTableTitle.data(), qsizetype(kTableTitle.size())));
    setWindowIcon(QPixmap::fromImage(art::picture("icon", 1)));
    setFocusPolicy(Qt::StrongFocus);
    // Strips and overlays move every animation frame; an index would be rebuilt each time.
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    buildControls();
    installTableAccessibility();
    m_accessibility = std::make_unique<TableAccessibility>(*this);
    // First placed with the client area a little way in from the screen's corner; where the
    // screen has not the room, smaller and moved inside it.
    const QScreen* screen = QGuiApplication::primaryScreen();
    setTableScale(fittingScale(screen, QSizeF(kClientWidth, kClientHeight)));
    const QPoint corner = screen ? screen->geometry().topLeft() : QPoint(0, 0);
    setGeometry(QRect(corner + QPoint(kTableLeft, kTableTop) / kTwipsPerPixel, size()));
    if (tableScale() < 1.0)
        keepOnScreen(*this);
}

TableWindow::~TableWindow() = default;

void TableWindow::buildControls()
{
    for (const ControlDefinition& spec : tableControls()) {
        ControlItem* container = spec.parent.empty() ? nullptr : control(spec.parent);
        auto* item = new ControlItem(spec, container);
        if (!container)
            m_scene->addItem(item);
        m_controls[std::string(spec.name)][spec.index] = item;
    }
}

ControlItem* TableWindow::control(std::string_view name, int index) const
{
    const auto byName = m_controls.find(name);
    if (byName == m_controls.end())
        return nullptr;
    const auto byIndex = byName->second.find(index);
    return byIndex == byName->second.end() ? nullptr : byIndex->second;
}

QGraphicsView* TableWindow::view() const { return m_view; }

ControlItem* TableWindow::controlAt(QPointF tablePoint) const
{
    const auto inside = [](const QGraphicsItem* item, QPointF scenePoint) {
        for (; item; item = item->parentItem())
            if (!item->boundingRect().contains(item->mapFromScene(scenePoint)))
                return false;
        return true;
    };
    for (QGraphicsItem* item : m_scene->items(tablePoint, Qt::IntersectsItemBoundingRect, Qt::DescendingOrder)) {
        auto* c = static_cast<ControlItem*>(item);
        // A child outside its container is clipped away and cannot be pointed at either.
        if (!c->isVisible() || !c->takesInput() || !inside(c, tablePoint))
            continue;
        // A disabled control hands the pointer to its container, as the window system does.
        while (c && !c->isEnabled())
            c = static_cast<ControlItem*>(c->parentItem());
        return c;
    }
    return nullptr;
}

QPoint TableWindow::viewportCentre(std::string_view name, int index) const
{
    const ControlItem* c = control(name, index);
    return c ? m_view->mapFromScene(c->sceneBoundingRect().center()) : QPoint();
}

void TableWindow::setTableScale(qreal scale)
{
    if (!(scale > 0))
        return;
    m_scale = scale;
    m_view->setTransform(QTransform::fromScale(scale / kTwipsPerPixel, scale / kTwipsPerPixel));
    const QSize size(qRound(kClientWidth * scale), qRound(kClientHeight * scale));
    m_view->setGeometry(QRect(QPoint(0, 0), size));
    setFixedSize(size);
    // The cabinet, the strips' symbols and the pictures in sight render side by side on worker
    // threads, all ready for the first paint; the strips are drawn from their symbols' pictures.
    const qreal device = scale * devicePixelRatioF();
    art::prefetch("cabinet", 1, std::round(device * 1000.0) / 1000.0);
    for (const char* strip : {"reel1", "reel2", "reel3", "reel4", "reel5"})
        if (const ControlItem* c = control(strip))
            c->prefetchPicture(device);
    for (const auto& [name, items] : m_controls)
        if (!name.starts_with("reel"))
            for (const auto& [index, item] : items)
                if (item->isVisible())
                    item->prefetchPicture(device);
    for (const char* strip : {"reel1", "reel2", "reel3", "reel4", "reel5"})
        if (const ControlItem* c = control(strip))
            c->preparePicture(device);
}

QColor TableWindow::backdrop()
{
    // Taken from the picture, so the bars match the cabinet whatever its artwork.
    static const QColor colour = [] {
        const QSize size = art::pictureSize("cabinet", 1);
        const QPoint bottom(size.width() / 2, size.height() - 1);
        for (const art::PicturePiece& piece : art::pictureInPieces("cabinet", 1))
            if (QRect(piece.at, piece.image.size()).contains(bottom))
                return piece.image.pixelColor(bottom - piece.at);
        return QColor(Qt::black);
    }();
    return colour;
}

QImage TableWindow::snapshot(qreal devicePixelRatio)
{
    QImage image(size() * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(backdrop());
    QPainter painter(&image);
    render(&painter);
    painter.end();
    return image;
}

void TableWindow::pressAt(QPointF tablePoint, Qt::MouseButton button)
{
    if (!isEnabled() || !m_input)
        return;
    // A release lost to a message box or a disabled window must not hold the next press.
    if (m_pressing && m_pressed)
        m_input->mouseUp(m_pressed->ref());
    m_pressing = true;
    m_pressButton = button;
    m_pressed = controlAt(tablePoint);
    if (m_pressed)
        m_input->mouseDown(m_pressed->ref());
}

void TableWindow::releaseAt(QPointF tablePoint)
{
    if (!m_pressing)
        return;
    m_pressing = false;
    ControlItem* pressed = m_pressed;
    m_pressed = nullptr;
    if (!pressed || !m_input)
        return;
    // The control that took the press gets the release even if it has hidden itself since.
    m_input->mouseUp(pressed->ref());
    if (m_pressButton == Qt::LeftButton && isEnabled() && controlAt(tablePoint) == pressed)
        m_input->click(pressed->ref());
}

void TableWindow::moveAt(QPointF tablePoint)
{
    if (!isEnabled() || !m_input)
        return;
    ControlItem* over = m_pressing ? m_pressed : controlAt(tablePoint);
    if (!over)
        m_input->pointerMove({});
    else if (over->definition().name == "btnopenmenu" || over->definition().name == "lin")
        m_input->pointerMove(over->ref());
}

namespace {

int tableKey(const QKeyEvent& event)
{
    // The desktop's own shortcuts (Alt+Tab) are not the table's; Ctrl+Q leaves as everywhere.
    if (event.matches(QKeySequence::Quit) || (event.key() == Qt::Key_Q && event.modifiers() == Qt::ControlModifier))
        return key::CtrlQ;
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return key::Other;
    const int k = event.key();
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9) || k == Qt::Key_Space)
        return k;   // the character's own code
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return key::Return;
    case Qt::Key_Escape: return key::Escape;
    case Qt::Key_Insert: return key::Insert;
    case Qt::Key_Left: return key::Left;
    case Qt::Key_Right: return key::Right;
    case Qt::Key_Up: return key::Up;
    case Qt::Key_Down: return key::Down;
    case Qt::Key_F1: return key::F1;
    case Qt::Key_F10: return key::F10;
    case Qt::Key_F11: return key::F11;
    case Qt::Key_Menu: return key::Menu;
    case Qt::Key_Plus:
    case Qt::Key_Equal: return '+';   // the plus sign's key, with or without shift
    case Qt::Key_Minus: return '-';
    default: return key::Other;
    }
}

} // namespace

void TableWindow::pressControl(const ControlItem& item)
{
    // Queued, so that a reader's request returns before the game runs its handlers, which may
    // wait on animations or a message box.
    const ControlItem* target = &item;
    QMetaObject::invokeMethod(
        this,
        [this, target] {
            // Only the control a click on its middle would reach: not one hidden, disabled or covered.
            const QPointF middle = target->sceneBoundingRect().center();
            if (!isEnabled() || !m_input || controlAt(middle) != target)
                return;
            if (target->definition().name == "btnopenmenu") {
                moveAt(middle);
                return;
            }
            pressAt(middle, Qt::LeftButton);
            releaseAt(middle);
        },
        Qt::QueuedConnection);
}

void TableWindow::keyPressEvent(QKeyEvent* event)
{
    if (!isEnabled() || !m_input) {
        QWidget::keyPressEvent(event);
        return;
    }
    // A held key is one press, as a held mouse button is: it must not bet or spin again.
    if (!event->isAutoRepeat())
        m_input->keyDown(tableKey(*event));
}

} // namespace velmo
