// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/par_sheet.h"

#include "table/gamble.h"
#include "table/jackpot.h"
#include "engine/machine_state.h"
#include "engine/paytable.h"
#include "engine/random.h"

#include <algorithm>
#include <cmath>

namespace velmo {

namespace {

double oneIn(double chance) { return chance > 0 ? 1 / chance : 0; }

// A free game as a branching step: its own win Y and the spins R it adds. The whole contribution
// G of one spin (its win and all the games that descend from it) has
//   E[G]   = E[Y] / (1 - E[R])
//   E[G^2] = (E[Y^2] + 2 E[YR] E[G] + E[R(R-1)] E[G]^2) / (1 - E[R]).
struct SpinMoments {
    double mean = 0, square = 0, retriggerMean = 0;
};

SpinMoments spinMoments(const BaseGameOdds& free)
{
    double y = 0, y2 = 0, r = 0, yr = 0, rr = 0;
    for (int sc = 0; sc <= kReelCount; ++sc)
        for (const StandingClass& c : free.classes[sc]) {
            const double added = freeSpinsAward(sc);
            y += c.win;
            y2 += c.winSquare;
            r += c.chance * added;
            yr += c.win * added;
            rr += c.chance * added * (added - 1);
        }
    SpinMoments m;
    m.retriggerMean = r;
    if (r >= 1)
        return m;   // a series that never ends on average; no game comes close
    m.mean = y / (1 - r);
    m.square = (y2 + 2 * yr * m.mean + rr * m.mean * m.mean) / (1 - r);
    return m;
}

// A meter's prize at a hit: its floor plus its growth times the games it grew since it was last
// won, which in the long run is geometric with the chance of a hit per growing game.
struct MeterPrize {
    double mean = 0, square = 0;
};

MeterPrize meterPrize(double floor, double growth, double hitPerGrowth)
{
    if (hitPerGrowth <= 0)
        return {floor, floor * floor};
    const double h = hitPerGrowth;
    return {floor + growth / h, floor * floor + 2 * floor * growth / h + growth * growth * (2 - h) / (h * h)};
}

} // namespace

GambleOdds gambleOdds()
{
    // A card is a monotone function of the uniform draw, so each card holds one run of the
    // draw's equally likely steps; find where each run ends.
    constexpr std::uint64_t kSteps = std::uint64_t{1} << RandomSource::kUniformBits;
    const auto card = [](std::uint64_t step) { return Gamble::cardOf(std::ldexp(static_cast<double>(step), -RandomSource::kUniformBits)); };
    GambleOdds odds;
    std::uint64_t begin = 0;
    for (int c = 1; c <= 4; ++c) {
        std::uint64_t lo = begin, hi = kSteps;   // first step showing a later card
        while (lo < hi) {
            const std::uint64_t mid = lo + (hi - lo) / 2;
            if (card(mid) > c)
                hi = mid;
            else
                lo = mid + 1;
        }
        odds.cardChance[static_cast<std::size_t>(c - 1)] = std::ldexp(static_cast<double>(lo - begin), -RandomSource::kUniformBits);
        begin = lo;
    }
    const auto ret = [&](Gamble::Bet bet) {
        double chance = 0;
        for (int c = 1; c <= 4; ++c)
            if (Gamble::wins(bet, c))
                chance += odds.cardChance[static_cast<std::size_t>(c - 1)];
        return chance * Gamble::multiplier(bet);
    };
    odds.red = ret(Gamble::Bet::Red);
    odds.black = ret(Gamble::Bet::Black);
    for (int i = 0; i < 4; ++i)
        odds.suit[static_cast<std::size_t>(i)] = ret(static_cast<Gamble::Bet>(static_cast<int>(Gamble::Bet::Hearts) + i));
    return odds;
}

std::string volatilityWord(double sd)
{
    if (sd < 4)
        return "low";
    if (sd < 8)
        return "medium";
    if (sd < 16)
        return "high";
    return "very high";
}

namespace {

// What a series adds to the spread of a paid game's whole return, beside its odds.
struct FreeSpinPart {
    FreeSpinOdds odds;
    double crossTerm = 0;      // twice the awarding game's win times what its series brings
    double seriesSquare = 0;   // the square of what the series brings
};

FreeSpinPart freeSpinPart(const BaseGameOdds& base, const DrawCounts& free, int machinepay)
{
    // The awarding game counts among the spins it awards, so the spins that follow it are one
    // fewer; a free game's own award adds them all.
    FreeSpinPart part;
    FreeSpinOdds& fs = part.odds;
    fs.freeGame = baseGameOdds(free, machinepay);
    const SpinMoments spin = spinMoments(fs.freeGame);
    fs.freeGameReturn = fs.freeGame.totalReturn();
    fs.retriggerMean = spin.retriggerMean;
    double awardedSpins = 0, awardingWin = 0;
    for (int sc = 0, i = 0; sc <= kReelCount; ++sc) {
        const int award = freeSpinsAward(sc);
        if (award == 0)
            continue;
        const double chance = base.classes[sc][0].chance + base.classes[sc][1].chance;
        const double win = base.classes[sc][0].win + base.classes[sc][1].win;
        const double spins = award - 1;
        if (i < 3) {
            fs.scatters[static_cast<std::size_t>(i)] = sc;
            fs.spins[static_cast<std::size_t>(i)] = award - 1;
            fs.retriggerSpins[static_cast<std::size_t>(i)] = award;
            fs.awardChance[static_cast<std::size_t>(i)] = chance;
            ++i;
        }
        fs.awardRate += chance;
        awardedSpins += chance * spins;
        awardingWin += win;
        part.crossTerm += 2 * win * spins * spin.mean;
        part.seriesSquare += chance * (spins * spin.square + spins * (spins - 1) * spin.mean * spin.mean);
    }
    fs.oneIn = oneIn(fs.awardRate);
    fs.returnPerGame = awardedSpins * spin.mean;
    if (fs.awardRate > 0 && spin.retriggerMean < 1) {
        fs.freeGamesPerSeries = awardedSpins / fs.awardRate / (1 - spin.retriggerMean);
        fs.seriesTotal = (awardingWin + fs.returnPerGame) / fs.awardRate;
    }
    return part;
}

// What a jackpot adds to the spread of a paid game's whole return, beside its odds.
struct JackpotPart {
    JackpotOdds odds;
    double gameWin = 0;       // the win of the games that start the ring
    double prizeMean = 0;     // per unit of the total bet, given a jackpot
    double prizeSquare = 0;
    double betPrizeMean = 0;  // the same of the bet prizes alone, the meters apart
    double betPrizeSquare = 0;
};

JackpotPart jackpotPart(const BaseGameOdds& base, double seriesRate, double totalBet)
{
    // The meters grow after every paid game that does not start a series, whatever the bet; a
    // won meter starts again from its floor.
    JackpotPart part;
    JackpotOdds& jp = part.odds;
    for (int sc = 0; sc <= kReelCount; ++sc) {
        jp.triggerRate += base.classes[sc][1].chance;
        part.gameWin += base.classes[sc][1].win;
    }
    jp.oneIn = oneIn(jp.triggerRate);
    using enum Jackpot::Prize;
    constexpr Jackpot::Prize kPrizes[] = {Bet10, Bet20, Bet30, Grand, Major, Minor};
    for (int position = 1; position <= Jackpot::kRingPositions; ++position)
        for (std::size_t i = 0; i < 6; ++i)
            if (Jackpot::ringPrize(position) == kPrizes[i])
                jp.prizeChance[i] += 1.0 / Jackpot::kRingPositions;
    const double growingGames = 1 - seriesRate;
    struct MeterRule {
        const char* name;
        i32 floor, growth;
    };
    const MeterRule rules[] = {{"grand", kGrandFloor, kGrandGrowth}, {"major", kMajorFloor, kMajorGrowth},
                               {"minor", kMinorFloor, kMinorGrowth}};
    for (std::size_t i = 0; i < 6; ++i) {
        const double chance = jp.prizeChance[i];
        if (const int multiple = Jackpot::betMultiple(kPrizes[i])) {
            jp.prizeNames[i] = std::to_string(multiple) + "x bet";
            jp.betPrizeReturn += jp.triggerRate * chance * multiple;
            part.prizeMean += chance * multiple;
            part.prizeSquare += chance * multiple * multiple;
            part.betPrizeMean += chance * multiple;
            part.betPrizeSquare += chance * multiple * multiple;
            continue;
        }
        MeterOdds& m = jp.meters[i - 3];
        const MeterRule& rule = rules[i - 3];
        jp.prizeNames[i] = m.name = rule.name;
        m.floor = rule.floor;
        m.growth = rule.growth;
        m.hitRate = jp.triggerRate * chance;
        m.oneIn = oneIn(m.hitRate);
        const MeterPrize prize = meterPrize(rule.floor, rule.growth, growingGames > 0 ? m.hitRate / growingGames : 0);
        m.averagePrize = m.hitRate > 0 ? prize.mean : rule.floor;
        m.returnPerGame = (rule.growth * growingGames + rule.floor * m.hitRate) / totalBet;
        jp.meterReturn += m.returnPerGame;
        part.prizeMean += chance * prize.mean / totalBet;
        part.prizeSquare += chance * prize.square / (totalBet * totalBet);
    }
    jp.returnPerGame = jp.betPrizeReturn + jp.meterReturn;
    return part;
}

// The spread of everything one paid game brings: its own win, then a series or a jackpot, each
// independent of that win once the game's class is known.
double standardDeviation(const BaseGameOdds& base, const FreeSpinPart& series, const JackpotPart& jackpot,
                         double totalReturn, bool meters = true)
{
    double square = 0;
    for (const auto& byJackpot : base.classes)
        for (const StandingClass& c : byJackpot)
            square += c.winSquare;
    square += series.crossTerm + series.seriesSquare;
    const double prizeMean = meters ? jackpot.prizeMean : jackpot.betPrizeMean;
    const double prizeSquare = meters ? jackpot.prizeSquare : jackpot.betPrizeSquare;
    square += 2 * jackpot.gameWin * prizeMean + jackpot.odds.triggerRate * prizeSquare;
    return std::sqrt(std::max(0.0, square - totalReturn * totalReturn));
}

} // namespace

ParSheet parSheet(const DrawCounts& paid, const DrawCounts& free, const ParSettings& settings)
{
    ParSheet sheet;
    sheet.settings = settings;
    sheet.base = baseGameOdds(paid, settings.machinepay);
    const BaseGameOdds& base = sheet.base;
    sheet.largestWin = static_cast<std::int64_t>(base.largestWin) * settings.betPerLine;

    const FreeSpinPart series = freeSpinPart(base, free, settings.machinepay);
    const JackpotPart jackpot = jackpotPart(base, series.odds.awardRate, settings.totalBet());
    sheet.freeSpins = series.odds;
    sheet.jackpots = jackpot.odds;
    sheet.gamble = gambleOdds();

    const FreeSpinOdds& fs = sheet.freeSpins;
    const JackpotOdds& jp = sheet.jackpots;
    sheet.sources = {{"line pays", base.lineReturn},
                     {"scatter pays", base.scatterReturn},
                     {"free spins", fs.returnPerGame},
                     {"jackpot bet prizes", jp.betPrizeReturn}};
    for (const MeterOdds& m : jp.meters)
        sheet.sources.push_back({m.name + " meter", m.returnPerGame});
    for (const ParSource& s : sheet.sources)
        sheet.totalReturn += s.ret;
    for (ParSource& s : sheet.sources)
        s.share = sheet.totalReturn > 0 ? s.ret / sheet.totalReturn : 0;

    sheet.standardDeviation = standardDeviation(base, series, jackpot, sheet.totalReturn);
    sheet.returnWithoutMeters = sheet.totalReturn - jp.meterReturn;
    sheet.standardDeviationWithoutMeters = standardDeviation(base, series, jackpot, sheet.returnWithoutMeters, false);
    sheet.volatility = volatilityWord(sheet.standardDeviation);
    return sheet;
}

ParSheet parSheet(const ParSettings& settings)
{
    const DrawCounts paid = countDraws(settings.lines);
    return parSheet(paid, freeSpinDraws(paid), settings);
}

const ParSheet& ParSheets::sheet(const ParSettings& settings)
{
    if (auto found = m_sheets.find(settings); found != m_sheets.end())
        return found->second;
    auto draws = m_draws.find(settings.lines);
    if (draws == m_draws.end()) {
        DrawCounts paid = countDraws(settings.lines);
        DrawCounts free = freeSpinDraws(paid);
        draws = m_draws.emplace(settings.lines, Draws{std::move(paid), std::move(free)}).first;
    }
    return m_sheets.emplace(settings, parSheet(draws->second.paid, draws->second.free, settings)).first->second;
}

} // namespace velmo
