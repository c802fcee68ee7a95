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
#include <optional>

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
        m_time->setTickHandler([this](TimerId t) {
            ++m_ticks[t];
            return velmo::finished();
        });
    }
    void cleanup()
    {
        m_time.reset();
        m_controls.reset();
        m_window.reset();
    }

    // A sleep of the game holds its step, yet the window repaints meanwhile and shows what was
    // moved before the sleep. (The rules of turn are the clock's own test.)
    void aSleepPaintsTheWindow()
    {
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // The menu panel is black; moved over the cabinet's purple border at the top left.
        m_controls->move({"menupic"}, 300, 300);
        m_controls->setVisible({"menupic"}, true);
        const QPoint inPanel(24, 120);
        QImage during;
        bool sleptThrough = false;
        QTimer::singleShot(150, this, [&] {
            during = m_window->screen()->grabWindow(m_window->winId()).toImage();
            sleptThrough = m_time->isHeld();
        });
        m_time->input([this] { return sleepFor(400); });
        QVERIFY(m_time->isHeld());
        QVERIFY(QTest::qWaitFor([this] { return !m_time->isBusy(); }, 5000));
        QVERIFY2(!during.isNull(), "nothing ran during the sleep");
        QVERIFY(sleptThrough);
        QCOMPARE(during.pixel(inPanel), qRgb(0, 0, 0));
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
        std::optional<MessageAnswer> got;
        m_controls->askMessage({"Slots_Velmo", "Sure?", MessageIcon::Question, buttons}, [&](MessageAnswer a) { got = a; });
        QVERIFY(!got);   // the box does not hold the caller
        QVERIFY(QTest::qWaitFor([&] { return got.has_value(); }, 10000));
        QCOMPARE(*got, expected);
        QCOMPARE(title, QStringLiteral("Slots_Velmo"));
        QCOMPARE(text, QStringLiteral("Sure?"));
        QCOMPARE(icon, QMessageBox::Question);
        QVERIFY(modal);
    }

private:
    velmo::Task<> sleepFor(int ms) { co_await velmo::Sleep{*m_time, ms}; }

    std::unique_ptr<velmo::TableWindow> m_window;
    std::unique_ptr<velmo::WindowControls> m_controls;
    std::unique_ptr<velmo::WindowTime> m_time;
    std::map<TimerId, int> m_ticks;
};

VELMO_TEST_CLASS(WindowPortsTest, Gui)
#include "test_window_ports.moc"
