// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/options.h"

#include <QDialog>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QButtonGroup;

namespace velmo {

// The options window `velmooptions`: every control at its place, and the player's input handed
// to the options logic. It removes itself when the logic closes it.
class OptionsWindow final : public QDialog {
    Q_OBJECT
public:
    // `scale`: the table's; at full screen the window grows with the table it stands on.
    OptionsWindow(GameContext& table, Meters& meters, DisplayMode& display, qreal scale = 1.0);
    ~OptionsWindow() override;

    Options& options() { return *m_options; }
    // nullptr for a name the window does not have.
    QWidget* control(std::string_view name, int index = 0) const;

    // The characters a player sees, and capitals, by the platform's Unicode rules.
    static TextRules textRules();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Controls;
    using Group = Options::Group;
    void build();
    void scaleBy(qreal scale);
    void buildLimits();
    void addGroup(Options::Group group, std::string_view name, std::initializer_list<int> indexes);
    // Tab enters a group of choices at its chosen one; the arrows move the choice within it.
    void tabToChosen();

    std::map<std::pair<std::string, int>, QWidget*> m_controls;
    std::vector<QButtonGroup*> m_groups;
    std::unique_ptr<Controls> m_adapter;
    std::unique_ptr<Options> m_options;
};

} // namespace velmo
