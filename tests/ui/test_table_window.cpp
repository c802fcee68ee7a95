// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "assets/art/art.h"
#include "ui/control_item.h"
#include "table/key_map.h"
#include "tests/ui/recording_input.h"
#include "ui/table_window.h"
#include "ui/window_controls.h"
#include "tests/support/test_main.h"

#include <QGraphicsView>
#include <QMouseEvent>
#include <QtTest>

#include <memory>

using velmo::ControlItem;
using velmo::TableWindow;
using velmo::WindowControls;

namespace {

// Largest difference of one colour channel over a region of two images.
int largestDifference(const QImage& a, const QImage& b, const QRect& region)
{
    int largest = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// A step that prepares the table before the pointer goes somewhere: "hide coinsin", "show flasher 8".
void apply(WindowControls& controls, const QString& step)
{
    const QStringList words = step.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2)
        return;
    const QByteArray name = words.at(1).toUtf8();
    const velmo::ControlRef c{std::string_view(name.constData(), std::size_t(name.size())),
                              words.size() > 2 ? words.at(2).toInt() : 0};
    if (words.at(0) == QLatin1String("hide"))
        controls.setVisible(c, false);
    else if (words.at(0) == QLatin1String("show"))
        controls.setVisible(c, true);
    else if (words.at(0) == QLatin1String("disable"))
        controls.setEnabled(c, false);
}

} // namespace

class TableWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<TableWindow>();
        m_controls = std::make_unique<WindowControls>(*m_window);
        m_input = std::make_unique<RecordingInput>();
        m_window->setInput(m_input.get());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        m_window.reset();
        m_controls.reset();
        m_input.reset();
    }

    // The window has the table's client size, which is the cabinet's, its caption, and the
    // cabinet as its background.
    void windowIsTheTable()
    {
        QCOMPARE(m_window->size(), QSize(800, 600));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Slots_Velmo"));
        QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(m_window->windowFlags() & Qt::WindowMinimizeButtonHint);
        const QImage shot = m_window->snapshot(1.0);
        const QImage cabinet = velmo::art::picture("cabinet", 1);
        QCOMPARE(shot.size(), QSize(800, 600));
        QCOMPARE(shot.size(), cabinet.size());
        QVERIFY(largestDifference(shot, cabinet, QRect(0, 0, 20, 20)) <= 2);
        // Nothing of the window lies beside the cabinet: its right edge is the picture's.
        QVERIFY(largestDifference(shot, cabinet, QRect(790, 0, 10, 440)) <= 2);
    }

    // A reel strip 29 cells long shows only through its reel window.
    void reelStripIsClippedToItsWindow()
    {
        const QImage shot = m_window->snapshot(1.0);
        const QImage cabinet = velmo::art::picture("cabinet", 1);
        const QImage strip = velmo::art::picture("reel1", 1);
        // 10 px below Picture1, over the strip's fourth cell were it not clipped.
        const QPoint below(130, 440);
        const QPoint inStrip = below - QPoint(1025 / 15, 730 / 15);
        QVERIFY2(strip.pixel(inStrip) != cabinet.pixel(below), "fixture: strip and cabinet must differ there");
        QVERIFY(largestDifference(shot, cabinet, QRect(below, QSize(20, 8))) <= 2);
    }

    // Pictures are rendered at the device scale, so a 2x rendering has the detail of the 2x artwork.
    void snapshotAtTwiceTheScaleIsCrisp()
    {
        const QImage shot = m_window->snapshot(2.0);
        QCOMPARE(shot.size(), QSize(1600, 1200));
        const QImage sharp = velmo::art::picture("cabinet", 1, 2.0);
        const QImage blurred = velmo::art::picture("cabinet", 1, 1.0).scaled(sharp.size(), Qt::IgnoreAspectRatio,
                                                                           Qt::SmoothTransformation);
        // The title plate at the top of the cabinet has fine edges.
        const QRect title(620, 10, 360, 60);
        QVERIFY2(largestDifference(blurred, sharp, title) > 40, "fixture: upscaling must lose detail there");
        QVERIFY(largestDifference(shot.convertToFormat(QImage::Format_RGB32), sharp, title) <= 3);
    }

    // The symbol cells of a strip meet without a seam at every scale, the full-screen ones
    // included: no pixel row across a reel window is darker than the rows on both its sides, as
    // the empty or half-covered row between two cells drawn at a split pixel was.
    void noSeamsBetweenCells_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::newRow("1x") << 1.0;
        QTest::newRow("1.25x") << 1.25;
        QTest::newRow("1.5x") << 1.5;
        QTest::newRow("2x") << 2.0;
        QTest::newRow("full screen 1024x768") << std::min(1024 / 800.0, 768 / 600.0);
        QTest::newRow("full screen 1920x1080") << std::min(1920 / 800.0, 1080 / 600.0);
    }
    void noSeamsBetweenCells()
    {
        QFETCH(qreal, scale);
        m_window->setTableScale(scale);
        // Each strip at rest on a different cell, and one caught between two.
        const int tops[] = {-1875 * 3, -1875 * 10, -1875 * 17 - 30, -1875 * 24, -1875 * 7 - 937};
        for (int reel = 1; reel <= 5; ++reel)
            m_controls->move({std::string("reel") + char('0' + reel), 0}, 0, tops[reel - 1]);
        const QImage shot = m_window->snapshot(1.0).convertToFormat(QImage::Format_RGB32);
        if (QTest::currentDataTag() == QLatin1String("1.5x") || scale > 1.7)
            shot.save(QDir::temp().filePath(QStringLiteral("velmo-seams-%1.png").arg(QTest::currentDataTag())));
        for (int reel = 1; reel <= 5; ++reel) {
            const QRectF window = m_window->control(std::string("Picture") + char('0' + reel))->sceneBoundingRect();
            const QRect inner = m_window->view()->mapFromScene(window).boundingRect().adjusted(3, 2, -3, -2);
            std::vector<double> rows;
            for (int y = inner.top(); y <= inner.bottom(); ++y) {
                double sum = 0;
                for (int x = inner.left(); x <= inner.right(); ++x)
                    sum += qGray(shot.pixel(x, y));
                rows.push_back(sum / inner.width());
            }
            for (std::size_t i = 1; i + 1 < rows.size(); ++i) {
                const double dip = std::min(rows[i - 1], rows[i + 1]) - rows[i];
                QVERIFY2(dip < 60, qPrintable(QStringLiteral("reel %1, row %2: %3 darker than its neighbours")
                                                  .arg(reel).arg(inner.top() + int(i)).arg(dip)));
            }
        }
    }

    // Stacking and the rules for who takes the pointer: hidden controls and lines let it through,
    // a disabled control hands it to its container, the bare surface is nullptr.
    void pointerTarget_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bar button") << "" << "coinsin" << 0 << "coinsin";
        QTest::newRow("hidden bar button: the bar") << "hide coinsin" << "coinsin" << 0 << "panfreespin";
        QTest::newRow("disabled bar button: the bar") << "disable coinsin" << "coinsin" << 0 << "panfreespin";
        QTest::newRow("hidden bar: the surface") << "hide panfreespin" << "coinsin" << 0 << "surface";
        QTest::newRow("notice in front of the reels") << "show pannomoney" << "pannomoney" << 0 << "pannomoney";
        QTest::newRow("strip behind its cell overlay") << "show flasher 8" << "flasher" << 8 << "flasher(8)";
        QTest::newRow("hidden overlay: the strip") << "" << "flasher" << 8 << "reel3";
        QTest::newRow("badge") << "" << "lin" << 26 << "lin(26)";
        QTest::newRow("disabled badge: the surface") << "" << "lin" << 20 << "surface";
        QTest::newRow("label") << "" << "lblgrand" << 0 << "lblgrand";
        QTest::newRow("gamble panel over the reels") << "show pandouble" << "suitbet" << 1 << "suitbet(1)";
    }
    void pointerTarget()
    {
        QFETCH(QString, step);
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(QString, expected);
        apply(*m_controls, step);
        const QByteArray name = control.toUtf8();
        const ControlItem* at = m_window->control(name.constData(), index);
        QVERIFY(at);
        const ControlItem* target = m_window->controlAt(at->sceneBoundingRect().center());
        QCOMPARE(target ? RecordingInput::nameOf(target->ref()) : QStringLiteral("surface"), expected);
    }

    // Press, release and click reach only a visible, enabled control of an enabled window.
    void clickDelivery_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<bool>("windowEnabled");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("enabled") << "" << true
                                 << QStringList{"down coinsin", "up coinsin", "click coinsin"};
        QTest::newRow("hidden") << "hide coinsin" << true
                                << QStringList{"down panfreespin", "up panfreespin", "click panfreespin"};
        QTest::newRow("disabled") << "disable coinsin" << true
                                  << QStringList{"down panfreespin", "up panfreespin", "click panfreespin"};
        QTest::newRow("container hidden") << "hide panfreespin" << true << QStringList{};
        QTest::newRow("window disabled") << "" << false << QStringList{};
    }
    void clickDelivery()
    {
        QFETCH(QString, step);
        QFETCH(bool, windowEnabled);
        QFETCH(QStringList, expected);
        const QPoint at = m_window->viewportCentre("coinsin");
        apply(*m_controls, step);
        m_controls->setWindowEnabled(windowEnabled);
        QTest::mouseClick(m_window->view()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(m_input->events, expected);
    }

    // A bar button hides itself on the press; its release still reaches it, and no click follows.
    void releaseReachesTheControlThatHidItself()
    {
        m_input->onMouseDown = [this](velmo::ControlRef c) { m_controls->setVisible(c, false); };
        const QPoint at = m_window->viewportCentre("btnspin");
        QTest::mouseClick(m_window->view()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(m_input->events, (QStringList{"down btnspin", "up btnspin"}));
    }

    // Pointer moves matter over the menu button, the badges and the bare surface only.
    void pointerMoves_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("menu button") << "" << "btnopenmenu" << 0 << QStringList{"move btnopenmenu"};
        QTest::newRow("badge") << "" << "lin" << 26 << QStringList{"move lin(26)"};
        QTest::newRow("disabled badge") << "disable lin 2" << "lin" << 2 << QStringList{"move surface"};
        QTest::newRow("reel window") << "" << "Picture1" << 0 << QStringList{};
        QTest::newRow("meter") << "" << "lblgrand" << 0 << QStringList{};
    }
    void pointerMoves()
    {
        QFETCH(QString, step);
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(QStringList, expected);
        apply(*m_controls, step);
        const QByteArray name = control.toUtf8();
        sendMove(m_window->viewportCentre(name.constData(), index));
        QCOMPARE(m_input->events, expected);
    }

    void pointerOverBareSurface()
    {
        sendMove(QPoint(5, 300));
        QCOMPARE(m_input->events, QStringList{"move surface"});
    }

    // Keys reach the game as the table's codes while the window is enabled, key preview or not
    // (the game decides what preview holds back); a held key repeats nothing, and the desktop's
    // shortcuts with Ctrl or Alt are no key of the table.
    void keys_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<bool>("windowEnabled");
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("repeat");
        QTest::addColumn<QStringList>("expected");
        const auto as = [](int code) { return QStringList{QStringLiteral("key %1").arg(code)}; };
        QTest::newRow("space") << true << true << int(Qt::Key_Space) << 0 << false << as(' ');
        QTest::newRow("letter") << true << true << int(Qt::Key_A) << 0 << false << as('A');
        QTest::newRow("shifted letter") << true << true << int(Qt::Key_G) << int(Qt::ShiftModifier) << false << as('G');
        QTest::newRow("return") << true << true << int(Qt::Key_Return) << 0 << false << as(velmo::key::Return);
        QTest::newRow("keypad enter") << true << true << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << as(velmo::key::Return);
        QTest::newRow("keypad plus") << true << true << int(Qt::Key_Plus) << int(Qt::KeypadModifier) << false << as('+');
        QTest::newRow("plus key unshifted") << true << true << int(Qt::Key_Equal) << 0 << false << as('+');
        QTest::newRow("left arrow") << true << true << int(Qt::Key_Left) << 0 << false << as(velmo::key::Left);
        QTest::newRow("F1") << true << true << int(Qt::Key_F1) << 0 << false << as(velmo::key::F1);
        QTest::newRow("unused key") << true << true << int(Qt::Key_Tab) << 0 << false << as(velmo::key::Other);
        QTest::newRow("Ctrl+R") << true << true << int(Qt::Key_R) << int(Qt::ControlModifier) << false << as(velmo::key::Other);
        QTest::newRow("preview off") << false << true << int(Qt::Key_Space) << 0 << false << as(' ');
        QTest::newRow("held down") << true << true << int(Qt::Key_Space) << 0 << true << QStringList{};
        QTest::newRow("window disabled") << true << false << int(Qt::Key_Space) << 0 << false << QStringList{};
    }
    void keys()
    {
        QFETCH(bool, preview);
        QFETCH(bool, windowEnabled);
        QFETCH(int, qtKey);
        QFETCH(int, modifiers);
        QFETCH(bool, repeat);
        QFETCH(QStringList, expected);
        m_controls->setKeyPreview(preview);
        m_controls->setWindowEnabled(windowEnabled);
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::KeyboardModifiers(modifiers), QString(), repeat);
        QApplication::sendEvent(m_window.get(), &press);
        QCOMPARE(m_input->events, expected);
    }

    // A label of width 0 follows its text; a label with a width keeps it.
    void labelsSizedToText()
    {
        m_controls->setCaption({"panelbank"}, "5");
        const QRectF narrow = m_window->control("panelbank")->boundingRect();
        m_controls->setCaption({"panelbank"}, "50000");
        const QRectF wide = m_window->control("panelbank")->boundingRect();
        QVERIFY(wide.width() > 3 * narrow.width());
        QCOMPARE(wide.height(), narrow.height());
        QVERIFY(narrow.height() >= 13 * 15);   // 9.75 point is 13 px
        m_controls->setCaption({"lblminor"}, "$ 123456.78");
        QCOMPARE(m_window->control("lblminor")->boundingRect().size(), QSizeF(1020, 315));
    }

    // The whole table follows the scale, and the pointer still finds the controls.
    void scaledTable()
    {
        m_window->setTableScale(2.0);
        QCOMPARE(m_window->size(), QSize(1600, 1200));
        QTest::mouseClick(m_window->view()->viewport(), Qt::LeftButton, {}, m_window->viewportCentre("btnbet"));
        QCOMPARE(m_input->events, (QStringList{"down btnbet", "up btnbet", "click btnbet"}));
    }

private:
    void sendMove(QPoint at)
    {
        QWidget* viewport = m_window->view()->viewport();
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }

    std::unique_ptr<TableWindow> m_window;
    std::unique_ptr<WindowControls> m_controls;
    std::unique_ptr<RecordingInput> m_input;
};

VELMO_TEST_CLASS(TableWindowTest, Gui)
#include "test_table_window.moc"
