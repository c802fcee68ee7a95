// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The features' random decisions come up at their designed rates: each gamble card 1 in 4, each
// place of the jackpot ring 1 in 16, for the ball's start and for its stop. Seeded, so the counts
// replay; five standard deviations let a different fair generator pass, while a card or a place
// never drawn, or one drawn twice as often, lands far outside.
#include "table/gamble.h"
#include "table/jackpot.h"
#include "tests/support/table_fixture.h"

#include "tests/support/rate_check.h"
#include "tests/support/test_main.h"

#include <QTest>

using namespace velmo;
using namespace velmo::testing;

class TestFeatureRates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The card each bet turns up, drawn as a bet draws it: a reseed, then one uniform draw.
    void gambleCardRates()
    {
        SteppingClock clock;
        RandomSource rng(clock, 4242);
        constexpr int kDraws = 40000;
        int cards[5] = {};
        for (int n = 0; n < kDraws; ++n) {
            rng.reseed();
            const int card = Gamble::cardOf(rng.uniform());
            QVERIFY2(card >= 1 && card <= 4, qPrintable(QString("card %1").arg(card)));
            ++cards[card];
        }
        for (int card = 1; card <= 4; ++card)
            if (!nearRate(cards[card], kDraws, 0.25, QString("card %1").arg(card)))
                return;
    }

    // Bets on hearts as a player makes them, fewer as each reveals and slides its banner: every
    // card turns up near its rate, and hearts wins on hearts only.
    void gambleCardsAtTheTable()
    {
        TableFixture t(4242);
        t.s.bank = 1'000'000;
        t.time.start(TimerId::tmrtick);
        constexpr int kBets = 200;
        int cards[5] = {};
        int won = 0;
        for (int bet = 0; bet < kBets; ++bet) {
            t.s.gameWin = 10;
            t.ui.setEnabled({"doublebutton"}, true);
            QVERIFY(t.press("doublebutton"));
            QVERIFY(t.press("suitbet", 1));
            const int card = t.ui.get({"piccardholder"}).picture;
            QVERIFY2(card >= 1 && card <= 4, qPrintable(QString("card %1").arg(card)));
            ++cards[card];
            if (t.s.gambleStake == 40) {
                ++won;
                QVERIFY(t.press("cancelbet"));
            }
        }
        QCOMPARE(won, cards[1]);
        for (int card = 1; card <= 4; ++card)
            if (!nearRate(cards[card], kBets, 0.25, QString("card %1 at the table").arg(card)))
                return;
    }

    // The ball's starting place and its stop, each drawn from the sixteen places of the ring.
    void jackpotRing()
    {
        TableFixture t(777);
        t.s.bank = 1'000'000;
        constexpr int kJackpots = 16000;
        int starts[17] = {}, targets[17] = {};
        for (int n = 0; n < kJackpots; ++n) {
            t.deliver([&] { return t.table.jackpot().start(); });
            const int start = t.s.ballPosition;
            QVERIFY2(start >= 1 && start <= 16, qPrintable(QString("start %1").arg(start)));
            ++starts[start];
            t.table.jackpot().settleBeforeExit();   // draws the stop at once, as the ring would
            const int target = t.s.ballTarget;
            QVERIFY2(target >= 1 && target <= 16, qPrintable(QString("stop %1").arg(target)));
            ++targets[target];
        }
        for (int place = 1; place <= 16; ++place) {
            if (!nearRate(starts[place], kJackpots, 1.0 / 16, QString("ball starting at %1").arg(place)))
                return;
            if (!nearRate(targets[place], kJackpots, 1.0 / 16, QString("ball stopping at %1").arg(place)))
                return;
        }
    }
};

VELMO_TEST_CLASS(TestFeatureRates, None)
#include "test_feature_rates.moc"
