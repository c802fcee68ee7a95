// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_window.h"
#include "ui/options_window.h"
#include "ui/paytable_window.h"
#include "tests/support/scratch_table.h"
#include "ui/table_program.h"
#include "ui/child_windows.h"
#include "ui/table_window.h"
#include "tests/options/text_fit.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QGraphicsView>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// On a 1920 × 1080 screen (the offscreen platform's configuration beside this file).
class DialogPlacementTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_program = velmo::testing::openScratchTable(*m_dir);
        QCOMPARE(m_program->window().screen()->size(), QSize(1920, 1080));
    }
    void cleanup()
    {
        m_program.reset();
        m_dir.reset();
    }

    // Over the table at the large size, the options, about and paytable windows stand where
    // they would on the 800 × 600 screen, mapped as the table is: options at its own place,
    // about and paytable at the screen's corner, which is the table's corner.
    void dialogsStandOnTheEmulatedScreen_data()
    {
        QTest::addColumn<bool>("large");
        QTest::newRow("own size") << false;
        QTest::newRow("large size") << true;
    }
    void dialogsStandOnTheEmulatedScreen()
    {
        QFETCH(bool, large);
        velmo::ChildWindows* windows = velmo::ChildWindows::of(m_program->window());
        if (large)
            windows->displayMode().setDisplayMode(800, 600);
        const qreal scale = large ? std::min(1920 / 800.0, 1080 / 600.0) : 1.0;
        const QPoint corner = large ? m_program->window().view()->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
        if (large) {
            QCOMPARE(corner.y(), 0);
            QVERIFY(qAbs(corner.x() - (1920 - 800 * scale) / 2) <= 1);
        }
        const auto near = [](QPoint a, QPoint b) { return (a - b).manhattanLength() <= 2; };

        m_program->time().input([&] { return m_program->table().click({"btnoptions"}); });
        velmo::OptionsWindow* options = windows->optionsWindow();
        QVERIFY(options);
        const QPoint optionsAt = corner + (QPointF(930, 1305) / 15 * scale).toPoint();
        QVERIFY2(near(options->pos(), optionsAt), qPrintable(QStringLiteral("options at %1,%2, wanted %3,%4")
                                                                 .arg(options->x()).arg(options->y())
                                                                 .arg(optionsAt.x()).arg(optionsAt.y())));
        options->close();
        QTRY_VERIFY(!windows->optionsWindow());

        m_program->time().input([&] { return m_program->table().click({"about"}); });
        QVERIFY(windows->aboutWindow());
        QVERIFY(near(windows->aboutWindow()->pos(), corner));
        windows->aboutWindow()->reject();
        QTRY_VERIFY(!windows->aboutWindow());

        m_program->time().input([&] { return m_program->table().click({"mnuviewpaytable"}); });
        QVERIFY(windows->paytableWindow());
        QVERIFY(near(windows->paytableWindow()->pos(), corner));
        windows->paytableWindow()->reject();
    }

    // The options window (its own frame and the player's limits under it) grows with the table
    // it stands on: at the large size every control has its place and size times the table's
    // scale, and its texts still show whole.
    void optionsWindowScalesWithTheTable_data() { dialogsStandOnTheEmulatedScreen_data(); }
    void optionsWindowScalesWithTheTable()
    {
        QFETCH(bool, large);
        velmo::ChildWindows* windows = velmo::ChildWindows::of(m_program->window());
        if (large)
            windows->displayMode().setDisplayMode(800, 600);
        const qreal scale = m_program->window().tableScale();
        QCOMPARE(scale, large ? 1.8 : 1.0);
        m_program->time().input([&] { return m_program->table().click({"btnoptions"}); });
        velmo::OptionsWindow* options = windows->optionsWindow();
        QVERIFY(options);
        const auto near = [](int a, double b) { return std::abs(a - b) <= 1.5; };
        QVERIFY2(near(options->width(), 572 * scale) && near(options->height(), 489 * scale),
                 qPrintable(QStringLiteral("%1 x %2").arg(options->width()).arg(options->height())));
        const QRect ok = options->control("btnokplayer")->geometry();
        QVERIFY(near(ok.left(), 8 * scale) && near(ok.top(), 320 * scale) && near(ok.width(), 289 * scale));
        const QRect speed = options->control("Framespeed")->geometry();
        QVERIFY(near(speed.left(), 314 * scale) && near(speed.width(), 246 * scale));
        const QStringList cut = velmo::testing::cutTexts(*options);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        if (large)
            options->grab().save(QDir::temp().filePath(QStringLiteral("velmo-options-large.png")));
        options->close();
        QTRY_VERIFY(!windows->optionsWindow());
    }

    // No pixel of the window around the table is white: at its own size the window is the
    // cabinet exactly; at the large size the bars beside the table are the cabinet's dark.
    void noWhiteAroundTheTable_data() { dialogsStandOnTheEmulatedScreen_data(); }
    void noWhiteAroundTheTable()
    {
        QFETCH(bool, large);
        velmo::TableWindow& window = m_program->window();
        if (large)
            velmo::ChildWindows::of(window)->displayMode().setDisplayMode(800, 600);
        QTRY_COMPARE(window.size(), large ? QSize(1920, 1080) : QSize(800, 600));
        const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.size(), window.size());
        const QRect table = window.view()->geometry();
        QCOMPARE(table.size(), large ? QSize(1440, 1080) : QSize(800, 600));
        // The bars, and a band of three pixels inside the table's right and bottom edges, where
        // the seam was.
        QList<QRect> around = {QRect(table.right() - 2, table.top(), 3, table.height()),
                               QRect(table.left(), table.bottom() - 2, table.width(), 3)};
        if (large)
            around << QRect(0, 0, table.left(), shot.height()) << QRect(table.right() + 1, 0, shot.width() - table.right() - 1, shot.height());
        for (const QRect& r : around) {
            int white = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    white += qRed(shot.pixel(x, y)) > 245 && qGreen(shot.pixel(x, y)) > 245 && qBlue(shot.pixel(x, y)) > 245;
            QVERIFY2(white == 0, qPrintable(QStringLiteral("%1 white pixels in %2,%3 %4x%5")
                                                .arg(white).arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())));
        }
        if (large)
            shot.save(QDir::temp().filePath(QStringLiteral("velmo-table-large.png")));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<velmo::TableProgram> m_program;
};

VELMO_TEST_CLASS(DialogPlacementTest, Gui)
#include "test_dialog_placement.moc"
