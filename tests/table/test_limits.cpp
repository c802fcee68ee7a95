// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The limits a player sets: autoplay that stops by itself, and the reality check, in virtual time.
#include "engine/money.h"
#include "tests/support/table_fixture.h"
#include "tests/support/test_main.h"

#include <QTest>

#include <optional>

using namespace velmo;
using namespace velmo::testing;

namespace {

constexpr std::int64_t kMinute = 60'000;

// A table with plenty of credit, 25 lines at 20 coins, and the autoplay notice already read.
struct LimitsTable : TableFixture {
    explicit LimitsTable(std::uint64_t seed) : TableFixture(seed)
    {
        s.bank = s.amountinvested = 1'000'000;
        s.betIndex = 6;
        s.betPerLine = 20;
        store.values["halvekslot/notice/autoplay"] = "-1";
        // The complete record of each paid game, once the next one has begun or the run ended.
        time.setTickHandler([this](TimerId id) { return recordingGames(id); });
    }
    Task<> recordingGames(TimerId id)
    {
        const int before = s.games;
        co_await table.timerTick(id);
        if (s.games != before && recorder.games().size() > 1)
            played.push_back(recorder.games()[1]);
    }
    bool autoplayEnded() const { return s.autoplayToggle == 0 && s.autoplayMode == 0; }

    std::vector<GameRecord> played;
};

struct Limits {
    i16 games = 0;
    bool feature = false;
    i32 win = 0;
    i32 loss = 0;
};

// What each game of an autoplay run without limits did, for the game where a limit must stop it.
std::vector<GameRecord> unlimitedRun(std::uint64_t seed, int games)
{
    LimitsTable t(seed);
    if (!t.press("autoplayon"))
        return {};
    t.time.runUntil([&] { return int(t.played.size()) >= games; }, 3 * 3600 * 1000);
    return t.played;
}

// The paid game (from 1) after which autoplay must stop, and why.
std::optional<std::pair<int, std::string>> expectedStop(const std::vector<GameRecord>& run, const Limits& limits,
                                                      i32 startBank)
{
    for (std::size_t i = 0; i < run.size(); ++i) {
        const GameRecord& g = run[i];
        const i32 wholeWin = g.bankAfter - g.bankBefore + g.totalBet;
        // What the game shows as it stands first, then what its end left in the credit.
        if (limits.feature && (g.freeSpins || g.jackpot))
            return std::pair{int(i + 1), std::string(g.freeSpins ? "free spins" : "jackpot")};
        if (limits.win > 0 && g.gameWin > limits.win)
            return std::pair{int(i + 1), "a win of " + moneyText(g.gameWin)};
        if (limits.games > 0 && int(i + 1) >= limits.games)
            return std::pair{int(i + 1), std::to_string(limits.games) + " games played"};
        if (limits.win > 0 && wholeWin > limits.win)
            return std::pair{int(i + 1), "a win of " + moneyText(wholeWin)};
        if (limits.loss > 0 && startBank - g.bankAfter >= limits.loss)
            return std::pair{int(i + 1), "fallen by " + moneyText(startBank - g.bankAfter)};
    }
    return std::nullopt;
}

} // namespace

class TestLimits : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each limit ends autoplay after the very game that reached it, whatever came before (free
    // spins, jackpots), says why on the table and leaves it as after a game without autoplay.
    void autoplayStopsAtTheLimitsGame_data()
    {
        QTest::addColumn<quint64>("seed");
        QTest::addColumn<int>("games");
        QTest::addColumn<bool>("feature");
        QTest::addColumn<int>("win");
        QTest::addColumn<int>("loss");
        // The seeds put a free-spin series or a jackpot before the limit, or on the game that reaches it.
        QTest::newRow("10 games, a series among them") << quint64(1) << 10 << false << 0 << 0;
        QTest::newRow("100 games, a jackpot among them") << quint64(2) << 100 << false << 0 << 0;
        QTest::newRow("free spins start") << quint64(8) << 0 << true << 0 << 0;
        QTest::newRow("a jackpot starts") << quint64(14) << 0 << true << 0 << 0;
        QTest::newRow("a game wins over $ 50") << quint64(4) << 0 << false << 5000 << 0;
        QTest::newRow("a series' total over $ 50") << quint64(21) << 0 << false << 5000 << 0;
        QTest::newRow("a jackpot prize over $ 50") << quint64(14) << 0 << false << 5000 << 0;
        QTest::newRow("credit fallen by $ 100") << quint64(5) << 0 << false << 0 << 10000;
        QTest::newRow("games or credit, the first") << quint64(6) << 25 << false << 0 << 2500;
        QTest::newRow("every limit at once") << quint64(7) << 250 << true << 10000 << 25000;
    }
    void autoplayStopsAtTheLimitsGame()
    {
        QFETCH(quint64, seed);
        QFETCH(int, games);
        QFETCH(bool, feature);
        QFETCH(int, win);
        QFETCH(int, loss);
        const Limits limits{i16(games), feature, win, loss};
        const auto stop = expectedStop(unlimitedRun(seed, 400), limits, 1'000'000);
        QVERIFY2(stop, "no game of the run reaches the limit");
        const auto [expectedGames, why] = *stop;

        LimitsTable t(seed);
        t.s.autoplayGameLimit = limits.games;
        t.s.autoplayFeatureStop = limits.feature ? -1 : 0;
        t.s.autoplayWinLimit = limits.win;
        t.s.autoplayLossLimit = limits.loss;
        QVERIFY(t.press("autoplayon"));
        // A series that autoplay no longer takes waits for the player.
        QVERIFY(t.time.runUntil(
            [&] {
                if (t.ui.usable("takewin"))
                    t.press("takewin");
                return t.autoplayEnded() && t.ui.visible("panlimits");
            },
            3 * 3600 * 1000));
        QCOMPARE(t.s.games, expectedGames);
        const std::string notice = t.ui.caption("panlimits");
        QVERIFY2(notice.starts_with("Autoplay stopped") && notice.find(why) != std::string::npos, notice.c_str());

        // Nothing plays on, and the player has the table back.
        t.time.runFor(2 * kMinute);
        QCOMPARE(t.s.games, expectedGames);
        for (auto control : {"btnspin", "btnbet", "payline", "coinsin", "btnoptions", "btnopenmenu", "autoplayon"})
            QVERIFY2(t.ui.usable(control), control);
        QVERIFY(t.press("btnspin"));
        QCOMPARE(t.s.games, expectedGames + 1);
        QVERIFY(!t.ui.visible("panlimits"));
    }

    // Autoplay switched on again counts its games afresh, and without limits it plays on.
    void limitsCountFromEachStartOfAutoplay()
    {
        LimitsTable t(11);
        t.s.autoplayGameLimit = 10;
        for (int round = 1; round <= 2; ++round) {
            QVERIFY(t.press("autoplayon"));
            QVERIFY(t.time.runUntil([&] { return t.autoplayEnded() && t.ui.visible("panlimits"); }, 3600 * 1000));
            QCOMPARE(t.s.games, 10 * round);
        }
        t.s.autoplayGameLimit = 0;
        QVERIFY(t.press("autoplayon"));
        t.time.runUntil([&] { return t.s.games >= 60; }, 3600 * 1000);
        QCOMPARE(t.s.autoplayMode, i16(10));
        QVERIFY(!t.ui.visible("panlimits"));
    }

    // The check falls due in the middle of a game: it waits for the game's end, then tells the
    // time played and the session's result; "Keep playing" brings the next one an interval later.
    void realityCheckWaitsForTheTableAtRest()
    {
        LimitsTable t(21);
        t.s.realityCheck = 15;
        t.s.reelspeed = 10;   // the slowest reels: the game spans the moment the check falls due
        const i32 startBank = t.s.bank;
        struct Seen {
            std::int64_t at;
            bool gameInProgress;
            int games;
            i32 result;
            std::string text;
        };
        std::vector<Seen> seen;
        t.ui.onMessage = [&](const Message& m) -> std::optional<MessageAnswer> {
            if (m.buttons == MessageButtons::KeepPlayingStop)
                seen.push_back({t.time.now, t.table.spinCycle().gameInProgress(), t.s.games, t.s.bank - startBank, m.text});
            return std::nullopt;   // keep playing
        };
        // The session's time starts with its first game, not with the program.
        t.time.runFor(5 * kMinute);
        const std::int64_t firstAt = t.time.now;
        QVERIFY(t.press("btnspin"));
        QVERIFY(t.time.runUntil([&] { return !t.table.spinCycle().gameInProgress(); }, kMinute));
        t.time.runFor(firstAt + 15 * kMinute - 300 - t.time.now);
        QVERIFY(seen.empty());
        const std::int64_t spinAt = t.time.now;
        QVERIFY(t.press("btnspin"));
        QVERIFY(t.time.now > spinAt + 300);   // the reels were still turning when it fell due
        t.time.runUntil([&] { return !seen.empty(); }, kMinute);
        QCOMPARE(seen.size(), std::size_t(1));
        QVERIFY(!seen[0].gameInProgress);
        QCOMPARE(seen[0].games, 2);
        QCOMPARE(t.ui.messages.back().title, std::string("Slots_Velmo"));
        const std::string text = seen[0].text;
        QVERIFY2(text.find("You have played for 15 minutes this session, counted from its first game") != std::string::npos,
                 text.c_str());
        QVERIFY2(text.find("Won minus staked this session: " + moneyText(seen[0].result)) != std::string::npos,
                 text.c_str());

        t.time.runFor(15 * kMinute - 2000);
        QCOMPARE(seen.size(), std::size_t(1));
        t.time.runFor(4000);
        QCOMPARE(seen.size(), std::size_t(2));
        QVERIFY2(seen[1].text.find("30 minutes") != std::string::npos, seen[1].text.c_str());
    }

    // "Stop" in autoplay switches autoplay off, and opens nothing else: no window, no notice.
    void realityCheckStopEndsAutoplay()
    {
        LimitsTable t(22);
        t.s.realityCheck = 30;
        int hostCalls = 0;
        t.host.onOpenOptions = t.host.onShowAbout = t.host.onShowPaytable = t.host.onShowRecall = t.host.onLeave =
            [&] { ++hostCalls; };
        bool inProgress = true;
        t.ui.onMessage = [&](const Message& m) -> std::optional<MessageAnswer> {
            inProgress = t.table.spinCycle().gameInProgress();
            return m.buttons == MessageButtons::KeepPlayingStop ? std::optional(MessageAnswer::Stop) : std::nullopt;
        };
        QVERIFY(t.press("autoplayon"));
        QVERIFY(t.time.runUntil([&] { return !t.ui.messages.empty(); }, 31 * kMinute));
        QVERIFY(t.time.now >= 30 * kMinute);
        QVERIFY(!inProgress);
        QVERIFY(t.autoplayEnded());
        const int games = t.s.games;
        t.time.runFor(5 * kMinute);
        QCOMPARE(t.s.games, games);
        QCOMPARE(t.ui.messages.size(), std::size_t(1));
        QCOMPARE(hostCalls, 0);
        QVERIFY(!t.ui.visible("panlimits"));
        QVERIFY(t.ui.usable("btnspin") && t.ui.usable("autoplayon"));
    }

    // The session counts play only: coins inserted and what the options window changes are not
    // won or staked; another player, or a game after half an hour without one, starts afresh.
    void sessionCountsPlayOnly()
    {
        MachineState s;
        s.bank = s.amountinvested = 10000;
        s.realityCheck = 15;
        RealityCheck check(0);   // the program starts
        QVERIFY(!check.due(0, s));
        QVERIFY(!check.due(20 * kMinute, s));   // no game yet: no session time
        check.gameStarts(kMinute, s);   // the session's time starts here
        s.bank += -500 + 200;
        s.bank += 5000;
        s.amountinvested += 5000;
        QCOMPARE(check.result(s), std::int64_t(-300));

        check.optionsOpened(s);   // the player's record is deleted
        s.bank = s.amountinvested = 0;
        QCOMPARE(check.result(s), std::int64_t(-300));
        QVERIFY(!check.due(20 * kMinute, s));   // its figures wait for a game
        s.bank = s.amountinvested = 5000;
        check.gameStarts(20 * kMinute, s);
        s.bank += -25 + 100;
        QCOMPARE(check.result(s), std::int64_t(-225));
        QVERIFY(check.due(20 * kMinute, s));
        QCOMPARE(check.playedMs(20 * kMinute), 19 * kMinute);

        check.gameStarts(49 * kMinute, s);   // 29 minutes later: the same session
        QCOMPARE(check.playedMs(49 * kMinute), 48 * kMinute);
        check.gameStarts(79 * kMinute, s);   // 30 minutes later: a new one
        s.bank -= 25;
        QCOMPARE(check.result(s), std::int64_t(-25));
        QCOMPARE(check.playedMs(80 * kMinute), kMinute);

        check.optionsOpened(s);
        s.playerSlot = "2";
        s.bank = 777;
        check.gameStarts(81 * kMinute, s);
        QCOMPARE(check.result(s), std::int64_t(0));
        QCOMPARE(check.playedMs(81 * kMinute), std::int64_t(0));
    }
};

VELMO_TEST_CLASS(TestLimits, None)
#include "test_limits.moc"
