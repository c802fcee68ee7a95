// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/options.h"

#include "records/player_record.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace velmo {

namespace {

// hideFlashers hides the flasher cells numbered 1 up to this count.
constexpr int kFlasherCount = 15;

// A statistic label: its fixed captions in the order opening with numbers, opening without,
// slot pick with numbers, slot pick without; `pickShowsValue` is false where the slot pick's
// caption goes without the number even when there are numbers.
struct StatisticLabel {
    std::string_view name;
    std::array<std::string_view, 4> captions;
    bool pickShowsValue = true;
};

// The enumerators double as indexes into kStatisticLabels and into the values array in
// showStatistics, so all three orders must match.
enum Statistic { Games, Wager, Won, WinLose, Returned, Invested, FreeSpins, Grand, Major, Minor, Player };

// Eleven rows, one per Statistic; the padding spaces belong to each caption, and the number or
// name is appended straight after them.
constexpr std::array<StatisticLabel, 11> kStatisticLabels = {{
    {"lblgames", {"Games Played            ", "Games Played      ", "Games Played            ", "Games Played          "}},
    {"lblwager", {"Total Wagered           ", "Total Wagered     ", "Total Wagered           ", "Total Wagered         "}},
    {"lbltotalwon", {"Total Won                   ", "Total Won      ", "Total Won                   ", "Total Won          "}},
    {"lblwinlose", {"Winning/Losing ", "Winning/Losing     ", "Winning/Losing ", "Winning/Losing      "}},
    {"lblreturned", {"Returned To Player     % ", "Returned To Player     ", "Returned To Player     % ", "Returned To Player "}},
    {"lblinvested", {"Total Invested             ", "Total Invested      ", "Total Invested             ", "Total Invested     "}},
    {"lblfreespins", {"Freespins Won            ", "Freespins Won     ", "Freespins Won     ", "Freespins Won     "}},
    {"lblgrandwon", {"Grand Jackpots Won     ", "Grand Jackpots Won     ", "Grand Jackpots Won     ", "Grand Jackpots Won     "}, false},
    {"lblmajorwon", {"Major jackpots Won     ", "Major jackpots Won     ", "Major jackpots Won     ", "Major jackpots Won     "}, false},
    {"lblminorwon", {"Minor Jackpots Won     ", "Minor Jackpots Won     ", "Minor Jackpots Won     ", "Minor Jackpots Won     "}, false},
    {"lblcurrentplayer", {"Current Player    ", "Current Player    ", "Current Player   ", "Current Player    "}},
}};

// Three prefixes for the player's name: after a slot pick or a delete, after a name entry, and on
// the table window's caption.
constexpr std::string_view kPickPlayer = "Current Player   ";
constexpr std::string_view kNamePlayer = "Current Player  ";
constexpr std::string_view kTablePlayer = "Current Player       ";

// A button's index is its position here. selectOptions searches these lists, so a stored value
// missing from them, such as a reelspeed of 0, changes no selection.
constexpr std::array<i16, 5> kReelSpeeds = {1, 2, 4, 8, 10};   // setspeed (0)..(4)
constexpr std::array<i16, 3> kPayouts = {4, 3, 1};             // Amtpayout (0)..(2)

// Gives the container name passed to setSelected; the empty view after the switch is reached only
// by a value outside the enum.
std::string_view controlName(Options::Group g)
{
    switch (g) {
    case Options::Group::machine: return "machine";
    case Options::Group::wincounter: return "wincounter";
    case Options::Group::sounds: return "sounds";
    case Options::Group::setspeed: return "setspeed";
    case Options::Group::Amtpayout: return "Amtpayout";
    case Options::Group::autogames: return "autogames";
    case Options::Group::autofeature: return "autofeature";
    case Options::Group::autowin: return "autowin";
    case Options::Group::autoloss: return "autoloss";
    case Options::Group::realitycheck: return "realitycheck";
    }
    return {};
}

// An index outside the list, kNone included, leaves the field unchanged.
template <class T, std::size_t N>
void setChoice(T& field, const std::array<T, N>& choices, int index)
{
    if (index >= 0 && index < int(N))
        field = choices[std::size_t(index)];
}

// The list entry of a stored limit; none for a value the lists do not offer (it stays in force).
template <class T, std::size_t N>
int choiceOf(T value, const std::array<T, N>& choices)
{
    // Returns the first matching entry, so a value listed twice resolves to the lower index.
    for (std::size_t i = 0; i < N; ++i)
        if (choices[i] == value)
            return int(i);
    return Options::kNone;
}

// Winning/losing in 32 bits, as the game's counters are: a result outside them has no value.
std::optional<std::int64_t> winningLosing(const MachineState& s)
{
    // Computes bank minus (jackpotbank plus amountinvested). For example, bank 500, jackpotbank
    // 100 and 300 invested give 100; either step overflowing gives no value.
    i32 paidIn = s.jackpotbank;
    i32 result = s.bank;
    if (!checked::add(paidIn, s.amountinvested) || !checked::sub(result, paidIn))
        return std::nullopt;
    return result;
}

// The whole percentage returned, rounded down; none for a zero wager.
std::optional<std::int64_t> returnedPercent(const MachineState& s)
{
    if (s.wager == 0)
        return std::nullopt;
    // Example: a total of 1 on a wager of 3 gives 33.33, which floors to 33.
    return static_cast<std::int64_t>(std::floor(double(s.total) / double(s.wager) * 100.0));
}

} // namespace

i16 Options::payoutOf(int index)
{
    return index >= 0 && index < int(kPayouts.size()) ? kPayouts[std::size_t(index)] : 0;
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte character
// counts once; invalid sequences are not checked.
std::size_t TextRules::codePoints(std::string_view utf8)
{
    std::size_t n = 0;
    for (char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

// Only a to z change, so the bytes of multi-byte characters pass through untouched.
std::string TextRules::asciiUpper(std::string_view text)
{
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

Options::Options(GameContext& table, Meters& meters, OptionsControls& window, DisplayMode& display, TextRules rules)
    : m_table(table), m_meters(meters), m_window(window), m_display(display), m_rules(std::move(rules))
{
}

std::string Options::name() const { return m_rules.upper(m_table.s.currentplayer); }

int Options::slot() const { return currentSlotNumber(m_table.s); }

void Options::setCaption(std::string_view control, int index, std::string_view text)
{
    m_window.setCaption({control, index}, text);
}

void Options::openOptions()
{
    MachineState& s = m_table.s;
    m_open = true;
    // Saves the current slot first so its stored record matches the state, then keeps the settings
    // that cancelOptions restores.
    saveRecord(m_table.store, s, slot(), true);
    m_opened = {slot(), s.soundonoff, s.winroll, s.reelspeed, s.machinepay};
    // The loop borrows s.currentplayer so that name() capitalises each stored slot name with the
    // window's rules; an empty name shows as Vacant.
    for (int n = 1; n <= kSlotCount; ++n) {
        s.currentplayer = readSlotName(m_table.store, n);
        setCaption("machine", n, s.currentplayer.empty() ? std::string("Vacant") : name());
    }
    // Selecting the current slot runs pickSlot, which reloads its record, only when the machine
    // selection differs from the one recorded.
    select(Group::machine, slot());
    selectOptions();
    showStatistics(Captions::Opening);
}

// Every option button as the state has it, the sound's and the limits' included: a slot picked
// loads its own settings, and a button left showing the previous one would say on while the game
// is silent.
void Options::selectOptions()
{
    // Limits are selected first. Each select whose index changes runs its click, which writes that
    // index's value back into the state.
    selectLimits();
    const MachineState& s = m_table.s;
    // Both win counter buttons keep their caption, so neither stands unlabelled.
    setCaption("wincounter", 1, s.winroll == 1 ? " ON " : " ON");
    setCaption("wincounter", 2, " OFF");
    // If this selection changes, click rewrites both captions, so the ON with a trailing space set
    // just above is replaced.
    select(Group::wincounter, s.winroll == 1 ? 1 : 2);
    for (std::size_t i = 0; i < kReelSpeeds.size(); ++i)
        if (s.reelspeed == kReelSpeeds[i]) {
            select(Group::setspeed, int(i));
            break;
        }
    for (std::size_t i = 0; i < kPayouts.size(); ++i)
        if (s.machinepay == kPayouts[i]) {
            select(Group::Amtpayout, int(i));
            break;
        }
    // Any soundonoff other than -1 or 0 leaves the sound buttons as they are.
    if (s.soundonoff == -1)
        select(Group::sounds, 1);
    else if (s.soundonoff == 0)
        select(Group::sounds, 2);
}

void Options::selectLimits()
{
    const MachineState& s = m_table.s;
    // choiceOf yields kNone for an unlisted limit. Selecting kNone records it, and its click
    // changes nothing, so the stored limit stays.
    select(Group::autogames, choiceOf(s.autoplayGameLimit, kAutoplayGameChoices));
    // autofeature shows button 1 only for -1; any other stored value shows button 0.
    select(Group::autofeature, s.autoplayFeatureStop == -1 ? 1 : 0);
    select(Group::autowin, choiceOf(s.autoplayWinLimit, kAutoplayWinChoices));
    select(Group::autoloss, choiceOf(s.autoplayLossLimit, kAutoplayLossChoices));
    select(Group::realitycheck, choiceOf(s.realityCheck, kRealityCheckChoices));
}

void Options::select(Group group, int index)
{
    // m_selected starts at kNone for every group.
    int& current = m_selected[static_cast<std::size_t>(group)];
    if (current == index)
        return;
    // The index is recorded before click runs, so selects made inside the click, such as
    // pickSlot's selectOptions, see this group as already set.
    current = index;
    m_window.setSelected({controlName(group), index});
    click(group, index);
}

void Options::click(Group group, int index)
{
    MachineState& s = m_table.s;
    switch (group) {
    case Group::machine:
        pickSlot(index);
        break;
    case Group::sounds:
        s.soundonoff = index == 1 ? -1 : 0;
        break;
    case Group::wincounter:
        s.winroll = index == 1 ? 1 : 0;
        setCaption("wincounter", 1, " ON");
        setCaption("wincounter", 2, " OFF");
        break;
    case Group::setspeed:
        if (index >= 0 && index < int(kReelSpeeds.size())) {
            s.reelspeed = kReelSpeeds[std::size_t(index)];
            // The label counts from 1, so index 2 shows 3.
            setCaption("speedlab", 0, "Current Speed =   " + std::to_string(index + 1));
        }
        break;
    case Group::Amtpayout:
        if (index >= 0 && index < int(kPayouts.size()))
            s.machinepay = kPayouts[std::size_t(index)];
        break;
    case Group::autogames:
        setChoice(s.autoplayGameLimit, kAutoplayGameChoices, index);
        break;
    case Group::autofeature:
        if (index == 0 || index == 1)
            s.autoplayFeatureStop = index == 1 ? -1 : 0;
        break;
    case Group::autowin:
        setChoice(s.autoplayWinLimit, kAutoplayWinChoices, index);
        break;
    case Group::autoloss:
        setChoice(s.autoplayLossLimit, kAutoplayLossChoices, index);
        break;
    case Group::realitycheck:
        setChoice(s.realityCheck, kRealityCheckChoices, index);
        break;
    }
}

// Loads the slot's record, then refreshes the captions and statistics from it. selectOptions runs
// last so the buttons show the loaded settings and any speed forced below.
void Options::pickSlot(int slotNumber)
{
    MachineState& s = m_table.s;
    chooseSlot(m_table.store, s, slotNumber);   // a failed read sets reelspeed 1 itself
    if (m_table.recorder)
        m_table.recorder->useSlot(slotNumber);
    m_window.setFocus({"player1"});
    setCaption("lblcurrentplayer", 0, std::string(kPickPlayer) + name());
    showNameOnTable();
    setCaption("machine", slotNumber, s.currentplayer.empty() ? std::string("Vacant") : name());
    // A statistic that cannot be computed, such as a zero wager with games played, forces the reel
    // speed to 1.
    if (!showStatistics(Captions::SlotPick))
        s.reelspeed = 1;
    selectOptions();
}

// Refreshes the credit meters and puts the capitalised name in the table window's caption.
void Options::showNameOnTable()
{
    m_meters.showCredit();
    m_table.ui.setWindowCaption(std::string(kTablePlayer) + name());
}

void Options::enterName(std::string_view text)
{
    MachineState& s = m_table.s;
    const bool empty = text.empty();
    // Length is measured with the window's rules: 12 characters pass, 13 give Name Too Long.
    if (empty || m_rules.length(text) > kMaxNameLength) {
        m_window.askMessage({std::string(kOptionsTitle), empty ? "Nothing Entered" : "Name Too Long",
                             MessageIcon::Information, MessageButtons::Ok},
                            [](MessageAnswer) {});
        setCaption("player1", 0, "");
        // Only an empty entry re-captions the machine button; either rejection keeps the current
        // name.
        if (empty)
            setCaption("machine", slot(), name());
        setCaption("lblcurrentplayer", 0, std::string(kNamePlayer) + name());
        return;
    }
    // The text is stored as typed; only the captions go through name()'s capitals.
    s.currentplayer = std::string(text);
    setCaption("player1", 0, "");
    setCaption("lblcurrentplayer", 0, std::string(kNamePlayer) + name());
    showNameOnTable();
    setCaption("machine", slot(), name());
    saveRecord(m_table.store, s, slot(), true);
}

bool Options::showStatistics(Captions set, bool forceNumbers, bool bareReturned)
{
    const MachineState& s = m_table.s;
    const bool withNumbers = forceNumbers || s.games != 0;
    // Columns are 0 for opening with numbers, 1 for opening without, 2 for slot pick with and 3
    // for slot pick without; a slot pick with no games played and no forcing uses 3.
    const std::size_t column = (set == Captions::Opening ? 0 : 2) + (withNumbers ? 0 : 1);
    // Player has no value because its caption takes the name instead.
    const std::array<std::optional<std::int64_t>, 11> values = {
        s.games, s.wager, s.total, winningLosing(s), returnedPercent(s), s.amountinvested,
        s.howmanyspins, s.grandwon, s.majorwon, s.minorwon, std::nullopt,
    };
    bool computed = true;
    for (std::size_t i = 0; i < kStatisticLabels.size(); ++i) {
        const StatisticLabel& label = kStatisticLabels[i];
        std::string caption(label.captions[column]);
        if (i == Player) {
            caption += name();
        } else if (withNumbers && !(i == Returned && bareReturned) &&
                   (set == Captions::Opening || label.pickShowsValue)) {
            if (!values[i]) {
                computed = false;   // the label keeps what it showed
                continue;
            }
            caption += std::to_string(*values[i]);
        }
        setCaption(label.name, 0, caption);
    }
    return computed;
}

void Options::hideFlashers()
{
    for (int cell = 1; cell <= kFlasherCount; ++cell)
        m_table.hide("flasher", cell);
}

void Options::confirmOptions()
{
    MachineState& s = m_table.s;
    // Saves with the true flag here, then again through closeOptions with false.
    saveRecord(m_table.store, s, slot(), true);
    setCaption("player1", 0, "");
    m_table.ui.setWindowEnabled(true);
    m_table.ui.focusWindow();
    hideFlashers();
    if (s.reelspeed == 0)
        s.reelspeed = 1;
    closeOptions();
}

void Options::deletePlayer()
{
    m_window.askMessage({std::string(kOptionsTitle), "Are you sure you want to Delete Current Player's Details ?",
                         MessageIcon::Critical, MessageButtons::YesNo},
                        [this](MessageAnswer answer) {
                            if (answer == MessageAnswer::Yes)
                                clearPlayer();
                            closeOptions();
                        });
}

void Options::clearPlayer()
{
    MachineState& s = m_table.s;
    // Payout returns to 4, the first Amtpayout choice; the name and the other settings stay.
    s.machinepay = 4;
    s.amountinvested = s.wager = s.total = s.bank = s.games = 0;
    s.howmanyspins = s.grandwon = s.majorwon = s.minorwon = 0;
    // stampClear comes before the save and clearSlot after it.
    if (m_table.recorder)
        m_table.recorder->stampClear(slot());
    saveRecord(m_table.store, s, slot(), true);
    if (m_table.recorder)
        m_table.recorder->clearSlot(slot());
    setCaption("lblcurrentplayer", 0, std::string(kPickPlayer) + name());
    // Numbers are forced so the zeroed counters show, and Returned stays bare since a zero wager
    // has no percentage.
    showStatistics(Captions::SlotPick, true, true);
    m_table.caption("Lblcredit", "");
    m_table.caption("panelbank", "");
}

void Options::closeOptions() { close(true); }

void Options::cancelOptions()
{
    // Does nothing when the window is not open.
    if (!m_open)
        return;
    MachineState& s = m_table.s;
    // A different slot is reloaded from the record saved when the window opened; the same slot
    // gets just its four settings back.
    if (slot() != m_opened.slot) {
        // The slot as saved when the window opened.
        chooseSlot(m_table.store, s, m_opened.slot);
        if (m_table.recorder)
            m_table.recorder->useSlot(m_opened.slot);
    } else {
        s.soundonoff = m_opened.soundonoff;
        s.winroll = m_opened.winroll;
        s.reelspeed = m_opened.reelspeed;
        s.machinepay = m_opened.machinepay;
    }
    showNameOnTable();
    close(false);
}

void Options::close(bool save)
{
    // The m_open guard makes any later close do nothing and save nothing.
    if (!m_open)
        return;
    m_open = false;
    MachineState& s = m_table.s;
    m_table.ui.setWindowEnabled(true);
    m_table.ui.focusWindow();
    hideFlashers();
    m_table.disable("doublebutton");
    // A reel speed of 0 becomes 1 before the save.
    if (s.reelspeed == 0)
        s.reelspeed = 1;
    if (save)
        saveRecord(m_table.store, s, slot(), false);
    setCaption("player1", 0, "");
    m_window.removeWindow();
}

void Options::largeScreen()
{
    MachineState& s = m_table.s;
    // sizescreen is set to 800 whether or not the mode changes, and the window then closes with a
    // save.
    s.sizescreen = 800;
    const DisplaySize screen = m_display.screenSize();
    if (screen.width != 800 && screen.height != 600) {
        m_display.setDisplayMode(800, 600);
        m_display.moveTable(0, 0);
    } else {
        m_window.askMessage({std::string(kOptionsTitle), "Already 800 X 600 resolution !!\r",
                             MessageIcon::Information, MessageButtons::Ok},
                            [](MessageAnswer) {});
    }
    closeOptions();
}

void Options::originalScreen()
{
    // Records 600, restores the display mode, puts the table at the corner and closes with a save.
    m_table.s.sizescreen = 600;
    m_display.restoreDisplayMode();
    m_display.moveTable(0, 0);
    closeOptions();
}

} // namespace velmo
