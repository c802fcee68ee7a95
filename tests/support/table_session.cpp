// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/table_session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>

namespace velmo::testing {

namespace {

// The search starts at index `from`, 1 by default, so element 0 of a table never counts as a
// member.
template <class T, std::size_t N>
bool among(T value, const std::array<T, N>& table, std::size_t from = 1)
{
    return std::find(table.begin() + static_cast<std::ptrdiff_t>(from), table.end(), value) != table.end();
}

// Gives the first field found out of range as "name is value", or an empty string when every rule
// holds. The checks run in a fixed order, so only the first fault is reported.
std::string rangeFault(const MachineState& s)
{
    const auto out = [](const char* field, std::int64_t value) { return std::string(field) + " is " + std::to_string(value); };
    if (s.bank < 0)
        return out("bank", s.bank);
    if (s.games < 0)
        return out("games", s.games);
    if (s.total < 0)
        return out("total", s.total);
    if (s.amountinvested < 0)
        return out("amountinvested", s.amountinvested);
    if (s.jackpotbank < 0)
        return out("jackpotbank", s.jackpotbank);
    // The bet index must be 1 to 6, and the bet per line must be the table entry at that index.
    if (s.betIndex < 1 || s.betIndex > 6 || s.betPerLine != kBetPerLine[static_cast<std::size_t>(s.betIndex)])
        return out("betPerLine", s.betPerLine) + " at betIndex " + std::to_string(s.betIndex);
    // linesPlayed must be one of the counts from index 1 on. Only when linesIndex is above 0 must
    // it also equal the entry at linesIndex, so at index 0 any listed count passes.
    if (s.linesIndex < 0 || s.linesIndex > 5 || !among(s.linesPlayed, kLinesPlayed) ||
        (s.linesIndex > 0 && s.linesPlayed != kLinesPlayed[static_cast<std::size_t>(s.linesIndex)]))
        return out("linesPlayed", s.linesPlayed) + " at linesIndex " + std::to_string(s.linesIndex);
    if (s.freeSpinMode != 0 && s.freeSpinMode != -1)
        return out("freeSpinMode", s.freeSpinMode);
    if (s.freeSpinsPlayed < 0 || s.freeSpinsPlayed > s.freeSpinsAwarded)
        return out("freeSpinsPlayed", s.freeSpinsPlayed) + " of " + std::to_string(s.freeSpinsAwarded);
    if (s.freeSpinMode == -1 && s.freeSpinsAwarded < 11)
        return out("freeSpinsAwarded", s.freeSpinsAwarded) + " in a series";
    // The smallest of the three is reported, so a negative value is the one shown.
    if (s.freeSpinWin < 0 || s.heldFreeSpinWin < 0 || s.gambleStake < 0)
        return out("a held win", std::min({s.freeSpinWin, s.heldFreeSpinWin, s.gambleStake}));
    if (s.autoplayMode != 0 && s.autoplayMode != 10)
        return out("autoplayMode", s.autoplayMode);
    if (s.autoplayToggle != 0 && s.autoplayToggle != 1)
        return out("autoplayToggle", s.autoplayToggle);
    if (s.spaceKeyGuard != 0 && s.spaceKeyGuard != 1)
        return out("spaceKeyGuard", s.spaceKeyGuard);
    if (s.gambleCardCount < 0 || s.gambleCardCount > 10)
        return out("gambleCardCount", s.gambleCardCount);
    if (s.grand < kGrandFloor || s.major < kMajorFloor || s.minor < kMinorFloor)
        return "a jackpot meter below its floor";
    return {};
}

} // namespace

// m_dice, seeded from the session seed, draws every table's seed and every roll, so the whole
// session replays from m_seed alone.
TableSession::TableSession(std::uint64_t seed) : m_seed(seed), m_dice(seed)
{
    openTable(nullptr);
    addInputs();
    addChecks();
}

void TableSession::openTable(const MachineState* carried)
{
    // The audit holds references into the fixture, so it is dropped before the fixture it watches
    // is replaced.
    m_audit.reset();
    // Each reopened table draws a fresh seed, so a restart does not replay the games it played
    // before.
    m_table = std::make_unique<TableFixture>(m_dice());
    TableFixture& t = *m_table;
    MachineState& s = t.s;
    if (carried) {
        // What the player record keeps across a restart; the rest starts afresh.
        s.bank = carried->bank;
        s.games = carried->games;
        s.wager = carried->wager;
        s.total = carried->total;
        s.amountinvested = carried->amountinvested;
        s.howmanyspins = carried->howmanyspins;
        s.jackpotbank = carried->jackpotbank;
        s.grandwon = carried->grandwon;
        s.majorwon = carried->majorwon;
        s.minorwon = carried->minorwon;
        s.grand = carried->grand;
        s.major = carried->major;
        s.minor = carried->minor;
        s.autoplayNoticeShown = carried->autoplayNoticeShown;
    }
    // Random payout settings, changed again whenever the options window is visited.
    const auto chooseSettings = [this, &s] {
        static constexpr i16 kPays[] = {1, 3, 4};
        static constexpr i16 kSpeeds[] = {1, 2, 4, 8, 10};
        s.machinepay = kPays[roll(0, 2)];
        s.reelspeed = kSpeeds[roll(0, 4)];
        s.winroll = static_cast<i16>(roll(0, 1));
        s.soundonoff = roll(0, 1) ? -1 : 0;
        // The player's limits, often none, so that autoplay also stops by itself at any of them.
        const auto maybe = [this](const auto& choices) { return roll(0, 1) ? choices[0] : choices[roll(0, int(choices.size()) - 1)]; };
        s.autoplayGameLimit = maybe(kAutoplayGameChoices);
        s.autoplayFeatureStop = roll(0, 2) == 0 ? -1 : 0;
        s.autoplayWinLimit = maybe(kAutoplayWinChoices);
        s.autoplayLossLimit = maybe(kAutoplayLossChoices);
        s.realityCheck = maybe(kRealityCheckChoices);
    };
    chooseSettings();
    // A visit to the options re-rolls the settings and enables the window again, as closing the
    // options window would.
    t.host.onOpenOptions = [this, chooseSettings] {
        chooseSettings();
        m_table->ui.setWindowEnabled(true);
    };
    t.host.onShowAbout = [] {};
    t.host.onShowPaytable = [] {};
    // Leaving only raises a flag. The exit itself waits for afterSteps, and play then carries it
    // out.
    t.host.onLeave = [this] { m_exitAsked = true; };
    // Only KeepPlayingStop boxes get a random answer here; every other box falls back to the
    // fake's queue and defaults.
    t.ui.onMessage = [this](const Message& m) -> std::optional<MessageAnswer> {
        if (m.buttons != MessageButtons::KeepPlayingStop)
            return std::nullopt;
        return roll(0, 1) ? MessageAnswer::KeepPlaying : MessageAnswer::Stop;
    };
    // Every tick is wrapped in watched, so the audit looks before and after it. Once the table is
    // closed, ticks do nothing.
    t.time.setTickHandler([this](TimerId id) { return m_closed ? finished() : watched([this, id] { return m_table->table.timerTick(id); }); });
    t.time.onIdle = [this] { afterSteps(); };
    m_exitAsked = m_closed = false;
    // The audit is made last, after the settings and carried values are in place, so its first
    // snapshot and expected bank match the table as opened.
    m_audit = std::make_unique<CreditAudit>(t.table, t.ui, t.time);
}

Task<> TableSession::press(std::string_view name, int index)
{
    co_await m_table->pressing(name, index);
}

// The bet is told to the audit only when its button can really be pressed, so the account never
// holds a bet the table did not see.
Task<> TableSession::bet(Gamble::Bet bet, std::string_view button, int index)
{
    if (!m_table->ui.usable(button, index))
        co_return;
    m_audit->betPlaced(bet);
    co_await press(button, index);
}

Task<> TableSession::key(int code)
{
    TableFixture& t = *m_table;
    // The key is resolved against the controls usable now, as the table would resolve it. A key
    // that presses a colour or suit button records that bet for the audit, just as bet() does;
    // suit 1 to 4 maps to Hearts onward.
    const KeyBinding* b = bindingFor(code, [&t](ControlRef c) { return t.ui.usable(c.name, c.index); });
    if (b && b->action == KeyAction::Press) {
        if (b->control == "betred")
            m_audit->betPlaced(Gamble::Bet::Red);
        else if (b->control == "betblack")
            m_audit->betPlaced(Gamble::Bet::Black);
        else if (b->control == "suitbet")
            m_audit->betPlaced(static_cast<Gamble::Bet>(static_cast<int>(Gamble::Bet::Hearts) + b->index - 1));
    }
    // A disabled window swallows the key, and the input ends at once.
    return t.ui.windowEnabled ? t.table.keyDown(code) : finished();
}

void TableSession::addInputs()
{
    // The name is owned by the closure kept in inputs, which outlives the press that views it.
    const auto pressing = [](std::string name) { return [name](TableSession& t) { return t.press(name); }; };
    const auto pointing = [](ControlRef c) {
        return [c](TableSession& t) {
            // The pointer is moved over the bare table and over the menu button whether or not
            // they are usable; any other control is visited only when usable.
            if (c.name.empty() || c.name == "btnopenmenu" || t.table().ui.usable(c.name, c.index))
                t.table().table.pointerMove(c);
            return finished();
        };
    };
    // An input's chance is its weight over the sum of all weights, which is 88 here; the spin
    // button is picked 10 times in 88.
    inputs = {
        {"spin button", 10, pressing("btnspin")},
        {"space bar", 8, [](TableSession& t) { return t.key(kSpaceKey); }},
        {"other key", 2, [](TableSession& t) { return t.key(key::Other); }},
        // Any key of the table, in or out of its place.
        {"key", 16, [](TableSession& t) {
             // Any key of the table, including keys whose control cannot be used now.
             const auto keys = tableKeys();
             return t.key(keys[static_cast<std::size_t>(t.roll(0, int(keys.size()) - 1))].key);
         }},
        {"AUTO", 3, pressing("autoplayon")},
        {"lines", 3, pressing("payline")},
        {"bet", 3, pressing("btnbet")},
        {"coins", 3, pressing("coinsin")},
        {"gamble", 6, pressing("doublebutton")},
        {"red", 4, [](TableSession& t) { return t.bet(Gamble::Bet::Red, "betred"); }},
        {"black", 4, [](TableSession& t) { return t.bet(Gamble::Bet::Black, "betblack"); }},
        {"suit", 3, [](TableSession& t) {
             const int suit = t.roll(1, 4);
             return t.bet(static_cast<Gamble::Bet>(static_cast<int>(Gamble::Bet::Hearts) + suit - 1), "suitbet", suit);
         }},
        {"take gamble", 5, pressing("cancelbet")},
        {"take series", 6, pressing("takewin")},
        {"options", 1, pressing("btnoptions")},
        {"menu", 2, pointing({"btnopenmenu", 0})},
        {"bare table", 1, pointing({"", 0})},
        {"badge", 1, [pointing](TableSession& t) { return pointing({"lin", t.roll(1, 26)})(t); }},
        {"paylines view", 1, pressing("viewpaylines")},
        {"back to game", 3, pressing("Btnreturn2game")},
        {"about", 1, pressing("about")},
        {"paytable", 1, pressing("mnuviewpaytable")},
        {"close", 1, pressing("xit")},
    };
}

void TableSession::addChecks()
{
    // These run in order whenever the clock falls idle. The first fault found is kept and stops
    // the rest.
    checks = {
        {"credit", [](TableSession& t) { return t.m_audit->compare(); }},
        {"ranges", [](TableSession& t) { return rangeFault(t.state()); }},
    };
}

// Only the first fault is kept; once one is recorded the audit is not consulted again.
void TableSession::look()
{
    if (!m_fault.empty())
        return;
    if (std::string fault = m_audit->look(); !fault.empty())
        m_fault = "credit audit: " + fault;
}

// The audit sees the table just before and just after the step, so whatever the step changed is
// booked between two looks.
Task<> TableSession::watched(std::function<Task<>()> step)
{
    look();
    co_await step();
    look();
}

// Runs when the clock is idle. An asked exit marks the session closed here, before any check, so
// no check runs on a table that is leaving.
void TableSession::afterSteps()
{
    if (m_closed)
        return;
    // The exit sequence runs once no step is under way.
    if (m_exitAsked) {
        m_closed = true;
        return;
    }
    for (const Check& check : checks) {
        if (!m_fault.empty())
            break;
        if (std::string fault = check.find(*this); !fault.empty())
            m_fault = check.name + ": " + fault;
    }
}

// Settles the table, books what it pays on closing, and compares the bank with the account. It
// then banks the games seen, since the new audit counts from zero, and reopens the table with the
// carried values.
void TableSession::leaveAndComeBack()
{
    ++m_exits;
    m_table->table.settleBeforeExit();
    if (std::string fault = m_audit->lookAtExit(); !fault.empty() && m_fault.empty())
        m_fault = "credit audit at exit: " + fault;
    if (m_fault.empty() && m_table->s.bank != m_audit->expectedBank())
        m_fault = "credit at exit: bank is " + std::to_string(m_table->s.bank) + " where the account has " +
                  std::to_string(m_audit->expectedBank());
    m_gamesBefore += m_audit->gamesSeen();
    // A copy is needed because openTable destroys the fixture that owns s.
    const MachineState carried = m_table->s;
    openTable(&carried);
}

// Up to 1200 tries, each pressing the first available way out in this order: back to game, take
// series, take gamble, AUTO while autoplay holds, coins when the bank is short. With nothing to
// press, the clock runs 500 ms. That gives at most 1200 × 500 ms = 600000 ms, the ten minutes the
// liveness fault names. It returns as soon as a spin is possible with no game under way.
void TableSession::settleDown()
{
    TableFixture& t = *m_table;
    for (int step = 0; step < 1200 && m_fault.empty() && !m_closed; ++step) {
        if (t.ui.usable("btnspin") && !t.table.spinCycle().gameInProgress())
            return;
        const auto tryPress = [&](std::string_view name) {
            if (!t.ui.usable(name))
                return false;
            // The press goes through deliver and watched, so the audit books it like any other
            // input.
            t.deliver([this, name] { return m_closed ? finished() : watched([this, name] { return press(name); }); });
            return true;
        };
        const bool autoplayHolds = t.s.autoplayMode == 10 || t.s.autoplayToggle == 1;
        if (!tryPress("Btnreturn2game") && !tryPress("takewin") && !tryPress("cancelbet") &&
            !(autoplayHolds && tryPress("autoplayon")) && !(t.s.bank < t.s.totalBet() && tryPress("coinsin")))
            t.time.runFor(500);
    }
    if (m_fault.empty() && !m_closed) {
        // What holds the table, for whoever replays the seed.
        const MachineState& s = t.s;
        const auto state = [](bool underWay) { return underWay ? "under way" : "at rest"; };
        // The fault records what holds the table: the jackpot and gamble states, the series
        // counters, tickCycle and every timer still running.
        m_fault = std::string("liveness: no spin possible after ten minutes of careful play (jackpot ") +
                  state(t.table.jackpot().isUnderWay()) + ", gamble " + state(t.table.gamble().isUnderWay()) +
                  ", freeSpinMode " + std::to_string(s.freeSpinMode) + ", freeSpinsAwarded " +
                  std::to_string(s.freeSpinsAwarded) + ", tickCycle " + std::to_string(s.tickCycle) +
                  ", timers running:";
        for (int id = 0; id < kTimerCount; ++id)
            if (t.time.isRunning(static_cast<TimerId>(id)))
                m_fault += " " + std::string(timerName(static_cast<TimerId>(id)));
        m_fault += ")";
    }
}

std::string TableSession::play(int games)
{
    const int totalWeight = std::accumulate(inputs.begin(), inputs.end(), 0, [](int sum, const Input& i) { return sum + i.weight; });
    for (int round = 1; gamesSeen() < games && m_fault.empty(); ++round) {
        // Now and then a player who lets the table run, or steps away, long enough for a reality check.
        const int window = roll(0, 149) == 0 ? roll(15, 20) * 60000 : roll(0, 3) == 0 ? roll(2000, 12000) : roll(100, 2000);
        for (int n = roll(1, 3); n > 0; --n) {
            // A weighted pick. For example, a pick of 15 passes the spin button (weight 10,
            // leaving 5) and stops at the space bar (weight 8), so k is 1.
            int pick = roll(1, totalWeight);
            std::size_t k = 0;
            while (pick > inputs[k].weight)
                pick -= inputs[k++].weight;
            // Each of the 1 to 3 inputs lands at its own random moment within the window.
            const std::int64_t when = m_table->time.now + roll(0, window);
            m_table->time.inputAt(when, [this, k, when] {
                const MachineState& s = m_table->s;
                // Keeps the last 12 inputs with the bank, the win and the game state as each
                // arrived, for the report. Setting VELMO_SESSION_TRACE also prints each one as it
                // comes.
                m_recent.push_back(std::to_string(when) + " ms " + inputs[k].name + " (bank " + std::to_string(s.bank) +
                                   ", win " + std::to_string(s.gameWin) + ", game " +
                                   (m_table->table.spinCycle().gameInProgress() ? "in progress)" : "at rest)"));
                if (std::getenv("VELMO_SESSION_TRACE"))
                    std::fprintf(stderr, "%s\n", m_recent.back().c_str());
                if (m_recent.size() > 12)
                    m_recent.erase(m_recent.begin());
                // Nothing runs after the exit sequence.
                return m_closed ? finished() : watched([this, k] { return inputs[k].give(*this); });
            });
        }
        // The whole window runs before anything else. Then an asked exit is carried out, or every
        // 40th round the table is settled to check it can still spin.
        m_table->time.runFor(window);
        if (m_closed)
            leaveAndComeBack();
        else if (round % 40 == 0)
            settleDown();
    }
    // A final settle, so a session also ends on the checks of a table at rest.
    if (m_fault.empty())
        settleDown();
    if (m_fault.empty())
        return {};
    // The report starts with the seed, so the failing session can be replayed, and ends with the
    // recent inputs.
    std::string report = "seed " + std::to_string(m_seed) + ", after " + std::to_string(gamesSeen()) + " games and " +
                         std::to_string(m_exits) + " restarts, at " + std::to_string(m_table->time.now) + " ms: " + m_fault +
                         "\nlast inputs:";
    for (const std::string& input : m_recent)
        report += "\n  " + input;
    return report;
}

} // namespace velmo::testing
