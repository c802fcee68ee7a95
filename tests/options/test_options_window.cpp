// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/about_window.h"
#include "ui/control_item.h"
#include "ui/desktop_links.h"
#include "ui/odds_page.h"
#include "ui/options_window.h"
#include "ui/paytable_picture.h"
#include "ui/paytable_window.h"
#include "records/player_record.h"
#include "tests/support/scratch_table.h"
#include "tests/support/table_clicks.h"
#include "ui/table_program.h"
#include "ui/child_windows.h"
#include "tests/options/text_fit.h"
#include "tests/support/test_main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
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

    // On the real window, every option button shows the stored record of the slot picked, after
    // every change of slot: ON, slot 2, slot 1 shows slot 1's sound off, which O.K. keeps.
    void buttonsShowThePickedSlot()
    {
        m_program.reset();
        m_dir = std::make_unique<QTemporaryDir>();
        {
            velmo::SettingsStore store(m_dir->path());
            velmo::markFirstStartDone(store);
            velmo::MachineState s;
            s.currentplayer = "ann";
            s.soundonoff = 0;
            s.winroll = 0;
            s.reelspeed = 2;
            s.machinepay = 3;
            velmo::saveRecord(store, s, 1, true);
            s.currentplayer = "bob";
            s.soundonoff = -1;
            s.winroll = 1;
            s.reelspeed = 10;
            s.machinepay = 1;
            velmo::saveRecord(store, s, 2, true);
        }
        m_program = std::make_unique<velmo::TableProgram>(m_dir->path(), &velmo::testing::stillClock());
        m_program->open();
        m_program->time().input([&] { return m_program->table().click({"btnoptions"}); });
        velmo::OptionsWindow* options = windows()->optionsWindow();
        QVERIFY(options);
        const auto click = [&](const char* name, int index) {
            QTest::mouseClick(options->control(name, index), Qt::LeftButton, {}, QPoint(5, 5));
        };
        // The button of each group that is checked, -1 for none.
        const auto checked = [&](const char* name, std::initializer_list<int> indexes) {
            for (int i : indexes)
                if (qobject_cast<QRadioButton*>(options->control(name, i))->isChecked())
                    return i;
            return -1;
        };
        click("sounds", 1);
        QCOMPARE(m_program->state().soundonoff, velmo::i16(-1));

        struct Expected { int slot, sounds, wincounter, setspeed, payout; };
        for (const Expected e : {Expected{2, 1, 1, 4, 2}, Expected{1, 2, 2, 1, 1}}) {
            click("machine", e.slot);
            const QByteArray where = "after slot " + QByteArray::number(e.slot);
            QVERIFY2(checked("sounds", {1, 2}) == e.sounds, where);
            QVERIFY2(checked("wincounter", {1, 2}) == e.wincounter, where);
            QVERIFY2(checked("setspeed", {0, 1, 2, 3, 4}) == e.setspeed, where);
            QVERIFY2(checked("Amtpayout", {0, 1, 2}) == e.payout, where);
            QVERIFY2(!caption(options, "wincounter", 1).trimmed().isEmpty() &&
                         !caption(options, "wincounter", 2).trimmed().isEmpty(), where);
        }
        options->grab().save(QDir::temp().filePath(QStringLiteral("velmo-options-slot1.png")));
        QTest::mouseClick(qobject_cast<QPushButton*>(options->control("btnokplayer")), Qt::LeftButton);
        QTRY_VERIFY(!windows()->optionsWindow());
        QCOMPARE(m_program->state().soundonoff, velmo::i16(0));
    }

    // Every text and box of the options window shows whole: no control runs into its neighbour
    // or past the frame that holds it, and every option button is labelled.
    void layoutLeavesEveryControlWhole()
    {
        press("btnoptions");
        velmo::OptionsWindow* options = windows()->optionsWindow();
        QVERIFY(options);
        QStringList faults;
        const QList<QWidget*> controls = options->findChildren<QWidget*>(QString(), Qt::FindChildrenRecursively);
        for (QWidget* a : controls) {
            if (!a->parentWidget() || a->isHidden() || a->objectName().isEmpty() || a->objectName().startsWith(u"qt_"))
                continue;
            const QWidget* container = a->parentWidget();
            if (!QRect(QPoint(0, 0), container->size()).contains(a->geometry()))
                faults << a->objectName() + QStringLiteral(" runs past ") + container->objectName();
            if (auto* option = qobject_cast<QRadioButton*>(a); option && option->text().trimmed().isEmpty())
                faults << a->objectName() + QStringLiteral(" has no caption");
            for (QWidget* b : controls) {
                // The name box stands on its prompt, and the screen size frame on the main one,
                // by design.
                const QSet<QString> pair{a->objectName(), b->objectName()};
                if (b == a || b->parentWidget() != container || b->isHidden() || b->objectName().isEmpty() ||
                    a->objectName() > b->objectName() || pair == QSet<QString>{"player1", "lblplayername"} ||
                    pair.contains(QStringLiteral("Framemain")))
                    continue;
                if (a->geometry().intersects(b->geometry()))
                    faults << a->objectName() + QStringLiteral(" touches ") + b->objectName();
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        options->close();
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
        m_program->time().input([&] { return m_program->table().click({"about"}); });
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

    // The about window names the licence and leads only to what is on the disk: its buttons open
    // the README, a file that exists, and no text in it is a placeholder.
    void aboutLeadsToWhatExists()
    {
        m_program->time().input([&] { return m_program->table().click({"about"}); });
        velmo::AboutWindow* about = windows()->aboutWindow();
        QVERIFY(about);
        QVERIFY(about->findChild<QLabel*>(QStringLiteral("lblTitle"))->text().contains(QStringLiteral("GPL 3 or later")));
        for (QWidget* w : about->findChildren<QWidget*>()) {
            QString text;
            if (auto* label = qobject_cast<QLabel*>(w))
                text = label->text();
            else if (auto* button = qobject_cast<QAbstractButton*>(w))
                text = button->text();
            QVERIFY2(!text.contains(QStringLiteral("example"), Qt::CaseInsensitive), qPrintable(text));
        }
        about->reject();
        QTRY_VERIFY(!windows()->aboutWindow());

        const QUrl readme(QString::fromStdString(velmo::readmeAddress()));
        QVERIFY(readme.isLocalFile());
        QFile file(readme.toLocalFile());
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(readme.toString()));
        QVERIFY(file.readAll().contains("# Velmo"));
    }

    // The paytable window shows the drawn paytable and closes with its button.
    void paytableWindow()
    {
        m_program->time().input([&] { return m_program->table().click({"mnuviewpaytable"}); });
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
        m_program->time().input([&] { return m_program->table().click({"mnuviewpaytable"}); });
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
    // as 800 × 600; restoring gives back the 800 × 600 window.
    void largeSizeFillsTheScreen()
    {
        velmo::TableWindow& window = m_program->window();
        velmo::DisplayMode& mode = windows()->displayMode();
        const QSize screen = window.screen()->size();
        mode.setDisplayMode(800, 600);
        QCOMPARE(mode.screenSize().width, 800);
        QCOMPARE(mode.screenSize().height, 600);
        QVERIFY(window.windowState() & Qt::WindowFullScreen);
        const qreal scale = std::min(screen.width() / 800.0, screen.height() / 600.0);
        QCOMPARE(window.tableScale(), scale);
        QTRY_COMPARE(window.size(), screen);
        const QRect table = window.view()->geometry();
        QVERIFY(qAbs(table.center().x() - screen.width() / 2) <= 1);
        QVERIFY(qAbs(table.center().y() - screen.height() / 2) <= 1);

        mode.restoreDisplayMode();
        QVERIFY(!(window.windowState() & Qt::WindowFullScreen));
        QCOMPARE(window.tableScale(), 1.0);
        QCOMPARE(window.size(), QSize(800, 600));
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

        m_program->time().input([&] { return m_program->table().click({"btnoptions"}); });
        velmo::OptionsWindow* options = windows()->optionsWindow();
        QVERIFY(options);
        // Every speed, so that the speed line has its longest text.
        QTest::mouseClick(options->control("setspeed", 4), Qt::LeftButton, {}, QPoint(5, 5));
        const QStringList cut = velmo::testing::cutTexts(*options);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        options->close();
        QTRY_VERIFY(!windows()->optionsWindow());

        m_program->time().input([&] { return m_program->table().click({"about"}); });
        velmo::AboutWindow* about = windows()->aboutWindow();
        QVERIFY(about);
        const QStringList aboutCut = velmo::testing::cutTexts(*about);
        QVERIFY2(aboutCut.isEmpty(), qPrintable(aboutCut.join(u'\n')));
        about->reject();
    }

private:
    // With only the keyboard: F1 opens the paytable at its keys; the keyboard starts on a page
    // button that shows its mark, Space turns the page and leaves the window open, Tab reaches
    // the close sign and Return closes. O opens the options, whose note Tab passes by, and
    // Escape leaves them without a save; M and I open the menu and the about window.
    void childWindowsByKeyboard()
    {
        velmo::TableWindow& table = m_program->window();
        QTest::keyClick(&table, Qt::Key_F1);
        velmo::PaytableWindow* pays = windows()->paytableWindow();
        QVERIFY(pays);
        QVERIFY(pays->page() == velmo::PaytableWindow::Page::Keys);
        QVERIFY(!table.isEnabled());
        auto* odds = pays->findChild<QPushButton*>(QStringLiteral("btnodds"));
        auto* close = pays->findChild<QPushButton*>(QStringLiteral("btnunloadpays"));
        QCOMPARE(pays->focusWidget(), odds);
        const QImage marked = odds->grab().toImage();
        close->setFocus();
        QVERIFY(odds->grab().toImage() != marked);
        QVERIFY(close->grab().toImage() != QImage());
        odds->setFocus();
        QTest::keyClick(odds, Qt::Key_Space);
        QVERIFY(pays->showingOdds());
        QVERIFY(windows()->paytableWindow());
        QTest::keyClick(odds, Qt::Key_Tab);
        QCOMPARE(pays->focusWidget(), close);
        QTest::keyClick(close, Qt::Key_Return);
        QTRY_VERIFY(!windows()->paytableWindow());
        QVERIFY(table.isEnabled());

        QTest::keyClick(&table, Qt::Key_F1);
        QVERIFY(windows()->paytableWindow());
        QTest::keyClick(windows()->paytableWindow(), Qt::Key_Escape);
        QTRY_VERIFY(!windows()->paytableWindow());

        velmo::MachineState& s = m_program->table().context().s;
        const velmo::i16 speed = s.reelspeed;
        QTest::keyClick(&table, Qt::Key_O);
        velmo::OptionsWindow* options = windows()->optionsWindow();
        QVERIFY(options);
        auto* note = qobject_cast<QPlainTextEdit*>(options->control("Text1"));
        QVERIFY(note && note->isReadOnly());
        QStringList chain;
        QWidget* w = options->control("player1");
        for (int i = 0; i < 40 && w; ++i, w = w->nextInFocusChain())
            if (w->isWindow() || (w->focusPolicy() & Qt::TabFocus))
                chain << w->objectName();
        QVERIFY2(!chain.contains(QStringLiteral("Text1")), qPrintable(chain.join(u' ')));
        QVERIFY2(chain.contains(QStringLiteral("btnokplayer")), qPrintable(chain.join(u' ')));
        QTest::mouseClick(options->control("setspeed", speed == 1 ? 4 : 0), Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(s.reelspeed != speed);
        // Tab enters a group of choices at the chosen one only, and the arrows choose from there.
        const auto speedButton = [options](int i) { return qobject_cast<QAbstractButton*>(options->control("setspeed", i)); };
        int chosen = -1;
        for (int i = 0; i <= 4; ++i) {
            if (speedButton(i)->isChecked())
                chosen = i;
        }
        QVERIFY(chosen == 0 || chosen == 4);
        for (int i = 0; i <= 4; ++i)
            QCOMPARE(bool(speedButton(i)->focusPolicy() & Qt::TabFocus), i == chosen);
        QVERIFY(QTest::qWaitForWindowActive(options));
        speedButton(chosen)->setFocus(Qt::TabFocusReason);
        const velmo::i16 clicked = s.reelspeed;
        QTest::keyClick(speedButton(chosen), chosen == 0 ? Qt::Key_Right : Qt::Key_Left);
        const int next = chosen == 0 ? 1 : 3;
        QVERIFY(speedButton(next)->isChecked());
        QCOMPARE(QApplication::focusWidget(), speedButton(next));
        QVERIFY(s.reelspeed != clicked);
        QVERIFY(speedButton(next)->focusPolicy() & Qt::TabFocus);
        QVERIFY(!(speedButton(chosen)->focusPolicy() & Qt::TabFocus));
        QTest::keyClick(options, Qt::Key_Escape);
        QTRY_VERIFY(!windows()->optionsWindow());
        QCOMPARE(s.reelspeed, speed);
        QVERIFY(table.isEnabled());

        QTest::keyClick(&table, Qt::Key_M);
        QVERIFY(m_program->controls().isVisible({"menupic"}));
        QTest::keyClick(&table, Qt::Key_I);
        QVERIFY(windows()->aboutWindow());
        QTest::keyClick(windows()->aboutWindow(), Qt::Key_Escape);
        QTRY_VERIFY(!windows()->aboutWindow());
        QVERIFY(table.isEnabled());
    }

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

    void press(const char* name) { velmo::testing::press(*m_program, name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<velmo::TableProgram> m_program;
};

VELMO_TEST_CLASS(OptionsWindowTest, Gui)
#include "test_options_window.moc"
