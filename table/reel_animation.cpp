// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/reel_animation.h"

#include "engine/reels.h"

#include <array>
#include <cstdlib>

namespace velmo {

namespace {

constexpr int kReel1Turns = 6;
constexpr int kLongSpin = 20;
// Added to a reel's frame position during its own stopping phase.
constexpr int kPhaseOffset[kReelCount + 1] = {0, 0, 600, 600, 0, 2980};
constexpr int kSettleFrom = 600;
constexpr int kSettleStep = 20;

// Frame positions of one turn towards the rest position t.
template <class Frame>
void turn(int t, int step, Frame frame)
{
    // Frames run from t - 4050 up towards t. The last frame lands exactly on t only when step
    // divides 4050; otherwise it stops short of t.
    for (int p = t - 4050; p <= t; p += step)
        frame(p);
}

class Builder {
public:
    // Keeps references to s and to a row of durations::kReelSpeeds, so s must outlive build().
    explicit Builder(const MachineState& s) : m_s(s), m_speed(reelSpeed(s.reelspeed)) {}

    std::vector<ReelStep> build()
    {
        // The credit meter is refreshed only in a paid game (freeSpinMode 0).
        if (m_s.freeSpinMode == 0)
            add(ReelStep::ShowCredit);
        add(ReelStep::Events);

        const int t1 = m_s.reelTop[1];
        // All five reels turn together for kReel1Turns turns, after which reel 1 stops.
        for (int n = 0; n < kReel1Turns; ++n)
            turn(t1, m_speed.scrollStep, [&](int p) {
                for (int reel = 1; reel <= kReelCount; ++reel)
                    move(reel, p);
                pause();
            });
        stopSound(1);
        // Reel 1 settles during reel 2's first frames, through settleStep(reel - 1).
        m_settleBase = t1 + kSettleFrom;

        // Each later reel keeps turning while the one before it settles. The reels after it follow
        // at the plain position p.
        for (int reel = 2; reel <= kReelCount; ++reel) {
            const int t = m_s.reelTop[reel];
            const int turns = turnsOf(reel);
            for (int n = 1; n <= turns; ++n) {
                turn(t, m_speed.scrollStep, [&](int p) {
                    settleStep(reel - 1);
                    move(reel, p + kPhaseOffset[reel]);
                    for (int later = reel + 1; later <= kReelCount; ++later)
                        move(later, p);
                    pause();
                });
                // The tension drone marks a long spin: after turn 5 of reels 3 and 4, turn 2 of reel 5.
                if (n == (reel == 5 ? 2 : 5) && reel >= 3 && turns > m_speed.standardTurns)
                    sound(SoundId::Tension);
                // Only reel 5 lets events run, once after each of its turns.
                if (reel == 5)
                    add(ReelStep::Events);
            }
            m_settleBase = t + kSettleFrom;
            // Resetting the count lets the reel that has just stopped settle during the next
            // reel's frames.
            m_settleCount = 0;
            stopSound(reel);
        }

        // Reel 5 has no reel after it, so it settles in its own loop. c runs 0, 20, …, 600, which
        // is 31 frames from t + 600 down to t.
        for (int c = 0; c <= kSettleFrom; c += kSettleStep) {
            move(5, m_settleBase - c);
            pause();
        }
        return std::move(m_steps);
    }

private:
    // Twenty turns when spinsLong says so; otherwise the speed row's standard count.
    int turnsOf(int reel) const
    {
        return spinsLong(reel, m_s.scatterSignature) ? kLongSpin : m_speed.standardTurns;
    }

    void settleStep(int reel)
    {
        // Thirty steps of 20 reach 600, which puts the reel at its rest position; after that it
        // stays put.
        if (m_settleCount >= kSettleFrom)
            return;
        m_settleCount += kSettleStep;
        move(reel, m_settleBase - m_settleCount);
    }

    void stopSound(int reel)
    {
        if (reel < 5) {
            // Reels 1..4 play their own scatter clip when a scatter landed on them, and a plain
            // stop otherwise.
            sound(m_s.scatterCell[reel] == 0 ? SoundId::ReelStop : scatterStop(reel));
            return;
        }
        sound(SoundId::ReelStop);
        // Cuts the thunk short: one clip sounds at a time.
        if (m_s.scatterCell[5] != 0 && m_s.scatterCount >= 2)
            sound(SoundId::ScatterStopReel5);
    }

    static SoundId scatterStop(int reel)
    {
        using enum SoundId;
        static constexpr SoundId kClips[] = {ScatterStopReel1, ScatterStopReel2, ScatterStopReel3, ScatterStopReel4};
        return kClips[reel - 1];
    }
    void sound(SoundId clip)
    {
        // No Sound step is recorded at all unless soundonoff is -1 and the game is paid.
        if (m_s.soundonoff == -1 && m_s.freeSpinMode == 0)
            m_steps.push_back({ReelStep::Sound, 0, static_cast<int>(clip)});
    }
    void move(int reel, int top) { m_steps.push_back({ReelStep::Move, reel, top}); }
    void pause() { m_steps.push_back({ReelStep::Pause, 0, m_speed.framePause}); }
    void add(ReelStep::Kind kind) { m_steps.push_back({kind, 0, 0}); }

    const MachineState& m_s;
    const ReelSpeed& m_speed;
    std::vector<ReelStep> m_steps;
    int m_settleBase = 0;
    int m_settleCount = 0;
};

} // namespace

const ReelSpeed& reelSpeed(int reelspeed)
{
    // Because the test is <=, a later row at the same distance replaces an earlier one. The last
    // of equally near rows wins, and an exact code has distance 0.
    const ReelSpeed* best = &durations::kReelSpeeds[0];
    for (const ReelSpeed& row : durations::kReelSpeeds)
        if (std::abs(row.code - reelspeed) <= std::abs(best->code - reelspeed))
            best = &row;
    return *best;
}

bool spinsLong(int reel, int scatterSignature)
{
    // The first group of signatures spins reels 4 and 5 long, the second reels 3..5, and the third
    // reel 5 alone. Reel 1 and every other signature never spin long.
    switch (scatterSignature) {
    case 13: case 14: case 23: case 24: case 33: case 34: case 43:
        return reel >= 4;
    case 15: case 21: case 25: case 31: case 35:
        return reel >= 3;
    case 16: case 17: case 18: case 36: case 37: case 38:
        return reel == 5;
    default:
        return false;
    }
}

std::vector<ReelStep> reelAnimation(const MachineState& s) { return Builder(s).build(); }

Task<> playReelAnimation(GameContext& ctx, Meters& meters, std::vector<ReelStep> steps)
{
    // Entry 0 is empty so that step.reel 1..5 indexes the table directly.
    static constexpr std::string_view kStrips[kReelCount + 1] = {"", "reel1", "reel2", "reel3", "reel4", "reel5"};
    // Steps play in order; only Pause and Events suspend the coroutine.
    for (const ReelStep& step : steps) {
        switch (step.kind) {
        case ReelStep::Move:
            ctx.ui.move({kStrips[step.reel]}, 0, step.value);
            break;
        case ReelStep::Pause:
            co_await ctx.wait(step.value);
            break;
        case ReelStep::Sound:
            ctx.sound.playSound(SoundId{static_cast<std::int16_t>(step.value)});
            break;
        case ReelStep::Events:
            co_await ctx.letEventsRun();
            break;
        case ReelStep::ShowCredit:
            meters.showCredit();
            break;
        }
    }
}

} // namespace velmo
