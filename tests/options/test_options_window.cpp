// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_window.h"
#include "control_item.h"
#include "odds_page.h"
#include "options_window.h"
#include "paytable_picture.h"
#include "paytable_window.h"
#include "player_record.h"
#include "scratch_table.h"
#include "table_program.h"
#include "child_windows.h"
#include "text_fit.h"
#include "test_main.h"

#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using velmo::TimerId;

class OptionsWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_program = velmo::testing::openScratchTable(*m_dir);
        QVERIFY(QTest::qWaitForWindowExposed(&m_program->window()));
    }
    void cleanup()
    {
        m_program.reset();
        m_dir.reset();
    }

    // The options button opens the real window over a disabled, still ticking table; a name
    // typed with the keyboard and Enter becomes the table's caption; OK gives the table back.
    void nameTypedInTheOptionsWindow()
    {
        press("btnoptions");
        velmo::OptionsWindow* options = windows()->optionsWindow();
        QVERIFY(options);
        QVERIFY(options->isVisible());
        QCOMPARE(options->windowTitle(), QStringLiteral("Velmo Options"));
        QVERIFY(!m_program->window().isEnabled());
        QVERIFY(m_program->time().isRunning(TimerId::tmrshowbuttons));
        QCOMPARE(caption(options, "machine", 1), QStringLiteral("Vacant"));

        auto* name = qobject_cast<QLineEdit*>(options->control("player1"));
        QVERIFY(name);
        QTest::keyClicks(name, QStringLiteral("velma"));
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(m_program->window().windowTitle(), QStringLiteral("Current Player       VELMA"));
        QCOMPARE(name->text(), QString());
        QCOMPARE(caption(options, "machine", 1), QStringLiteral("VELMA"));
        QCOMPARE(caption(options, "lblcurrentplayer"), QStringLiteral("Current Player  VELMA"));

        // A click on another speed button sets the speed; the window's own groups follow.
        auto* speed = qobject_cast<QRadioButton*>(options->control("setspeed", 3));
        QTest::mouseClick(speed, Qt::LeftButton);
        QCOMPARE(m_program->state().reelspeed, velmo::i16(8));
        QVERIFY(speed->isChecked());
        QVERIFY(!qobject_cast<QRadioButton*>(options->control("setspeed", 0))->isChecked());

        QTest::mouseClick(qobject_cast<QPushButton*>(options->control("btnokplayer")), Qt::LeftButton);
        QTRY_VERIFY(!windows()->optionsWindow());
        QVERIFY(m_program->window().isEnabled());
        QCOMPARE(QString::fromStdString(m_program->store().read(velmo::kGameApp, "player1", "currentplayer")),
                 QStringLiteral("velma"));
        QCOMPARE(QString::fromStdString(m_program->store().read(velmo::kGameApp, "player1", "reelspeed")),
                 QStringLiteral("8"));
    }

    // Names are measured in the characters a player sees, and capitalised beyond ASCII.
    void nameRules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("upper");
        QTest::newRow("ascii") << "ann" << 3 << "ANN";
        QTest::newRow("accents") << QString::fromUtf8("josé") << 4 << QString::fromUtf8("JOSÉ");
        QTest::newRow("combining marks") << QString::fromUtf8("e\u0301e\u0301") << 2 << QString::fromUtf8("E\u0301E\u0301");
        QTest::newRow("emoji with skin tone") << QString::fromUtf8("a\U0001F44D\U0001F3FD") << 2
                                              << QString::fromUtf8("A\U0001F44D\U0001F3FD");
    }
    void nameRules()
    {
        QFETCH(QString, name);
        QFETCH(int, length);
        QFETCH(QString, upper);
        const velmo::TextRules rules = velmo::OptionsWindow::textRules();
        const std::string text = name.toStdString();
        QCOMPARE(int(rules.length(text)), length);
        QCOMPARE(QString::fromStdString(rules.upper(text)), upper);
    }

    // The close box of the options window closes it like OK, without the name.
    void closeBoxGivesTheTableBack()
    {
        press("btnoptions");
        QVERIFY(windows()->optionsWindow());
        windows()->optionsWindow()->close();
        QTRY_VERIFY(!windows()->optionsWindow());
        QVERIFY(m_program->window().isEnabled());
    }

    // Escape and Enter close the about window and give the table back.
    void aboutClosesWithKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void aboutClosesWithKeys()
    {
        QFETCH(int, key);
        m_program->table().click({"about"});
        velmo::AboutWindow* about = windows()->aboutWindow();
        QVERIFY(about);
        QVERIFY(about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("About slots_velmo"));
        QVERIFY(!m_program->window().isEnabled());
        QVERIFY(about->findChild<QLabel*>(QStringLiteral("lblTitle"))->text().contains(QStringLiteral("v3.0")));
        QTest::keyClick(about, Qt::Key(key));
        QTRY_VERIFY(!windows()->aboutWindow());
        QVERIFY(m_program->window().isEnabled());
    }

    // The paytable window shows the drawn paytable and closes with its button.
    void paytableWindow()
    {
        m_program->table().click({"mnuviewpaytable"});
        velmo::PaytableWindow* pays = windows()->paytableWindow();
        QVERIFY(pays);
        QCOMPARE(pays->windowTitle(), QStringLiteral("VELMO PAYTABLE"));
        QVERIFY(!m_program->window().isEnabled());
        const QImage picture = velmo::paytablePicture();
        QCOMPARE(picture.size(), QSize(538, 570));
        QTest::mouseClick(pays->findChild<QPushButton*>(QStringLiteral("btnunloadpays")), Qt::LeftButton);
        QTRY_VERIFY(!windows()->paytableWindow());
        QVERIFY(m_program->window().isEnabled());
    }

    // The ODDS page shows the exact odds at the table's payout, lines and bet, drawn by the
    // same code as the sheet; the button turns back to the paytable. The options window's
    // payout choices tell their total return at the same bet.
    void oddsPage()
    {
        velmo::MachineState& s = m_program->table().context().s;
        s.machinepay = 3;
        s.linesPlayed = 10;
        s.betPerLine = 5;
        s.betIndex = 4;
        m_program->table().click({"mnuviewpaytable"});
        velmo::PaytableWindow* pays = windows()->paytableWindow();
        QVERIFY(pays);
        QVERIFY(QTest::qWaitForWindowExposed(pays));
        auto* page = pays->findChild<QPushButton*>(QStringLiteral("btnodds"));
        QVERIFY(page);
        QCOMPARE(page->text(), QStringLiteral("ODDS"));
        // Below the heading and its buttons the window is the page's picture itself.
        const QRect body(0, 110, 538, 460);
        const auto shown = [&] { return pays->grab().toImage().copy(body).convertToFormat(QImage::Format_RGB32); };
        const auto drawn = [&](const QImage& picture) {
            return picture.copy(body.translated(0, 0)).convertToFormat(QImage::Format_RGB32);
        };
        QCOMPARE(shown(), drawn(velmo::paytablePicture(pays->devicePixelRatioF())));

        QTest::mouseClick(page, Qt::LeftButton);
        QVERIFY(pays->showingOdds());
        QCOMPARE(page->text(), QStringLiteral("PAYS"));
        const velmo::ParSheet& sheet = velmo::oddsSheet({3, 10, 5});
        QCOMPARE(sheet.settings.machinepay, 3);
        QCOMPARE(shown(), drawn(velmo::oddsPicture(sheet, pays->devicePixelRatioF())));
        QVERIFY(shown() != drawn(velmo::oddsPicture(velmo::oddsSheet({4, 10, 5}), pays->devicePixelRatioF())));

        QTest::mouseClick(page, Qt::LeftButton);
        QVERIFY(!pays->showingOdds());
        QCOMPARE(shown(), drawn(velmo::paytablePicture(pays->devicePixelRatioF())));
        QTest::mouseClick(pays->findChild<QPushButton*>(QStringLiteral("btnunloadpays")), Qt::LeftButton);
        QTRY_VERIFY(!windows()->paytableWindow());

        press("btnoptions");
        velmo::OptionsWindow* options = windows()->optionsWindow();
        QVERIFY(options);
        const int payouts[] = {4, 3, 1};
        for (int i = 0; i < 3; ++i) {
            const QString tip = options->control("Amtpayout", i)->toolTip();
            QVERIFY2(tip.contains(velmo::percentText(velmo::oddsSheet({payouts[i], 10, 5}).totalReturn)), qPrintable(tip));
            QVERIFY2(tip.contains(QStringLiteral("10 lines x 5 coins")), qPrintable(tip));
        }
        options->close();
    }

    // The large size fills the screen with the table scaled to fit and centred, and measures
    // as 800 × 600; restoring gives back the 803 × 602 window.
    void largeSizeFillsTheScreen()
    {
        velmo::TableWindow& window = m_program->window();
        velmo::DisplayMode& mode = windows()->displayMode();
        const QSize screen = window.screen()->size();
        mode.setDisplayMode(800, 600);
        QCOMPARE(mode.screenSize().width, 800);
        QCOMPARE(mode.screenSize().height, 600);
        QVERIFY(window.windowState() & Qt::WindowFullScreen);
        const qreal scale = std::min(screen.width() / 803.0, screen.height() / 602.0);
        QCOMPARE(window.tableScale(), scale);
        QTRY_COMPARE(window.size(), screen);
        const QRect table = window.view()->geometry();
        QVERIFY(qAbs(table.center().x() - screen.width() / 2) <= 1);
        QVERIFY(qAbs(table.center().y() - screen.height() / 2) <= 1);

        mode.restoreDisplayMode();
        QVERIFY(!(window.windowState() & Qt::WindowFullScreen));
        QCOMPARE(window.tableScale(), 1.0);
        QCOMPARE(window.size(), QSize(803, 602));
        QCOMPARE(window.view()->pos(), QPoint(0, 0));
    }

    // Every text of the options and about windows shows whole in the fonts this desktop has:
    // the longest names on the slot buttons, the statistics of a long-time player, the captions.
    void everyTextShowsWhole_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::newRow("vacant") << QStringList{};
        QTest::newRow("short names") << QStringList{"Ann", "otto"};
        QTest::newRow("twelve letters") << QStringList{"Maximilianus", "BARTHOLOMEWS", "wwwwwwwwwwww", "MMMMMMMMMMMM",
                                                       "Wolfgang Max", "Gwendolyn Mw"};
    }
    void everyTextShowsWhole()
    {
        QFETCH(QStringList, names);
        m_program.reset();
        m_dir = std::make_unique<QTemporaryDir>();
        {
            velmo::SettingsStore store(m_dir->path());
            velmo::markFirstStartDone(store);
            velmo::MachineState s;
            s.bank = 1234567;
            s.games = 1234567;
            s.wager = 98765432;
            s.total = 87654321;
            s.amountinvested = 12345678;
            s.howmanyspins = 12345;
            s.jackpotbank = 7654321;
            s.grandwon = 123;
            s.majorwon = 1234;
            s.minorwon = 12345;
            for (qsizetype i = 0; i < names.size(); ++i) {
                s.currentplayer = names.at(i).toStdString();
                velmo::saveRecord(store, s, int(i) + 1, true);
            }
        }
        m_program = std::make_unique<velmo::TableProgram>(m_dir->path(), &velmo::testing::stillClock());
        m_program->open();

        m_program->table().click({"btnoptions"});
        velmo::OptionsWindow* options = windows()->optionsWindow();
        QVERIFY(options);
        // Every speed, so that the speed line has its longest text.
        QTest::mouseClick(options->control("setspeed", 4), Qt::LeftButton, {}, QPoint(5, 5));
        const QStringList cut = velmo::testing::cutTexts(*options);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        options->close();
        QTRY_VERIFY(!windows()->optionsWindow());

        m_program->table().click({"about"});
        velmo::AboutWindow* about = windows()->aboutWindow();
        QVERIFY(about);
        const QStringList aboutCut = velmo::testing::cutTexts(*about);
        QVERIFY2(aboutCut.isEmpty(), qPrintable(aboutCut.join(u'\n')));
        about->reject();
    }

private:
    velmo::ChildWindows* windows() const { return velmo::ChildWindows::of(m_program->window()); }

    static QString caption(velmo::OptionsWindow* w, const char* name, int index = 0)
    {
        QWidget* c = w->control(name, index);
        if (auto* label = qobject_cast<QLabel*>(c))
            return label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(c))
            return button->text();
        return {};
    }

    void press(const char* name)
    {
        QWidget* viewport = m_program->window().view()->viewport();
        const QPoint at = m_program->window().viewportCentre(name);
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<velmo::TableProgram> m_program;
};

VELMO_TEST_CLASS(OptionsWindowTest, Gui)
#include "test_options_window.moc"
