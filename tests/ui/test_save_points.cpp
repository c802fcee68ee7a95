// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The real table saves at the end of every game step, not only when it closes: what a crash
// leaves on disk at any moment holds the credit and the round as the table has them, so the
// next start owes the player nothing and pays nothing twice.
#include "ui/control_item.h"
#include "tests/support/saved_game.h"
#include "tests/support/scratch_table.h"
#include "tests/support/table_clicks.h"
#include "tests/support/test_main.h"

#include <QGraphicsView>
#include <QtTest>

#include <memory>

using velmo::testing::SavedGame;

class SavePointsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_program = velmo::testing::openScratchTable(*m_dir);
        m_program->state().reelspeed = 1;
    }
    void cleanup()
    {
        m_program.reset();
        m_dir.reset();
    }

    // After a game has stood, and again with its win out at risk in the gamble, the file holds
    // the same credit, statistics and stake as the table, though the table never closed.
    void everyStepReachesTheDisk_data()
    {
        QTest::addColumn<bool>("gamble");
        QTest::newRow("a game stood") << false;
        QTest::newRow("its win at risk") << true;
    }
    void everyStepReachesTheDisk()
    {
        QFETCH(bool, gamble);
        const velmo::MachineState& s = m_program->state();
        press("coinsin");
        QCOMPARE(SavedGame(m_dir->path()).player("amountinvested"), 5000);
        QVERIFY(velmo::testing::arrange(*m_program, [](const velmo::MachineState& g) {
            return g.gameWin > 0 && g.scatterCount < 3 && g.jackpotSymbolCount < 3;
        }));
        press("btnspin");
        QCOMPARE(s.games, 1);
        QTRY_VERIFY_WITH_TIMEOUT(usable("doublebutton"), 20000);
        if (gamble) {
            press("doublebutton");
            QCOMPARE(s.gambleOpen, velmo::i16(-1));
        }
        QVERIFY(!m_program->isShutDown());
        const SavedGame disk(m_dir->path());
        QCOMPARE(disk.player("bank"), qint64(s.bank));
        QCOMPARE(disk.player("games"), 1);
        QCOMPARE(disk.player("total"), qint64(s.total));
        QCOMPARE(disk.round("gamble"), gamble ? -1 : 0);
        QCOMPARE(disk.round("slot"), gamble ? 1 : 0);
        const qint64 atRisk = gamble ? disk.round("gamblestake") : 0;
        QCOMPARE(atRisk, gamble ? qint64(s.gameWin) : 0);
        // Put in, less the bet, plus the win: in bank or at risk, nothing more and nothing less.
        QCOMPARE(disk.player("bank") + atRisk, disk.owed());
    }

private:
    bool usable(const char* name) const
    {
        return m_program->window().control(name)->isVisible() && m_program->controls().isEnabled({name}) &&
               m_program->window().isEnabled();
    }
    void press(const char* name) { velmo::testing::press(*m_program, name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<velmo::TableProgram> m_program;
};

VELMO_TEST_CLASS(SavePointsTest, Gui)
#include "test_save_points.moc"
