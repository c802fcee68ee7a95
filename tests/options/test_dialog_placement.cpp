// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_window.h"
#include "options_window.h"
#include "paytable_window.h"
#include "scratch_table.h"
#include "table_program.h"
#include "child_windows.h"
#include "test_main.h"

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
        const qreal scale = large ? std::min(1920 / 803.0, 1080 / 602.0) : 1.0;
        const QPoint corner = large ? m_program->window().view()->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
        if (large) {
            QCOMPARE(corner.y(), 0);
            QVERIFY(qAbs(corner.x() - (1920 - 803 * scale) / 2) <= 1);
        }
        const auto near = [](QPoint a, QPoint b) { return (a - b).manhattanLength() <= 2; };

        m_program->table().click({"btnoptions"});
        velmo::OptionsWindow* options = windows->optionsWindow();
        QVERIFY(options);
        const QPoint optionsAt = corner + (QPointF(930, 1305) / 15 * scale).toPoint();
        QVERIFY2(near(options->pos(), optionsAt), qPrintable(QStringLiteral("options at %1,%2, wanted %3,%4")
                                                                 .arg(options->x()).arg(options->y())
                                                                 .arg(optionsAt.x()).arg(optionsAt.y())));
        options->close();
        QTRY_VERIFY(!windows->optionsWindow());

        m_program->table().click({"about"});
        QVERIFY(windows->aboutWindow());
        QVERIFY(near(windows->aboutWindow()->pos(), corner));
        windows->aboutWindow()->reject();
        QTRY_VERIFY(!windows->aboutWindow());

        m_program->table().click({"mnuviewpaytable"});
        QVERIFY(windows->paytableWindow());
        QVERIFY(near(windows->paytableWindow()->pos(), corner));
        windows->paytableWindow()->reject();
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<velmo::TableProgram> m_program;
};

VELMO_TEST_CLASS(DialogPlacementTest, Gui)
#include "test_dialog_placement.moc"
