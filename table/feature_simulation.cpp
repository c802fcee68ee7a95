// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/feature_simulation.h"

#include "table/durations.h"
#include "table/jackpot.h"
#include "engine/paytable.h"
#include "table/table.h"
#include "table/virtual_clock.h"

#include <cmath>

namespace velmo {

namespace {

// Nothing is shown and nothing sounds; the game logic only writes to these.
class SilentControls final : public Controls {
public:
    void setVisible(ControlRef, bool) override {}
    bool isVisible(ControlRef) const override { return true; }
    void setEnabled(ControlRef, bool) override {}
    bool isEnabled(ControlRef) const override { return true; }
    void setCaption(ControlRef, std::string_view) override {}
    void setPicture(ControlRef, std::string_view, int) override {}
    void setOverlayPicture(ControlRef, std::string_view, int, int) override {}
    void move(ControlRef, int, int) override {}
    void setLine(ControlRef, int, int, int, int, std::uint32_t) override {}
    void setKeyPreview(bool) override {}
    void focusWindow() override {}
    void setWindowCaption(std::string_view) override {}
    void setWindowEnabled(bool) override {}
    void askMessage(const Message&, std::function<void(MessageAnswer)> answered) override { answered(MessageAnswer::Ok); }
};

class SilentSound final : public Sound {
public:
    void loadClips() override {}
    void playSound(SoundId) override {}
    void playSoundRepeating(SoundId) override {}
    void stopSound() override {}
    void writeMusicFile() override {}
    void removeMusicFile() override {}
    std::string musicFilePath() const override { return {}; }
    bool musicCommand(std::string_view) override { return true; }
};

class NoStore final : public Store {
public:
    std::string read(std::string_view, std::string_view, std::string_view) override { return {}; }
    void write(std::string_view, std::string_view, std::string_view, std::string_view) override {}
};

enum Source { LinePays, ScatterPays, FreeSpinGames, BetPrizes, Grand, Major, Minor, SourceCount };
constexpr const char* kSourceNames[SourceCount] = {"line pays", "scatter pays", "free spins", "jackpot bet prizes",
                                                   "grand meter", "major meter", "minor meter"};

// What one paid game brought, its series and jackpot included.
struct GameOutcome {
    double ret[SourceCount] = {};   // coins, by source
    bool won = false;               // a win of its own
    bool awarded = false;           // free spins
    std::int64_t freeGames = 0;
    bool jackpot = false;
    std::int64_t meterPaid = 0;     // coins a won meter paid
    std::array<bool, 3> metersWon{};
    double credited = 0;            // the credit's change, the bet given back
    double meterChange = 0;         // what the meters gained, less what they dropped
};

// The table's logic on a virtual clock, with nothing shown and nothing stored, set to one bet.
class HeadlessTable {
public:
    HeadlessTable(const SimulationSettings& settings, RandomSource& rng)
        : m_table(m_state, rng, m_ui, m_time, m_sound, m_store, m_host)
    {
        m_time.setTickHandler([this](TimerId t) { return m_table.timerTick(t); });
        m_state.linesPlayed = static_cast<i16>(settings.lines);
        m_state.betPerLine = static_cast<i16>(settings.betPerLine);
        // A spin takes its bet per line from the bet button's place in its table.
        for (std::size_t i = 1; i < kBetPerLine.size(); ++i)
            if (kBetPerLine[i] == m_state.betPerLine)
                m_state.betIndex = static_cast<i16>(i);
        m_state.machinepay = static_cast<i16>(settings.machinepay);
        m_state.reelspeed = 1;
        raiseMetersToFloors(m_state);
    }

    std::int64_t totalBet() const { return m_state.totalBet(); }

    // A paid game played to its end: its series played out and taken, its jackpot ring run.
    GameOutcome play()
    {
        MachineState& s = m_state;
        // The record's 32-bit fields would overflow over a long run; the credit is topped up.
        s.bank = 1'000'000;
        s.total = s.wager = s.games = 0;
        const i32 bankBefore = s.bank;
        const std::array<i32, 3> metersBefore = {s.grand, s.major, s.minor};
        const std::array<i16, 3> wonBefore = {s.grandwon, s.majorwon, s.minorwon};

        m_time.play([this] { return m_table.mouseDown({"btnspin"}); });
        m_table.mouseUp({"btnspin"});
        GameOutcome game;
        const i32 win = s.gameWin;
        const i32 scatterPay = scatterMultiple(s.scatterCount) * static_cast<i32>(totalBet());
        game.ret[LinePays] = win - scatterPay;
        game.ret[ScatterPays] = scatterPay;
        game.won = win > 0;
        game.awarded = s.freeSpinMode == -1;
        game.jackpot = jackpotRunning();

        // A series plays itself to the end and waits for its total to be taken.
        if (game.awarded) {
            while (s.freeSpinMode == -1 && m_time.runToNext()) {
            }
            game.freeGames = s.freeSpinsPlayed - 1;   // the awarding game counts among the played
            const std::int64_t seriesTotal = s.freeSpinWin;
            m_time.play([this] { return m_table.click({"takewin"}); });
            game.ret[FreeSpinGames] = static_cast<double>(seriesTotal - win);
        }
        if (game.jackpot) {
            while (jackpotRunning() && m_time.runToNext()) {
            }
            const Jackpot::Prize prize = Jackpot::ringPrize(s.ballTarget);
            if (Jackpot::betMultiple(prize) > 0)
                game.ret[BetPrizes] = s.jackpotAward;
            else
                game.meterPaid = s.jackpotAward;
        }
        // A meter returns what it paid plus what it gained: growth, less the drop to its floor.
        const std::array<i16, 3> wonAfter = {s.grandwon, s.majorwon, s.minorwon};
        const std::array<i32, 3> metersAfter = {s.grand, s.major, s.minor};
        for (int m = 0; m < 3; ++m) {
            game.metersWon[m] = wonAfter[m] != wonBefore[m];
            game.ret[Grand + m] = static_cast<double>(metersAfter[m] - metersBefore[m]) + (game.metersWon[m] ? s.jackpotAward : 0);
        }
        game.credited = static_cast<double>(s.bank - bankBefore + totalBet());
        for (int m = 0; m < 3; ++m)
            game.meterChange += metersAfter[m] - metersBefore[m];
        return game;
    }

private:
    bool jackpotRunning() const
    {
        return m_time.isRunning(TimerId::tmrbell) || m_time.isRunning(TimerId::tmrdecidejackpot) ||
               m_time.isRunning(TimerId::tmrshowjackpot);
    }

    MachineState m_state;
    SilentControls m_ui;
    VirtualClock m_time;
    SilentSound m_sound;
    NoStore m_store;
    TableHost m_host;   // no windows: every step the program would take is skipped
    Table m_table;
};

// Adds one game to the sums, per unit of the total bet.
void count(FeatureSimulationResult& r, const GameOutcome& game, double perBet)
{
    r.winningGames += game.won;
    r.freeSpinAwards += game.awarded;
    r.freeGames += game.freeGames;
    r.jackpots += game.jackpot;
    r.metersPaid += game.meterPaid;
    for (int m = 0; m < 3; ++m)
        r.metersWon[m] += game.metersWon[m];
    double sum = 0;
    for (int i = 0; i < SourceCount; ++i) {
        const double x = game.ret[i] * perBet;
        r.sources[i].sum += x;
        r.sources[i].sumSquares += x * x;
        sum += game.ret[i];
    }
    if (std::abs(sum - game.meterChange - game.credited) > 0.5)
        ++r.ledgerErrors;
    r.total.sum += sum * perBet;
    r.total.sumSquares += sum * perBet * sum * perBet;
}

} // namespace

double MeasuredSource::mean(std::int64_t games) const { return games > 0 ? sum / games : 0; }

double MeasuredSource::standardError(std::int64_t games) const
{
    if (games < 2)
        return 0;
    const double m = mean(games);
    return std::sqrt(std::max(0.0, sumSquares / games - m * m) / (games - 1));
}

FeatureSimulationResult simulateFeatures(const SimulationSettings& settings, RandomSource& rng,
                                         const std::function<void(std::int64_t)>& progress)
{
    HeadlessTable table(settings, rng);
    FeatureSimulationResult r;
    for (int i = 0; i < SourceCount; ++i)
        r.sources.push_back({kSourceNames[i]});
    r.total.name = "total";
    const std::int64_t bet = table.totalBet();
    const double perBet = 1.0 / static_cast<double>(bet);
    for (std::int64_t game = 0; game < settings.games; ++game) {
        count(r, table.play(), perBet);
        if (progress && (game + 1) % (1 << 18) == 0)
            progress(game + 1);
    }
    r.games = settings.games;
    r.wagered = settings.games * bet;
    return r;
}

} // namespace velmo
