// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options_window.h"

#include "ui/window_controls.h"

#include "table/control_map.h"
#include "engine/money.h"
#include "ui/odds_page.h"
#include "ui/screen_fit.h"
#include "ui/text_fit.h"
#include "ui/layout_units.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBoundaryFinder>

namespace velmo {

namespace {



const QColor kBlue(0, 0, 255), kDarkBlue(0, 0, 128), kRed(255, 0, 0), kYellow(255, 255, 0);
// The standard scheme's caption text.
const QColor kCaptionText(255, 255, 255);

struct Look {
    const char* family = "Arial";
    double points = 8.25;
    bool bold = false;
    QColor foreground = Qt::black;
    QColor background;   // invalid: the window's own
    bool border = false;
};

const Look kTitle{"Times New Roman", 9.75, true, kBlue, {}, false};
const Look kFrameTitle{"Times New Roman", 11.25, true, kBlue, {}, false};
const Look kStatistic{"Comic Sans MS", 8.25, false, kDarkBlue, Qt::white, true};
const Look kSpecialStatistic{"Comic Sans MS", 8.25, false, kDarkBlue, kCaptionText, true};
const Look kLimitLabel{"Times New Roman", 9.75, true, kDarkBlue, {}, false};

// The limits' strip under the window's frame, in twips.
constexpr int kLimitsTop = 5600, kLimitsHeight = 1640;


void applyLook(QWidget* w, const Look& look)
{
    QFont font(QString::fromLatin1(look.family));
    font.setPixelSize(fontPixels(look.points));
    font.setBold(look.bold);
    w->setFont(font);
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, look.foreground);
    palette.setColor(QPalette::ButtonText, look.foreground);
    if (look.background.isValid()) {
        palette.setColor(QPalette::Window, look.background);
        palette.setColor(QPalette::Base, look.background);
        w->setAutoFillBackground(true);
    }
    w->setPalette(palette);
}

// What a screen reader calls a control whose caption does not say what it is (the speed
// buttons have none, the win counter's lose theirs when not chosen, a player slot shows only a
// name); empty where the caption says it.
QString readerName(std::string_view name, int index, const QString& caption)
{
    if (name == "machine")
        return QStringLiteral("Player slot %1: %2").arg(index).arg(caption.simplified());
    if (name == "wincounter")
        return index == 1 ? QStringLiteral("Win counter on") : QStringLiteral("Win counter off");
    if (name == "sounds")
        return index == 1 ? QStringLiteral("Sound on") : QStringLiteral("Sound off");
    if (name == "setspeed")
        return QStringLiteral("Reel speed %1").arg(index + 1);
    if (name == "player1")
        return QStringLiteral("Player's name");
    if (name == "Text1")
        return QStringLiteral("Note");
    return {};
}

// A list named by its label, as a reader expects; on this platform the toolkit names a list by
// the entry it shows, so three "No limit" lists read alike. Marked by a property, not a class.
constexpr const char* kLabelledList = "velmoLabelledList";

class LabelledListAccessible final : public QAccessibleWidget {
public:
    explicit LabelledListAccessible(QComboBox* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return list()->accessibleName();
        if (t == QAccessible::Value)
            return list()->currentText();
        return QAccessibleWidget::text(t);
    }
    // Its entries, with the chosen one selected, are the toolkit's list.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child->object() == list()->view() ? 0 : -1;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override
    {
        if (actionNames().contains(action))
            list()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* list() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* labelledListFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("QComboBox") && object && object->property(kLabelledList).toBool())
        return new LabelledListAccessible(static_cast<QComboBox*>(object));
    return nullptr;
}

std::string utf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), std::size_t(bytes.size()));
}

} // namespace

// The window's controls for the options logic, by their names.
class OptionsWindow::Controls final : public OptionsControls {
public:
    explicit Controls(OptionsWindow& window) : m_window(window) {}

    void setVisible(ControlRef c, bool visible) override
    {
        if (QWidget* w = m_window.control(c.name, c.index))
            w->setVisible(visible);
    }
    bool isVisible(ControlRef c) const override
    {
        const QWidget* w = m_window.control(c.name, c.index);
        return w && !w->isHidden();
    }
    void setEnabled(ControlRef c, bool enabled) override
    {
        if (QWidget* w = m_window.control(c.name, c.index))
            w->setEnabled(enabled);
    }
    bool isEnabled(ControlRef c) const override
    {
        const QWidget* w = m_window.control(c.name, c.index);
        return w && w->isEnabled();
    }
    void setCaption(ControlRef c, std::string_view text) override
    {
        QWidget* w = m_window.control(c.name, c.index);
        if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(qText(text));
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setText(qText(text));
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->setText(qText(text));
        else if (auto* frame = qobject_cast<QGroupBox*>(w)) {
            frame->setTitle(qText(text));
            frame->setAccessibleName(qText(text));
        }
        else if (auto* box = qobject_cast<QPlainTextEdit*>(w))
            box->setPlainText(qText(text));
        if (const QString reader = readerName(c.name, c.index, qText(text)); w && !reader.isEmpty())
            w->setAccessibleName(reader);
        // A statistic reads "Games Played 320", without the spaces that line up its figure.
        if (qobject_cast<QLabel*>(w))
            w->setAccessibleName(qText(text).simplified());
        fitText(w);
    }
    // The window has no pictures or lines.
    void setPicture(ControlRef, std::string_view, int) override {}
    void setOverlayPicture(ControlRef, std::string_view, int, int) override {}
    void move(ControlRef c, int left, int top) override
    {
        if (QWidget* w = m_window.control(c.name, c.index))
            w->move(px(left), px(top));
    }
    void setLine(ControlRef, int, int, int, int, std::uint32_t) override {}
    void setKeyPreview(bool) override {}
    void focusWindow() override
    {
        m_window.activateWindow();
        m_window.raise();
    }
    void setWindowCaption(std::string_view text) override { m_window.setWindowTitle(qText(text)); }
    void setWindowEnabled(bool enabled) override { m_window.setEnabled(enabled); }
    void askMessage(const Message& m, std::function<void(MessageAnswer)> answered) override
    {
        askInMessageBox(&m_window, m, std::move(answered));
    }

    void setSelected(ControlRef c) override
    {
        // A list or a check box is one control; the index is its entry (-1 none) or its state.
        if (auto* list = qobject_cast<QComboBox*>(m_window.control(c.name))) {
            const QSignalBlocker quiet(list);
            list->setCurrentIndex(c.index);
            return;
        }
        if (auto* box = qobject_cast<QCheckBox*>(m_window.control(c.name))) {
            const QSignalBlocker quiet(box);
            box->setChecked(c.index == 1);
            return;
        }
        if (auto* button = qobject_cast<QRadioButton*>(m_window.control(c.name, c.index))) {
            const QSignalBlocker quiet(button);
            button->setChecked(true);
            m_window.tabToChosen();
        }
    }
    void setFocus(ControlRef c) override
    {
        if (QWidget* w = m_window.control(c.name, c.index))
            w->setFocus(Qt::OtherFocusReason);
    }
    void removeWindow() override
    {
        m_window.hide();
        m_window.deleteLater();
    }

private:
    OptionsWindow& m_window;
};

OptionsWindow::OptionsWindow(GameContext& table, Meters& meters, DisplayMode& display, qreal scale)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_adapter(std::make_unique<Controls>(*this))
{
    static const bool listsNamed = [] {
        QAccessible::installFactory(labelledListFactory);
        return true;
    }();
    (void)listsNamed;
    setObjectName(QStringLiteral("velmooptions"));
    setWindowTitle(QStringLiteral("Velmo Options"));
    setFixedSize(px(8580), px(kLimitsTop + kLimitsHeight + 90));
    move(px(930), px(1305));
    build();
    // The style marks a focused radio button too faintly to find it from across the window.
    setStyleSheet(QStringLiteral("QRadioButton:focus { background-color: #FFE9A8; }"));
    scaleBy(fittingScale(screen(), size(), scale > 0 ? scale : 1.0));
    m_options = std::make_unique<Options>(table, meters, *m_adapter, display, textRules());
    tabToChosen();

    // Each payout choice tells what it returns at the bet on the table.
    for (int i = 0; i < 3; ++i)
        if (QWidget* choice = control("Amtpayout", i))
            choice->setToolTip(payoutTip(oddsSheet({Options::payoutOf(i), table.s.linesPlayed, table.s.betPerLine})));
}

OptionsWindow::~OptionsWindow() = default;

TextRules OptionsWindow::textRules()
{
    TextRules rules;
    rules.length = [](std::string_view text) {
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, qText(text));
        std::size_t count = 0;
        while (graphemes.toNextBoundary() > 0)
            ++count;
        return count;
    };
    rules.upper = [](std::string_view text) { return utf8(qText(text).toUpper()); };
    return rules;
}

QWidget* OptionsWindow::control(std::string_view name, int index) const
{
    const auto it = m_controls.find({std::string(name), index});
    return it == m_controls.end() ? nullptr : it->second;
}

void OptionsWindow::buildLimits()
{
    const auto entries = [](const auto& choices, const auto& text) {
        QStringList list;
        for (const auto value : choices)
            list << (value == 0 ? QStringLiteral("No limit") : text(value));
        return list;
    };
    const auto money = [](std::int64_t coins) { return qText(moneyText(coins)); };

    QWidget* limits = new QGroupBox(QStringLiteral("Autoplay Limits"), this);
    limits->setObjectName(QStringLiteral("Framelimits"));
    limits->setGeometry(place(0, kLimitsTop, 8580, kLimitsHeight));
    applyLook(limits, kFrameTitle);
    m_controls[{"Framelimits", 0}] = limits;
    const auto add = [&](QWidget* w, std::string_view name, QRect where, const Look& look) {
        w->setObjectName(qText(name));
        w->setGeometry(where);
        applyLook(w, look);
        m_controls[{std::string(name), 0}] = w;
    };
    const auto row = [&](int column, int line, const char* caption, std::string_view name, Group group,
                         const QStringList& items) {
        const int left = column == 0 ? 120 : 4400, top = 330 + line * 420;
        auto* label = new QLabel(QString::fromLatin1(caption), limits);
        add(label, "lbl" + std::string(name), place(left, top, 2100, 300), kLimitLabel);
        // Named by its label; a reader tells the value chosen apart. Marked before it has a parent,
        // and any reading the toolkit made of it meanwhile dropped, so a reader meets ours.
        auto* list = new QComboBox;
        list->setProperty(kLabelledList, true);
        list->setAccessibleName(QString::fromLatin1(caption));
        list->setParent(limits);
        if (QAccessible::isActive())
            if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(list);
                made && !dynamic_cast<LabelledListAccessible*>(made))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
        list->addItems(items);
        label->setBuddy(list);
        add(list, name, place(left + 2200, top - 30, 1800, 330), Look{});
        connect(list, &QComboBox::activated, this, [this, group](int index) { m_options->select(group, index); });
    };
    row(0, 0, "Stop after", "autogames", Group::autogames,
        entries(kAutoplayGameChoices, [](int n) { return QStringLiteral("%1 games").arg(n); }));
    row(1, 0, "Stop if a win is over", "autowin", Group::autowin, entries(kAutoplayWinChoices, money));
    row(0, 1, "Stop if credit falls by", "autoloss", Group::autoloss, entries(kAutoplayLossChoices, money));
    auto* feature = new QCheckBox(QStringLiteral("Stop when a feature starts"), limits);
    add(feature, "autofeature", place(4400, 330 + 420, 4000, 300), kLimitLabel);
    connect(feature, &QCheckBox::clicked, this,
            [this](bool on) { m_options->select(Group::autofeature, on ? 1 : 0); });
    QStringList checks = entries(kRealityCheckChoices, [](int minutes) { return QStringLiteral("Every %1 minutes").arg(minutes); });
    checks[0] = QStringLiteral("Off");
    row(0, 2, "Reality check", "realitycheck", Group::realitycheck, checks);
}

void OptionsWindow::build()
{
    const auto add = [this](QWidget* w, std::string_view name, int index, QRect where, const Look& look) {
        w->setObjectName(index ? qText(name) + QString::number(index) : qText(name));
        if (const QString reader = readerName(name, index, {}); !reader.isEmpty())
            w->setAccessibleName(reader);
        w->setGeometry(where);
        applyLook(w, look);
        m_controls[{std::string(name), index}] = w;
        return w;
    };
    const auto frame = [&](QWidget* parent, std::string_view name, int index, QRect where, const char* title,
                           const Look& look) {
        auto* f = new QGroupBox(QString::fromLatin1(title), parent);
        add(f, name, index, where, look);
        // By its own caption: the toolkit would name a frame inside a frame by the outer one's.
        f->setAccessibleName(QString::fromLatin1(title));
        // The title takes the frame's colour; what the frame holds keeps its own.
        QPalette palette = f->palette();
        palette.setColor(QPalette::Text, look.foreground);
        f->setPalette(palette);
        return f;
    };
    const auto label = [&](QWidget* parent, std::string_view name, QRect where, const char* text, const Look& look) {
        auto* l = new QLabel(QString::fromLatin1(text), parent);
        l->setAccessibleName(QString::fromLatin1(text).simplified());
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setWordWrap(true);
        // A single line all round: a sunken panel's light right and bottom edges vanish on the
        // white boxes of the statistics.
        if (look.border)
            l->setFrameStyle(QFrame::Box | QFrame::Plain);
        add(l, name, 0, where, look);
        return l;
    };
    const auto option = [&](QWidget* parent, std::string_view name, int index, QRect where, const char* text) {
        return add(new QRadioButton(QString::fromLatin1(text), parent), name, index, where, Look{});
    };
    const auto button = [&](QWidget* parent, std::string_view name, QRect where, const char* text) {
        auto* b = new QPushButton(QString::fromLatin1(text), parent);
        b->setAutoDefault(false);
        add(b, name, 0, where, Look{});
        return b;
    };

    // As wide as the window: a pixel more and its right edge was cut off.
    QWidget* main = frame(this, "Framemain", 0, place(0, 120, 8580, 5415), "Velmo Options", Look{});

    label(main, "lblplayername", place(240, 360, 4200, 255),
          "Input Players Name                                    Then Enter", kTitle);
    auto* name = new QLineEdit(main);
    name->setToolTip(QStringLiteral("Enter your name then press ENTER on your keyboard"));
    name->installEventFilter(this);
    add(name, "player1", 0, place(1900, 240, 1455, 375), Look{"Arial", 9.75, false, Qt::black, Qt::white, false});
    label(main, "lblcurrentplayer", place(100, 720, 3375, 300), "", Look{"Arial", 8.25, false, kRed, {}, true});

    for (int slot = 1; slot <= 6; ++slot)
        option(main, "machine", slot, place(100, 1200 + (slot - 1) * 360, 1500, 300), "");
    const char* statistics[] = {"lblgames", "lblwager", "lbltotalwon", "lblwinlose", "lblreturned", "lblinvested"};
    for (int i = 0; i < 6; ++i)
        label(main, statistics[i], place(2000, 1200 + i * 360, i == 0 ? 2505 : 2500, 300), "", kStatistic);
    const char* jackpots[] = {"lblfreespins", "lblgrandwon", "lblmajorwon", "lblminorwon"};
    for (int i = 0; i < 4; ++i)
        label(main, jackpots[i], place(2010, 3360 + i * 360, 2500, 300), "", kSpecialStatistic);
    label(main, "Label1", place(120, 3360, 1695, 855), "    Total won does not include any funds from jackpots.",
          Look{"Comic Sans MS", 8.25, false, kDarkBlue, kYellow, true});

    QWidget* counter = frame(main, "Framecounter", 0, place(4710, 330, 1600, 930), "Win Counter", kFrameTitle);
    option(counter, "wincounter", 1, place(105, 285, 1200, 250), "");
    option(counter, "wincounter", 2, place(105, 600, 1200, 250), "");

    QWidget* sound = frame(main, "soundonof", 0, place(4710, 1380, 1600, 1020), "toggle sound", Look{});
    option(sound, "sounds", 1, place(105, 375, 1200, 300), " ON");
    option(sound, "sounds", 2, place(120, 690, 1300, 300), " OFF");

    // Nudged so that no two boxes or buttons share a pixel.
    QWidget* speed = frame(main, "Framespeed", 0, place(4710, 2410, 3690, 1275), "Reel Speed", kFrameTitle);
    // Numbered as the speed line below counts them, so no button stands without a caption.
    static constexpr const char* kSpeedNumbers[] = {"1", "2", "3", "4", "5"};
    for (int i = 0; i <= 4; ++i)
        option(speed, "setspeed", i, place(120 + i * 600, 360, 435, 300), kSpeedNumbers[i]);
    label(speed, "fastslow", place(120, 720, 2895, 255), "<<<Faster                       Slower>>>",
          Look{"Times New Roman", 9.75, true, kDarkBlue, {}, false});
    label(speed, "speedlab", place(135, 990, 2535, 270), "", kTitle);

    QWidget* payout = frame(main, "payout", 1, place(4740, 3700, 3660, 735), "Payout %", Look{});
    // Each choice clear of the next: "Loose" reached into the circle of "Dream Machine !!".
    option(payout, "Amtpayout", 0, place(120, 360, 1000, 300), "Realistic");
    option(payout, "Amtpayout", 1, place(1170, 360, 765, 300), "Loose");
    option(payout, "Amtpayout", 2, place(1995, 360, 1605, 300), "Dream Machine !!");

    auto* ok = button(main, "btnokplayer", place(120, 4800, 4335, 435), "O.K. Close and save changes");
    ok->setDefault(true);   // Return, where the name box does not take it
    auto* remove = button(main, "Btndeletedetails", place(4680, 4800, 3615, 435), "Delete Current Player");

    QWidget* size = frame(this, "Frame1", 0, place(6400, 455, 1980, 2070), "Screen Size", kFrameTitle);
    auto* original = button(size, "cmdorigonal", place(50, 300, 1900, 300), "Origonal Screen Size");
    auto* large = button(size, "cmdlargescreen", place(50, 800, 1900, 300), "Large Size 800X600");
    auto* note = new QPlainTextEdit(QStringLiteral("Note :- Some machines \nmay not support this \noption."), size);
    // A note to read, not a box to type in: the keyboard passes it by.
    note->setReadOnly(true);
    note->setFocusPolicy(Qt::NoFocus);
    note->setTextInteractionFlags(Qt::NoTextInteraction);
    note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    note->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    add(note, "Text1", 0, place(100, 1200, 1750, 705), Look{"Arial", 7.5, false, kRed, kYellow, false});
    // Three short lines in a small box: the toolkit's wide margins would push the last one out.
    note->document()->setDocumentMargin(1);
    QPalette notePalette = note->palette();
    notePalette.setColor(QPalette::Text, kRed);
    note->setPalette(notePalette);
    name->raise();
    buildLimits();
    for (const auto& [key, control] : m_controls)
        fitText(control);

    addGroup(Options::Group::machine, "machine", {1, 2, 3, 4, 5, 6});
    addGroup(Options::Group::wincounter, "wincounter", {1, 2});
    addGroup(Options::Group::sounds, "sounds", {1, 2});
    addGroup(Options::Group::setspeed, "setspeed", {0, 1, 2, 3, 4});
    addGroup(Options::Group::Amtpayout, "Amtpayout", {0, 1, 2});

    connect(ok, &QPushButton::clicked, this, [this] { m_options->confirmOptions(); });
    connect(remove, &QPushButton::clicked, this, [this] { m_options->deletePlayer(); });
    connect(original, &QPushButton::clicked, this, [this] { m_options->originalScreen(); });
    connect(large, &QPushButton::clicked, this, [this] { m_options->largeScreen(); });
}

void OptionsWindow::scaleBy(qreal scale)
{
    if (!(scale > 0) || qFuzzyCompare(scale, 1.0))
        return;
    const auto scaled = [scale](int pixels) { return qRound(pixels * scale); };
    setFixedSize(scaled(width()), scaled(height()));
    // Every control at its place and size on the larger table, its lettering with it; what a
    // control holds inside (a text box's scroll bars) follows its control.
    for (const auto& [key, w] : m_controls) {
        const QRect g = w->geometry();
        w->setGeometry(scaled(g.left()), scaled(g.top()), scaled(g.width()), scaled(g.height()));
    }
    for (const auto& [key, w] : m_controls)
        scaleText(w, scale);
}

void OptionsWindow::addGroup(Options::Group group, std::string_view name, std::initializer_list<int> indexes)
{
    auto* buttons = new QButtonGroup(this);
    for (int i : indexes)
        buttons->addButton(static_cast<QRadioButton*>(control(name, i)), i);
    // A click on the selected button is not a change; the logic decides, not the toolkit.
    connect(buttons, &QButtonGroup::idClicked, this, [this, group](int id) {
        m_options->select(group, id);
        tabToChosen();
    });
    m_groups.push_back(buttons);
}

void OptionsWindow::tabToChosen()
{
    // Every member takes Tab until one is chosen, so the toolkit would enter at the first; only
    // the chosen one keeps it, and the toolkit's arrows choose from there.
    for (QButtonGroup* group : m_groups) {
        const QAbstractButton* chosen = group->checkedButton();
        const QList<QAbstractButton*> members = group->buttons();
        for (QAbstractButton* b : members) {
            const bool entry = chosen ? b == chosen : b == members.front();
            b->setFocusPolicy(entry ? Qt::StrongFocus : Qt::ClickFocus);
        }
    }
}

void OptionsWindow::closeEvent(QCloseEvent* event)
{
    if (m_options->isOpen())
        m_options->closeOptions();
    event->accept();
}

void OptionsWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape cancels: nothing chosen here stays, nothing is saved.
    if (event->key() == Qt::Key_Escape) {
        m_options->cancelOptions();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool OptionsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == control("player1") && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_options->enterName(utf8(static_cast<QLineEdit*>(watched)->text()));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace velmo
