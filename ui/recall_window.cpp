// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "recall_window.h"

#include "art.h"
#include "control_item.h"
#include "control_map.h"
#include "recall_text.h"
#include "reels.h"
#include "spin_cycle.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>

#include <array>

namespace velmo {

namespace {

// The window has the table's size; the reels take its upper left part.
constexpr int kWidth = kTableWidth / kTwipsPerPixel, kHeight = kTableHeight / kTwipsPerPixel;
// The part of the table shown: reel windows, line badges and the lines between them (twips).
const QRectF kReelArea(300, 640, 11400, 5840);
constexpr qreal kReelZoom = 0.66;
constexpr int kMargin = 8;
const int kReelPixelsWide = qRound(kReelArea.width() / kTwipsPerPixel * kReelZoom);
const int kReelPixelsHigh = qRound(kReelArea.height() / kTwipsPerPixel * kReelZoom);
constexpr int kButtonWidth = 100, kButtonHeight = 30, kButtonGap = 6;

// The meters' look: bold Times New Roman, yellow for amounts of credit, white for the rest.
const QColor kMeterYellow(0xFF, 0xFF, 0x00);
const QColor kMeterWhite(0xFF, 0xFF, 0xFF);
const QColor kGold(0xF6, 0xC3, 0x43);

bool isReelChild(const ControlSpec& c)
{
    return c.parent.size() == 8 && c.parent.starts_with("Picture");
}

bool isShown(const ControlSpec& c)
{
    return (c.name.starts_with("Picture") && c.parent.empty()) || isReelChild(c) || c.name == "lin" ||
           c.name == "Lineflash";
}

class ReelView final : public QGraphicsView {
public:
    using QGraphicsView::QGraphicsView;

protected:
    void drawBackground(QPainter* painter, const QRectF&) override
    {
        const qreal scale = deviceScale(painter);
        if (scale != m_cabinetScale) {
            m_cabinet = opaqueForCopy(art::picture("cabinet", 1, scale));
            m_cabinetScale = scale;
        }
        drawOnPixels(painter, m_cabinet, QPointF(0, 0));
    }

private:
    QImage m_cabinet;
    qreal m_cabinetScale = 0;
};

} // namespace

// The game's view of the copied controls; what the recall has no control for is skipped.
class RecallWindow::Controls final : public velmo::Controls {
public:
    explicit Controls(const std::map<std::pair<std::string, int>, ControlItem*>& items) : m_items(items) {}

    void setVisible(ControlRef c, bool visible) override
    {
        if (ControlItem* item = find(c))
            item->setVisibleFlag(visible);
    }
    bool isVisible(ControlRef c) const override { return find(c) && find(c)->visibleFlag(); }
    void setEnabled(ControlRef c, bool enabled) override
    {
        if (ControlItem* item = find(c))
            item->setEnabledFlag(enabled);
    }
    bool isEnabled(ControlRef c) const override { return find(c) && find(c)->enabledFlag(); }
    void setCaption(ControlRef, std::string_view) override {}
    void setPicture(ControlRef c, std::string_view list, int picture) override
    {
        if (ControlItem* item = find(c))
            item->setPicture(list, picture);
    }
    void setOverlayPicture(ControlRef c, std::string_view list, int picture, int overlay) override
    {
        if (ControlItem* item = find(c))
            item->setPicture(list, picture, overlay);
    }
    void move(ControlRef c, int left, int top) override
    {
        if (ControlItem* item = find(c); item && item->spec().kind != ControlKind::Line)
            item->setPos(left, top);
    }
    void setLine(ControlRef c, int x1, int y1, int x2, int y2, std::uint32_t rgb) override
    {
        if (ControlItem* item = find(c); item && item->spec().kind == ControlKind::Line)
            item->setLine(QLineF(x1, y1, x2, y2), QColor::fromRgb(QRgb(0xFF000000u | (rgb & 0xFFFFFFu))));
    }
    void setKeyPreview(bool) override {}
    void focusWindow() override {}
    void setWindowCaption(std::string_view) override {}
    void setWindowEnabled(bool) override {}
    MessageAnswer showMessage(const Message&) override { return MessageAnswer::Ok; }

private:
    ControlItem* find(ControlRef c) const
    {
        const auto it = m_items.find({std::string(c.name), c.index});
        return it == m_items.end() ? nullptr : it->second;
    }
    const std::map<std::pair<std::string, int>, ControlItem*>& m_items;
};

// The recall's displays run on the window's own timers; the game's pauses and event runs are
// nothing here, where no game is played.
class RecallWindow::StillTime final : public Time {
public:
    void start(TimerId t) override { m_running[static_cast<std::size_t>(t)] = true; }
    void stop(TimerId t) override { m_running[static_cast<std::size_t>(t)] = false; }
    bool isRunning(TimerId t) const override { return m_running[static_cast<std::size_t>(t)]; }
    void setInterval(TimerId, int) override {}
    void pause(int) override {}
    void processEvents() override {}

private:
    std::array<bool, kTimerCount> m_running{};
};

RecallWindow::RecallWindow(GameContext& table, const GameRecorder& recorder, qreal scale)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_recorder(recorder), m_scale(scale > 0 ? scale : 1.0), m_scene(new QGraphicsScene(this)),
      m_view(new ReelView(m_scene, this)), m_controls(std::make_unique<Controls>(m_items)),
      m_time(std::make_unique<StillTime>()),
      m_ctx{m_state, table.rng, *m_controls, *m_time, table.sound, table.store}, m_winningLines(m_ctx), m_wild(m_ctx)
{
    setObjectName(QStringLiteral("velmorecall"));
    setWindowTitle(QStringLiteral("LAST GAMES"));
    setWindowIcon(QPixmap::fromImage(art::picture("icon", 1)));
    setFixedSize(px(kWidth), px(kHeight));

    buildReels();
    const int right = kWidth - kMargin;
    const int top = kHeight - kMargin - kButtonHeight;
    m_newer = makeButton(1, QRect(right - 3 * kButtonWidth - 2 * kButtonGap, top, kButtonWidth, kButtonHeight));
    m_older = makeButton(2, QRect(right - 2 * kButtonWidth - kButtonGap, top, kButtonWidth, kButtonHeight));
    QPushButton* close = makeButton(3, QRect(right - kButtonWidth, top, kButtonWidth, kButtonHeight));
    m_newer->setObjectName(QStringLiteral("recallnewer"));
    m_older->setObjectName(QStringLiteral("recallolder"));
    close->setObjectName(QStringLiteral("recallclose"));
    connect(m_newer, &QPushButton::clicked, this, [this] { showNewer(); });
    connect(m_older, &QPushButton::clicked, this, [this] { showOlder(); });
    connect(close, &QPushButton::clicked, this, &RecallWindow::reject);

    // As on the table: a line step every 100 ms and its 150 ms pause, the wild every 50 ms.
    m_lineTimer.setInterval(250);
    connect(&m_lineTimer, &QTimer::timeout, this, [this] { m_winningLines.tick(); });
    m_wildTimer.setInterval(50);
    connect(&m_wildTimer, &QTimer::timeout, this, [this] { m_wild.tick(); });
    showGame(0);
}

RecallWindow::~RecallWindow() = default;

void RecallWindow::buildReels()
{
    m_scene->setSceneRect(kReelArea);
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    for (const ControlSpec& spec : tableControls()) {
        if (!isShown(spec))
            continue;
        ControlItem* container = nullptr;
        if (!spec.parent.empty()) {
            const auto it = m_items.find({std::string(spec.parent), 0});
            if (it == m_items.end())
                continue;
            container = it->second;
        }
        auto* item = new ControlItem(spec, container);
        if (!container)
            m_scene->addItem(item);
        m_items[{std::string(spec.name), spec.index}] = item;
    }
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setRenderHints(QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    m_view->setOptimizationFlags(QGraphicsView::DontAdjustForAntialiasing);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setInteractive(false);
    const qreal zoom = m_scale * kReelZoom / kTwipsPerPixel;
    m_view->setTransform(QTransform::fromScale(zoom, zoom));
    m_view->setGeometry(px(kMargin), px(kMargin), px(kReelPixelsWide), px(kReelPixelsHigh));
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view->centerOn(kReelArea.center());
}

QPushButton* RecallWindow::makeButton(int picture, QRect place)
{
    auto* button = new QPushButton(this);
    button->setGeometry(px(place.x()), px(place.y()), px(place.width()), px(place.height()));
    button->setFlat(true);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap = QPixmap::fromImage(art::picture("recallbuttons", picture, m_scale * ratio));
    pixmap.setDevicePixelRatio(ratio);
    button->setIcon(pixmap);
    button->setIconSize(QSize(px(place.width()), px(place.height())));
    return button;
}

ControlItem* RecallWindow::control(std::string_view name, int index) const
{
    const auto it = m_items.find({std::string(name), index});
    return it == m_items.end() ? nullptr : it->second;
}

int RecallWindow::count() const { return static_cast<int>(m_recorder.games().size()); }

void RecallWindow::showGame(int position)
{
    const int games = count();
    if (games > 0 && (position < 0 || position >= games))
        return;
    m_position = games > 0 ? position : 0;
    m_lineTimer.stop();
    m_wildTimer.stop();

    // The table as every draw leaves it: covers down, lines hidden, badges shown.
    for (int cell = 1; cell <= kCellCount; ++cell) {
        m_ctx.hide("flasher", cell);
        m_ctx.ui.setPicture({"flasher", cell}, "ImageList1", 9);
    }
    for (int k = 1; k <= 6; ++k)
        m_ctx.hide("Lineflash", k);
    for (auto wild : {"wildimage1", "wildimage2", "wildimage3"})
        m_ctx.hide(wild);

    m_state = MachineState{};
    if (games == 0) {
        m_figures = {"No games played yet"};
        m_newer->setEnabled(false);
        m_older->setEnabled(false);
        update();
        return;
    }
    const GameRecord& g = m_recorder.games()[static_cast<std::size_t>(m_position)];
    if (validStops(g.stops))
        replayDraw(m_state, g.stops, g.logoMorph, g.linesPlayed, g.betPerLine, false);
    for (int i = 1; i <= kLineCount; ++i)
        m_ctx.ui.setPicture({"lin", i}, "linepics", i <= m_state.linesPlayed ? i : i + kLineCount);
    m_ctx.ui.setPicture({"lin", 26}, "linepics", 1);
    for (int i = 1; i <= 26; ++i)
        m_ctx.show("lin", i);
    static constexpr std::string_view kStrips[] = {"reel1", "reel2", "reel3", "reel4", "reel5"};
    for (int reel = 1; reel <= kReelCount; ++reel)
        m_ctx.ui.move({kStrips[reel - 1]}, 0, m_state.reelTop[reel]);
    revealLogo(m_ctx);

    // What the hand-over after the reels starts: the winning-line display for a win, and the wild for a
    // wild reel on a won line.
    m_state.blinkPhase = 26;
    bool wildWon = false;
    for (int line = 1; line <= m_state.linesPlayed; ++line) {
        if (m_state.lineMatch[line] >= 3)
            m_state.threeKindLine = 1;
        wildWon = wildWon || (m_state.lineWildWeight[line] >= 1 && m_state.lineMatch[line] >= 2);
    }
    if (m_state.gameWin > 0)
        m_lineTimer.start();
    if (wildWon)
        m_wildTimer.start();

    m_figures = recallLines(g, m_position + 1, games);
    m_newer->setEnabled(m_position > 0);
    m_older->setEnabled(m_position + 1 < games);
    update();
}

void RecallWindow::reject()
{
    if (m_closed)
        return;
    m_closed = true;
    m_lineTimer.stop();
    m_wildTimer.stop();
    if (onClose)
        onClose();
}

void RecallWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        showNewer();
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        showOlder();
        return;
    default:
        QDialog::keyPressEvent(event);   // Escape closes
    }
}

void RecallWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), Qt::black);
    painter.setPen(QPen(kGold, px(2)));
    painter.drawRect(QRectF(px(1), px(1), width() - px(2), height() - px(2)));
    painter.drawRect(m_view->geometry().adjusted(-px(1), -px(1), px(1), px(1)));

    const auto font = [this](double pixels) {
        QFont f(QStringLiteral("Times New Roman"));
        f.setPixelSize(px(pixels));
        f.setBold(true);
        return f;
    };
    // Beside the reels: which game, when, the bet, the payout control and the money.
    const int columnLeft = kMargin + kReelPixelsWide + 12;
    const int columnWidth = kWidth - kMargin - columnLeft;
    int y = kMargin;
    const auto write = [&](const std::string& text, double size, const QColor& colour, int left, int wide) {
        painter.setFont(font(size));
        painter.setPen(colour);
        const QRect box(px(left), px(y), px(wide), px(kHeight));
        const QRect used = painter.boundingRect(box, Qt::TextWordWrap, QString::fromStdString(text));
        painter.drawText(box, Qt::TextWordWrap, QString::fromStdString(text));
        y += qRound(used.height() / m_scale) + 4;
    };
    if (m_figures.size() == 1) {
        write(m_figures.front(), 22, kMeterYellow, columnLeft, columnWidth);
        return;
    }
    const GameRecord& g = m_recorder.games()[static_cast<std::size_t>(m_position)];
    write(recallHeading(m_position + 1, count()), 24, kMeterYellow, columnLeft, columnWidth);
    write(playedAtText(g.playedAt), 16, kMeterWhite, columnLeft, columnWidth);
    y += 6;
    write(betText(g), 16, kMeterWhite, columnLeft, columnWidth);
    write(payoutText(g), 13, kMeterWhite, columnLeft, columnWidth);
    y += 6;
    write(creditText(g), 18, kMeterYellow, columnLeft, columnWidth);
    write(metersText(g), 13, kMeterWhite, columnLeft, columnWidth);

    // Under the reels: the win by source and what followed the game.
    y = kMargin + kReelPixelsHigh + 10;
    const int wide = kWidth - 2 * kMargin;
    write(g.cancelled ? restartText(g) : winText(g), 17, kMeterYellow, kMargin, wide);
    const std::vector<std::string> sources = winSourceTexts(g);
    if (!sources.empty()) {
        // Up to 25 won lines: in columns, so every one of them stays on the window.
        constexpr int kColumnWidth = 196, kRowHeight = 16;
        const int columns = wide / kColumnWidth;
        const int rows = (static_cast<int>(sources.size()) + columns - 1) / columns;
        painter.setFont(font(13));
        painter.setPen(kMeterWhite);
        for (int i = 0; i < static_cast<int>(sources.size()); ++i)
            painter.drawText(QRect(px(kMargin + (i / rows) * kColumnWidth), px(y + (i % rows) * kRowHeight),
                                   px(kColumnWidth), px(kRowHeight)),
                             Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(sources[std::size_t(i)]));
        y += rows * kRowHeight + 6;
    }
    for (const std::string& text : {freeSpinText(g), jackpotText(g)})
        if (!text.empty())
            write(text, 16, kMeterWhite, kMargin, wide - 3 * (kButtonWidth + kButtonGap));
    for (const std::string& text : gambleTexts(g))
        write(text, 16, kMeterWhite, kMargin, wide - 3 * (kButtonWidth + kButtonGap));
    if (g.finishedAfterRestart)
        write(restartText(g), 16, kMeterYellow, kMargin, wide - 3 * (kButtonWidth + kButtonGap));
}

} // namespace velmo
