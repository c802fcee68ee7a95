#include "control_item.h"
#include "money.h"
#include "table_program.h"

#include <QGraphicsView>
#include <QMouseEvent>
#include <QtTest>

#include <memory>

using velmo::TimerId;

class TableProgramTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_program = std::make_unique<velmo::TableProgram>();
        m_program->open();
    }
    void cleanup() { m_program.reset(); }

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

    // Letting events run inside a handler runs a click that is already queued.
    void queuedClickRunsInsideProcessEvents()
    {
        postClick("payline");
        QCOMPARE(m_program->state().linesPlayed, 25);
        m_program->time().processEvents();
        QCOMPARE(m_program->state().linesPlayed, 1);
        QCOMPARE(text("lbllines"), QStringLiteral("1"));
    }

    // A click that arrives during a pause waits until the pause is over.
    void clickDuringPauseWaits()
    {
        postClick("payline");
        m_program->time().pause(100);
        QCOMPARE(m_program->state().linesPlayed, 25);
        QTRY_COMPARE(m_program->state().linesPlayed, 1);
    }

private:
    QString text(const char* name) const { return m_program->window().control(name)->text(); }

    void press(const char* name)
    {
        QWidget* viewport = m_program->window().view()->viewport();
        const QPoint at = m_program->window().viewportCentre(name);
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    }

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

    std::unique_ptr<velmo::TableProgram> m_program;
};

QTEST_MAIN(TableProgramTest)
#include "test_table_program.moc"
