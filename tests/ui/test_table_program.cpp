// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/control_item.h"
#include "engine/money.h"
#include "records/player_record.h"
#include "tests/support/scratch_table.h"
#include "tests/support/table_clicks.h"
#include "ui/table_program.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using velmo::TimerId;

class TableProgramTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_program = velmo::testing::openScratchTable(*m_dir);
    }
    void cleanup()
    {
        m_program.reset();
        m_dir.reset();
    }

    // The table opens with the meters and badges filled in and only the window's own timers running.
    void opensReady()
    {
        for (int i = 0; i < velmo::kTimerCount; ++i) {
            const auto t = static_cast<TimerId>(i);
            QCOMPARE(m_program->time().isRunning(t), t == TimerId::timerwild || t == TimerId::tmrshowbuttons);
        }
        QVERIFY(m_program->window().isVisible());
        QCOMPARE(text("panelbank"), QStringLiteral("0"));
        QCOMPARE(text("lbllines"), QStringLiteral("25"));
        QCOMPARE(text("lbltotallast"), QStringLiteral("$ 0.25"));
        QCOMPARE(text("lblgrand"), QStringLiteral("$ 2000"));
        QCOMPARE(text("lblminor"), QStringLiteral("$ 20"));
        QVERIFY(!m_program->controls().isEnabled({"lin", 1}));
        QVERIFY(!m_program->controls().isEnabled({"lin", 25}));
        QVERIFY(m_program->controls().isEnabled({"lin", 26}));
        QCOMPARE(m_program->window().control("lin", 7)->pictureIndex(), 7);
    }

    // On a screen 800 wide the table stays where it was first placed: its client area 3 pixels
    // in from the screen's left and 29 down.
    void firstPlacedInFromTheCorner()
    {
        QCOMPARE(m_program->window().screen()->size().width(), 800);
        QCOMPARE(m_program->window().geometry().topLeft(), QPoint(3, 29));
    }

    // Credit goes in with a real click on the coins button; the spin button then plays a game
    // that reaches the reels and the meters.
    void insertCreditAndSpin()
    {
        velmo::MachineState& s = m_program->state();
        press("coinsin");
        QCOMPARE(s.bank, 5000);
        QCOMPARE(text("panelbank"), QStringLiteral("5000"));
        QCOMPARE(text("Lblcredit"), QStringLiteral("$ 50"));
        QVERIFY(m_program->controls().isVisible({"coinsin"}));

        press("btnspin");
        QCOMPARE(s.games, 1);
        QCOMPARE(s.bank, 5000 - 25 + s.gameWin);
        QCOMPARE(text("lbllast"), QStringLiteral("25"));
        for (int reel = 1; reel <= velmo::kReelCount; ++reel) {
            const QByteArray strip = "reel" + QByteArray::number(reel);
            QCOMPARE(m_program->window().control(strip.constData())->pos().y(), qreal(s.reelTop[reel]));
        }
        if (s.gameWin > 0) {
            QTRY_COMPARE_WITH_TIMEOUT(text("LABWIN"), QString::number(s.gameWin), 10000);
            QTRY_COMPARE_WITH_TIMEOUT(text("panelbank"), QString::number(s.bank), 10000);
            QCOMPARE(text("Lblcredit"), QString::fromStdString(velmo::moneyText(s.bank)));
            QCOMPARE(text("lblwin"), QString::fromStdString(velmo::moneyText(s.gameWin)));
        } else {
            QCOMPARE(text("LABWIN"), QStringLiteral("No Win"));
        }
        // Ready for the next game.
        QTRY_VERIFY(m_program->window().control("btnspin")->isVisible());
        QVERIFY(m_program->controls().isEnabled({"btnspin"}));
        QVERIFY(m_program->controls().isEnabled({"coinsin"}));
    }

    void spaceBarStartsAGame()
    {
        press("coinsin");
        QTest::keyClick(&m_program->window(), Qt::Key_Space);
        QVERIFY(velmo::testing::settled(*m_program));
        QCOMPARE(m_program->state().games, 1);
        QCOMPARE(m_program->state().bank, 5000 - 25 + m_program->state().gameWin);
    }

    // Without credit the spin button shows the notice and plays nothing.
    void spinWithoutCreditShowsTheNotice()
    {
        press("btnspin");
        QVERIFY(m_program->window().control("pannomoney")->isVisible());
        QVERIFY(text("pannomoney").startsWith(QStringLiteral("Not enough credit for this bet !")));
        QCOMPARE(m_program->state().games, 0);
        QCOMPARE(m_program->state().bank, 0);
        QVERIFY(m_program->controls().isEnabled({"btnspin"}));
        press("coinsin");
        QVERIFY(!m_program->window().control("pannomoney")->isVisible());
    }

    // The close box and the menu's exit leave the same records, and the exit runs once.
    void closeBoxAndExitButtonLeaveTheSameStore()
    {
        press("coinsin");
        QTRY_COMPARE(m_program->state().bank, 5000);
        m_program->state().currentplayer = "Ann Lee";
        int closed = 0;
        m_program->onClosed = [&] { ++closed; };
        m_program->window().close();
        QVERIFY(m_program->isShutDown());
        // The exit sequence lets events run on its way out.
        QTRY_VERIFY(!m_program->window().isVisible());
        QCOMPARE(closed, 1);
        const auto byCloseBox = storedRecord();

        cleanup();
        init();
        press("coinsin");
        QTRY_COMPARE(m_program->state().bank, 5000);
        m_program->state().currentplayer = "Ann Lee";
        m_program->onClosed = [&] { ++closed; };
        m_program->time().input([this] { return m_program->table().click({"xit"}); });
        QVERIFY(m_program->isShutDown());
        QTRY_COMPARE(closed, 2);
        QCOMPARE(storedRecord(), byCloseBox);
        QCOMPARE(byCloseBox.value("halvekslot/player1/bank"), QStringLiteral("5000"));
        QCOMPARE(byCloseBox.value("halvekslot/player1/currentplayer"), QStringLiteral("Ann Lee"));

        // Later requests change nothing: no second run, no handler after the end.
        m_program->state().bank = 1;
        m_program->requestShutdown();
        m_program->window().close();
        press("coinsin");
        QCOMPARE(storedRecord(), byCloseBox);
        QCOMPARE(closed, 2);
    }

    // A request to close while a game is under way waits for it: the game settles first, and
    // the saved record holds its bet and its win.
    void closeDuringASpinWaitsForTheGame()
    {
        press("coinsin");
        QTRY_COMPARE(m_program->state().bank, 5000);
        QTimer::singleShot(0, [this] { m_program->requestShutdown(); });   // arrives mid-spin
        press("btnspin");
        QTRY_VERIFY(m_program->isShutDown());
        const auto stored = storedRecord();
        QCOMPARE(stored.value("halvekslot/player1/games"), QStringLiteral("1"));
        QCOMPARE(stored.value("halvekslot/player1/bank").toInt(),
                 5000 - 25 + stored.value("halvekslot/player1/total").toInt());
    }

    // A save that cannot be written shows a notice on the table, which holds no input and no
    // window back; the next save tries again, and the notice goes once one works.
    void failedSaveShowsNoticeUntilASaveWorks()
    {
        cleanup();
        m_dir = std::make_unique<QTemporaryDir>();
        const QString blocker = m_dir->filePath(QStringLiteral("plainfile"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Nothing records that the start-up hint was shown: its message box is answered.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        answer.start(50);
        m_program = std::make_unique<velmo::TableProgram>(blocker + QStringLiteral("/velmo"), &velmo::testing::stillClock());
        m_program->open();
        // The start goes on once the hint is answered.
        QVERIFY(velmo::testing::settled(*m_program));
        answer.stop();

        press("coinsin");
        QTRY_COMPARE(m_program->state().bank, 5000);
        QVERIFY(m_program->noticeShown());
        QVERIFY2(m_program->noticeText().startsWith(QStringLiteral("Your credit could not be saved: ")),
                 qPrintable(m_program->noticeText()));
        QVERIFY(m_program->noticeText().contains(QStringLiteral("Not a directory")));
        QVERIFY(!QApplication::activeModalWidget());
        press("coinsin");
        QTRY_COMPARE(m_program->state().bank, 10000);

        QVERIFY(QFile::remove(blocker));
        press("payline");
        QTRY_VERIFY(!m_program->noticeShown());
        velmo::SettingsStore reread(blocker + QStringLiteral("/velmo"));
        QCOMPARE(reread.read("halvekslot", "player1", "bank"), std::string("10000"));
    }

private:
    QMap<QString, QString> storedRecord() const
    {
        QMap<QString, QString> values;
        for (const auto& k : velmo::kPlayerRecord)
            values[QString::fromLatin1(k.app.data(), qsizetype(k.app.size())) + "/player1/" +
                   QString::fromLatin1(k.key.data(), qsizetype(k.key.size()))] =
                QString::fromStdString(const_cast<velmo::SettingsStore&>(m_program->store()).read(k.app, "player1", k.key));
        return values;
    }

    QString text(const char* name) const { return m_program->window().control(name)->text(); }

    void press(const char* name) { velmo::testing::press(*m_program, name); }

    void postClick(const char* name)
    {
        QWidget* viewport = m_program->window().view()->viewport();
        const QPoint at = m_program->window().viewportCentre(name);
        const QPoint global = viewport->mapToGlobal(at);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            QCoreApplication::postEvent(viewport, new QMouseEvent(type, at, global, Qt::LeftButton,
                                                                  type == QEvent::MouseButtonPress ? Qt::LeftButton
                                                                                                   : Qt::NoButton,
                                                                  Qt::NoModifier));
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<velmo::TableProgram> m_program;
};

VELMO_TEST_CLASS(TableProgramTest, Gui)
#include "test_table_program.moc"
