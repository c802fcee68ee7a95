// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/gamble.h"

#include "table/durations.h"
#include "engine/money.h"
#include "table/winning_lines.h"

#include <cmath>

namespace velmo {

namespace {

// Picture index of the card back in imagelistcards.
constexpr int kFaceDown = 5;
constexpr int kFirstSuit = 5;        // suit picture of card c is kFirstSuit + c
// The reveal plays overlay frames 10 to 24, fifteen in all.
constexpr int kFirstReveal = 10, kLastReveal = 24;

// Hearts (1) and diamonds (3) are red; clubs and spades are black.
bool isRed(int card) { return card == 1 || card == 3; }

// As the recall names the bets, in the order of Gamble::Bet.
constexpr std::string_view kBetNames[] = {"red", "black", "hearts", "clubs", "diamonds", "spades"};

} // namespace

Task<> Gamble::open()
{
    MachineState& s = m_ctx.s;
    m_underWay = true;
    m_ctx.hide("doublebutton");
    co_await m_ctx.letEventsRun();
    for (auto wild : {"wildimage1", "wildimage2", "wildimage3"})
        m_ctx.hide(wild);
    m_ctx.play(SoundId::Click);
    m_ctx.ui.setPicture({"piccardholder"}, "imagelistcards", kFaceDown);
    for (int i = 1; i <= 4; ++i)
        m_ctx.ui.setPicture({"suitbet", i}, "imagelistcards", kFirstSuit + i);
    for (int cell = 1; cell <= 15; ++cell)
        m_ctx.hide("flasher", cell);
    clearWinningLine(m_ctx);
    for (TimerId t : {TimerId::tmrlineflash, TimerId::Timerscatters, TimerId::timerwild, TimerId::Timerwincounter})
        m_ctx.stop(t);
    for (auto name : {"doublebutton", "autoplayon", "coinsin", "payline", "btnspin", "btnbet"})
        m_ctx.disable(name);
    for (auto name : {"betred", "betblack", "cancelbet"})
        m_ctx.enable(name);
    m_ctx.show("pandouble");
    m_ctx.hide("gamblewin");
    m_ctx.hide("gamblelose");

    // The stake is the game win, unless a taken free-spin total is held. That total is cleared so
    // it is staked once only.
    s.gambleStake = s.gameWin;
    if (s.heldFreeSpinWin > 0)
        s.gambleStake = s.heldFreeSpinWin;
    s.heldFreeSpinWin = 0;
    m_meters.showWin(s.gambleStake);
    showStake();
    m_ctx.show("lblblackred");
    m_ctx.show("lblsuit");

    // The stake leaves the credit while it is at risk. A take puts it back through
    // settleBeforeExit(); a loss does not.
    checked::sub(s.bank, s.gambleStake);
    if (m_ctx.recorder)
        m_ctx.recorder->gambleOpened(s);
    m_meters.showCredit();
    // -1 marks a stake at risk for isOpen() and settleBeforeExit(). A lost card sets it back to 0.
    s.gambleOpen = -1;
    m_ctx.ui.setKeyPreview(false);
    co_await m_ctx.letEventsRun();
}

void Gamble::showStake()
{
    const std::int64_t stake = m_ctx.s.gambleStake;
    m_ctx.caption("risklab", "At Risk  " + wholeText(stake));
    // A caption whose amount leaves 32 bits is not changed.
    if (2 * stake <= INT32_MAX)
        m_ctx.caption("lblblackred", "Black/Red Win = " + wholeText(2 * stake));
    if (4 * stake <= INT32_MAX)
        m_ctx.caption("lblsuit", "Suit Win = " + wholeText(4 * stake));
}

int Gamble::cardOf(double r)
{
    const float single = static_cast<float>(r);
    // In single precision r can round up to 1; the card stays within the four suits.
    return std::min(static_cast<int>(std::floor(single * 4.0f)) + 1, 4);
}

bool Gamble::wins(Bet bet, int card)
{
    if (bet == Bet::Red)
        return isRed(card);
    if (bet == Bet::Black)
        return !isRed(card);
    // Suit bets follow the card order from Hearts (enum 2, card 1) to Spades (enum 5, card 4).
    return static_cast<int>(bet) - 1 == card;
}

int Gamble::multiplier(Bet bet) { return bet == Bet::Red || bet == Bet::Black ? 2 : 4; }

int Gamble::drawCard()
{
    // The source is reseeded before every card.
    m_ctx.rng.reseed();
    return cardOf(m_ctx.rng.uniform());
}

void Gamble::addToHistory(int card)
{
    const i16 count = m_ctx.s.gambleCardCount;
    const int suit = kFirstSuit + card;
    // The first five cards fill history pictures 1 to 5 in place.
    if (count <= 5) {
        m_ctx.ui.setPicture({"historypic", count}, "imagelistcards", suit);
        m_ctx.show("historypic", count);
        return;
    }
    // From the sixth card on the row rolls: oldest at the left, the new card at the right.
    const int newest = count - 5;
    constexpr int kLefts[] = {360, 960, 1560, 2160};
    for (int k = 1; k <= 4; ++k)
        m_ctx.ui.move({"historypic", (newest + k - 1) % 5 + 1}, kLefts[k - 1], 3960);
    m_ctx.ui.move({"historypic", newest}, 2760, 3960);
    m_ctx.ui.setPicture({"historypic", newest}, "imagelistcards", suit);
}

Task<> Gamble::bet(Bet bet)
{
    if (m_revealing)
        co_return;   // one bet at a time: a click during the reveal is ignored
    MachineState& s = m_ctx.s;
    m_revealing = true;
    m_ctx.play(SoundId::Click);
    m_ctx.hide("gamblewin");
    checked::add(s.gambleCardCount, 1);
    m_ctx.caption("risklab", "At Risk  " + wholeText(s.gambleStake));
    const int card = drawCard();
    // After the eleventh card the count returns to 6, which keeps addToHistory's newest slot
    // within 1 to 5.
    if (s.gambleCardCount > 10)
        s.gambleCardCount = 6;
    addToHistory(card);

    // The card's result is booked and saved before it is shown: it stands through a crash
    // during the reveal, as it stands when the game goes on.
    const bool won = wins(bet, card);
    if (m_ctx.recorder)
        m_ctx.recorder->gambleCard(s, kBetNames[static_cast<int>(bet)], s.gambleStake, card, won);
    if (won)
        checked::set(s.gambleStake, static_cast<std::int64_t>(s.gambleStake) * multiplier(bet));
    else
        s.gambleOpen = 0;   // the stake is gone
    m_ctx.save();

    for (int frame = kFirstReveal; frame <= kLastReveal; ++frame) {
        m_ctx.ui.setOverlayPicture({"piccardholder"}, "imagelistcards", card, frame);
        co_await m_ctx.letEventsRun();
        co_await m_ctx.wait(durations::kRevealStep);
    }
    m_ctx.ui.setPicture({"piccardholder"}, "imagelistcards", card);
    co_await m_ctx.letEventsRun();
    // Cleared before the result is shown, so the next bet and a take are accepted from here on.
    m_revealing = false;

    if (won)
        win(bet);
    else
        co_await lose();
}

void Gamble::slideBanner(std::string_view banner)
{
    m_ctx.show(banner);
    // The banner drops from top 10 to 4800 one unit at a time with no wait between moves.
    for (int top = 10; top <= 4800; ++top)
        m_ctx.ui.move({banner}, 700, top);
}

void Gamble::win(Bet bet)
{
    using enum SoundId;
    static constexpr SoundId kClips[] = {GambleWonRed,    GambleWonBlack,    GambleWonHearts,
                                         GambleWonClubs,  GambleWonDiamonds, GambleWonSpades};
    // Clips are indexed in Bet order, so each bet has its own winning sound.
    m_ctx.play(kClips[static_cast<int>(bet)]);
    for (auto name : {"betred", "betblack", "cancelbet"})
        m_ctx.enable(name);
    showStake();
    slideBanner("gamblewin");
}

Task<> Gamble::lose()
{
    m_ctx.disable("doublebutton");
    m_ctx.play(SoundId::GambleLost);
    slideBanner("gamblelose");
    m_ctx.hide("lblblackred");
    m_ctx.hide("lblsuit");
    m_ctx.caption("risklab", "    No Win  ");
    for (auto name : {"betred", "betblack", "cancelbet"})
        m_ctx.disable(name);
    co_await m_ctx.letEventsRun();
    co_await m_ctx.wait(durations::kBetLost);
    m_ctx.hide("pandouble");
    m_meters.showCredit();
    m_ctx.caption("LABWIN", "         No Win");
    m_ctx.caption("lblwin", " ");
    // gambleOpen is already 0 from bet(), so the lost stake never returns to the credit.
    giveTableBack();
    m_underWay = false;
}

void Gamble::take()
{
    // The card on the table is already drawn: its result stands, win or lose.
    if (m_revealing)
        return;
    MachineState& s = m_ctx.s;
    m_ctx.hide("pandouble");
    m_ctx.disable("doublebutton");
    // Returns the stake to the credit and records the take before the meters are redrawn.
    settleBeforeExit();
    m_ctx.play(SoundId::StakeTaken);
    m_meters.showCredit();
    m_meters.showWin(s.gambleStake);
    giveTableBack();
    m_underWay = false;
}

void Gamble::settleBeforeExit(bool afterRestart)
{
    MachineState& s = m_ctx.s;
    if (s.gambleOpen != -1)
        return;
    checked::add(s.bank, s.gambleStake);
    // total gains only what the gamble added over the game win. For example, a game win of 50
    // doubled to 100 adds 50.
    checked::add(s.total, static_cast<std::int64_t>(s.gambleStake) - s.gameWin);
    s.gambleOpen = 0;
    if (m_ctx.recorder)
        m_ctx.recorder->gambleTaken(s, afterRestart);
}

void Gamble::giveTableBack()
{
    for (auto name : {"autoplayon", "coinsin", "payline", "btnspin", "btnbet"})
        m_ctx.enable(name);
    // The window takes focus back and key preview returns, so keys reach the table again.
    m_ctx.ui.focusWindow();
    m_ctx.ui.setKeyPreview(true);
}

} // namespace velmo
