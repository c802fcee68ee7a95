// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/options/fake_options.h"
#include "tests/support/table_fixture.h"
#include "tests/support/test_main.h"

#include <QtTest>

using namespace velmo;
using namespace velmo::testing;

namespace {
constexpr std::string_view kReadme = "file:///usr/share/doc/velmo/README.md";
}

class MenuWindowsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The menu's about and paytable buttons open their window with the menu clip, disable the
    // table and hide the menu; the paytable also hides the no-credit notice. In a free-spin
    // series both do nothing.
    void openFromMenu_data()
    {
        QTest::addColumn<bool>("paytable");
        QTest::addColumn<bool>("freeSpins");
        QTest::newRow("about") << false << false;
        QTest::newRow("paytable") << true << false;
        QTest::newRow("about in a series") << false << true;
        QTest::newRow("paytable in a series") << true << true;
    }
    void openFromMenu()
    {
        QFETCH(bool, paytable);
        QFETCH(bool, freeSpins);
        TableFixture t;
        int shown = 0;
        t.host.onShowAbout = [&] { velmo::showAbout(t.table.context(), [&] { ++shown; }); };
        t.host.onShowPaytable = [&] { velmo::showPaytable(t.table.context(), [&] { ++shown; }); };
        t.s.soundonoff = -1;
        t.s.freeSpinMode = freeSpins ? -1 : 0;
        t.ui.setVisible({"pannomoney"}, true);
        t.ui.setVisible({"menupic"}, true);

        t.deliver([&] { return t.table.click({paytable ? "mnuviewpaytable" : "about"}); });

        QCOMPARE(shown, freeSpins ? 0 : 1);
        QCOMPARE(t.ui.windowEnabled, freeSpins);
        QCOMPARE(t.ui.visible("menupic"), freeSpins);
        QCOMPARE(t.ui.visible("pannomoney"), freeSpins || !paytable);
        QCOMPARE(t.sound.clips(), freeSpins ? std::vector<int>{} : std::vector<int>{128});
    }

    // Closing gives the table back: the about window goes first, the paytable after.
    void closingOrder()
    {
        TableFixture t;
        std::vector<std::string> order;
        t.ui.setWindowEnabled(false);
        closeAbout(t.table.context(), [&] { order.push_back(t.ui.windowEnabled ? "removed after" : "removed before"); });
        QVERIFY(t.ui.windowEnabled);
        t.ui.setWindowEnabled(false);
        closePaytable(t.table.context(), [&] { order.push_back(t.ui.windowEnabled ? "removed after" : "removed before"); });
        QVERIFY(t.ui.windowEnabled);
        QCOMPARE(order, (std::vector<std::string>{"removed before", "removed after"}));
    }

    // A link the desktop cannot take is reported in the ExecuteLink box with the error number,
    // with the pointer back to normal; one it takes shows nothing.
    void openLink_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::newRow("taken") << true;
        QTest::newRow("failing") << false;
    }
    void openLink()
    {
        QFETCH(bool, opens);
        FakeDesktop desktop;
        desktop.opens = opens;
        desktop.error = 1155;
        velmo::openLink(desktop, kReadme);
        QCOMPARE(desktop.opened, std::vector<std::string>{std::string(kReadme)});
        QVERIFY(!desktop.busy);
        QCOMPARE(desktop.pointerLog.front(), true);
        QVERIFY(!desktop.shownWhileBusy);
        if (opens) {
            QVERIFY(desktop.messages.empty());
            return;
        }
        QCOMPARE(desktop.messages.size(), std::size_t(1));
        const Message& m = desktop.messages.front();
        QCOMPARE(m.title, std::string("ExecuteLink"));
        QCOMPARE(m.text, "error Opening Link to " + std::string(kReadme) + "\r\n\r\n1155");
        QCOMPARE(m.icon, MessageIcon::None);
        QCOMPARE(m.buttons, MessageButtons::Ok);
    }
};

VELMO_TEST_CLASS(MenuWindowsTest, Gui)
#include "test_menu_windows.moc"
