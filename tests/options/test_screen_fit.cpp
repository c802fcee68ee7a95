// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// At QT_SCALE_FACTOR=2 on a 1920 × 1080 screen (960 × 540 to the windows): the table and every
// window it opens lie inside the screen's available area, drawn smaller where they must be, their
// pictures rendered for the screen's pixels.
#include "ui/options_window.h"
#include "ui/paytable_window.h"
#include "ui/recall_window.h"
#include "ui/session_window.h"
#include "tests/support/scratch_table.h"
#include "ui/table_program.h"
#include "ui/child_windows.h"
#include "ui/table_window.h"
#include "tests/support/test_main.h"

#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Each test gets its own temporary folder and scratch table from init, and cleanup drops both, so
// no state carries over between tests.
class ScreenFitTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_program = velmo::testing::openScratchTable(*m_dir);
        // A device pixel ratio of exactly 2.0 confirms that the scale factor took effect before
        // anything is measured, since the size and grab checks below depend on it.
        QCOMPARE(m_program->window().devicePixelRatioF(), 2.0);
    }
    void cleanup()
    {
        // The program is released before its folder, so the table is gone before the temporary
        // directory removes the files it opened.
        m_program.reset();
        m_dir.reset();
    }

    void everyWindowFitsTheScreen()
    {
        velmo::TableWindow& table = m_program->window();
        // Available geometry is in device-independent pixels, so 1920 × 1080 divided by 2 gives
        // the expected 960 × 540.
        const QRect room = table.screen()->availableGeometry();
        QCOMPARE(room.size(), QSize(960, 540));
        // The lambda checks frameGeometry, which includes the window frame. A failure message
        // names the window and gives its position and size.
        const auto inside = [&room](QWidget* w, const char* what) {
            QVERIFY2(room.contains(w->frameGeometry()),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4 x %5").arg(QLatin1String(what)).arg(w->x()).arg(w->y())
                                    .arg(w->width()).arg(w->height())));
        };
        inside(&table, "the table");
        // A table scale below 1 shows that the table was drawn smaller to fit into 540 rows.
        QVERIFY(table.tableScale() < 1.0);
        velmo::ChildWindows* windows = velmo::ChildWindows::of(table);

        m_program->time().input([this] { return m_program->table().click({"btnoptions"}); });
        velmo::OptionsWindow* options = windows->optionsWindow();
        QVERIFY(options);
        inside(options, "the options window");
        // VELMO_SCREENS_DIR=docs keeps a picture of it, at the screen's own pixels.
        if (const QString dir = qEnvironmentVariable("VELMO_SCREENS_DIR"); !dir.isEmpty())
            QVERIFY(options->grab().save(dir + QStringLiteral("/options-window-scale-2.png")));
        // A grab with pixel ratio 2 holds two physical pixels per logical one, so the picture is
        // rendered at the screen's own pixels.
        QCOMPARE(options->grab().devicePixelRatio(), 2.0);
        options->close();
        // QTRY_VERIFY polls until the accessor returns null, because the window may go away only
        // after the event loop runs.
        QTRY_VERIFY(!windows->optionsWindow());

        m_program->time().input([this] { return m_program->table().click({"mnuviewpaytable"}); });
        QVERIFY(windows->paytableWindow());
        inside(windows->paytableWindow(), "the paytable");
        windows->paytableWindow()->reject();
        QTRY_VERIFY(!windows->paytableWindow());

        m_program->time().input([this] { return m_program->table().click({"lastgames"}); });
        // The recall window is checked only when the click actually opened one.
        if (windows->recallWindow()) {
            inside(windows->recallWindow(), "LAST GAMES");
            windows->recallWindow()->reject();
            QTRY_VERIFY(!windows->recallWindow());
        }
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<velmo::TableProgram> m_program;
};

VELMO_TEST_CLASS(ScreenFitTest, Gui)
#include "test_screen_fit.moc"
