// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/sim/par_report.h"

#include "tools/sim/json.h"

#include <cstdio>
#include <functional>

namespace velmo {

namespace {

// 0.9543 becomes "95.430 %": scaled by 100, three decimals.
std::string percent(double x)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f %%", 100 * x);
    return text;
}

std::string fixed(double x, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, x);
    return text;
}

// Below 100 it shows two decimals and from 100 up one, so 37.5 gives "1 in 37.50" and 250 gives "1
// in 250.0"; zero or less gives "never".
std::string oneIn(double n) { return n > 0 ? "1 in " + fixed(n, n < 100 ? 2 : 1) : "never"; }

QJsonArray doubles(const auto& values)
{
    QJsonArray out;
    for (double v : values)
        out.append(v);
    return out;
}

// Builds one sheet's nested JSON. Integer counts are cast to qint64 so they go in as JSON numbers
// of that type, and the text fields pass through json::string.
QJsonObject sheetJson(const ParSheet& p)
{
    const BaseGameOdds& b = p.base;
    QJsonArray sources, bands, awards, ring, meters;
    for (const ParSource& s : p.sources)
        sources.append(QJsonObject{{"name", json::string(s.name)}, {"return", s.ret}, {"share", s.share}});
    for (int i = 0; i < kWinBandCount; ++i)
        bands.append(QJsonObject{{"band", QString::fromUtf8(kWinBandNames[i])},
                                 {"chance", b.bands[static_cast<std::size_t>(i)]}});
    const FreeSpinOdds& f = p.freeSpins;
    // Exactly three free-spin award tiers are read, indexes 0..2.
    for (std::size_t i = 0; i < 3; ++i)
        awards.append(QJsonObject{{"scatters", qint64(f.scatters[i])},
                                  {"spins", qint64(f.spins[i])},
                                  {"retriggerSpins", qint64(f.retriggerSpins[i])},
                                  {"chance", f.awardChance[i]}});
    const JackpotOdds& j = p.jackpots;
    for (std::size_t i = 0; i < j.prizeNames.size(); ++i)
        ring.append(QJsonObject{{"prize", json::string(j.prizeNames[i])}, {"chance", j.prizeChance[i]}});
    for (const MeterOdds& m : j.meters)
        meters.append(QJsonObject{{"name", json::string(m.name)},
                                  {"floor", qint64(m.floor)},
                                  {"growth", qint64(m.growth)},
                                  {"hitRate", m.hitRate},
                                  {"oneIn", m.oneIn},
                                  {"averagePrize", m.averagePrize},
                                  {"return", m.returnPerGame}});
    const GambleOdds& g = p.gamble;

    // largestWinTimesBet divides the base game's largest win by the line count, so 500 coins over
    // 25 lines gives 20.
    const QJsonObject base{{"lineReturn", b.lineReturn},
                           {"scatterReturn", b.scatterReturn},
                           {"return", b.totalReturn()},
                           {"hitRate", b.hitRate},
                           {"voidChance", b.voidChance},
                           {"redrawsPerGame", b.redrawsPerGame},
                           {"standardDeviation", b.standardDeviation},
                           {"largestWin", qint64(p.largestWin)},
                           {"largestWinTimesBet", static_cast<double>(b.largestWin) / p.settings.lines},
                           {"winBands", bands}};
    const QJsonObject free{{"awards", awards},
                           {"awardRate", f.awardRate},
                           {"oneIn", f.oneIn},
                           {"freeGameReturn", f.freeGameReturn},
                           {"freeGameHitRate", f.freeGame.hitRate},
                           {"freeGameVoidChance", f.freeGame.voidChance},
                           {"retriggerMean", f.retriggerMean},
                           {"freeGamesPerSeries", f.freeGamesPerSeries},
                           {"seriesTotal", f.seriesTotal},
                           {"return", f.returnPerGame}};
    const QJsonObject jackpots{{"triggerRate", j.triggerRate},
                               {"oneIn", j.oneIn},
                               {"ring", ring},
                               {"betPrizeReturn", j.betPrizeReturn},
                               {"meters", meters},
                               {"meterReturn", j.meterReturn},
                               {"return", j.returnPerGame}};
    const QJsonObject gamble{{"cardChance", doubles(g.cardChance)},
                             {"red", g.red},
                             {"black", g.black},
                             {"suits", doubles(g.suit)}};
    return {{"machinepay", qint64(p.settings.machinepay)},
            {"lines", qint64(p.settings.lines)},
            {"betPerLine", qint64(p.settings.betPerLine)},
            {"totalBet", qint64(p.settings.totalBet())},
            {"totalReturn", p.totalReturn},
            {"standardDeviation", p.standardDeviation},
            {"volatility", json::string(p.volatility)},
            {"sources", sources},
            {"baseGame", base},
            {"freeSpins", free},
            {"jackpots", jackpots},
            {"gamble", gamble}};
}

} // namespace

// All sheets go in one compact line under "sheets", with no trailing newline.
std::string parJson(const std::vector<ParSheet>& sheets)
{
    QJsonArray items;
    for (const ParSheet& p : sheets)
        items.append(sheetJson(p));
    return json::text(QJsonObject{{"sheets", items}});
}

// Lays out a table with a 34-character label column and one right-aligned 20-character column per
// sheet. An empty list gives an empty string.
std::string parText(const std::vector<ParSheet>& sheets)
{
    if (sheets.empty())
        return {};
    constexpr int kLabel = 34, kColumn = 20;
    std::string out;
    // Text already as wide as the column gets a single space added instead of being cut, so a long
    // cell pushes the columns after it to the right.
    const auto pad = [](std::string s, std::size_t width, bool right) {
        if (s.size() >= width)
            return s + ' ';
        return right ? std::string(width - s.size(), ' ') + s : s + std::string(width - s.size(), ' ');
    };
    // Calls cell once for each sheet, in the order of sheets, to fill that row's columns.
    const auto row = [&](const std::string& label, const std::function<std::string(const ParSheet&)>& cell) {
        out += pad(label, kLabel, false);
        for (const ParSheet& p : sheets)
            out += pad(cell(p), kColumn, true);
        out += '\n';
    };
    const auto heading = [&](const std::string& title) { out += '\n' + title + '\n'; };

    // The title line uses the first sheet's lines and bet; par_command builds every sheet with the
    // same lines and bet.
    const ParSettings& first = sheets.front().settings;
    out += "Velmo PAR sheet: " + std::to_string(first.lines) + " lines x " + std::to_string(first.betPerLine) +
           (first.betPerLine == 1 ? " coin" : " coins") + " per line (total bet " + std::to_string(first.totalBet()) +
           " coins). Returns are per coin staked.\n\n";
    row("", [](const ParSheet& p) { return "machinepay " + std::to_string(p.settings.machinepay); });
    row("Total return (share of it)", [](const ParSheet& p) { return percent(p.totalReturn); });
    // Row labels come from the first sheet while index i is read from every sheet, so every sheet
    // needs the same sources in the same order.
    for (std::size_t i = 0; i < sheets.front().sources.size(); ++i)
        row("  " + sheets.front().sources[i].name, [i](const ParSheet& p) {
            return percent(p.sources[i].ret) + " (" + fixed(100 * p.sources[i].share, 1) + " %)";
        });
    row("Standard deviation (x bet)", [](const ParSheet& p) { return fixed(p.standardDeviation, 2); });
    row("Volatility", [](const ParSheet& p) { return p.volatility; });

    heading("Base game (a paid game that stands)");
    row("Return", [](const ParSheet& p) { return percent(p.base.totalReturn()); });
    row("Hit rate", [](const ParSheet& p) { return percent(p.base.hitRate); });
    row("Void chance of a draw", [](const ParSheet& p) { return percent(p.base.voidChance); });
    row("Redraws per game", [](const ParSheet& p) { return fixed(p.base.redrawsPerGame, 5); });
    row("Standard deviation (x bet)", [](const ParSheet& p) { return fixed(p.base.standardDeviation, 3); });
    row("Largest win (coins)", [](const ParSheet& p) { return std::to_string(p.largestWin); });
    // The first band's label gets no " bet" suffix; every later band does.
    for (int i = 0; i < kWinBandCount; ++i)
        row(std::string("  win ") + kWinBandNames[i] + (i ? " bet" : ""),
            [i](const ParSheet& p) { return percent(p.base.bands[static_cast<std::size_t>(i)]); });

    heading("Free spins");
    row("Award", [](const ParSheet& p) { return oneIn(p.freeSpins.oneIn); });
    // The chance is turned into "1 in N" by taking 1 / chance; a zero chance goes through as 0 and
    // prints "never".
    for (std::size_t i = 0; i < 3; ++i)
        row("  " + std::to_string(sheets.front().freeSpins.scatters[i]) + " scatters, " +
                std::to_string(sheets.front().freeSpins.spins[i]) + " spins",
            [i](const ParSheet& p) { return oneIn(p.freeSpins.awardChance[i] > 0 ? 1 / p.freeSpins.awardChance[i] : 0); });
    row("Free game return", [](const ParSheet& p) { return percent(p.freeSpins.freeGameReturn); });
    row("Spins added per free game", [](const ParSheet& p) { return fixed(p.freeSpins.retriggerMean, 5); });
    row("Free games per series", [](const ParSheet& p) { return fixed(p.freeSpins.freeGamesPerSeries, 3); });
    row("Series total (x bet)", [](const ParSheet& p) { return fixed(p.freeSpins.seriesTotal, 3); });

    heading("Jackpots");
    row("Ring started", [](const ParSheet& p) { return oneIn(p.jackpots.oneIn); });
    // Six ring prizes, each shown in sixteenths: a chance of 0.25 prints "4/16".
    for (std::size_t i = 0; i < 6; ++i)
        row("  ring " + sheets.front().jackpots.prizeNames[i],
            [i](const ParSheet& p) { return fixed(16 * p.jackpots.prizeChance[i], 0) + "/16"; });
    // Three meters, each with two rows. The average prize is divided by 100 and shown as dollars,
    // so 12345 prints "$ 123.45".
    for (std::size_t m = 0; m < 3; ++m) {
        const std::string& name = sheets.front().jackpots.meters[m].name;
        row(name + " won", [m](const ParSheet& p) { return oneIn(p.jackpots.meters[m].oneIn); });
        row("  average " + name + " prize", [m](const ParSheet& p) {
            return "$ " + fixed(p.jackpots.meters[m].averagePrize / 100, 2);
        });
    }

    // The gamble odds are printed once, from the first sheet, on lines of their own rather than in
    // the per-sheet columns.
    const GambleOdds& g = sheets.front().gamble;
    heading("Gamble (return per coin staked)");
    out += pad("  red / black", kLabel, false) + fixed(g.red, 10) + " / " + fixed(g.black, 10) + '\n';
    out += pad("  hearts / clubs / diamonds / spades", kLabel, false);
    // The four suit values are printed in the order the label names them, separated by " / ".
    for (std::size_t i = 0; i < 4; ++i)
        out += (i ? " / " : "") + fixed(g.suit[i], 10);
    out += '\n';
    return out;
}

} // namespace velmo
