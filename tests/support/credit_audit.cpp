// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/credit_audit.h"

namespace velmo::testing {

namespace {

std::string money(std::int64_t coins) { return std::to_string(coins); }

// Keeps only the first fault, so each look reports one line, and later faults of the same look are
// dropped.
void complain(std::string& fault, const std::string& what)
{
    if (fault.empty())
        fault = what;
}

// Codes 1 and 3 are red; any other code wins a black bet.
bool redCard(int card) { return card == 1 || card == 3; }

} // namespace

CreditAudit::Snapshot CreditAudit::snapshot() const
{
    // Counters come from the machine state; the phase flags come from the table, and
    // jackpotDecided means tmrshowjackpot is running.
    const MachineState& s = m_table.context().s;
    Snapshot now{};
    now.bank = s.bank;
    now.invested = s.amountinvested;
    now.wager = s.wager;
    now.total = s.total;
    now.games = s.games;
    now.jackpotbank = s.jackpotbank;
    now.awarded = s.freeSpinsAwarded;
    now.cards = s.gambleCardCount;
    now.inSeries = s.freeSpinMode == -1;
    now.gambling = m_table.gamble().isUnderWay();
    now.staked = m_table.gamble().isOpen();
    now.jackpot = m_table.jackpot().isUnderWay();
    now.jackpotDecided = m_time.isRunning(TimerId::tmrshowjackpot);
    return now;
}

std::string CreditAudit::look(bool exiting)
{
    const Snapshot was = m_last;
    const Snapshot now = snapshot();
    // m_last is replaced before any check, so the next look measures from this one even after a
    // fault.
    m_last = now;
    const MachineState& s = m_table.context().s;
    std::string fault;

    const std::int64_t inserted = now.invested - was.invested;
    // Credit only enters in steps of 5000: 10000 passes, 7500 or a negative step is flagged. The
    // amount is still added to the expected bank.
    if (inserted < 0 || inserted % 5000 != 0)
        complain(fault, "credit inserted by " + money(inserted));
    m_expected += inserted;

    // Games: at most one stands between two looks, since every game starts from an input or a
    // tick of its own.
    const std::int64_t games = now.games - was.games;
    const std::int64_t won = now.total - was.total;
    const bool gambleEnded = was.gambling && (!now.gambling || exiting);
    if (games == 1) {
        const std::int64_t stake = now.wager - was.wager;
        // The wager counter must grow by exactly the current total bet; the stake leaves the
        // expected bank.
        if (stake != s.totalBet())
            complain(fault, "a game booked a stake of " + money(stake) + " with a bet of " + money(s.totalBet()));
        ++m_games;
        m_lastStake = stake;
        m_expected -= stake;
        // Three scatters award a series: the game's win then goes into the series total.
        if (s.scatterCount >= 3 || now.inSeries) {
            m_series = true;
            m_seriesBet = s.betPerLine;
            m_seriesLines = s.linesPlayed;
            m_seriesTotal = won;
        } else {
            // An ordinary win is credited and becomes the amount a following gamble may stake.
            m_expected += won;
            m_offered = won;
        }
    } else if (games != 0) {
        complain(fault, "games moved by " + money(games) + " at once");
    } else if (won != 0 && !gambleEnded) {
        if (!m_series)
            complain(fault, "total grew by " + money(won) + " outside a game");
        ++m_games;
        m_seriesTotal += won;
    }

    // The end of a series lowers the wager by its spins at the series' bet, unless that
    // product leaves 16 bits; leaving the table saves a running series for the next start and
    // adjusts nothing.
    if (games == 0) {
        std::int64_t due = 0;
        if (was.inSeries && !now.inSeries && !exiting)
            due = checked::product16({was.awarded, m_seriesBet, m_seriesLines}).value_or(0);
        if (now.wager - was.wager != -due)
            complain(fault, "the wager moved by " + money(now.wager - was.wager) + " where " + money(-due) + " was due");
    }
    // The series is paid when its award count falls to zero; its total is then credited and
    // offered to the gamble.
    if (m_series && was.awarded > 0 && now.awarded == 0) {
        m_expected += m_seriesTotal;   // the total was taken
        m_offered = m_seriesTotal;
        m_series = false;
    }
    // Only compared when a spin may start, when the machine's series win has settled.
    if (m_series && !exiting && m_table.spinCycle().mayStartSpin() && s.freeSpinWin != m_seriesTotal)
        complain(fault, "the series holds " + money(s.freeSpinWin) + " where its games won " + money(m_seriesTotal));

    bookGamble(was, now, exiting, fault);
    bookJackpot(was, now, exiting, fault);
    return fault;
}

void CreditAudit::bookGamble(const Snapshot& was, const Snapshot& now, bool exiting, std::string& fault)
{
    const MachineState& s = m_table.context().s;
    // On opening, the stake must equal the last win offered, and it leaves the expected bank until
    // the gamble ends.
    if (now.staked && !m_staked) {
        if (s.gambleStake != m_offered)
            complain(fault, "the gamble put " + money(s.gambleStake) + " at risk where " + money(m_offered) + " was won");
        m_staked = true;
        m_gambleStake = m_offered;
        m_gambleLost = false;
        m_expected -= m_gambleStake;
    }
    if (now.cards != was.cards) {
        // The card just drawn lies face up (or turning) in the card holder.
        const int card = m_ui.get({"piccardholder"}).picture;
        const bool colour = m_bet == Gamble::Bet::Red || m_bet == Gamble::Bet::Black;
        // A colour bet doubles the stake, any other bet quadruples it, winning when its value
        // minus one equals the card. A result above INT32_MAX leaves the stake unchanged.
        const bool won = m_bet == Gamble::Bet::Red     ? redCard(card)
                         : m_bet == Gamble::Bet::Black ? !redCard(card)
                                                       : static_cast<int>(m_bet) - 1 == card;
        if (!m_staked || m_gambleLost)
            complain(fault, "a card was drawn with no stake at risk");
        else if (!won)
            m_gambleLost = true;
        else if (const std::int64_t more = m_gambleStake * (colour ? 2 : 4); more <= INT32_MAX)
            m_gambleStake = more;
    }
    if (m_staked && (!now.gambling || exiting)) {
        // Collecting or leaving returns an unlost stake to the expected bank.
        if (!m_gambleLost)
            m_expected += m_gambleStake;
        m_staked = false;
    }
}

void CreditAudit::bookJackpot(const Snapshot& was, const Snapshot& now, bool exiting, std::string& fault)
{
    const MachineState& s = m_table.context().s;
    if (!was.jackpot && now.jackpot)
        m_jackpotStake = m_lastStake;
    const bool paid = was.jackpot && !now.jackpot;
    // Leaving the table pays a prize already decided; one still being chosen is forfeited.
    const bool paidAtExit = exiting && now.jackpot && now.jackpotDecided;
    if (!paid && !paidAtExit)
        return;
    const std::int64_t award = s.jackpotAward;
    m_expected += award;
    const std::int64_t meter = now.jackpotbank - was.jackpotbank;
    // A prize of 10, 20 or 30 times the stake may leave the meter unchanged: with stake 50 that is
    // 500, 1000 or 1500. Any other award must come off the jackpot bank.
    const bool betPrize = award == 10 * m_jackpotStake || award == 20 * m_jackpotStake || award == 30 * m_jackpotStake;
    if (meter != award && !(meter == 0 && betPrize))
        complain(fault, "a jackpot paid " + money(award) + " for a game staked with " + money(m_jackpotStake));
}

// Between games, when the bank should equal the account.
bool CreditAudit::atRest() const { return !m_table.spinCycle().gameInProgress(); }

std::string CreditAudit::compare() const
{
    // Gives no verdict during a game; an unpaid series is reported before any bank mismatch.
    if (!atRest())
        return {};
    const MachineState& s = m_table.context().s;
    if (m_series)
        return "a series total of " + money(m_seriesTotal) + " was never paid";
    if (s.bank != m_expected)
        return "bank is " + money(s.bank) + " where the account has " + money(m_expected);
    return {};
}

} // namespace velmo::testing
