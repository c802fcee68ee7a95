// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The table as a screen reader meets it: every control it lists has a name and a role, the
// figures and the win announce their changes, and a press through the accessibility action
// takes the route of a click.
#include "ui/control_item.h"
#include "tests/ui/recording_input.h"
#include "ui/table_accessibility.h"
#include "ui/table_window.h"
#include "ui/window_controls.h"
#include "tests/support/test_main.h"

#include <QAccessible>
#include <QtTest>

#include <memory>

using velmo::TableWindow;
using velmo::WindowControls;

namespace {

// Every accessible object under `root`, depth first.
void collect(QAccessibleInterface* root, QList<QAccessibleInterface*>& all)
{
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface* child = root->child(i)) {
            all << child;
            collect(child, all);
        }
}

QAccessibleInterface* findByName(QAccessibleInterface* root, const QString& name,
                                 QAccessible::Role role = QAccessible::NoRole)
{
    QList<QAccessibleInterface*> all;
    collect(root, all);
    for (QAccessibleInterface* c : all)
        if (c->text(QAccessible::Name) == name && (role == QAccessible::NoRole || c->role() == role))
            return c;
    return nullptr;
}

} // namespace

class TableAccessTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<TableWindow>();
        m_controls = std::make_unique<WindowControls>(*m_window);
        m_window->setInput(&m_input);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_input.events.clear();
    }
    void cleanup()
    {
        m_controls.reset();
        m_window.reset();
    }

    // Nothing a reader lists is nameless or without a role, the window holds each control once,
    // and the controls a player needs are there by their names and roles.
    void everyControlIsNamed_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("parent");
        QTest::newRow("spin") << "Spin" << int(QAccessible::Button) << "Game buttons";
        QTest::newRow("credit") << "Insert credit" << int(QAccessible::Button) << "Game buttons";
        QTest::newRow("autoplay") << "Autoplay" << int(QAccessible::CheckBox) << "Game buttons";
        QTest::newRow("options") << "Options" << int(QAccessible::Button) << "Slots_Velmo";
        QTest::newRow("menu button") << "Menu" << int(QAccessible::ButtonMenu) << "Slots_Velmo";
        QTest::newRow("menu entry") << "Last games" << int(QAccessible::MenuItem) << "Menu";
        QTest::newRow("suit") << "Spades" << int(QAccessible::Button) << "Gamble";
        QTest::newRow("meter") << "Grand jackpot" << int(QAccessible::StaticText) << "Slots_Velmo";
        QTest::newRow("reel") << "Reel 3" << int(QAccessible::Graphic) << "Slots_Velmo";
        QTest::newRow("badge") << "Line 25" << int(QAccessible::Graphic) << "Slots_Velmo";
    }
    void everyControlIsNamed()
    {
        QFETCH(QString, name);
        QFETCH(int, role);
        QFETCH(QString, parent);
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_window.get());
        QVERIFY(window);
        QList<QAccessibleInterface*> all;
        collect(window, all);
        for (QAccessibleInterface* c : all) {
            QVERIFY2(!c->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(QString::number(c->role())));
            QVERIFY(c->role() != QAccessible::NoRole);
            // The tree goes both ways, as a reader walks it.
            QCOMPARE(c->parent()->indexOfChild(c) >= 0, true);
        }
        QAccessibleInterface* c = findByName(window, name);
        QVERIFY2(c, qPrintable(name));
        QCOMPARE(int(c->role()), role);
        QCOMPARE(c->parent()->text(QAccessible::Name), parent);
    }

    // One object for each thing a reader meets (line 1's two badges are one), and what a button
    // tells of itself is true of the game.
    void oneObjectForEachThing()
    {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_window.get());
        QList<QAccessibleInterface*> all;
        collect(window, all);
        QStringList names;
        for (QAccessibleInterface* c : all)
            if (c->childCount() == 0)
                names << c->text(QAccessible::Name);
        for (const QString& name : names)
            QVERIFY2(names.count(name) == 1, qPrintable(name));
        const QString lines = findByName(window, QStringLiteral("Lines"), QAccessible::Button)->text(QAccessible::Description);
        QVERIFY2(lines.contains(QStringLiteral("1, 5, 10, 15 or 25")), qPrintable(lines));
    }

    // States follow the controls as the game sets them, containers included: the gamble's
    // buttons are invisible while the gamble panel is hidden, the gamble button reads disabled
    // until a win offers it, and autoplay reads checked while it plays.
    void statesFollowTheControls()
    {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_window.get());
        QAccessibleInterface* red = findByName(window, QStringLiteral("Red"));
        QAccessibleInterface* gambleButton = findByName(window, QStringLiteral("Gamble"), QAccessible::Button);
        QVERIFY(red && gambleButton);
        QVERIFY(red->state().invisible);
        QVERIFY(gambleButton->state().disabled);
        m_controls->setVisible({"pandouble"}, true);
        m_controls->setEnabled({"doublebutton"}, true);
        QVERIFY(!red->state().invisible);
        QVERIFY(!gambleButton->state().disabled);
        QVERIFY(gambleButton->rect().width() > 50);
        QCOMPARE(window->childAt(gambleButton->rect().center().x(), gambleButton->rect().center().y())
                     ->text(QAccessible::Name),
                 QStringLiteral("Game buttons"));
        // Autoplay reads on or off as the game says, not as its picture (which does not change).
        bool autoplay = false;
        m_window->accessibility()->setCheckedSource("autoplayon", [&autoplay] { return autoplay; });
        QAccessibleInterface* toggle = findByName(window, QStringLiteral("Autoplay"), QAccessible::CheckBox);
        QVERIFY(toggle && toggle->state().checkable && !toggle->state().checked);
        autoplay = true;
        QVERIFY(toggle->state().checked);
        // A disabled window takes no press: its controls read disabled too.
        m_window->setEnabled(false);
        QVERIFY(gambleButton->state().disabled);
    }

    // The meters and the win read the figures the game writes, the padding of its captions left
    // out. (Their announcements need a bridge to a reader, which the offscreen platform has not:
    // the end-to-end test hears them on the accessibility bus.)
    void figuresAreRead()
    {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_window.get());
        m_controls->setCaption({"panelbank"}, "5000");
        m_controls->setCaption({"LABWIN"}, "               Good Luck");
        m_controls->setCaption({"LABWIN"}, "250");
        m_controls->setCaption({"lblwinline"}, "LINE 7 — 3 × K — 15");

        QAccessibleInterface* credit = findByName(window, QStringLiteral("Credit: 5000"));
        QVERIFY(credit);
        // Read only: no value to set, so the bridge offers no Increase or Decrease.
        QVERIFY(!credit->valueInterface() && !credit->actionInterface());
        QVERIFY(credit->state().readOnly);
        QVERIFY(findByName(window, QStringLiteral("Win: 250")));
        QVERIFY(findByName(window, QStringLiteral("LINE 7 — 3 × K — 15"), QAccessible::StaticText));
        m_controls->setCaption({"LABWIN"}, "               Good Luck");
        QAccessibleInterface* win = findByName(window, QStringLiteral("Win: Good Luck"));
        QVERIFY(win);
        QCOMPARE(win->text(QAccessible::Value), QStringLiteral("Good Luck"));
    }

    // A press through the action is a click on the control, once the reader's call has returned;
    // a control a click could not reach takes none, and the menu button opens the menu as the
    // pointer does.
    void pressIsAClick_data()
    {
        QTest::addColumn<QString>("prepare");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("delivered");
        QTest::newRow("spin") << "" << "Spin" << QStringList{"down btnspin", "up btnspin", "click btnspin"};
        QTest::newRow("suit") << "show pandouble" << "Hearts"
                              << QStringList{"down suitbet(1)", "up suitbet(1)", "click suitbet(1)"};
        QTest::newRow("disabled") << "disable btnspin" << "Spin" << QStringList{};
        QTest::newRow("in a hidden panel") << "" << "Hearts" << QStringList{};
        // The paylines view's return lies under the button bar until the view hides the bar.
        QTest::newRow("covered") << "show Btnreturn2game" << "Back to the game" << QStringList{};
        QTest::newRow("menu") << "" << "Menu" << QStringList{"move btnopenmenu"};
        QTest::newRow("autoplay toggles") << "" << "Autoplay"
                                          << QStringList{"down autoplayon", "up autoplayon", "click autoplayon"};
    }
    void pressIsAClick()
    {
        QFETCH(QString, prepare);
        QFETCH(QString, name);
        QFETCH(QStringList, delivered);
        const QStringList words = prepare.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() == 2) {
            const QByteArray control = words.at(1).toUtf8();
            const velmo::ControlRef c{std::string_view(control.constData(), std::size_t(control.size()))};
            if (words.at(0) == QLatin1String("show"))
                m_controls->setVisible(c, true);
            else
                m_controls->setEnabled(c, false);
        }
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_window.get());
        QAccessibleInterface* c = findByName(window, name);
        QVERIFY(c);
        QAccessibleActionInterface* action = c->actionInterface();
        QVERIFY(action);
        QCOMPARE(action->actionNames().first(), QAccessibleActionInterface::pressAction());
        action->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(m_input.events.isEmpty());   // not inside the reader's call
        QCoreApplication::processEvents();
        QCOMPARE(m_input.events, delivered);
    }

    // What the pictures show is read out: the symbols in a reel's window, a card.
    void picturesAreDescribed()
    {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_window.get());
        const QString reel = findByName(window, QStringLiteral("Reel 1"))->text(QAccessible::Description);
        QCOMPARE(reel.split(QStringLiteral(", ")).size(), 3);
        m_controls->setPicture({"piccardholder"}, "imagelistcards", 4);
        QCOMPARE(findByName(window, QStringLiteral("Card"))->text(QAccessible::Description),
                 QStringLiteral("ace of spades"));
        m_controls->setVisible({"wildimage1"}, true);
        QCOMPARE(findByName(window, QStringLiteral("Reel 2"))->text(QAccessible::Description), QStringLiteral("wild reel"));
    }

private:
    std::unique_ptr<TableWindow> m_window;
    std::unique_ptr<WindowControls> m_controls;
    RecordingInput m_input;
};

VELMO_TEST_CLASS(TableAccessTest, Gui)
#include "test_table_access.moc"
