// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QAccessibleInterface;

namespace velmo {

class ControlItem;
class TableWindow;

// How a screen reader meets the table, whose controls are drawn on one scene: each control a
// player uses or reads stands in the window's accessible tree with a name, a role and its
// states, its picture buttons press through the accessibility action as a click does, and
// what the game changes on them is announced.
class TableAccessibility {
public:
    explicit TableAccessibility(TableWindow& window);
    ~TableAccessibility();
    TableAccessibility(const TableAccessibility&) = delete;
    TableAccessibility& operator=(const TableAccessibility&) = delete;

    // A state the window cannot read from its pictures (autoplay on), asked of the game when a
    // reader looks.
    void setCheckedSource(std::string_view control, std::function<bool()> checked);

    // The game changed a control.
    void textChanged(const ControlItem& item);
    void shownChanged(const ControlItem& item);
    void enabledChanged(const ControlItem& item);
    // The keyboard's mark came onto the control: a reader reads it as the focus.
    void markedChanged(const ControlItem& item);
    void pictureChanged(const ControlItem& item);

    // The accessible objects of the controls that stand directly in the window, in reading order.
    std::vector<QAccessibleInterface*> topLevel() const;
    // nullptr for a control that a reader does not meet (a cell overlay, a line segment).
    QAccessibleInterface* interfaceOf(const ControlItem& item) const;

    struct Entry;

private:
    TableWindow& m_window;
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::map<const ControlItem*, Entry*> m_byItem;
    std::map<std::string, std::function<bool()>, std::less<>> m_checked;
};

// Gives every table window its accessible object; once per application, before a reader asks.
void installTableAccessibility();

} // namespace velmo
