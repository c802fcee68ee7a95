// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every screen a player sees, on the real window: each is saved as a picture for looking at, and
// checked where a fault would show, by the pixels of the snapshot.
#include "tests/ui/program_steps.h"
#include "assets/art/art.h"
#include "ui/control_item.h"
#include "engine/draw.h"
#include "engine/evaluation.h"
#include "table/payline_drawing.h"
#include "records/player_record.h"
#include "tests/support/scratch_table.h"
#include "ui/table_program.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using velmo::TimerId;
using velmo::testing::followedBy;
using velmo::testing::runStep;

namespace {

// How far apart two colours are, by their largest channel difference.
int distance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// The share of the pixels of `rect` that differ between two pictures of the same size.
double changed(const QImage& before, const QImage& after, const QRect& rect)
{
    int count = 0, differ = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x, ++count)
            differ += distance(before.pixel(x, y), after.pixel(x, y)) > 24;
    return count ? double(differ) / count : 0.0;
}

// How many pixels of `rect` have nearly this colour.
int pixelsOf(const QImage& shot, const QRect& rect, QColor colour)
{
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            count += distance(shot.pixel(x, y), colour.rgb()) <= 16;
    return count;
}

// Whether text of this colour reads in `rect`: enough of its pixels, and a ground that cannot be
// taken for it: few of the other pixels come near the text's brightness, as a dark outline
// behind dark letters or gold letters behind gold would.
bool readable(const QImage& shot, const QRect& rect, QColor text, int minimumPixels)
{
    int letters = 0, ground = 0, confusable = 0;
    const int brightness = qGray(text.rgb());
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb p = shot.pixel(x, y);
            if (distance(p, text.rgb()) <= 48) {
                ++letters;
            } else {
                ++ground;
                confusable += std::abs(qGray(p) - brightness) < 60;
            }
        }
    if (letters < minimumPixels || confusable * 20 > ground)
        qWarning("%d letter pixels (need %d), %d of %d ground pixels as bright as the text", letters, minimumPixels,
                 confusable, ground);
    return letters >= minimumPixels && confusable * 20 <= ground;
}

// The picture of a control as the window draws it at its own size, for comparing with the screen.
QImage pictureOf(std::string_view list, int index)
{
    return velmo::art::picture(list, index).convertToFormat(QImage::Format_RGB32);
}

} // namespace

class ScreensTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // A store of its own, so the player's record neither feeds nor takes these games.
        m_storeDir = std::make_unique<QTemporaryDir>();
        m_program = velmo::testing::openScratchTable(*m_storeDir);
        // Only what each screen drives itself may change the table.
        for (int i = 0; i < velmo::kTimerCount; ++i)
            time().stop(static_cast<TimerId>(i));
    }
    void cleanup()
    {
        const QStringList holes = std::exchange(m_unpainted, {});
        QVERIFY2(holes.isEmpty(), qPrintable(holes.join(u'\n')));
        m_program.reset();
        m_storeDir.reset();
    }

    void atRestWithCredit()
    {
        const QImage empty = shot();
        press("coinsin");
        const QImage shown = save("screen-rest");
        QVERIFY(changed(empty, shown, rectOf("panelbank")) > 0.05);
        // Each reel window shows its strip, whose cells are the symbol pictures.
        for (int reel = 1; reel <= velmo::kReelCount; ++reel) {
            const QRect window = rectOf("Picture" + std::to_string(reel));
            const QImage cabinet = pictureOf("cabinet", 1);
            QVERIFY2(changed(cabinet, shown, window) > 0.5, qPrintable(QStringLiteral("reel %1").arg(reel)));
        }
        // A button that can be pressed is drawn as its picture, not dimmed.
        QVERIFY(matchesPicture(shown, "btnspin", "btnspin"));
    }

    // The off phase hides the line; the on phase draws it in the line's colour across the reels,
    // over their symbols, from badge to badge, and the marquee names the line while it shows.
    void winningLineIsDrawnOverTheReels()
    {
        press("coinsin");
        setResult({21, 20, 16, 17, 18});
        QVERIFY(state().lineWon[1] == 1);
        const QImage before = shot();
        state().blinkPhase = 26;   // as every draw leaves it
        QVERIFY(runStep(*m_program, [&] { return m_program->table().winningLines().tick(); }));
        const QImage off = shot();
        QVERIFY(runStep(*m_program, [&] { return m_program->table().winningLines().tick(); }));
        const QImage on = save("screen-winning-line");

        const velmo::PaylineDrawing& line = velmo::paylineDrawing(1);
        const QColor colour = QColor::fromRgb(QRgb(0xFF000000u | line.colour));
        QCOMPARE(m_program->window().control("Lineflash", 1)->lineColour(), colour);
        for (int gap = 1; gap < velmo::kReelCount; ++gap) {
            const QRect left = rectOf("Picture" + std::to_string(gap));
            const QRect right = rectOf("Picture" + std::to_string(gap + 1));
            const QRect between(QPoint(left.right() + 2, left.top()), QPoint(right.left() - 2, left.bottom()));
            QVERIFY2(pixelsOf(on, between, colour) >= 10, qPrintable(QStringLiteral("gap %1 on").arg(gap)));
            QVERIFY2(pixelsOf(off, between, colour) < 3, qPrintable(QStringLiteral("gap %1 off").arg(gap)));
        }
        // Across each reel window the line runs over whatever the cells show.
        for (int reel = 1; reel <= velmo::kReelCount; ++reel) {
            const QRect window = rectOf("Picture" + std::to_string(reel));
            QVERIFY2(pixelsOf(on, window, colour) >= window.width() * 5, qPrintable(QStringLiteral("reel %1 on").arg(reel)));
            QVERIFY2(pixelsOf(off, window, colour) < window.width(), qPrintable(QStringLiteral("reel %1 off").arg(reel)));
        }
        // The cells of the win blink with the line: covered in the on phase, the symbol in the off phase.
        QVERIFY(changed(off, on, rectOf("flasher", 2)) > 0.3);
        // The badge blinks unlit, never leaving its socket empty.
        QVERIFY(matchesPicture(on, "lin", "linepics", 1 + 25, 1));
        QVERIFY(matchesPicture(off, "lin", "linepics", 1, 1));
        // The caption stands in the marquee through both phases.
        const QRect caption = rectOf("lblwinline");
        QVERIFY(ctl("lblwinline")->isVisible());
        QVERIFY(changed(before, on, caption) > 0.3);
        QVERIFY(changed(off, on, caption) < 0.01);
        QVERIFY(pixelsOf(on, caption, QColor(0xFF, 0xD0, 0x40)) > 100);
    }

    void noCreditNotice()
    {
        const QImage before = shot();
        press("btnspin");
        QVERIFY(ctl("pannomoney")->isVisible());
        const QImage notice = save("screen-no-credit");
        const QRect panel = rectOf("pannomoney");
        QVERIFY(changed(before, notice, panel) > 0.5);
        // The reels around the notice are left as they were.
        const QRect reel1 = rectOf("Picture1");
        QVERIFY(changed(before, notice, QRect(reel1.left(), reel1.top(), reel1.width(), panel.top() - reel1.top() - 1)) < 0.01);
    }

    void gamblePanel()
    {
        press("coinsin");
        setResult({21, 20, 16, 17, 18});
        QVERIFY(state().gameWin > 0);
        const QImage before = shot();
        m_program->controls().setEnabled({"doublebutton"}, true);
        QVERIFY(runStep(*m_program, [&] { return m_program->table().gamble().open(); }));
        const QImage open = save("screen-gamble-open");
        QVERIFY(changed(before, open, rectOf("pandouble")) > 0.5);
        // The suit buttons show their marks.
        for (int suit = 1; suit <= 4; ++suit)
            QVERIFY(matchesPicture(open, "suitbet", "imagelistcards", 5 + suit, suit));
        QVERIFY(!ctl("historypic", 1)->isVisible());

        // Bets go on until one is won; a lost one closes the panel after its pause.
        bool won = false;
        for (int attempt = 0; attempt < 12 && !won; ++attempt) {
            if (!m_program->table().gamble().isOpen()) {
                state().gameWin = 250;
                QVERIFY(runStep(*m_program, [&] { return m_program->table().gamble().open(); }));
            }
            QVERIFY(runStep(*m_program, [&] { return m_program->table().gamble().bet(velmo::Gamble::Bet::Red); }));
            won = m_program->table().gamble().isOpen();
        }
        QVERIFY(won);
        const QImage afterWin = save("screen-gamble-won");
        QVERIFY(ctl("historypic", 1)->isVisible());
        QVERIFY(changed(open, afterWin, rectOf("historypic", 1)) > 0.3);
        // The card holder shows a face now, not the back.
        QVERIFY(changed(open, afterWin, rectOf("piccardholder")) > 0.3);
        QVERIFY(ctl("gamblewin")->isVisible());
        QVERIFY(changed(open, afterWin, rectOf("gamblewin")) > 0.3);
    }

    void jackpotScreen()
    {
        press("coinsin");
        setResult({17, 16, 17, 4, 4}, 1);
        QCOMPARE(state().jackpotSymbolCount, 3);
        const QImage before = shot();
        velmo::Jackpot& jackpot = m_program->table().jackpot();
        QVERIFY(runStep(*m_program, [&] { return jackpot.start(); }));
        state().tickCycle = 50;   // the screen's slide ends at this tick
        QVERIFY(runStep(*m_program, [&] { return jackpot.ringBell(); }));
        // The screen is in and the ball about to run: no prize shows, the screen is its picture.
        const QImage ringing = save("screen-jackpot-ring");
        QVERIFY(!ctl("jackpotpicture")->isVisible());
        QVERIFY(!ctl("lbljackpotwon")->isVisible());
        QVERIFY(matchesPicture(ringing, "jackpotframe", "jackpotframe"));
        // The ball steps onto the minor jackpot's place and stops there.
        state().ballPhase = 1;
        state().ballTarget = 6;
        state().ballPosition = 5;
        jackpot.choose();
        QVERIFY(runStep(*m_program, [&] { return jackpot.show(); }));
        const QImage screen = save("screen-jackpot");
        QVERIFY(ctl("jackpotframe")->isVisible());
        QVERIFY(changed(before, screen, rectOf("jackpotframe")) > 0.5);
        QVERIFY(ctl("jackpotpicture")->isVisible());
        QVERIFY(changed(before, screen, rectOf("jackpotpicture")) > 0.5);
        const auto visibleBall = [this] {
            for (auto ball : {"jackpotball11", "jackpotball21", "jackpotball31"})
                if (ctl(ball)->isVisible())
                    return std::string(ball);
            return std::string();
        };
        const std::string ball = visibleBall();
        QVERIFY(!ball.empty());
        // The ball lies on the frame, inside the window.
        QVERIFY(QRect(0, 0, 800, 600).contains(rectOf(ball).center()));
        QVERIFY(changed(before, screen, rectOf(ball)) > 0.3);
    }

    // A prize of a bet multiple is written where it reads, at the table's size and full screen.
    void jackpotBetPrizeReads_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("full screen 1920x1080") << std::min(1920 / 800.0, 1080 / 600.0);
    }
    void jackpotBetPrizeReads()
    {
        QFETCH(qreal, scale);
        state().betPerLine = 10;
        velmo::Jackpot& jackpot = m_program->table().jackpot();
        QVERIFY(runStep(*m_program, [&] { return jackpot.start(); }));
        state().tickCycle = 50;
        QVERIFY(runStep(*m_program, [&] { return jackpot.ringBell(); }));
        state().ballPhase = 1;
        state().ballTarget = 8;   // thirty times the bet
        state().ballPosition = 7;
        jackpot.choose();
        QVERIFY(runStep(*m_program, [&] { return jackpot.show(); }));
        QCOMPARE(ctl("lbljackpotwon")->text(), QStringLiteral("BET X 30  = 7500"));
        m_program->window().setTableScale(scale);
        const QImage screen = scale == 1.0 ? save("screen-jackpot-bet") : shot();
        const QRectF twips = ctl("lbljackpotwon")->sceneBoundingRect();
        const QRect label = QRectF(twips.topLeft() * scale / 15, twips.size() * scale / 15).toAlignedRect();
        QVERIFY(readable(screen, label, Qt::yellow, int(300 * scale * scale)));
    }

    void freeSpinBanner()
    {
        press("coinsin");
        setResult({12, 9, 6, 7, 9});
        QCOMPARE(state().scatterCount, 5);
        velmo::FreeSpins& freeSpins = m_program->table().freeSpins();
        QVERIFY(runStep(*m_program, [&] { return freeSpins.award(); }));
        QVERIFY(runStep(*m_program, [&] { return freeSpins.step(); }));
        state().scatterCount = 0;   // the first free spin of the series
        state().gameWin = 0;
        QVERIFY(runStep(*m_program, [&] { return freeSpins.step(); }));
        for (int i = 0; i < velmo::kTimerCount; ++i)
            time().stop(static_cast<TimerId>(i));
        const QImage screen = save("screen-free-spins");
        QVERIFY(ctl("ctlfrees1")->isVisible());
        QVERIFY(!ctl("panfreespin")->isVisible());
        QVERIFY(matchesPicture(screen, "ctlfrees1", "ctlfrees"));
        QVERIFY(ctl("spinsleft")->isVisible());
        QCOMPARE(ctl("spinsleft")->text(), QStringLiteral("SPINS LEFT\n19 / 20"));
        QVERIFY(readable(screen, rectOf("spinsleft"), Qt::yellow, 150));
        QVERIFY(!rectOf("spinsleft").intersects(rectOf("ctlfrees1")));
    }

    // When the series is over its banner goes: the completed banner and takewin stand side by
    // side, and after the take nothing of the series shows where the bar is hidden (the paylines
    // view, the jackpot screen).
    void noBannerAfterTheSeries()
    {
        press("coinsin");
        setResult({12, 9, 6, 7, 9});
        velmo::FreeSpins& freeSpins = m_program->table().freeSpins();
        QVERIFY(runStep(*m_program, [&] { return freeSpins.award(); }));
        QVERIFY(runStep(*m_program, [&] { return freeSpins.step(); }));
        state().scatterCount = 0;
        state().gameWin = 0;
        state().freeSpinsPlayed = static_cast<velmo::i16>(state().freeSpinsAwarded - 1);
        QVERIFY(runStep(*m_program, [&] { return freeSpins.step(); }));   // the last free game
        for (int i = 0; i < velmo::kTimerCount; ++i)
            time().stop(static_cast<TimerId>(i));
        const QImage over = save("screen-free-spins-over");
        QVERIFY(!ctl("ctlfrees1")->isVisible());
        QVERIFY(ctl("freespinscompleted1")->isVisible() && ctl("takewin")->isVisible());
        QVERIFY(!rectOf("freespinscompleted1").intersects(rectOf("takewin")));
        QVERIFY(matchesPicture(over, "freespinscompleted1", "freespinscompleted"));
        QVERIFY(matchesPicture(over, "takewin", "takewin"));

        freeSpins.take();
        QVERIFY(runStep(*m_program, [&] { return m_program->table().paylinesView().open(); }));
        const QImage paylines = shot();
        QVERIFY(!ctl("ctlfrees1")->isVisible());
        QVERIFY(!matchesPicture(paylines, "ctlfrees1", "ctlfrees"));
    }

    void expandingWild()
    {
        press("coinsin");
        // Five SYM1 on line 1 with reel 2 turned to show a wild somewhere in its window.
        int wildStop = 0;
        for (int stop = 1; stop <= 22 && !wildStop; ++stop) {
            setResult({21, stop, 16, 17, 18});
            if (state().wildCell[2] != 0 && state().gameWin > 0)
                wildStop = stop;
        }
        QVERIFY2(wildStop, "fixture: reel 2 has a stop with a wild that wins");
        const QImage before = shot();
        for (int tick = 0; tick < 8; ++tick)
            QVERIFY(runStep(*m_program, [&] { return m_program->table().timerTick(TimerId::timerwild); }));
        const QImage screen = save("screen-wild");
        QVERIFY(ctl("wildimage1")->isVisible());
        QVERIFY(changed(before, screen, rectOf("wildimage1")) > 0.3);
        // It covers its own reel only.
        QVERIFY(changed(before, screen, rectOf("Picture3")) < 0.01);
        QVERIFY(matchesPicture(screen, "wildimage1", "ImageList2", state().wildFrame));
    }

    void paylinesView()
    {
        const QImage before = shot();
        QVERIFY(runStep(*m_program, [&] { return m_program->table().paylinesView().open(); }));
        m_program->table().paylinesView().pointerOverMarker(7);
        const QImage screen = save("screen-paylines");
        QVERIFY(ctl("Btnreturn2game")->isVisible());
        QVERIFY(changed(before, screen, rectOf("Btnreturn2game")) > 0.3);
        // With the reels out of the way the whole line shows, end to end.
        QVERIFY(drawnWhole(screen, 7));
    }

    // The same view by the keyboard: M, V, then 1 and 4 draw line 14, named in the marquee.
    void paylinesViewByKey()
    {
        velmo::Table& table = m_program->table();
        for (const int key : {int('M'), int('V'), int('1'), int('4')})
            QVERIFY(runStep(*m_program, [&table, key] { return table.keyDown(key); }));
        QVERIFY(ctl("Btnreturn2game")->isVisible());
        QCOMPARE(table.paylinesView().lineShown(), 14);
        const QImage screen = save("screen-paylines-by-key");
        QVERIFY(ctl("lblwinline")->isVisible());
        QCOMPARE(ctl("lblwinline")->text(), QStringLiteral("LINE 14: top, middle, top, middle, top"));
        QVERIFY(drawnWhole(screen, 14));
        QVERIFY(runStep(*m_program, [&table] { return table.keyDown(velmo::key::Escape); }));
        QVERIFY(!ctl("Btnreturn2game")->isVisible());
    }

    // A disabled picture button is drawn dimmed; enabling it brings its picture back.
    void disabledButtonsLookDimmed()
    {
        QVERIFY(!m_program->controls().isEnabled({"doublebutton"}));
        const QImage disabled = shot();
        QVERIFY(!matchesPicture(disabled, "doublebutton", "doublebutton"));
        const QRect button = rectOf("doublebutton");
        const auto brightness = [&](const QImage& image) {
            qint64 sum = 0;
            for (int y = button.top(); y <= button.bottom(); ++y)
                for (int x = button.left(); x <= button.right(); ++x)
                    sum += qGray(image.pixel(x, y));
            return sum;
        };
        m_program->controls().setEnabled({"doublebutton"}, true);
        const QImage enabled = shot();
        QVERIFY(matchesPicture(enabled, "doublebutton", "doublebutton"));
        QVERIFY(brightness(disabled) < brightness(enabled) * 3 / 4);
        QVERIFY(m_program->controls().isEnabled({"doublebutton"}));
    }

    // The reveal overlays turn the card over about its upright axis: the back narrows to its
    // edge, then the face widens until it is whole. The frames are saved to be looked at.
    void cardRevealTurnsTheCard()
    {
        const QImage face = pictureOf("imagelistcards", 1);
        const int stride = face.width() + 4;
        QImage sheet(stride * 16 - 4, face.height(), QImage::Format_RGB32);
        sheet.fill(QColor(0, 0, 0x80));
        QPainter painter(&sheet);
        // Per frame, the columns where the face shows through, and where the back is drawn.
        QList<int> faceColumns, backColumns;
        for (int k = 10; k <= 24; ++k) {
            const QImage overlay = velmo::art::picture("imagelistcards", k);
            QImage frame = velmo::art::picture("imagelistcards", 1);
            QPainter over(&frame);
            over.drawImage(0, 0, overlay);
            over.end();
            painter.drawImage((k - 10) * stride, 0, frame);
            int clear = 0, back = 0;
            const QImage backPicture = pictureOf("imagelistcards", 5);
            for (int x = 0; x < overlay.width(); ++x) {
                const QRgb middle = overlay.pixel(x, overlay.height() / 2);
                clear += qAlpha(middle) < 200;
                // Anything opaque but the panel's empty slot around the card is the card's back.
                back += qAlpha(middle) == 255 && distance(middle, qRgb(0x00, 0x08, 0x20)) > 12;
            }
            faceColumns << clear;
            backColumns << back;
        }
        painter.drawImage(15 * stride, 0, face);
        painter.end();
        QVERIFY(sheet.save(docs().filePath(QStringLiteral("card-reveal.png"))));

        QVERIFY2(backColumns.first() > 80 && faceColumns.first() == 0, "the turn opens on the whole back");
        for (int i = 1; i < 7; ++i)
            QVERIFY2(backColumns[i] < backColumns[i - 1] && faceColumns[i] == 0,
                     qPrintable(QStringLiteral("overlay %1: the back narrows (%2 to %3 wide, face %4)")
                                    .arg(10 + i).arg(backColumns[i - 1]).arg(backColumns[i]).arg(faceColumns[i])));
        QVERIFY2(faceColumns[7] <= 3 && backColumns[7] <= 3, "overlay 17 is the card's edge");
        for (int i = 8; i < 15; ++i)
            QVERIFY2(faceColumns[i] > faceColumns[i - 1] && backColumns[i] <= 2,   // its two edges
                     qPrintable(QStringLiteral("overlay %1: the face widens").arg(10 + i)));
        QVERIFY(faceColumns.last() > 90);
    }

private:
    velmo::MachineState& state() { return m_program->state(); }
    velmo::WindowTime& time() { return m_program->time(); }
    velmo::ControlItem* ctl(const std::string& name, int index = 0)
    {
        velmo::ControlItem* c = m_program->window().control(name, index);
        if (!c)
            qFatal("no control %s", name.c_str());
        return c;
    }

    void press(std::string_view name)
    {
        QVERIFY(runStep(*m_program, [this, name] {
            return followedBy(m_program->table().mouseDown({name}), [this, name] { m_program->table().mouseUp({name}); });
        }));
    }

    // A game that stopped at these stops, with the strips resting where the draw put them.
    void setResult(std::initializer_list<int> stops, int logoMorph = 0)
    {
        velmo::MachineState& s = state();
        velmo::resetDrawResult(s);
        s.logoMorph = static_cast<velmo::i16>(logoMorph);
        int reel = 1;
        for (int stop : stops)
            velmo::placeReel(s, reel++, stop);
        velmo::evaluateGame(s);
        for (reel = 1; reel <= velmo::kReelCount; ++reel)
            m_program->controls().move({"reel" + std::to_string(reel)}, 0, s.reelTop[reel]);
        // The draw puts the plain cover on every cell overlay, as the winning-line display expects.
        for (int cell = 1; cell <= 15; ++cell)
            m_program->controls().setPicture({"flasher", cell}, "ImageList1", 9);
    }

    // The control's place on the snapshot, in pixels.
    QRect rectOf(const std::string& name, int index = 0)
    {
        const QRectF twips = ctl(name, index)->sceneBoundingRect();
        return QRectF(twips.topLeft() / 15, twips.size() / 15).toAlignedRect().intersected(QRect(0, 0, 800, 600));
    }

    // Whether the control shows this picture at its own size, pixel for pixel.
    bool matchesPicture(const QImage& shot, const std::string& name, std::string_view list, int index = 1,
                        int controlIndex = 0)
    {
        const QImage picture = pictureOf(list, index);
        const QPointF corner = ctl(name, controlIndex)->scenePos() / 15;
        const QPoint origin(qRound(corner.x()), qRound(corner.y()));
        int close = 0, count = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                if (qAlpha(velmo::art::picture(list, index).pixel(x, y)) < 255)
                    continue;
                ++count;
                close += distance(picture.pixel(x, y), shot.pixel(origin + QPoint(x, y))) <= 8;
            }
        return count > 0 && close > count * 95 / 100;
    }

    QImage shot()
    {
        QCoreApplication::processEvents();
        return m_program->window().snapshot(1.0).convertToFormat(QImage::Format_RGB32);
    }

    // The build tree by default; VELMO_SCREENS_DIR=docs refreshes the pictures of the docs.
    static QDir docs()
    {
        const QString chosen = qEnvironmentVariable("VELMO_SCREENS_DIR");
        return QDir(chosen.isEmpty() ? QStringLiteral(VELMO_SCREENS_DEFAULT_DIR) : chosen);
    }

    // The cabinet is drawn only where no control covers it: had a control claimed to cover what
    // it lets show, the table would have a hole there. Drawn over a ground of a colour no picture
    // has, every pixel must be painted.
    int unpaintedPixels()
    {
        QWidget* viewport = m_program->window().view()->viewport();
        const QPalette before = viewport->palette();
        const QColor ground(255, 0, 254);
        QPalette marked = before;
        marked.setColor(QPalette::Base, ground);
        viewport->setPalette(marked);
        QImage image(viewport->size(), QImage::Format_RGB32);
        viewport->render(&image);
        viewport->setPalette(before);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == ground.rgb();
        return count;
    }

    // Every segment of the line shows in its colour at its middle.
    static bool drawnWhole(const QImage& screen, int number)
    {
        const velmo::PaylineDrawing& line = velmo::paylineDrawing(number);
        const QColor colour = QColor::fromRgb(QRgb(0xFF000000u | line.colour));
        for (const velmo::Segment& segment : line.segments) {
            const QPoint middle((segment.x1 + segment.x2) / 2 / 15, (segment.y1 + segment.y2) / 2 / 15);
            if (pixelsOf(screen, QRect(middle - QPoint(3, 3), QSize(7, 7)), colour) <= 5) {
                qWarning("line %d: no colour at %d,%d", number, middle.x(), middle.y());
                return false;
            }
        }
        return true;
    }

    QImage save(const QString& name)
    {
        if (const int holes = unpaintedPixels())
            m_unpainted << QStringLiteral("%1: %2 pixels left unpainted").arg(name).arg(holes);
        const QImage image = shot();
        if (!image.save(docs().filePath(name + QStringLiteral(".png"))))
            qWarning("could not write %s", qPrintable(name));
        return image;
    }

    std::unique_ptr<QTemporaryDir> m_storeDir;
    std::unique_ptr<velmo::TableProgram> m_program;
    QStringList m_unpainted;
};

VELMO_TEST_CLASS(ScreensTest, Gui)
#include "test_screens.moc"
