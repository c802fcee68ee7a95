// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/recall_window.h"

#include "assets/art/art.h"
#include "ui/control_item.h"
#include "table/control_map.h"
#include "table/payline_drawing.h"
#include "engine/paylines.h"
#include "records/recall_text.h"
#include "engine/reels.h"
#include "table/spin_cycle.h"
#include "ui/picture_button.h"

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
// The reel area is drawn at two thirds of its size on the table, leaving room beside and below it
// for the figures.
constexpr qreal kReelZoom = 0.66;
constexpr int kMargin = 8;
// Sizes of the reel view in unscaled pixels: twips divided into pixels, then shrunk by the zoom;
// px() applies the window scale later.
const int kReelPixelsWide = qRound(kReelArea.width() / kTwipsPerPixel * kReelZoom);
const int kReelPixelsHigh = qRound(kReelArea.height() / kTwipsPerPixel * kReelZoom);
constexpr int kButtonWidth = 100, kButtonHeight = 30, kButtonGap = 6;

// The meters' look: bold Times New Roman, yellow for amounts of credit, white for the rest.
const QColor kMeterYellow(0xFF, 0xFF, 0x00);
const QColor kMeterWhite(0xFF, 0xFF, 0xFF);
// Gold for the window's frames and for the scatter's card.
const QColor kRecallGold(0xF6, 0xC3, 0x43);

// True when the parent's name is "Picture" plus exactly one more character; a longer parent name
// such as "Picture12" does not count.
bool isReelChild(const ControlDefinition& c)
{
    return c.parent.size() == 8 && c.parent.starts_with("Picture");
}

// Only top-level pictures, children of those one-character pictures, the line badges and the line
// flashes are copied; every other table control is left out.
bool isShown(const ControlDefinition& c)
{
    return (c.name.starts_with("Picture") && c.parent.empty()) || isReelChild(c) || c.name == "lin" ||
           c.name == "Lineflash";
}

// A view that paints the cabinet backdrop behind the copied controls instead of a plain
// background.
class ReelView final : public QGraphicsView {
public:
    using QGraphicsView::QGraphicsView;

protected:
    void drawBackground(QPainter* painter, const QRectF&) override { m_cabinet.draw(painter, *scene()); }

private:
    CabinetBackdrop m_cabinet;
};

} // namespace

// The game's view of the copied controls; what the recall has no control for is skipped.
class RecallWindow::Controls final : public velmo::Controls {
public:
    // Holds a reference to the window's item map; m_items is declared before m_controls, so the
    // map exists first and outlives this object.
    explicit Controls(const std::map<std::pair<std::string, int>, ControlItem*>& items) : m_items(items) {}

    void setVisible(ControlRef c, bool visible) override
    {
        if (ControlItem* item = find(c))
            item->setVisibleFlag(visible);
    }
    // A control with no copy reads as hidden, just as it reads as disabled below.
    bool isVisible(ControlRef c) const override { return find(c) && find(c)->visibleFlag(); }
    void setEnabled(ControlRef c, bool enabled) override
    {
        if (ControlItem* item = find(c))
            item->setEnabledFlag(enabled);
    }
    bool isEnabled(ControlRef c) const override { return find(c) && find(c)->enabledFlag(); }
    // Captions have nothing to show in the recall, so this and the window-level calls below do
    // nothing.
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
    // A Line item is placed by setLine, so a move aimed at one is dropped.
    void move(ControlRef c, int left, int top) override
    {
        if (ControlItem* item = find(c); item && item->definition().kind != ControlKind::Line)
            item->setPos(left, top);
    }
    void setLine(ControlRef c, int x1, int y1, int x2, int y2, std::uint32_t rgb) override
    {
        // Only the low 24 bits of `rgb` are kept and the alpha forced opaque; 0x123456 becomes
        // 0xFF123456.
        if (ControlItem* item = find(c); item && item->definition().kind == ControlKind::Line)
            item->setLine(QLineF(x1, y1, x2, y2), QColor::fromRgb(QRgb(0xFF000000u | (rgb & 0xFFFFFFu))));
    }
    void setKeyPreview(bool) override {}
    void focusWindow() override {}
    void setWindowCaption(std::string_view) override {}
    void setWindowEnabled(bool) override {}
    // Any question the game code asks is answered at once with Ok, so code that waits on the
    // answer carries on and no message box opens.
    void askMessage(const Message&, std::function<void(MessageAnswer)> answered) override { answered(MessageAnswer::Ok); }

private:
    ControlItem* find(ControlRef c) const
    {
        // Looks up by name and index; a control that was never copied gives nullptr.
        const auto it = m_items.find({std::string(c.name), c.index});
        return it == m_items.end() ? nullptr : it->second;
    }
    const std::map<std::pair<std::string, int>, ControlItem*>& m_items;
};

// Members start in declaration order, so m_state, m_controls and m_time exist before m_ctx binds
// to them; the context borrows rng, sound and store from the table. A scale that is zero, negative
// or NaN falls back to 1.
RecallWindow::RecallWindow(GameContext& table, const GameRecorder& recorder, qreal scale)
    : TableDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_recorder(recorder), m_scale(scale > 0 ? scale : 1.0), m_scene(new QGraphicsScene(this)),
      m_view(new ReelView(m_scene, this)), m_controls(std::make_unique<Controls>(m_items)),
      m_time(std::make_unique<VirtualClock>()),
      m_ctx{m_state, table.rng, *m_controls, *m_time, table.sound, table.store}, m_winningLines(m_ctx), m_wild(m_ctx)
{
    setObjectName(QStringLiteral("velmorecall"));
    setWindowTitle(QStringLiteral("LAST GAMES"));
    setWindowIcon(QPixmap::fromImage(art::picture("icon", 1)));
    // The window keeps the table's size, scaled.
    setFixedSize(px(kWidth), px(kHeight));

    // The copied controls must exist before showGame drives them.
    buildReels();
    const int right = kWidth - kMargin;
    const int top = kHeight - kMargin - kButtonHeight;
    // The three buttons are right-aligned on the bottom margin: close ends at `right`, older sits
    // one button and gap further left, and newer two buttons and two gaps left. The pictures 1, 2
    // and 3 of "recallbuttons" go to NEWER, OLDER and CLOSE.
    m_newer = makeButton(1, QRect(right - 3 * kButtonWidth - 2 * kButtonGap, top, kButtonWidth, kButtonHeight));
    m_older = makeButton(2, QRect(right - 2 * kButtonWidth - kButtonGap, top, kButtonWidth, kButtonHeight));
    QPushButton* close = makeButton(3, QRect(right - kButtonWidth, top, kButtonWidth, kButtonHeight));
    m_newer->setObjectName(QStringLiteral("recallnewer"));
    m_older->setObjectName(QStringLiteral("recallolder"));
    close->setObjectName(QStringLiteral("recallclose"));
    // The buttons show pictures only.
    m_newer->setAccessibleName(QStringLiteral("Newer game"));
    m_older->setAccessibleName(QStringLiteral("Older game"));
    close->setAccessibleName(QStringLiteral("Close"));
    m_view->setAccessibleName(QStringLiteral("Reels of the game"));
    // Stepping past either end is harmless because showGame ignores a position outside the
    // recorded games.
    connect(m_newer, &QPushButton::clicked, this, [this] { showNewer(); });
    connect(m_older, &QPushButton::clicked, this, [this] { showOlder(); });
    connect(close, &QPushButton::clicked, this, &RecallWindow::reject);

    // As on the table: a line step every 100 ms and its 150 ms pause, the wild every 50 ms.
    m_lineTimer.setInterval(250);
    // The game's pauses pass on the recall's own virtual clock, where nothing else waits.
    connect(&m_lineTimer, &QTimer::timeout, this, [this] { m_time->play([this] { return m_winningLines.tick(); }); });
    // One step of the wild every 50 ms.
    m_wildTimer.setInterval(50);
    connect(&m_wildTimer, &QTimer::timeout, this, [this] { m_wild.tick(); });
    // Opens on the newest game, or on the no-games text when nothing has been recorded.
    showGame(0);
}

RecallWindow::~RecallWindow() = default;

// Relies on tableControls() listing a parent before its children: a child whose parent, at index
// 0, is not yet in the map is skipped. Children hang on their parent item and reach the scene
// through it. A later definition with the same name and index takes over the map entry.
void RecallWindow::buildReels()
{
    m_scene->setSceneRect(kReelArea);
    // Without a BSP index the scene does not rebuild one as strips and flashes change.
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    for (const ControlDefinition& spec : tableControls()) {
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
    // The view takes neither focus nor mouse input, so keys reach this window's keyPressEvent and
    // Tab moves only between the buttons.
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setInteractive(false);
    // The scene is in twips, so this zoom turns twips into pixels, shrinks them by the reel zoom
    // and applies the window scale; at scale 1.5 it is 0.99 divided by twips per pixel.
    const qreal zoom = m_scale * kReelZoom / kTwipsPerPixel;
    m_view->setTransform(QTransform::fromScale(zoom, zoom));
    // The view is exactly the reel area at that zoom; anchoring it top-left and centring on the
    // area lines the scene rect up with the view's edges.
    m_view->setGeometry(px(kMargin), px(kMargin), px(kReelPixelsWide), px(kReelPixelsHigh));
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_view->centerOn(kReelArea.center());
}

QPushButton* RecallWindow::makeButton(int picture, QRect place)
{
    auto* button = new PictureButton(this);
    button->setGeometry(px(place.x()), px(place.y()), px(place.width()), px(place.height()));
    const qreal ratio = devicePixelRatioF();
    // The picture is rendered at the window scale times the device ratio, then tagged with that
    // ratio, so it paints at the button's logical size at full sharpness.
    QPixmap pixmap = QPixmap::fromImage(art::picture("recallbuttons", picture, m_scale * ratio));
    pixmap.setDevicePixelRatio(ratio);
    button->setIcon(pixmap);
    // The icon fills the whole button, which PictureButton then centres.
    button->setIconSize(QSize(px(place.width()), px(place.height())));
    return button;
}

ControlItem* RecallWindow::control(std::string_view name, int index) const
{
    const auto it = m_items.find({std::string(name), index});
    return it == m_items.end() ? nullptr : it->second;
}

// The recorder's games, newest at index 0.
int RecallWindow::count() const { return static_cast<int>(m_recorder.games().size()); }

void RecallWindow::showGame(int position)
{
    const int games = count();
    // With games recorded, an out-of-range position leaves everything as it was; with none, any
    // position resets to 0.
    if (games > 0 && (position < 0 || position >= games))
        return;
    m_position = games > 0 ? position : 0;
    // Both displays stop before the table is reset, so no tick runs on a half-cleared state.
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

    // A fresh state, so nothing of the game shown before carries over.
    m_state = MachineState{};
    if (games == 0) {
        // A single figure line is what paintEvent reads as the no-games case, drawing only that
        // text.
        m_figures = {"No games played yet"};
        setAccessibleDescription(QString::fromStdString(m_figures.front()));
        m_newer->setEnabled(false);
        m_older->setEnabled(false);
        update();
        return;
    }
    const GameRecord& g = m_recorder.games()[static_cast<std::size_t>(m_position)];
    // Stops that fail the check leave the fresh state, with the reels at its default positions.
    if (validStops(g.stops))
        replayDraw(m_state, g.stops, g.logoMorph, g.linesPlayed, g.betPerLine, false);
    // The badges are set for the recorded number of lines played, as the table would show them.
    for (int i = 1; i <= 26; ++i) {
        m_ctx.ui.setPicture({"lin", i}, "linepics", badgePicture(i, m_state.linesPlayed));
        m_ctx.show("lin", i);
    }
    static constexpr std::string_view kStrips[] = {"reel1", "reel2", "reel3", "reel4", "reel5"};
    // Reels are numbered from 1, so the strip names are indexed from reel - 1; each strip moves to
    // the top the replayed draw left it at.
    for (int reel = 1; reel <= kReelCount; ++reel)
        m_ctx.ui.move({kStrips[reel - 1]}, 0, m_state.reelTop[reel]);
    // The logo reveal runs on the recall's virtual clock.
    m_time->play([this] { return revealLogo(m_ctx); });

    // What the hand-over after the reels starts: the winning-line display for a win, and the wild for a
    // wild reel on a won line.
    m_state.blinkPhase = 26;
    // A wild counts only when it sits on a played line that matched at least two.
    bool wildWon = false;
    for (int line = 1; line <= m_state.linesPlayed; ++line) {
        // Any played line matching three or more sets this flag for the winning-line display.
        if (m_state.lineMatch[line] >= 3)
            m_state.threeKindLine = 1;
        wildWon = wildWon || (m_state.lineWildWeight[line] >= 1 && m_state.lineMatch[line] >= 2);
    }
    // The line display runs only for a game that won, the wild only when wildWon is set.
    if (m_state.gameWin > 0)
        m_lineTimer.start();
    if (wildWon)
        m_wildTimer.start();

    // The position is passed 1-based together with the count, as the heading shows it.
    m_figures = recallLines(g, m_position + 1, games);
    // The figures are painted; a screen reader reads them from here.
    QStringList figures;
    for (const std::string& line : m_figures)
        figures << QString::fromStdString(line);
    setAccessibleDescription(figures.join(QLatin1Char('\n')));
    // Newer is disabled on the newest game and older on the oldest; with three games at position
    // 2, newer is enabled and older disabled.
    m_newer->setEnabled(m_position > 0);
    m_older->setEnabled(m_position + 1 < games);
    update();
}

void RecallWindow::closing()
{
    m_lineTimer.stop();
    m_wildTimer.stop();
}

void RecallWindow::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        // At the newest game this does nothing, since showGame rejects position -1.
        showNewer();
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        showOlder();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        reject();   // CLOSE is the window's own button
        return;
    default:
        QDialog::keyPressEvent(event);   // Escape closes
    }
}

void RecallWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The outer gold frame is inset by a pixel so the two-pixel pen stays inside the window; the
    // second frame lies one pixel outside the reel view.
    painter.fillRect(rect(), Qt::black);
    painter.setPen(QPen(kRecallGold, px(2)));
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
    // `y` is in unscaled pixels: the wrapped text height measured on screen is divided by the
    // scale before being added, plus a 4 pixel gap. The box is the window's whole height, so long
    // text is never cut short.
    const auto write = [&](const std::string& text, double size, const QColor& colour, int left, int wide) {
        painter.setFont(font(size));
        painter.setPen(colour);
        const QRect box(px(left), px(y), px(wide), px(kHeight));
        const QRect used = painter.boundingRect(box, Qt::TextWordWrap, QString::fromStdString(text));
        painter.drawText(box, Qt::TextWordWrap, QString::fromStdString(text));
        y += qRound(used.height() / m_scale) + 4;
    };
    // The no-games text is drawn alone, with nothing else on the page.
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

    // Under the reels: the win, each won line as a small picture of the line with its pay, the
    // free games of a series, and what followed the game.
    y = kMargin + kReelPixelsHigh + 10;
    const int wide = kWidth - 2 * kMargin;
    // A cancelled game shows its restart text where the win total would be.
    write(g.cancelled ? restartText(g) : winTotalText(g), 18, kMeterYellow, kMargin, wide);
    y = paintWinCards(painter, g, y) + 4;
    y = paintFreeGames(painter, g, y);
    // The texts below stop short of the three buttons' width so they do not run under them.
    const int besideButtons = wide - 3 * (kButtonWidth + kButtonGap);
    for (const std::string& text : {freeSpinText(g), jackpotText(g)})
        if (!text.empty())
            write(text, 16, kMeterWhite, kMargin, besideButtons);
    for (const std::string& text : gambleTexts(g))
        write(text, 16, kMeterWhite, kMargin, besideButtons);
    if (g.finishedAfterRestart)
        write(restartText(g), 16, kMeterYellow, kMargin, besideButtons);
}

namespace {

// The inner width is split into four equal card columns.
constexpr int kCardColumns = 4, kCardWidth = (kWidth - 2 * kMargin) / kCardColumns;
constexpr int kMiniCell = 14;   // a reel cell in the small pictures of the lines

// The five reels of three cells, small: the cells that won filled, the line drawn through them.
void paintMiniWindow(QPainter& painter, QRectF area, const std::array<bool, kCellCount + 1>& lit,
                     const QColor& colour, const std::vector<QPointF>& path)
{
    // Cells are square, a third of the area's height each, so the area must be five cells wide.
    const qreal cell = area.height() / 3;
    for (int reel = 1; reel <= kReelCount; ++reel)
        for (Row row : {Row::Top, Row::Middle, Row::Bottom}) {
            const QRectF r(area.left() + (reel - 1) * cell, area.top() + static_cast<int>(row) * cell, cell, cell);
            // The half-pixel inset leaves a hairline between cells; cells that did not win get a
            // dark fill.
            painter.fillRect(r.adjusted(0.5, 0.5, -0.5, -0.5), lit[cellIndex(reel, row)] ? colour : QColor(0x30, 0x18, 0x50));
        }
    // A card with fewer than two points, such as the scatter's, gets no line.
    if (path.size() > 1) {
        // The line is a lighter shade of the card colour, a quarter of a cell thick but never
        // under one pixel.
        painter.setPen(QPen(colour.lighter(160), qMax(1.0, cell / 4), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(path.data(), static_cast<int>(path.size()));
    }
}

} // namespace

// Builds one card per recorded line win and one for the scatter, then lays them out four to a row.
int RecallWindow::paintWinCards(QPainter& painter, const GameRecord& g, int y) const
{
    struct Card {
        std::array<bool, kCellCount + 1> lit{};
        QColor colour;
        std::vector<QPointF> path;   // in cells: x 0..5, y 0..3
        std::string title, amount;
    };
    std::vector<Card> cards;
    for (const LineWinRecord& w : g.lineWins) {
        Card c;
        c.colour = QColor::fromRgb(QRgb(0xFF000000u | paylineDrawing(w.line).colour));
        for (int reel = 1; reel <= kReelCount; ++reel) {
            const Row row = lineRow(w.line, reel);
            // The path passes through each reel's cell on the line, at cell centres in cell units;
            // it is scaled to pixels when drawn.
            c.path.emplace_back(reel - 0.5, static_cast<int>(row) + 0.5);
            // Only the first `match` reels light up, so a three-of-a-kind lights reels 1 to 3.
            if (reel <= w.match)
                c.lit[cellIndex(reel, row)] = true;
        }
        c.title = "Line " + std::to_string(w.line) + ": " + std::to_string(w.match) + " \u00d7 " +
                  std::string(symbolTitle(w.symbol));
        c.amount = dollarsText(w.win);
        cards.push_back(std::move(c));
    }
    if (g.scatterPay > 0) {
        Card c;
        c.colour = kRecallGold;
        // The scatter cells come from m_state, the draw showGame replayed; a cell that is not on
        // its reel is not lit.
        for (int reel = 1; reel <= kReelCount; ++reel)
            if (cellOnReel(m_state.scatterCell[reel], reel))
                c.lit[m_state.scatterCell[reel]] = true;
        c.title = "Scatter \u00d7 " + std::to_string(g.scatters);
        c.amount = dollarsText(g.scatterPay);
        cards.push_back(std::move(c));
    }
    if (cards.empty())
        return y;

    // Up to 25 lines and the scatter: the rows close up when there are many, so all stay in sight.
    const int rows = (static_cast<int>(cards.size()) + kCardColumns - 1) / kCardColumns;
    // A row is at most 52 pixels (three 14-pixel cells plus 10), less when the rows must share the
    // space left above the buttons.
    const int rowHeight = std::min(3 * kMiniCell + 10, (kHeight - 2 * kMargin - kButtonHeight - y) / rows);
    // The mini cell shrinks with the row: a 30-pixel row gives cells of 8.
    const int cell = std::min(kMiniCell, (rowHeight - 4) / 3);
    QFont font(QStringLiteral("Times New Roman"));
    font.setBold(true);
    // The font is at most 15 pixels and never taller than half a row.
    font.setPixelSize(px(std::min(15, rowHeight / 2)));
    painter.setFont(font);
    for (int i = 0; i < static_cast<int>(cards.size()); ++i) {
        const Card& c = cards[std::size_t(i)];
        const int left = kMargin + (i % kCardColumns) * kCardWidth;
        const int top = y + (i / kCardColumns) * rowHeight;
        // The mini picture sits 2 pixels below the row's top, five cells wide and three high.
        const QRectF mini(px(left), px(top + 2), px(5 * cell), px(3 * cell));
        std::vector<QPointF> path;
        for (const QPointF& p : c.path)
            path.emplace_back(mini.left() + p.x() * px(cell), mini.top() + p.y() * px(cell));
        // Smoothing is on only for the mini picture, then off again for the text.
        painter.setRenderHint(QPainter::Antialiasing);
        paintMiniWindow(painter, mini, c.lit, c.colour, path);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Text sits 6 pixels right of the mini picture: the title at the top of the row, the
        // amount at the bottom.
        const QRect text(px(left + 5 * cell + 6), px(top), px(kCardWidth - 5 * cell - 10), px(rowHeight));
        painter.setPen(kMeterWhite);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(c.title));
        painter.setPen(kMeterYellow);
        painter.drawText(text, Qt::AlignLeft | Qt::AlignBottom, QString::fromStdString(c.amount));
    }
    // The next part starts below the last row of cards.
    return y + rows * rowHeight;
}

int RecallWindow::paintFreeGames(QPainter& painter, const GameRecord& g, int y) const
{
    if (!g.freeSpins || g.freeSpins->games.empty())
        return y;
    // Each free game of the series and what it won, in rows beside the buttons' column.
    constexpr int kWide = 92, kHigh = 15;
    // As many 92-pixel boxes per row as fit left of the three buttons.
    const int columns = (kWidth - 2 * kMargin - 3 * (kButtonWidth + kButtonGap)) / kWide;
    QFont font(QStringLiteral("Times New Roman"));
    font.setBold(true);
    font.setPixelSize(px(12));
    painter.setFont(font);
    const auto& games = g.freeSpins->games;
    for (int i = 0; i < static_cast<int>(games.size()); ++i) {
        const QRect box(px(kMargin + (i % columns) * kWide), px(y + (i / columns) * kHigh), px(kWide), px(kHigh));
        const std::int64_t win = games[std::size_t(i)].win;
        // A free game that won is shown in yellow.
        painter.setPen(win > 0 ? kMeterYellow : kMeterWhite);
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString("Free " + std::to_string(i + 1) + ": " + dollarsText(win)));
    }
    // Rows round up, then a 4 pixel gap: 7 games in 5 columns take two rows, 34 pixels in all.
    return y + ((static_cast<int>(games.size()) + columns - 1) / columns) * kHigh + 4;
}

} // namespace velmo
