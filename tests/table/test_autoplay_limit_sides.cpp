// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Both sides of every autoplay limit: each row is a run that reaches a limit exactly (it acts)
// or stops one short of it (it must not), with coins inserted on the way, which are not play.
#include "table/autoplay_limits.h"
#include "tests/support/test_main.h"

#include <QTest>

#include <vector>

using namespace velmo;

namespace {

// One paid game under autoplay: its bet, what it shows as it stands, what reaches the credit
// after (a series' total or a jackpot prize), and coins inserted before the next game.
struct LimitGame {
    i32 bet = 25;
    i32 win = 0;
    i32 later = 0;
    i32 inserted = 0;
    i16 scatters = 0;
    i16 jackpotSymbols = 0;
};

} // namespace

Q_DECLARE_METATYPE(LimitGame)
Q_DECLARE_METATYPE(std::vector<LimitGame>)
Q_DECLARE_METATYPE(velmo::MachineState)
Q_DECLARE_METATYPE(velmo::AutoplayStop)

namespace {

struct LimitStop {
    AutoplayStop why = AutoplayStop::None;
    int game = 0;   // from 1
    bool standing = false;   // as the game stood, or at rest before the next
    bool operator==(const LimitStop&) const = default;
};

// Plays the games through the limits as the table feeds them, to the first stop.
LimitStop runLimits(MachineState s, const std::vector<LimitGame>& games, std::string* notice = nullptr)
{
    AutoplayLimits limits;
    limits.begin(s);
    for (std::size_t i = 0; i < games.size(); ++i) {
        const LimitGame& g = games[i];
        s.bank -= g.bet;
        s.gameWin = g.win;
        s.scatterCount = g.scatters;
        s.jackpotSymbolCount = g.jackpotSymbols;
        LimitStop stop{limits.gameStands(s), int(i + 1), true};
        s.bank += g.win + g.later;
        s.bank += g.inserted;
        s.amountinvested += g.inserted;
        if (stop.why == AutoplayStop::None)
            stop = {limits.beforeNextGame(s), int(i + 1), false};
        if (stop.why != AutoplayStop::None) {
            if (notice)
                *notice = limits.notice(stop.why, s);
            return stop;
        }
    }
    return {};
}

std::vector<LimitGame> repeated(int n, LimitGame g) { return std::vector<LimitGame>(std::size_t(n), g); }

MachineState limitsOf(i16 games, bool feature, i32 win, i32 loss)
{
    MachineState s;
    s.bank = s.amountinvested = 100000;
    s.autoplayGameLimit = games;
    s.autoplayFeatureStop = feature ? -1 : 0;
    s.autoplayWinLimit = win;
    s.autoplayLossLimit = loss;
    return s;
}

} // namespace

class TestAutoplayLimitSides : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachLimitActsAtItsBoundOnly_data()
    {
        QTest::addColumn<MachineState>("s");
        QTest::addColumn<std::vector<LimitGame>>("games");
        QTest::addColumn<AutoplayStop>("why");
        QTest::addColumn<int>("game");
        QTest::addColumn<bool>("standing");
        const auto none = AutoplayStop::None;
        const MachineState noLimits = limitsOf(0, false, 0, 0);

        QTest::newRow("no limit set: nothing stops") << noLimits
            << std::vector<LimitGame>{{25, 60000, 0, 0, 3, 0}, {25, 0, 0, 0, 0, 3}, {30000}} << none << 0 << false;
        // The game count, reached as the game stands.
        QTest::newRow("10 games: the tenth stops") << limitsOf(10, false, 0, 0) << repeated(12, {}) << AutoplayStop::Games << 10 << true;
        QTest::newRow("10 games: nine play on") << limitsOf(10, false, 0, 0) << repeated(9, {}) << none << 0 << false;
        // A feature, when the player asked to stop at one.
        QTest::newRow("series starts") << limitsOf(0, true, 0, 0) << std::vector<LimitGame>{{}, {25, 100, 0, 0, 3}} << AutoplayStop::FreeSpins << 2 << true;
        QTest::newRow("two scatters are no series") << limitsOf(0, true, 0, 0) << std::vector<LimitGame>{{25, 100, 0, 0, 2}} << none << 0 << false;
        QTest::newRow("jackpot starts") << limitsOf(0, true, 0, 0) << std::vector<LimitGame>{{25, 0, 0, 0, 0, 3}} << AutoplayStop::Jackpot << 1 << true;
        QTest::newRow("two jackpot symbols start nothing") << limitsOf(0, true, 0, 0) << std::vector<LimitGame>{{25, 0, 0, 0, 0, 2}} << none << 0 << false;
        QTest::newRow("feature stop off: a series plays on") << noLimits << std::vector<LimitGame>{{25, 100, 0, 0, 3}} << none << 0 << false;
        // A single win over the limit: shown as the game stands, or brought later by its feature.
        QTest::newRow("win one coin over") << limitsOf(0, false, 5000, 0) << std::vector<LimitGame>{{25, 5001}} << AutoplayStop::Win << 1 << true;
        QTest::newRow("win at the limit") << limitsOf(0, false, 5000, 0) << std::vector<LimitGame>{{25, 5000}} << none << 0 << false;
        QTest::newRow("series total one coin over") << limitsOf(0, false, 5000, 0) << std::vector<LimitGame>{{25, 1000, 4001}} << AutoplayStop::Win << 1 << false;
        QTest::newRow("series total at the limit") << limitsOf(0, false, 5000, 0) << std::vector<LimitGame>{{25, 1000, 4000}} << none << 0 << false;
        // Coins inserted while autoplay runs are no win...
        QTest::newRow("coins inserted are no win") << limitsOf(0, false, 1000, 0) << std::vector<LimitGame>{{25, 0, 0, 5000}, {25, 0, 0, 5000}} << none << 0 << false;
        QTest::newRow("coins inserted beside a later win over") << limitsOf(0, false, 1000, 0) << std::vector<LimitGame>{{25, 0, 1001, 5000}} << AutoplayStop::Win << 1 << false;
        // ... and hide no fall of the credit: the fall is counted on play alone.
        QTest::newRow("credit fallen by the limit") << limitsOf(0, false, 0, 2500) << repeated(5, {500}) << AutoplayStop::Loss << 5 << false;
        QTest::newRow("credit a coin short of the limit") << limitsOf(0, false, 0, 2500) << std::vector<LimitGame>{{2000}, {499}} << none << 0 << false;
        QTest::newRow("fallen by the limit, coins inserted") << limitsOf(0, false, 0, 2500) << std::vector<LimitGame>{{500, 0, 0, 5000}, {2000}} << AutoplayStop::Loss << 2 << false;
        QTest::newRow("a win makes up for a fall") << limitsOf(0, false, 0, 2500) << std::vector<LimitGame>{{2000}, {500, 1}} << none << 0 << false;
        // The first limit reached stops it, whichever it is.
        QTest::newRow("games before loss") << limitsOf(2, false, 0, 1000) << repeated(3, {500}) << AutoplayStop::Games << 2 << true;
        QTest::newRow("loss before games") << limitsOf(3, false, 0, 1000) << repeated(3, {500}) << AutoplayStop::Loss << 2 << false;
    }
    void eachLimitActsAtItsBoundOnly()
    {
        QFETCH(MachineState, s);
        QFETCH(std::vector<LimitGame>, games);
        QFETCH(AutoplayStop, why);
        QFETCH(int, game);
        QFETCH(bool, standing);
        const LimitStop stop = runLimits(s, games);
        QCOMPARE(int(stop.why), int(why));
        QCOMPARE(stop.game, game);
        QCOMPARE(stop.standing, standing);
    }

    // The notices name what the limit counted: the fall without the coins inserted, the win
    // without them either.
    void noticesCountPlayOnly()
    {
        std::string notice;
        runLimits(limitsOf(0, false, 0, 2500), {{500, 0, 0, 5000}, {2000}}, &notice);
        QCOMPARE(notice, std::string("Autoplay stopped: your credit has fallen by $ 25 since autoplay began (limit $ 25)."));
        runLimits(limitsOf(0, false, 1000, 0), {{25, 0, 1500, 5000}}, &notice);
        QCOMPARE(notice, std::string("Autoplay stopped: a win of $ 15 is over your limit of $ 10."));
        runLimits(limitsOf(10, false, 0, 0), repeated(10, {}), &notice);
        QCOMPARE(notice, std::string("Autoplay stopped: 10 games played, as you chose."));
    }
};

VELMO_TEST_CLASS(TestAutoplayLimitSides, None)
#include "test_autoplay_limit_sides.moc"
