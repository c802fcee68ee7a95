// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/control_item.h"
#include "ui/table_window.h"
#include "ui/window_controls.h"
#include "ui/window_time.h"
#include "tests/support/test_main.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>
#include <QtTest>

#include <map>
#include <memory>

using velmo::MessageAnswer;
using velmo::MessageButtons;
using velmo::MessageIcon;
using velmo::TimerId;

Q_DECLARE_METATYPE(MessageButtons)
Q_DECLARE_METATYPE(MessageAnswer)

class WindowPortsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<velmo::TableWindow>();
        m_controls = std::make_unique<velmo::WindowControls>(*m_window);
        m_time = std::make_unique<velmo::WindowTime>();
        m_ticks.clear();
        m_time->setTickHandler([this](TimerId t) { ++m_ticks[t]; });
    }
    void cleanup()
    {
        m_time.reset();
        m_controls.reset();
        m_window.reset();
    }

    // A pause holds the caller for the time asked (a timer due just before its end fires before
    // it returns) and runs no timer handler, yet the window repaints meanwhile and shows what was
    // moved before the pause.
    void pauseHoldsTheGameButPaints()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_time->setInterval(TimerId::tmrbell, 20);
        m_time->start(TimerId::tmrbell);
        QTRY_VERIFY(m_ticks[TimerId::tmrbell] > 0);
        m_ticks.clear();

        // The menu panel is black; moved over the cabinet's purple border at the top left.
        m_controls->move({"menupic"}, 300, 300);
        m_controls->setVisible({"menupic"}, true);
        const QPoint inPanel(24, 120);
        QImage during;
        int ticksDuring = -1;
        QTimer::singleShot(150, this, [&] {
            during = m_window->screen()->grabWindow(m_window->winId()).toImage();
            ticksDuring = m_ticks[TimerId::tmrbell];
        });
        bool nearTheEnd = false;
        QTimer::singleShot(300, Qt::PreciseTimer, this, [&] { nearTheEnd = true; });
        QElapsedTimer held;
        held.start();
        m_time->pause(400);
        // A loaded machine only makes the pause longer; a precise timer never ends it early.
        QVERIFY2(held.elapsed() >= 399, qPrintable(QString::number(held.elapsed())));
        QVERIFY(nearTheEnd);
        QCOMPARE(ticksDuring, 0);
        QCOMPARE(m_ticks[TimerId::tmrbell], 0);
        QVERIFY2(!during.isNull(), "nothing ran during the pause");
        QCOMPARE(during.pixel(inPanel), qRgb(0, 0, 0));
    }

    // However many ticks arrive during a pause, one runs after it, when events next run; a timer
    // stopped after the pause owes nothing.
    void tickDuringPause_data()
    {
        QTest::addColumn<bool>("stopAfterPause");
        QTest::addColumn<int>("expected");
        QTest::newRow("running") << false << 1;
        QTest::newRow("stopped") << true << 0;
    }
    void tickDuringPause()
    {
        QFETCH(bool, stopAfterPause);
        QFETCH(int, expected);
        m_time->setInterval(TimerId::tmrlineflash, 20);
        m_time->start(TimerId::tmrlineflash);
        m_time->pause(300);
        QCOMPARE(m_ticks[TimerId::tmrlineflash], 0);
        // No further tick of its own for a minute: whatever runs now was owed by the pause.
        m_time->setInterval(TimerId::tmrlineflash, 60000);
        if (stopAfterPause)
            m_time->stop(TimerId::tmrlineflash);
        // The owed tick is posted as the pause ends; two rounds of posted events after it, the
        // second posted by the first, find it delivered, and delivered once.
        int rounds = 0;
        QMetaObject::invokeMethod(this, [&] {
            ++rounds;
            QMetaObject::invokeMethod(this, [&] { ++rounds; }, Qt::QueuedConnection);
        }, Qt::QueuedConnection);
        QTRY_COMPARE(rounds, 2);
        QCOMPARE(m_ticks[TimerId::tmrlineflash], expected);
    }

    // A handler that pauses: its next tick comes a full interval after it ended, so its period
    // is interval + pause; the other timer gets the tick owed from the pause and then keeps its
    // own pace in between. Measured from each pause's end to the next tick (a loaded machine
    // only lengthens it), and counted in the other timer's ticks: the owed one, then at least one
    // of its own, due long before the next.
    void pauseAddsToTheTimersPeriod()
    {
        constexpr int kInterval = 400;
        int lineTicks = 0;
        std::vector<int> stepsBetween;
        std::vector<qint64> gaps;
        QElapsedTimer sincePause;
        m_time->setTickHandler([&](TimerId t) {
            if (t == TimerId::tmrlineflash) {
                ++lineTicks;
                if (sincePause.isValid())
                    gaps.push_back(sincePause.elapsed());
                stepsBetween.push_back(0);
                m_time->pause(150);
                sincePause.start();
            } else if (t == TimerId::Timerwincounter && !stepsBetween.empty()) {
                ++stepsBetween.back();
            }
        });
        m_time->setInterval(TimerId::tmrlineflash, kInterval);
        m_time->start(TimerId::tmrlineflash);
        m_time->start(TimerId::Timerwincounter);  // 50 ms
        QTRY_VERIFY_WITH_TIMEOUT(lineTicks >= 5, 30000);
        m_time->stop(TimerId::tmrlineflash);
        m_time->stop(TimerId::Timerwincounter);
        stepsBetween.pop_back();
        for (std::size_t i = 0; i < stepsBetween.size(); ++i)
            QVERIFY2(stepsBetween[i] >= 2, qPrintable(QStringLiteral("gap %1: %2").arg(i).arg(stepsBetween[i])));
        // A coarse timer may come up to 5 % early and a little more in rounding; without the pause
        // added the gap would be 250 ms.
        for (const qint64 gap : gaps)
            QVERIFY2(gap >= kInterval * 90 / 100, qPrintable(QStringLiteral("%1 ms after the pause").arg(gap)));
    }

    // Ticks never run nested inside another tick, even when a handler lets events run; they
    // wait until it is done, and then each timer ticks once.
    void ticksNeverNest()
    {
        std::map<TimerId, int> depth, deepest;
        int bellCalls = 0;
        int otherTicksInsideBell = 0;
        m_time->setTickHandler([&](TimerId t) {
            deepest[t] = std::max(deepest[t], ++depth[t]);
            if (t == TimerId::tmrbell && ++bellCalls == 1) {
                // Events run until the other timer has come due several times over.
                bool othersDue = false;
                QTimer::singleShot(250, Qt::PreciseTimer, this, [&] { othersDue = true; });
                while (!othersDue)
                    m_time->processEvents();
            }
            if (t == TimerId::tmrshowjackpot && depth[TimerId::tmrbell] > 0)
                ++otherTicksInsideBell;
            --depth[t];
        });
        m_time->setInterval(TimerId::tmrbell, 20);
        m_time->setInterval(TimerId::tmrshowjackpot, 20);
        m_time->start(TimerId::tmrbell);
        m_time->start(TimerId::tmrshowjackpot);
        QTRY_VERIFY(bellCalls >= 2);
        QCOMPARE(deepest[TimerId::tmrbell], 1);
        QCOMPARE(otherTicksInsideBell, 0);
        QTRY_VERIFY(deepest[TimerId::tmrshowjackpot] == 1);
    }

    // Starting a running timer keeps its phase: the next tick is not pushed back.
    void startKeepsPhase()
    {
        auto* timer = m_time->findChild<QTimer*>(QStringLiteral("tmrautospin"));
        QVERIFY(timer);
        QCOMPARE(timer->interval(), 800);
        m_time->start(TimerId::tmrautospin);
        QTRY_VERIFY(timer->remainingTime() < timer->interval());   // some of the interval has run
        const int left = timer->remainingTime();
        m_time->start(TimerId::tmrautospin);
        QVERIFY(m_time->isRunning(TimerId::tmrautospin));
        QVERIFY2(timer->remainingTime() <= left, qPrintable(QStringLiteral("%1 then %2").arg(left).arg(timer->remainingTime())));
    }

    // Names and indices the table does not have are skipped; the controls it has stay as they were.
    void unknownControlsAreIgnored()
    {
        const QPointF coinsinAt = m_window->control("coinsin")->pos();
        for (velmo::ControlRef c : {velmo::ControlRef{"nosuch"}, velmo::ControlRef{"lin", 27},
                                    velmo::ControlRef{"coinsin", 3}, velmo::ControlRef{""}}) {
            m_controls->setVisible(c, true);
            m_controls->setEnabled(c, true);
            m_controls->setCaption(c, "x");
            m_controls->setPicture(c, "symbols", 1);
            m_controls->setOverlayPicture(c, "ImageList1", 9, 1);
            m_controls->move(c, 10, 10);
            m_controls->setLine(c, 0, 0, 100, 100, 0xFF0000);
            QVERIFY(!m_controls->isVisible(c));
            QVERIFY(!m_controls->isEnabled(c));
        }
        // A picture the lists do not hold leaves the control's picture as it was.
        m_controls->setPicture({"coinsin"}, "nosuch", 1);
        m_controls->setPicture({"coinsin"}, "symbols", 99);
        QCOMPARE(m_window->control("coinsin")->pictureList(), std::string("coinsin"));
        QCOMPARE(m_window->control("coinsin")->pictureIndex(), 1);
        // A line is placed by its end points, not moved; a box has no end points.
        m_controls->move({"Lineflash", 1}, 500, 500);
        QCOMPARE(m_window->control("Lineflash", 1)->line(), QLineF(840, 6720, 840, 6840));
        m_controls->setLine({"coinsin"}, 0, 0, 100, 100, 0xFF0000);
        QCOMPARE(m_window->control("coinsin")->pos(), coinsinAt);
    }

    // The game asks for a control's own flags, not for what its container makes of them.
    void flagsAreTheControlsOwn()
    {
        m_controls->setVisible({"panfreespin"}, false);
        m_controls->setEnabled({"pandouble"}, false);
        QVERIFY(m_controls->isVisible({"coinsin"}));
        QVERIFY(!m_window->control("coinsin")->isVisible());
        QVERIFY(m_controls->isEnabled({"suitbet", 1}));
        QVERIFY(!m_window->control("suitbet", 1)->isEnabled());
        QVERIFY(!m_controls->isVisible({"pannomoney"}));
        QVERIFY(!m_controls->isEnabled({"doublebutton"}));
    }

    // A payline segment is a 10 px line in its colour, drawn over the reel windows.
    void lineSegmentDrawn()
    {
        m_controls->setLine({"Lineflash", 1}, 870, 3825, 11160, 3825, 0x00FFFF);
        m_controls->setVisible({"Lineflash", 1}, true);
        const QImage shot = m_window->snapshot(1.0);
        const int y = 3825 / 15;
        const QRgb cyan = qRgb(0, 255, 255);
        QCOMPARE(shot.pixel(64, y - 4), cyan);
        QCOMPARE(shot.pixel(64, y + 4), cyan);
        QVERIFY(shot.pixel(64, y - 7) != cyan);
        QVERIFY(shot.pixel(64, y + 7) != cyan);
        QCOMPARE(shot.pixel(130, y), cyan);   // inside reel window 1, over its symbols
    }

    // Message boxes carry the title, text and icon asked for; a Yes/No question defaults to No.
    void messageBox_data()
    {
        QTest::addColumn<MessageButtons>("buttons");
        QTest::addColumn<bool>("pressYes");
        QTest::addColumn<MessageAnswer>("expected");
        QTest::newRow("ok") << MessageButtons::Ok << false << MessageAnswer::Ok;
        QTest::newRow("enter on a question") << MessageButtons::YesNo << false << MessageAnswer::No;
        QTest::newRow("yes") << MessageButtons::YesNo << true << MessageAnswer::Yes;
    }
    void messageBox()
    {
        QFETCH(MessageButtons, buttons);
        QFETCH(bool, pressYes);
        QFETCH(MessageAnswer, expected);
        m_window->show();
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool modal = false;
        QTimer answer;
        answer.setInterval(10);
        connect(&answer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            answer.stop();
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            modal = box->isModal();
            if (pressYes)
                box->button(QMessageBox::Yes)->click();
            else
                QTest::keyClick(box, Qt::Key_Return);
        });
        answer.start();
        const MessageAnswer got = m_controls->showMessage({"Slots_Velmo", "Sure?", MessageIcon::Question, buttons});
        QCOMPARE(got, expected);
        QCOMPARE(title, QStringLiteral("Slots_Velmo"));
        QCOMPARE(text, QStringLiteral("Sure?"));
        QCOMPARE(icon, QMessageBox::Question);
        QVERIFY(modal);
    }

private:
    std::unique_ptr<velmo::TableWindow> m_window;
    std::unique_ptr<velmo::WindowControls> m_controls;
    std::unique_ptr<velmo::WindowTime> m_time;
    std::map<TimerId, int> m_ticks;
};

VELMO_TEST_CLASS(WindowPortsTest, Gui)
#include "test_window_ports.moc"
