// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "table/autoplay_limits.h"
#include "table/display_mode.h"
#include "table/game_context.h"
#include "table/meters.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace velmo {

// Message boxes of the options window carry this title.
inline constexpr std::string_view kOptionsTitle = "Slots_velmo";
inline constexpr std::size_t kMaxNameLength = 12;

// The options window `velmooptions` as its logic sees it: its own controls by name (`player1`,
// `lblcurrentplayer`, `machine` (1..6), `lblgames`, ..., `wincounter` (1)(2), `sounds` (1)(2),
// `setspeed` (0..4), `Amtpayout` (0..2), `speedlab`), plus what only this window does.
class OptionsControls : public Controls {
public:
    // Shows an option button as the selected one of its group, the others not; runs no click.
    virtual void setSelected(ControlRef c) = 0;
    virtual void setFocus(ControlRef c) = 0;
    virtual void removeWindow() = 0;
};

// How names are measured and shown in capitals. The defaults count code points and capitalise
// ASCII; the window gives the platform's rules (characters as a player sees them).
struct TextRules {
    std::function<std::size_t(std::string_view)> length = codePoints;
    std::function<std::string(std::string_view)> upper = asciiUpper;

    static std::size_t codePoints(std::string_view utf8);
    static std::string asciiUpper(std::string_view text);
};

// The logic of the options window, from its opening to its closing. It works on the table's
// state and store, the table window through its controls, and this window's controls.
class Options {
public:
    // The option groups: buttons of one container, at most one selected. The limits are lists
    // (an index into their choices; `autofeature` 0 off, 1 on).
    enum class Group { machine, wincounter, sounds, setspeed, Amtpayout, autogames, autofeature, autowin, autoloss,
                       realitycheck };
    static constexpr std::size_t kGroupCount = 10;
    static constexpr int kNone = -1;

    enum class Captions { Opening, SlotPick };

    // The payout setting (`machinepay`) of each `Amtpayout` button, 0 for no such button.
    static i16 payoutOf(int index);

    Options(GameContext& table, Meters& meters, OptionsControls& window, DisplayMode& display, TextRules rules = {});

    void openOptions();
    bool isOpen() const { return m_open; }

    // A button of a group selected by the player or by the window itself: its click runs when
    // the selection changes, never when the selected button is selected again.
    void select(Group group, int index);
    int selected(Group group) const { return m_selected[static_cast<std::size_t>(group)]; }

    void pickSlot(int slot);
    // Enter in `player1` with the text typed there.
    void enterName(std::string_view text);
    void confirmOptions();
    void deletePlayer();
    void clearPlayer();
    void closeOptions();
    // Escape: the window goes with the player slot and the options as they were when it opened,
    // and saves nothing. A name entered and a player deleted stay: they were saved at once.
    void cancelOptions();
    // The screen-size buttons.
    void largeScreen();
    void originalScreen();

    // Fills the eleven statistic labels; false when a statistic could not be computed (its
    // label keeps its caption). `forceNumbers` and `bareReturned` are the captions of a delete.
    bool showStatistics(Captions set, bool forceNumbers = false, bool bareReturned = false);

    // NAME: `currentplayer` in capitals.
    std::string name() const;

private:
    void click(Group group, int index);
    void selectOptions();
    void selectLimits();
    void setCaption(std::string_view control, int index, std::string_view text);
    void showNameOnTable();
    void hideFlashers();
    int slot() const;

    GameContext& m_table;
    Meters& m_meters;
    OptionsControls& m_window;
    DisplayMode& m_display;
    TextRules m_rules;
    void close(bool save);

    bool m_open = false;
    struct Opened {
        int slot = 0;
        i16 soundonoff = 0, winroll = 0, reelspeed = 0, machinepay = 0;
    } m_opened;
    std::array<int, kGroupCount> m_selected = [] {
        std::array<int, kGroupCount> none;
        none.fill(kNone);
        return none;
    }();
};

} // namespace velmo
