// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The recall on the real table: LAST GAMES opens it over a held table, it draws the game's reels
// as the table drew them, steps through the games and closes; the history outlives a restart
// and a kill, and a damaged history file costs nothing but itself.
#include "ui/control_item.h"
#include "records/history_file.h"
#include "table/payline_drawing.h"
#include "records/player_record.h"
#include "ui/recall_window.h"
#include "engine/reels.h"
#include "tests/support/scratch_table.h"
#include "tests/support/table_clicks.h"
#include "ui/child_windows.h"
#include "tests/support/test_main.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace velmo;

namespace {

// The reel window `Picture<reel>` of a scene as it is drawn, with the cell covers and the wild
// overlay put away: the symbols the strip shows in its three cells.
QImage reelCells(QGraphicsScene& scene, ControlItem* window, const std::vector<ControlItem*>& covers)
{
    std::vector<bool> shown;
    for (ControlItem* c : covers) {
        shown.push_back(c->visibleFlag());
        c->setVisibleFlag(false);
    }
    const QRectF source = window->sceneBoundingRect();
    QImage image(QSize(125, 375), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    scene.render(&painter, QRectF(image.rect()), source, Qt::IgnoreAspectRatio);
    painter.end();
    for (std::size_t i = 0; i < covers.size(); ++i)
        covers[i]->setVisibleFlag(shown[i]);
    return image;
}

} // namespace

class RecallWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_program = testing::openScratchTable(*m_dir);
    }
    void cleanup()
    {
        m_program.reset();
        m_dir.reset();
    }

    // Two games, then LAST GAMES: the newest is shown first with its reels drawn exactly as the
    // table drew them; the arrow keys step to the older one and back; Escape gives the table back.
    void redrawsTheGamesAsTheTableShowedThem()
    {
        press("coinsin");
        std::vector<QImage> tableCells[2];
        for (int game = 0; game < 2; ++game) {
            press("btnspin");
            QTRY_VERIFY_WITH_TIMEOUT(m_program->controls().isEnabled({"btnspin"}), 20000);
            for (int reel = 1; reel <= kReelCount; ++reel)
                tableCells[game].push_back(cells(m_program->window().view()->scene(), reel, true));
        }
        QCOMPARE(int(m_program->recorder().games().size()), 2);

        m_program->controls().setVisible({"menupic"}, true);
        press("lastgames");
        RecallWindow* recall = windows().recallWindow();
        QVERIFY(recall);
        QVERIFY(recall->isVisible());
        QVERIFY(!m_program->window().isEnabled());   // held, as under the paytable
        QVERIFY(!m_program->controls().isVisible({"menupic"}));
        QCOMPARE(recall->position(), 0);
        QCOMPARE(QString::fromStdString(recall->figures().front()), QStringLiteral("Game 1 of 2"));

        for (int shown : {0, 1, 0}) {
            QCOMPARE(recall->position(), shown);
            const MachineState& again = recall->shownState();
            const GameRecord& g = m_program->recorder().games()[std::size_t(shown)];
            for (int reel = 1; reel <= kReelCount; ++reel) {
                QCOMPARE(again.reelStop[reel], g.stops[std::size_t(reel - 1)]);
                const std::string strip = "reel" + std::to_string(reel);
                QCOMPARE(recall->control(strip)->pos().y(), qreal(restTop(g.stops[std::size_t(reel - 1)])));
                // Game 1 of 2 is the second game played.
                QCOMPARE(cells(recall->scene(), reel, false), tableCells[1 - shown][std::size_t(reel - 1)]);
            }
            QTest::keyClick(recall, shown == 0 ? Qt::Key_Right : Qt::Key_Left);
        }
        QTest::keyClick(recall, Qt::Key_Left);   // already the newest: stays
        QCOMPARE(recall->position(), 0);

        // Tab reaches OLDER, whose mark is drawn, and Space presses it.
        const auto tabTo = [recall](const QString& name) {
            for (int tab = 0; tab < 4 && (!recall->focusWidget() || recall->focusWidget()->objectName() != name); ++tab)
                QTest::keyClick(recall, Qt::Key_Tab);
            return recall->focusWidget() && recall->focusWidget()->objectName() == name;
        };
        QVERIFY(tabTo(QStringLiteral("recallolder")));
        QTest::keyClick(recall->focusWidget(), Qt::Key_Space);
        QCOMPARE(recall->position(), 1);
        QVERIFY(tabTo(QStringLiteral("recallnewer")));
        QTest::keyClick(recall->focusWidget(), Qt::Key_Space);
        QCOMPARE(recall->position(), 0);
        // VELMO_SCREENS_DIR=docs keeps a picture of it for looking at.
        if (const QString dir = qEnvironmentVariable("VELMO_SCREENS_DIR"); !dir.isEmpty()) {
            for (int tick = 0; tick < 2; ++tick)
                recall->winningLinesTick();
            recall->grab().save(dir + QStringLiteral("/recall-window.png"));
        }

        QTest::keyClick(recall, Qt::Key_Escape);
        QTRY_VERIFY(!windows().recallWindow());
        QVERIFY(m_program->window().isEnabled());
    }

    // A won line is drawn by the line controls with the segments of its payline drawing.
    void drawsTheWonLines()
    {
        press("coinsin");
        for (int i = 0; i < 60 && m_program->state().gameWin == 0; ++i) {
            if (m_program->state().bank < 25)
                press("coinsin");
            press("btnspin");
            QTRY_VERIFY_WITH_TIMEOUT(m_program->controls().isEnabled({"btnspin"}), 20000);
        }
        const MachineState& s = m_program->state();
        if (s.gameWin == 0 || s.lineWon == decltype(s.lineWon){})
            QSKIP("no line won in 60 games");
        m_program->controls().setVisible({"menupic"}, true);
        press("lastgames");
        RecallWindow* recall = windows().recallWindow();
        QVERIFY(recall);
        for (int tick = 0; tick < 2; ++tick)
            recall->winningLinesTick();   // the display opens with its off phase
        const int line = recall->shownState().flashLine;
        QVERIFY(s.lineWon[line] == line);
        QVERIFY(recall->control("Lineflash", 1)->visibleFlag());
        QCOMPARE(recall->control("Lineflash", 1)->lineColour(), QColor::fromRgb(QRgb(0xFF000000u | paylineDrawing(line).colour)));
        QTest::keyClick(recall, Qt::Key_Escape);
    }

    // The history comes back after the table closes and opens again.
    void survivesARestart()
    {
        press("coinsin");
        press("btnspin");
        QTRY_VERIFY_WITH_TIMEOUT(m_program->controls().isEnabled({"btnspin"}), 20000);
        const std::vector<GameRecord> before = m_program->recorder().games();
        QCOMPARE(int(before.size()), 1);
        m_program->requestShutdown();
        QVERIFY(m_program->isShutDown());
        m_program.reset();
        m_program = std::make_unique<TableProgram>(m_dir->path(), &velmo::testing::stillClock());
        m_program->open();
        QCOMPARE(m_program->recorder().games(), before);
    }

    // A history file that cannot be read leaves the credit as stored, shows no games and is
    // replaced at the next save.
    void damagedHistoryLeavesTheCreditAlone()
    {
        m_program.reset();
        {
            SettingsStore store(m_dir->path());
            MachineState s;
            s.bank = 12345;
            s.games = 7;
            saveRecord(store, s, 1, true);
        }
        HistoryFiles files(m_dir->path());
        QFile damaged(files.fileName(1));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("{\"format\": \"velmo-history\", \"games\": [{\"stops\": [1, 2");
        damaged.close();

        m_program = testing::openScratchTable(*m_dir);
        QCOMPARE(m_program->state().bank, 12345);
        QCOMPARE(m_program->state().games, 7);
        QVERIFY(m_program->recorder().games().empty());
        press("btnspin");
        QTRY_VERIFY_WITH_TIMEOUT(m_program->controls().isEnabled({"btnspin"}), 20000);
        const std::vector<GameRecord> read = files.load(1);
        QCOMPARE(int(read.size()), 1);
        QCOMPARE(read.front().bankBefore, 12345);
        QCOMPARE(read.front().bankAfter, m_program->state().bank);
    }

    // Killed with SIGKILL after a settled game: the game is in the history, as in the record.
    void survivesAKill()
    {
        m_program.reset();
        QProcess player;
        player.start(QStringLiteral(VELMO_RECALL_PLAY_LOOP), {m_dir->path()});
        QVERIFY(player.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(player.canReadLine(), 60000);
        const QList<QByteArray> fields = player.readLine().trimmed().split(' ');
        player.kill();   // SIGKILL, to this process only
        QVERIFY(player.waitForFinished());
        QCOMPARE(fields.size(), 7);
        QCOMPARE(fields[0], QByteArray("settled"));

        const std::vector<GameRecord> read = HistoryFiles(m_dir->path()).load(1);
        QCOMPARE(int(read.size()), 1);
        QCOMPARE(read.front().bankAfter, fields[1].toInt());
        for (int reel = 1; reel <= kReelCount; ++reel)
            QCOMPARE(int(read.front().stops[std::size_t(reel - 1)]), fields[reel + 1].toInt());
        SettingsStore store(m_dir->path());
        MachineState s;
        loadRecord(store, s, 1);
        QCOMPARE(s.bank, read.front().bankAfter);
    }

private:
    ChildWindows& windows() { return *ChildWindows::of(m_program->window()); }

    // The cells of reel `reel` in a scene, the one of the table or of the recall.
    QImage cells(QGraphicsScene* scene, int reel, bool table)
    {
        const std::string window = "Picture" + std::to_string(reel);
        std::vector<ControlItem*> covers;
        const auto item = [&](std::string_view name, int index = 0) {
            if (table)
                return m_program->window().control(name, index);
            return windows().recallWindow()->control(name, index);
        };
        for (int cell = 1; cell <= kCellCount; ++cell)
            covers.push_back(item("flasher", cell));
        for (auto wild : {"wildimage1", "wildimage2", "wildimage3"})
            covers.push_back(item(wild));
        return reelCells(*scene, item(window), covers);
    }

    void press(const char* name) { velmo::testing::press(*m_program, name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TableProgram> m_program;
};

VELMO_TEST_CLASS(RecallWindowTest, Gui)
#include "test_recall_window.moc"
