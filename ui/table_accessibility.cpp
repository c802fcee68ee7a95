// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table_accessibility.h"

#include "ui/control_item.h"
#include "records/recall_text.h"
#include "engine/reels.h"
#include "engine/paylines.h"
#include "ui/table_window.h"
#include "ui/layout_units.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGraphicsView>
#include <QPointer>
#include <QWindow>

namespace velmo {

namespace {

// The kind decides what a reader is given. Button, Toggle and MenuItem offer a press action. Meter
// and Text are read-only and carry a value. Toggle is checkable, and MenuItem is focusable.
enum class Kind {
    Button,    // pressed as a click
    Toggle,    // a button with an on/off state
    MenuItem,  // an entry of the menu panel
    Meter,     // a figure under its title: "Credit: 5000"
    Text,      // read as it shows
    Picture,   // named by what it shows
    Group,     // holds other controls
};

// What a reader meets, in reading order; containers before what they hold. Index -1 stands for
// every control of an array, named with its index.
struct Reading {
    std::string_view control;
    // Passed to the window's control lookup, or −1 to take indexes 1, 2, … until a control is
    // missing.
    int index;
    Kind kind;
    QAccessible::Role role;
    // For an array, "%1" receives the control's index.
    std::string_view name;
};

using enum Kind;
// A Group must appear before the controls inside it. The constructor links a control to its
// container only if that container was met earlier; otherwise the control lands at top level.
constexpr Reading kReadings[] = {
    {"lblwinline", 0, Text, QAccessible::StaticText, "Win on show"},
    {"Picture1", 0, Picture, QAccessible::Graphic, "Reel 1"},
    {"Picture2", 0, Picture, QAccessible::Graphic, "Reel 2"},
    {"Picture3", 0, Picture, QAccessible::Graphic, "Reel 3"},
    {"Picture4", 0, Picture, QAccessible::Graphic, "Reel 4"},
    {"Picture5", 0, Picture, QAccessible::Graphic, "Reel 5"},
    {"lin", -1, Picture, QAccessible::Graphic, "Line %1"},
    {"lblgrand", 0, Meter, QAccessible::StaticText, "Grand jackpot"},
    {"lblmajor", 0, Meter, QAccessible::StaticText, "Major jackpot"},
    {"lblminor", 0, Meter, QAccessible::StaticText, "Minor jackpot"},
    {"panelbank", 0, Meter, QAccessible::StaticText, "Credit"},
    {"Lblcredit", 0, Meter, QAccessible::StaticText, "Credit in dollars"},
    {"lbllines", 0, Meter, QAccessible::StaticText, "Lines played"},
    {"lblbet", 0, Meter, QAccessible::StaticText, "Coins a line"},
    {"lbllast", 0, Meter, QAccessible::StaticText, "Total bet"},
    {"lbltotallast", 0, Meter, QAccessible::StaticText, "Total bet in dollars"},
    {"LABWIN", 0, Meter, QAccessible::StaticText, "Win"},
    {"lblwin", 0, Meter, QAccessible::StaticText, "Win in dollars"},
    {"spinsleft", 0, Meter, QAccessible::StaticText, "Free spins left"},
    {"pannomoney", 0, Text, QAccessible::StaticText, "Not enough credit"},
    {"ctlfrees1", 0, Picture, QAccessible::Graphic, "Free spins won"},
    {"ctrlfreesleft1", 0, Picture, QAccessible::Graphic, "Free spins to play"},
    {"freespinscompleted1", 0, Picture, QAccessible::Graphic, "Free spins completed"},
    {"panfreespin", 0, Group, QAccessible::ToolBar, "Game buttons"},
    {"coinsin", 0, Button, QAccessible::Button, "Insert credit"},
    {"payline", 0, Button, QAccessible::Button, "Lines"},
    {"btnbet", 0, Button, QAccessible::Button, "Bet per line"},
    {"btnspin", 0, Button, QAccessible::Button, "Spin"},
    {"doublebutton", 0, Button, QAccessible::Button, "Gamble"},
    {"autoplayon", 0, Toggle, QAccessible::CheckBox, "Autoplay"},
    {"takewin", 0, Button, QAccessible::Button, "Take the free-spin win"},
    {"Btnreturn2game", 0, Button, QAccessible::Button, "Back to the game"},
    {"btnoptions", 0, Button, QAccessible::Button, "Options"},
    {"btnopenmenu", 0, Button, QAccessible::ButtonMenu, "Menu"},
    {"menupic", 0, Group, QAccessible::PopupMenu, "Menu"},
    {"myplay", 0, MenuItem, QAccessible::MenuItem, "My play"},
    {"lastgames", 0, MenuItem, QAccessible::MenuItem, "Last games"},
    {"about", 0, MenuItem, QAccessible::MenuItem, "About"},
    {"mnuviewpaytable", 0, MenuItem, QAccessible::MenuItem, "Paytable"},
    {"viewpaylines", 0, MenuItem, QAccessible::MenuItem, "Paylines"},
    {"xit", 0, MenuItem, QAccessible::MenuItem, "Exit"},
    {"pandouble", 0, Group, QAccessible::Grouping, "Gamble"},
    {"risklab", 0, Text, QAccessible::StaticText, "At risk"},
    {"lblblackred", 0, Text, QAccessible::StaticText, "Red or black wins"},
    {"lblsuit", 0, Text, QAccessible::StaticText, "Suit wins"},
    {"piccardholder", 0, Picture, QAccessible::Graphic, "Card"},
    {"betred", 0, Button, QAccessible::Button, "Red"},
    {"betblack", 0, Button, QAccessible::Button, "Black"},
    {"suitbet", 1, Button, QAccessible::Button, "Hearts"},
    {"suitbet", 2, Button, QAccessible::Button, "Clubs"},
    {"suitbet", 3, Button, QAccessible::Button, "Diamonds"},
    {"suitbet", 4, Button, QAccessible::Button, "Spades"},
    {"cancelbet", 0, Button, QAccessible::Button, "Take win"},
    {"historypic", -1, Picture, QAccessible::Graphic, "Earlier card %1"},
    {"gamblewin", 0, Picture, QAccessible::Graphic, "Card won"},
    {"gamblelose", 0, Picture, QAccessible::Graphic, "Card lost"},
    {"jackpotframe", 0, Group, QAccessible::Grouping, "Jackpot"},
    {"jackpotpicture", 0, Picture, QAccessible::Graphic, "Jackpot prize"},
    {"lbljackpotwon", 0, Text, QAccessible::StaticText, "Jackpot won"},
};


// What a reader hears of a button whose tooltip speaks to the pointer ("CLICK to ..."), or
// names a range where only some steps exist.
QString readerDescription(std::string_view control)
{
    // Each other control falls back to its tooltip.
    if (control == "payline")
        return QStringLiteral("Plays 1, 5, 10, 15 or 25 lines; after 25 it starts again at 1");
    if (control == "btnbet")
        return QStringLiteral("Bets 1, 2, 3, 5, 10 or 20 coins a line; after 20 it starts again at 1");
    if (control == "autoplayon")
        return QStringLiteral("Turns autoplay on or off");
    if (control == "btnoptions")
        return QStringLiteral("Opens the options");
    return {};
}

// The amount a meter shows: its text without the padding of the game's captions.
QString shownText(const ControlItem& item) { return item.text().simplified(); }

// What the card pictures show: the four aces, the back, then the four suit marks.
QString cardPictureText(int picture)
{
    // Pictures 1–4 and 6–9 name the same four cards: picture 7 reads as cardTitle(2). Any other
    // picture gives empty text, so no description change is announced for it.
    if (picture >= 1 && picture <= 4)
        return qText(cardTitle(picture));
    if (picture >= 6 && picture <= 9)
        return qText(cardTitle(picture - 5));
    return picture == 5 ? QStringLiteral("face down") : QString();
}

// The three symbols in a reel's window, top to bottom, as the strip stands now.
QString reelText(const TableWindow& window, int reel)
{
    // Indexed by reel 1–5. Only reels 2, 3 and 4 have a wild overlay: wildimage1, wildimage3 and
    // wildimage2 in that order.
    static constexpr std::string_view kWild[] = {"", "", "wildimage1", "wildimage3", "wildimage2", ""};
    if (const ControlItem* wild = window.control(kWild[reel]); wild && wild->isVisible())
        return QStringLiteral("wild reel");
    const ControlItem* strip = window.control("reel" + std::to_string(reel));
    if (!strip)
        return {};
    constexpr int kCell = 1875;   // twips, one symbol
    // The strip moves up in steps of one cell. At y = 0 the window shows cells 1–3; at y = −3750
    // it shows −(−2) + 1 = 3, so cells 3–5.
    const int first = -qRound(strip->pos().y() / kCell) + 1;
    QStringList symbols;
    for (int cell = first; cell < first + 3; ++cell)
        if (cell >= 1 && cell <= kStopCount + 7)
            symbols << qText(symbolTitle(pictureCell(reel, cell)));
    return symbols.join(QStringLiteral(", "));
}

} // namespace

// One per reader-visible control. The reading points into the static table. The container and
// children point to other entries, which stay where they are because the owner holds each entry in
// its own unique_ptr. The id is the registered interface.
struct TableAccessibility::Entry {
    const Reading* reading = nullptr;
    ControlItem* item = nullptr;
    QString name;
    Entry* container = nullptr;
    std::vector<Entry*> children;
    QAccessible::Id id = 0;
};

namespace {

// Stands for a drawn control that has no widget. Qt reaches it through its registered id, not
// through an object, which is why object() gives null.
class ControlAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ControlAccessible(TableWindow& window, TableAccessibility::Entry& entry, const std::function<bool()>* checked)
        : m_window(&window), m_entry(entry), m_checked(checked)
    {
    }

    // Only the window is watched. Once the window is destroyed, the interface reports invalid, and
    // the methods that need the window return empty results.
    bool isValid() const override { return !m_window.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_window ? m_window->windowHandle() : nullptr; }

    QAccessibleInterface* parent() const override
    {
        // A control inside a Group has that Group as its parent; all others have the window's own
        // interface.
        if (m_entry.container)
            return QAccessible::accessibleInterface(m_entry.container->id);
        return m_window ? QAccessible::queryAccessibleInterface(m_window.data()) : nullptr;
    }
    int childCount() const override { return int(m_entry.children.size()); }
    QAccessibleInterface* child(int index) const override
    {
        // Children are looked up by id on each call, so nothing here holds interface pointers.
        return index >= 0 && index < childCount() ? QAccessible::accessibleInterface(m_entry.children[std::size_t(index)]->id)
                                                  : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (std::size_t i = 0; i < m_entry.children.size(); ++i)
            if (QAccessible::accessibleInterface(m_entry.children[i]->id) == child)
                return int(i);
        return -1;
    }
    // Qt passes screen coordinates, matching rect(), which maps to global. The first visible child
    // containing the point wins, in reading order.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (std::size_t i = 0; i < m_entry.children.size(); ++i) {
            QAccessibleInterface* c = child(int(i));
            if (c && !c->state().invisible && c->rect().contains(x, y))
                return c;
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        const ControlItem& item = *m_entry.item;
        const Kind kind = m_entry.reading->kind;
        switch (t) {
        case QAccessible::Name:
            // A meter reads its title and figure, "Credit: 5000", or just "Credit" while it shows
            // nothing. A text control reads what it shows, falling back to its fixed name when
            // blank.
            if (kind == Meter) {
                const QString shown = shownText(item);
                return shown.isEmpty() ? m_entry.name : m_entry.name + QStringLiteral(": ") + shown;
            }
            if (kind == Text && !shownText(item).isEmpty())
                return shownText(item);
            return m_entry.name;
        case QAccessible::Value:
            return kind == Meter || kind == Text ? shownText(item) : QString();
        case QAccessible::Description:
            // Descriptions are chosen in order: reels by their "Picture<n>" name, then card
            // pictures, then a fixed description, and last the tooltip.
            if (m_entry.reading->control.starts_with("Picture"))
                return reelText(*m_window, m_entry.reading->control.back() - '0');
            if (item.pictureList() == "imagelistcards")
                return cardPictureText(item.pictureIndex());
            if (const QString own = readerDescription(m_entry.reading->control); !own.isEmpty())
                return own;
            return item.toolTip().simplified();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!m_window)
            return {};
        const QGraphicsView* view = m_window->view();
        // The scene rectangle maps to the view as a polygon, whose bounding box is then moved to
        // screen coordinates.
        const QRect onView = view->mapFromScene(m_entry.item->sceneBoundingRect()).boundingRect();
        return QRect(view->viewport()->mapToGlobal(onView.topLeft()), onView.size());
    }
    QAccessible::Role role() const override { return m_entry.reading->role; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const ControlItem& item = *m_entry.item;
        // Hidden when the window is gone or hidden, or when the control itself is hidden.
        // Offscreen follows the same rule.
        s.invisible = !m_window || !m_window->isVisible() || !item.isVisible();
        s.offscreen = s.invisible;
        s.disabled = !m_window || !m_window->isEnabled() || !item.isEnabled();
        if (m_entry.reading->kind == Toggle) {
            s.checkable = true;
            // Checked only when a source is set and returns true. An empty function, the default
            // for every toggle, reads as unchecked.
            s.checked = m_checked && *m_checked && (*m_checked)();
        }
        if (m_entry.reading->kind == Text || m_entry.reading->kind == Meter)
            s.readOnly = true;
        if (m_entry.reading->kind == MenuItem) {
            s.focusable = true;
            // A menu entry counts as focused while it is marked and visible, which is the state
            // markedChanged announces.
            s.focused = item.isMarked() && !s.invisible;
        }
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // A meter offers no value interface: the bridge would give it Increase and Decrease
        // actions that change nothing. Its figure is in its name, announced as it changes.
        if (type == QAccessible::ActionInterface && pressable())
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // Action: a press goes the way of a click, and only where a click would reach.
    QStringList actionNames() const override
    {
        // Both names lead to the same press, since the control switches itself when clicked.
        if (m_entry.reading->kind == Toggle)
            return {pressAction(), toggleAction()};
        return {pressAction()};
    }
    void doAction(const QString& action) override
    {
        // An unknown action name does nothing, as does any action once the window is gone.
        if (m_window && actionNames().contains(action))
            m_window->pressControl(*m_entry.item);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    bool pressable() const
    {
        const Kind kind = m_entry.reading->kind;
        return kind == Button || kind == Toggle || kind == MenuItem;
    }

    QPointer<TableWindow> m_window;
    TableAccessibility::Entry& m_entry;
    const std::function<bool()>* m_checked;
};

// The table window: its children are the drawn controls a reader meets, then its own child
// widgets (the notice) other than the view that draws the table.
class TableWindowAccessible final : public QAccessibleWidget {
public:
    // Installed by tableFactory for the table window, in place of the default widget interface.
    explicit TableWindowAccessible(TableWindow* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const auto all = children();
        return index >= 0 && index < int(all.size()) ? all[std::size_t(index)] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto all = children();
        const auto at = std::find(all.begin(), all.end(), child);
        return at == all.end() ? -1 : int(at - all.begin());
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (QAccessibleInterface* c : children())
            if (!c->state().invisible && c->rect().contains(x, y))
                return c;
        return nullptr;
    }

private:
    // Rebuilt on every call, so controls and child widgets that appear later are picked up without
    // any bookkeeping.
    std::vector<QAccessibleInterface*> children() const
    {
        auto* window = static_cast<TableWindow*>(widget());
        std::vector<QAccessibleInterface*> all;
        // Before the window has built its accessibility, only its child widgets are listed.
        if (const TableAccessibility* controls = window->accessibility())
            all = controls->topLevel();
        // The view that draws the table is left out, since its content is already listed as the
        // drawn controls. Separate windows are left out as well.
        for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != window->view() && !w->isWindow())
                if (QAccessibleInterface* c = QAccessible::queryAccessibleInterface(w))
                    all.push_back(c);
        return all;
    }
};

QAccessibleInterface* tableFactory(const QString& className, QObject* object)
{
    // Qt asks each installed factory by class name. A null answer lets the next factory or the
    // default handle the object.
    if (className == QLatin1String("velmo::TableWindow") && object && object->isWidgetType())
        return new TableWindowAccessible(static_cast<TableWindow*>(object));
    return nullptr;
}

} // namespace

TableAccessibility::TableAccessibility(TableWindow& window) : m_window(window)
{
    // Maps a Group's control name to its entry, so later readings whose definition names that
    // parent can be attached to it.
    std::map<std::string, Entry*, std::less<>> containers;
    for (const Reading& r : kReadings) {
        std::vector<std::pair<ControlItem*, QString>> items;
        if (r.index >= 0) {
            if (ControlItem* item = window.control(r.control, r.index))
                items.emplace_back(item, qText(r.name));
        } else {
            // The second badge of line 1 is the same thing as the first: one object for a reader.
            for (int i = 1; ControlItem* item = window.control(r.control, i); ++i)
                if (r.control != "lin" || i <= kLineCount)
                    items.emplace_back(item, qText(r.name).arg(i));
        }
        for (auto& [item, name] : items) {
            auto entry = std::make_unique<Entry>();
            entry->reading = &r;
            entry->item = item;
            entry->name = name;
            if (const auto c = containers.find(item->definition().parent); c != containers.end()) {
                entry->container = c->second;
                c->second->children.push_back(entry.get());
            }
            if (r.kind == Group)
                containers[std::string(r.control)] = entry.get();
            // Lets the change notifications below find an item's entry.
            m_byItem[item] = entry.get();
            // Each entry sits in its own heap block, so growing the vector never moves an entry
            // that a child list, a container or an interface refers to.
            m_entries.push_back(std::move(entry));
        }
    }
    // Registration comes after every entry is linked. For each toggle it also creates an empty
    // checked-source slot in the map. Map nodes never move, so the pointer handed to the interface
    // stays valid.
    for (auto& entry : m_entries) {
        const std::function<bool()>* checked = nullptr;
        if (entry->reading->kind == Toggle)
            checked = &m_checked[std::string(entry->reading->control)];
        // Qt takes ownership of the interface. The id is what parent, child and lookup calls
        // resolve.
        entry->id = QAccessible::registerAccessibleInterface(new ControlAccessible(window, *entry, checked));
    }
}

TableAccessibility::~TableAccessibility()
{
    // Frees every interface while its entry still exists, so none is left referring to a freed
    // entry.
    for (auto& entry : m_entries)
        QAccessible::deleteAccessibleInterface(entry->id);
}

void TableAccessibility::setCheckedSource(std::string_view control, std::function<bool()> checked)
{
    // Only controls given a slot in the constructor, the toggles, accept a source. Any other name
    // is ignored. Assigning in place keeps the pointer the interface holds.
    if (const auto at = m_checked.find(control); at != m_checked.end())
        at->second = std::move(checked);
}

std::vector<QAccessibleInterface*> TableAccessibility::topLevel() const
{
    std::vector<QAccessibleInterface*> result;
    // Controls with no container, in table order; the window lists them before its own widgets.
    for (const auto& entry : m_entries)
        if (!entry->container)
            result.push_back(QAccessible::accessibleInterface(entry->id));
    return result;
}

QAccessibleInterface* TableAccessibility::interfaceOf(const ControlItem& item) const
{
    const auto at = m_byItem.find(&item);
    // Null for a control that has no reading, so the notifiers below send nothing for it.
    return at == m_byItem.end() ? nullptr : QAccessible::accessibleInterface(at->second->id);
}

void TableAccessibility::textChanged(const ControlItem& item)
{
    QAccessibleInterface* iface = interfaceOf(item);
    if (!iface)
        return;
    // A meter's figure is part of its name, so a change of text is announced as a name change.
    QAccessibleEvent name(iface, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
}

void TableAccessibility::shownChanged(const ControlItem& item)
{
    if (QAccessibleInterface* iface = interfaceOf(item)) {
        QAccessibleEvent event(iface, item.isVisible() ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&event);
        // The autoplay button hides while pressed and shows again once its press has switched
        // autoplay: the moment to tell a reader its state.
        if (iface->state().checkable && item.isVisible()) {
            QAccessible::State changed;
            changed.checked = true;
            QAccessibleStateChangeEvent state(iface, changed);
            QAccessible::updateAccessibility(&state);
        }
    }
}

void TableAccessibility::enabledChanged(const ControlItem& item)
{
    if (QAccessibleInterface* iface = interfaceOf(item)) {
        QAccessible::State changed;
        // Marks the disabled flag as changed; the new value comes from state().
        changed.disabled = true;
        QAccessibleStateChangeEvent event(iface, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void TableAccessibility::markedChanged(const ControlItem& item)
{
    if (QAccessibleInterface* iface = interfaceOf(item)) {
        // Marking a menu entry is what makes it focused in state(), so it is announced as a focus
        // change.
        QAccessibleEvent event(iface, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

void TableAccessibility::pictureChanged(const ControlItem& item)
{
    // Only controls that have a description announce a change. A card with an unknown picture,
    // which describes as empty, stays silent.
    if (QAccessibleInterface* iface = interfaceOf(item); iface && !iface->text(QAccessible::Description).isEmpty()) {
        QAccessibleEvent event(iface, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void installTableAccessibility()
{
    // The static is set up once, so the factory is installed once however many times this is
    // called.
    static const bool installed = [] {
        QAccessible::installFactory(tableFactory);
        return true;
    }();
    (void)installed;
}

} // namespace velmo
