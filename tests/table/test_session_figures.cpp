// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The session figures rebuilt from a ledger alone, against values worked out by hand.
#include "table/session_figures.h"
#include "tests/support/test_main.h"

#include <QtTest>

#include <cmath>

using namespace velmo;

namespace {

// Builds one ledger entry for a game on pay table 4. The stake is lines × bet narrowed to i16, and
// the bank before and after are taken as given, so each caller must keep them consistent with the
// wins it sets.
LedgerGame played(i64 number, i64 session, i64 at, i16 lines, i16 bet, i32 bankBefore, i32 bankAfter)
{
    LedgerGame g;
    g.number = number;
    g.session = session;
    g.at = at;
    g.game.machinepay = 4;
    g.game.linesPlayed = lines;
    g.game.betPerLine = bet;
    g.game.totalBet = static_cast<i16>(lines * bet);
    g.game.bankBefore = bankBefore;
    g.game.bankAfter = bankAfter;
    return g;
}

// Two sessions: a quiet one, and one with a won gamble, a series and a jackpot.
std::vector<LedgerGame> ledger()
{
    std::vector<LedgerGame> games;
    games.push_back(played(1, 1, 1000, 25, 1, 1000, 975));
    // Game 2 stakes 25 and wins 40, of which 10 is scatter, so 975 - 25 + 40 = 990 and the line
    // share is 30.
    games.push_back(played(2, 1, 1060, 25, 1, 975, 990));
    games.back().game.gameWin = 40;
    games.back().game.scatterPay = 10;
    // $ 10 inserted between the sessions.
    games.push_back(played(3, 2, 5000, 10, 2, 1990, 2170));
    games.back().game.gameWin = 100;
    games.back().game.gamble = GambleRecord{100, {{100, "red", 1, true}}, 200};
    // Game 4 credits 50 scatter, 300 from the finished series and 2000 from the jackpot, so 2170 -
    // 20 + 2350 = 4500.
    games.push_back(played(4, 2, 5030, 10, 2, 2170, 4500));
    games.back().game.gameWin = 50;
    games.back().game.scatterPay = 50;
    games.back().game.freeSpins = FreeSpinRecord{10, {}, 350, true};
    games.back().game.jackpot = JackpotRecord{7, "minor", 2000, true};
    return games;
}

ExactOdds odds(const ParSettings& s)
{
    // The 25-line settings of the first session get the pair {0.9, 10}; the 10-line second session
    // gets {0.8, 5}.
    return s.lines == 25 ? ExactOdds{0.9, 10} : ExactOdds{0.8, 5};
}

} // namespace

class SessionFiguresTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every figure of both sessions.
    void rebuiltFromTheLedger()
    {
        // The ledger carries two session numbers, so two figure sets come back, in ledger order.
        const std::vector<SessionFigures> sessions = sessionFigures(ledger(), odds);
        QCOMPARE(sessions.size(), std::size_t(2));

        const SessionFigures& quiet = sessions[0];
        QCOMPARE(quiet.games, i64(2));
        QCOMPARE(quiet.seconds(), i64(60));
        QCOMPARE(quiet.staked, i64(50));
        QCOMPARE(quiet.credited, i64(40));
        QCOMPARE(quiet.net(), i64(-10));
        QCOMPARE(quiet.wins, (WinsBySource{30, 10, 0, 0, 0, 0}));
        QCOMPARE(quiet.credit, (std::vector<i64>{1000, 975, 990}));
        QCOMPARE(quiet.biggest, (std::vector<BigWin>{{2, 1060, 40}}));
        // The 40 credited over the 50 staked gives 0.8.
        QCOMPARE(quiet.playerReturn(), 0.8);
        QCOMPARE(quiet.exactReturn(), 0.9);
        // 1.96 × √(2 × (10 × 25)²) / 50
        QVERIFY(std::abs(quiet.band() - 13.85913) < 1e-4);

        const SessionFigures& lucky = sessions[1];
        QCOMPARE(lucky.firstNumber, i64(3));
        QCOMPARE(lucky.lastNumber, i64(4));
        QCOMPARE(lucky.staked, i64(40));
        QCOMPARE(lucky.credited, i64(2550));
        QCOMPARE(lucky.net(), i64(2510));
        QCOMPARE(lucky.wins, (WinsBySource{100, 50, 300, 2000, 2000, 100}));
        QCOMPARE(lucky.credit, (std::vector<i64>{1990, 2170, 4500}));
        // Ordered by amount: game 4 credited 2350 and game 3 credited 200.
        QCOMPARE(lucky.biggest, (std::vector<BigWin>{{4, 5030, 2350}, {3, 5000, 200}}));
        // The gamble's 100 and the minor meter's 2000 are left out of the luck: 450 / 40.
        QCOMPARE(lucky.playerReturn(), 11.25);
        QCOMPARE(lucky.exactReturn(), 0.8);
        QVERIFY(std::abs(lucky.band() - 6.92952) < 1e-4);
        QCOMPARE(lucky.returns.size(), std::size_t(2));
        // Game 3 alone: its 100 line win over its stake of 20 gives 5, with the gamble left out.
        QCOMPARE(lucky.returns[0].player, 5.0);
        QVERIFY(std::abs(lucky.returns[0].band - 9.79982) < 1e-4);
    }

    // A series still running and a gamble lost: only what reached the credit counts.
    void onlyWhatReachedTheCredit()
    {
        GameRecord g;
        g.totalBet = 25;
        g.gameWin = 30;
        g.scatterPay = 30;
        // The series flag is false, so the series is still running. Even the base game's 30 is
        // then not counted, and all sources stay zero.
        g.freeSpins = FreeSpinRecord{10, {{{1, 1, 1, 1, 1}, 2, 0, 80}}, 110, false};
        QCOMPARE(winsOf(g), (WinsBySource{}));
        GameRecord lost;
        lost.gameWin = 60;
        lost.gamble = GambleRecord{60, {{60, "black", 1, false}}, std::nullopt};
        // The lost gamble takes back the 60 it was staked with, so the game's sources sum to zero.
        QCOMPARE(winsOf(lost), (WinsBySource{60, 0, 0, 0, 0, -60}));
    }

    // The five biggest, ties to the earlier game.
    void biggestWins()
    {
        std::vector<LedgerGame> games;
        // Every game stakes 1. The payouts rank 9, 9, 9, 7, 5, and the tied nines keep ledger
        // order, which gives games 2, 3, 7, 5 and 1.
        const i32 paid[] = {5, 9, 9, 1, 7, 3, 9, 2};
        i32 bank = 1000;
        for (int i = 0; i < 8; ++i) {
            games.push_back(played(i + 1, 1, 100 + i, 1, 1, bank, bank - 1 + paid[i]));
            bank = bank - 1 + paid[i];
        }
        const std::vector<BigWin> biggest = sessionFigures(games, odds).front().biggest;
        std::vector<i64> numbers;
        for (const BigWin& w : biggest)
            numbers.push_back(w.number);
        QCOMPARE(numbers, (std::vector<i64>{2, 3, 7, 5, 1}));
    }
};

VELMO_TEST_CLASS(SessionFiguresTest, Core)
#include "test_session_figures.moc"
