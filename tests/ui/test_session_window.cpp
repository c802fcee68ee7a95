// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// MY PLAY on the real table: the menu opens it over a held table with the games just played,
// its charts draw the ledger's credit and the return beside the exact band, and it closes.
#include "ui/child_windows.h"
#include "tests/support/scratch_table.h"
#include "ui/session_window.h"
#include "tests/support/table_clicks.h"
#include "tests/support/test_main.h"

#include <QAreaSeries>
#include <QChartView>
#include <QValueAxis>
#include <QLineSeries>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace velmo;

class SessionWindowTest : public QObject {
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

    // Three games, then MY PLAY: the credit curve runs through every game's credit, the luck
    // chart ends at the player's return inside or beside the exact band, the figures tell the
    // session; Escape gives the table back.
    void showsTheSessionJustPlayed()
    {
        press("coinsin");
        for (int game = 0; game < 3; ++game) {
            press("btnspin");
            QTRY_VERIFY_WITH_TIMEOUT(m_program->controls().isEnabled({"btnspin"}), 20000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(m_program->ledger().newest(3).size() == 3, 20000);

        m_program->controls().setVisible({"menupic"}, true);
        press("myplay");
        SessionWindow* w = windows().sessionWindow();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(!m_program->window().isEnabled());
        QCOMPARE(w->sessions().size(), std::size_t(1));
        const SessionFigures& f = w->sessions().back();
        QCOMPARE(f.games, i64(3));
        QCOMPARE(f.credit.back(), i64(m_program->state().bank));

        auto* credit = w->findChild<QChartView*>(QStringLiteral("creditchart"));
        QVERIFY(credit);
        auto* curve = qobject_cast<QLineSeries*>(credit->chart()->series().value(0));
        QVERIFY(curve);
        QCOMPARE(curve->count(), 4);   // before the first bet, then after each game
        QCOMPARE(curve->at(3).y(), m_program->state().bank / 100.0);

        auto* luck = w->findChild<QChartView*>(QStringLiteral("luckchart"));
        QVERIFY(luck);
        const QList<QAbstractSeries*> series = luck->chart()->series();
        QCOMPARE(series.size(), 3);
        auto* band = qobject_cast<QAreaSeries*>(series[0]);
        QVERIFY(band);
        QVERIFY(band->upperSeries()->at(2).y() > band->lowerSeries()->at(2).y());
        auto* exact = qobject_cast<QLineSeries*>(series[1]);
        auto* player = qobject_cast<QLineSeries*>(series[2]);
        QVERIFY(std::abs(exact->at(2).y() - 100 * f.exactReturn()) < 1e-9);
        QVERIFY(std::abs(player->at(2).y() - 100 * f.playerReturn()) < 1e-9);
        // The games' own return at 25 lines of 1 coin, the meters apart: a little above even.
        QVERIFY2(f.exactReturn() > 1.0 && f.exactReturn() < 1.1, qPrintable(QString::number(f.exactReturn())));

        const QString text = w->figuresText();
        QVERIFY2(text.contains(QStringLiteral("3 games")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Net result")), qPrintable(text));

        // VELMO_SCREENS_DIR=docs keeps a picture of it for looking at.
        if (const QString dir = qEnvironmentVariable("VELMO_SCREENS_DIR"); !dir.isEmpty())
            w->grab().save(dir + QStringLiteral("/session-window.png"));

        QTest::keyClick(w, Qt::Key_Escape);
        QTRY_VERIFY(!windows().sessionWindow());
        QVERIFY(m_program->window().isEnabled());
    }

    // A table started again and only looked at leaves its ledger closed, SQLite out of the
    // program; MY PLAY opens it on the session played before.
    void showsTheSessionBeforeWithoutAGamePlayed()
    {
        press("coinsin");
        press("btnspin");
        QTRY_VERIFY_WITH_TIMEOUT(m_program->controls().isEnabled({"btnspin"}), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(m_program->ledger().newest(1).size() == 1, 20000);
        m_program.reset();
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());

        m_program = testing::openScratchTable(*m_dir);
        // Twice round the show-buttons timer, each tick with its save point after it: whatever
        // the table does while it is only looked at, it has done.
        for (int tick = 0; tick < 2; ++tick) {
            m_program->controls().setVisible({"btnspin"}, false);
            QTRY_VERIFY_WITH_TIMEOUT(m_program->controls().isVisible({"btnspin"}), 20000);
        }
        QVERIFY(QSqlDatabase::connectionNames().isEmpty());
        m_program->controls().setVisible({"menupic"}, true);
        press("myplay");
        SessionWindow* w = windows().sessionWindow();
        QVERIFY(w);
        QCOMPARE(w->sessions().size(), std::size_t(1));
        QCOMPARE(w->sessions().back().games, i64(1));
        QCOMPARE(w->sessions().back().credit.back(), i64(m_program->state().bank));
        QVERIFY2(w->figuresText().contains(QStringLiteral("1 game in")), qPrintable(w->figuresText()));
        QTest::keyClick(w, Qt::Key_Escape);
    }

    // Before the first game the credit axis spans a dollar: its ticks read apart, in cents.
    void beforeAnyGameTheCreditTicksReadApart()
    {
        m_program->controls().setVisible({"menupic"}, true);
        press("myplay");
        SessionWindow* w = windows().sessionWindow();
        QVERIFY(w);
        auto* credit = w->findChild<QChartView*>(QStringLiteral("creditchart"));
        QVERIFY(credit);
        auto* y = qobject_cast<QValueAxis*>(credit->chart()->axes(Qt::Vertical).value(0));
        QVERIFY(y);
        QStringList labels;
        const double step = (y->max() - y->min()) / (y->tickCount() - 1);
        for (int i = 0; i < y->tickCount(); ++i)
            labels << QString::asprintf(y->labelFormat().toLatin1().constData(), y->min() + i * step);
        labels.removeDuplicates();
        QVERIFY2(labels.size() == y->tickCount(), qPrintable(labels.join(u' ')));
        QTest::keyClick(w, Qt::Key_Escape);
    }

private:
    ChildWindows& windows() { return *ChildWindows::of(m_program->window()); }

    void press(const char* name) { velmo::testing::press(*m_program, name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TableProgram> m_program;
};

VELMO_TEST_CLASS(SessionWindowTest, Gui)
#include "test_session_window.moc"
