// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/jackpot.h"

#include "table/durations.h"
#include "engine/money.h"
#include "engine/reels.h"

namespace velmo {

namespace {

using Prize = Jackpot::Prize;

// As the recall names the prizes.
constexpr std::string_view kPrizeNames[] = {"bet10", "bet20", "bet30", "grand", "major", "minor"};

// One place on the ring: where the ball picture goes (left, top) and what the place pays. Entry 0
// is not a ring place; lookups that find a position outside 1..16 fall back to it, so they pay
// Bet10.
struct RingEntry {
    int left, top;
    Prize prize;
};

// Clockwise from the top left corner of the jackpot screen.
constexpr RingEntry kRing[17] = {
    {0, 0, Prize::Bet10},
    {-50, -120, Prize::Bet20}, {1700, -120, Prize::Bet10}, {3300, -120, Prize::Bet20}, {5050, -120, Prize::Grand},
    {6700, -120, Prize::Bet10}, {8350, -120, Prize::Minor}, {8350, 1300, Prize::Bet10}, {8350, 2650, Prize::Bet30},
    {8350, 4050, Prize::Bet20}, {6700, 4050, Prize::Bet10}, {5050, 4050, Prize::Minor}, {3300, 4050, Prize::Bet10},
    {1700, 4050, Prize::Major}, {-50, 4050, Prize::Bet10}, {-50, 2650, Prize::Bet20}, {-50, 1300, Prize::Bet30},
};

} // namespace

// Indexes kRing as it stands, so position must lie in 0..16.
Jackpot::RingPlace Jackpot::ringPlace(int position) { return {kRing[position].left, kRing[position].top}; }

Jackpot::Prize Jackpot::ringPrize(int position) { return kRing[position >= 1 && position <= kRingPositions ? position : 0].prize; }

int Jackpot::betMultiple(Prize prize)
{
    switch (prize) {
    case Prize::Bet10: return 10;
    case Prize::Bet20: return 20;
    case Prize::Bet30: return 30;
    default: return 0;
    }
}

// Arms the bell and clears the ball, so that ringBell, then choose, then show run in turn off
// their timers. m_underWay is set before the first wait, so input handled during that wait already
// finds the feature under way.
Task<> Jackpot::start()
{
    MachineState& s = m_ctx.s;
    m_underWay = true;
    co_await m_ctx.letEventsRun();
    m_ctx.stop(TimerId::tmrautospin);
    m_ctx.stop(TimerId::tmrlineflash);
    m_ctx.disable("btnopenmenu");
    m_ctx.disable("btnoptions");
    s.jackpotSymbolCount = 0;
    m_bellSawCycle = s.tickCycle;
    m_ctx.start(TimerId::tmrbell);
    m_ctx.stop(TimerId::tmrshowjackpot);
    // drawTarget reads a ballTarget of 0 as no stop drawn yet; resume keeps its saved stop by
    // restoring it after this call.
    s.ballDelay = s.ballLeft = s.ballTop = s.ballTarget = s.ballPhase = s.ballPosition = s.ballLaps = 0;
    s.jackpotAward = 0;
    s.jackpotPhase = kJackpotRinging;
    m_ctx.rng.reseed();
    s.ballPosition = static_cast<i16>(m_ctx.rng.pick(kRingPositions));
    for (auto ball : {"jackpotball11", "jackpotball21", "jackpotball31"})
        m_ctx.hide(ball);
    // The screen slides in empty: no prize shows until the ball has stopped on one.
    m_ctx.hide("jackpotpicture");
    m_ctx.hide("lbljackpotwon");
}

// Runs on each tmrbell tick. featureStep is the morph frame. A value outside 1..7 rings the bell
// and restarts at 1, and the add then moves it on. From 0 the frames go 2, 3, …, 8, and the next
// tick finds 8, rings again and shows 2, so the bell sounds every seventh tick.
Task<> Jackpot::ringBell()
{
    MachineState& s = m_ctx.s;
    m_ctx.hide("panfreespin");
    if (s.featureStep < 1 || s.featureStep > 7) {
        s.featureStep = 1;
        m_ctx.play(SoundId::Bell);
        co_await m_ctx.letEventsRun();
    }
    checked::add(s.featureStep, 1);
    for (int reel = 1; reel <= 3; ++reel) {
        const int cell = s.jackpotSymbolCell[reel];
        if (!cellOnReel(cell, reel))
            continue;
        m_ctx.ui.setPicture({"flasher", cell}, "morphing", s.featureStep);
        m_ctx.show("flasher", cell);
    }
    // The idle tick counts tickCycle round 1..50 and the bell must find it at 50. A handler that
    // pauses on every tick (the winning lines shown meanwhile) can set the two timers in step so
    // that the bell only ever finds odd counts; a count that went round since the bell's last
    // tick therefore counts as 50, or the ring would never end.
    const int cycle = s.tickCycle < m_bellSawCycle ? durations::kBellTicks : s.tickCycle;
    m_bellSawCycle = s.tickCycle;
    // Top moves 123 per tick of the cycle: cycle 30 gives 3690 - 5450 = -1760, and cycle 50 gives
    // 700.
    if (cycle >= durations::kFrameSlideFromTick) {
        // The screen slides down over the reels from top -1760 to 700.
        m_ctx.ui.move({"jackpotframe"}, 930, 123 * cycle - 5450);
        m_ctx.show("jackpotframe");
    }
    // choose stretches tmrdecidejackpot's interval on every slowing step, so the interval is put
    // back to its default before each run.
    if (cycle >= durations::kBellTicks) {
        s.tickCycle = 0;
        m_ctx.time.setInterval(TimerId::tmrdecidejackpot, defaultInterval(TimerId::tmrdecidejackpot));
        m_ctx.start(TimerId::tmrdecidejackpot);
        m_ctx.stop(TimerId::tmrbell);
    }
}

void Jackpot::moveBall(std::string_view ball)
{
    m_ctx.ui.move({ball}, m_ctx.s.ballLeft, m_ctx.s.ballTop);
}

// Runs on each tmrdecidejackpot tick. While ballPhase is not 1, the ball moves one place a tick at
// the timer's pace. Reaching 17 the first time starts a second lap from place 1 in the same tick.
// Reaching it the second time draws the stop and falls through to the slowing phase, where each
// tick adds one place and lengthens the interval until the ball lands on ballTarget.
void Jackpot::choose()
{
    MachineState& s = m_ctx.s;
    if (s.soundonoff == -1)
        m_ctx.sound.playSoundRepeating(SoundId::BallRunning);

    if (s.ballPhase != 1) {
        m_ctx.hide("jackpotpicture");
        m_ctx.show("jackpotball11");
        for (;;) {
            checked::add(s.ballPosition, 1);
            if (s.ballPosition >= 1 && s.ballPosition <= 16) {
                s.ballLeft = static_cast<i16>(kRing[s.ballPosition].left);
                s.ballTop = static_cast<i16>(kRing[s.ballPosition].top);
            }
            moveBall("jackpotball11");
            if (s.ballPosition < 17)
                return;
            if (s.ballLaps == 1)
                break;
            // One more lap, continuing at position 1 in the same tick.
            s.ballLaps = 1;
            s.ballPosition = 0;
        }
        s.ballPosition = 0;
        drawTarget();
    }

    // Slowing down: every step waits 100 ms longer than the one before.
    checked::add(s.ballDelay, durations::kBallSlowdownStep);
    // ballDelay was zeroed in start and the slowing count restarts at 0. So with ballTarget 3 the
    // steps set intervals of one, two and three slowdown steps, and the third step decides.
    m_ctx.time.setInterval(TimerId::tmrdecidejackpot, s.ballDelay);
    checked::add(s.ballPosition, 1);
    if (s.ballPosition >= 1 && s.ballPosition <= 16) {
        s.ballLeft = static_cast<i16>(kRing[s.ballPosition].left);
        s.ballTop = static_cast<i16>(kRing[s.ballPosition].top);
    }
    moveBall("jackpotball11");
    if (s.ballPosition == s.ballTarget)
        decide();
}

// ballPhase goes to 1 before the early return, so choose leaves the fast run even when the stop
// was drawn in an earlier session. A newly drawn stop goes through the commit hook before the ball
// shows it.
void Jackpot::drawTarget()
{
    MachineState& s = m_ctx.s;
    s.ballPhase = 1;
    // A ring resumed after a crash ends where the ball's stop was drawn before it.
    if (s.ballTarget >= 1 && s.ballTarget <= kRingPositions)
        return;
    m_ctx.rng.reseed();
    s.ballTarget = static_cast<i16>(m_ctx.rng.pick(kRingPositions));
    m_ctx.save();
}

// Prices the three bet prizes from the current bet, then pays from the place under ballTarget.
// When checked::product16 yields nothing, the stored prize keeps its earlier value. For example, 5
// a line on 25 lines gives 1250, 2500 and 3750.
void Jackpot::decide()
{
    MachineState& s = m_ctx.s;
    m_ctx.hide("lbljackpotwon");
    m_ctx.sound.stopSound();
    const i16 bet = s.betPerLine, lines = s.linesPlayed;
    if (auto p = checked::product16({bet, lines, betMultiple(Prize::Bet10)}))
        s.prizeBet10 = *p;
    if (auto p = checked::product16({bet, lines, betMultiple(Prize::Bet20)}))
        s.prizeBet20 = *p;
    if (auto p = checked::product16({bet, lines, betMultiple(Prize::Bet30)}))
        s.prizeBet30 = *p;
    const int target = s.ballTarget >= 1 && s.ballTarget <= 16 ? s.ballTarget : 0;
    switch (kRing[target].prize) {
    case Prize::Bet10: s.jackpotAward = s.prizeBet10; break;
    case Prize::Bet20: s.jackpotAward = s.prizeBet20; break;
    case Prize::Bet30: s.jackpotAward = s.prizeBet30; break;
    // Meter prizes pay the meter's current value and count the win; the meter itself drops to its
    // floor only when credit pays.
    case Prize::Grand: s.jackpotAward = s.grand; checked::add(s.grandwon, 1); break;
    case Prize::Major: s.jackpotAward = s.major; checked::add(s.majorwon, 1); break;
    case Prize::Minor: s.jackpotAward = s.minor; checked::add(s.minorwon, 1); break;
    }
    s.jackpotPhase = kJackpotDecided;
    if (m_ctx.recorder)
        m_ctx.recorder->jackpotDecided(s, kPrizeNames[static_cast<int>(kRing[target].prize)]);
    m_ctx.play(SoundId::JackpotDecided);
    m_ctx.start(TimerId::tmrshowjackpot);
    m_ctx.stop(TimerId::tmrdecidejackpot);
}

// Runs on each tmrshowjackpot tick and flashes the ball and the prize until showTicks reaches
// kJackpotShownTicks. It then closes the screen and pays.
Task<> Jackpot::show()
{
    MachineState& s = m_ctx.s;
    checked::add(s.showTicks, 1);
    checked::add(s.showBall, 1);
    if (s.showBall > 4)
        s.showBall = 1;
    checked::add(s.showPicture, 1);

    // The stopped ball flashes through its three looks.
    static constexpr std::string_view kBalls[] = {"jackpotball11", "jackpotball21", "jackpotball31"};
    // showBall runs 1..4, which picks the looks 11, 21, 31, 11, so the first look shows on half
    // the ticks.
    const int look = s.showBall == 2 ? 1 : s.showBall == 3 ? 2 : 0;
    for (int b = 0; b < 3; ++b) {
        if (b == look) {
            moveBall(kBalls[b]);
            m_ctx.show(kBalls[b]);
        } else {
            m_ctx.hide(kBalls[b]);
        }
    }

    // The prize is recognised by its value, meters first.
    const i32 award = s.jackpotAward;
    // Each meter has four frames: minor 1..4, major 5..8, grand 9..12. A frame outside the prize's
    // four restarts at its first.
    const auto showPicture = [&](int first) {
        if (s.showPicture < first || s.showPicture > first + 3)
            s.showPicture = static_cast<i16>(first);
        m_ctx.ui.setPicture({"jackpotpicture"}, "jackpotwin", s.showPicture);
        m_ctx.show("jackpotpicture");
    };
    const auto showBet = [&](std::string_view times) {
        m_ctx.show("lbljackpotwon");
        m_ctx.caption("lbljackpotwon", "BET X " + std::string(times) + "  = " + wholeText(award));
    };
    // The meters are compared first, so a bet prize equal to a meter value shows as that meter.
    if (award == s.minor) {
        if (s.showPicture > 4)
            s.showPicture = 1;
        showPicture(1);
    } else if (award == s.major) {
        showPicture(5);
    } else if (award == s.grand) {
        showPicture(9);
    } else if (award == s.prizeBet10) {
        showBet("10");
    } else if (award == s.prizeBet20) {
        showBet("20");
    } else if (award == s.prizeBet30) {
        showBet("30");
    }
    m_meters.showWin(award);

    if (s.showTicks < durations::kJackpotShownTicks)
        co_return;
    for (auto ball : kBalls)
        m_ctx.hide(ball);
    m_ctx.stop(TimerId::tmrshowjackpot);
    m_ctx.hide("jackpotframe");
    m_ctx.hide("jackpotpicture");
    m_ctx.hide("lbljackpotwon");
    s.jackpotSymbolCount = 0;
    m_ctx.enable("btnopenmenu");
    m_ctx.enable("btnoptions");
    // credit runs after this wait and checks the phase itself, so an award already paid during the
    // wait is not paid twice.
    co_await m_ctx.letEventsRun();
    credit();
    m_underWay = false;
    m_meters.showCredit();
    s.showTicks = 0;
    m_ctx.show("panfreespin");
    if (s.autoplayMode > 0)
        m_ctx.start(TimerId::tmrautospin);
    m_meters.showJackpotMeters();
    co_await m_ctx.letEventsRun();
}

// Acts only in the decided phase and leaves that phase before adding, so it pays once. An award
// matching none of the six current values adds nothing. A meter award goes to jackpotbank as well
// as bank.
void Jackpot::credit()
{
    MachineState& s = m_ctx.s;
    if (s.jackpotPhase != kJackpotDecided)
        return;
    s.jackpotPhase = kJackpotIdle;
    const i32 award = s.jackpotAward;
    const bool meter = award == s.minor || award == s.major || award == s.grand;
    if (meter || award == s.prizeBet10 || award == s.prizeBet20 || award == s.prizeBet30) {
        checked::add(s.bank, award);
        if (meter)
            checked::add(s.jackpotbank, award);
    }
    resetWonMeter();
    if (m_ctx.recorder)
        m_ctx.recorder->jackpotPaid(s);
}

// Grand is checked first, so when two meters hold the award's value, only grand drops to its
// floor.
void Jackpot::resetWonMeter()
{
    MachineState& s = m_ctx.s;
    const i32 award = s.jackpotAward;
    if (award == s.grand)
        s.grand = kGrandFloor;
    else if (award == s.major)
        s.major = kMajorFloor;
    else if (award == s.minor)
        s.minor = kMinorFloor;
}

// A ringing jackpot is finished at once: the stop is drawn unless the slowing phase already holds
// one, and then decided. credit then pays a decided award and does nothing otherwise.
void Jackpot::settleBeforeExit()
{
    MachineState& s = m_ctx.s;
    if (s.jackpotPhase == kJackpotRinging) {
        if (s.ballPhase != 1)
            drawTarget();
        decide();
    }
    credit();
}

// tmrtick is started because the bell waits on tickCycle, and featureStep 0 makes the first
// ringBell tick ring. start zeroes ballTarget, so the saved stop is restored afterwards for
// drawTarget to keep.
Task<> Jackpot::resume()
{
    MachineState& s = m_ctx.s;
    if (s.jackpotPhase == kJackpotRinging) {
        // The bell waits for tickCycle, which the idle tick counts.
        s.tickCycle = 0;
        s.featureStep = 0;
        m_ctx.start(TimerId::tmrtick);
        const i16 target = s.ballTarget;
        co_await start();
        s.ballTarget = target;
        co_return;
    }
    if (s.jackpotPhase != kJackpotDecided)
        co_return;
    m_meters.showWin(s.jackpotAward);
    credit();
    m_meters.showCredit();
    m_meters.showJackpotMeters();
}

} // namespace velmo
