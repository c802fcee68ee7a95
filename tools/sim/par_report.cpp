// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/sim/par_report.h"

#include "tools/sim/json.h"

#include <cstdio>
#include <functional>

namespace velmo {

namespace {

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

std::string oneIn(double n) { return n > 0 ? "1 in " + fixed(n, n < 100 ? 2 : 1) : "never"; }

std::string objects(const std::vector<std::string>& items)
{
    return json::array(items, [](const std::string& x) { return x; });
}

std::string sheetJson(const ParSheet& p)
{
    const BaseGameOdds& b = p.base;
    std::vector<std::string> sources, bands, awards, ring, meters;
    for (const ParSource& s : p.sources)
        sources.push_back(json::Object().add("name", json::string(s.name)).add("return", json::number(s.ret))
                              .add("share", json::number(s.share)).str());
    for (int i = 0; i < kWinBandCount; ++i)
        bands.push_back(json::Object().add("band", json::string(kWinBandNames[i]))
                            .add("chance", json::number(b.bands[static_cast<std::size_t>(i)])).str());
    const FreeSpinOdds& f = p.freeSpins;
    for (std::size_t i = 0; i < 3; ++i)
        awards.push_back(json::Object().add("scatters", std::to_string(f.scatters[i])).add("spins", std::to_string(f.spins[i]))
                             .add("retriggerSpins", std::to_string(f.retriggerSpins[i]))
                             .add("chance", json::number(f.awardChance[i])).str());
    const JackpotOdds& j = p.jackpots;
    for (std::size_t i = 0; i < j.prizeNames.size(); ++i)
        ring.push_back(json::Object().add("prize", json::string(j.prizeNames[i])).add("chance", json::number(j.prizeChance[i])).str());
    for (const MeterOdds& m : j.meters)
        meters.push_back(json::Object().add("name", json::string(m.name)).add("floor", std::to_string(m.floor))
                             .add("growth", std::to_string(m.growth)).add("hitRate", json::number(m.hitRate))
                             .add("oneIn", json::number(m.oneIn)).add("averagePrize", json::number(m.averagePrize))
                             .add("return", json::number(m.returnPerGame)).str());
    const GambleOdds& g = p.gamble;
    const auto four = [](const std::array<double, 4>& v) {
        return json::array(std::vector<double>(v.begin(), v.end()), [](double x) { return json::number(x); });
    };

    json::Object base;
    base.add("lineReturn", json::number(b.lineReturn)).add("scatterReturn", json::number(b.scatterReturn))
        .add("return", json::number(b.totalReturn())).add("hitRate", json::number(b.hitRate))
        .add("voidChance", json::number(b.voidChance)).add("redrawsPerGame", json::number(b.redrawsPerGame))
        .add("standardDeviation", json::number(b.standardDeviation)).add("largestWin", std::to_string(p.largestWin))
        .add("largestWinTimesBet", json::number(static_cast<double>(b.largestWin) / p.settings.lines))
        .add("winBands", objects(bands));
    json::Object free;
    free.add("awards", objects(awards)).add("awardRate", json::number(f.awardRate)).add("oneIn", json::number(f.oneIn))
        .add("freeGameReturn", json::number(f.freeGameReturn)).add("freeGameHitRate", json::number(f.freeGame.hitRate))
        .add("freeGameVoidChance", json::number(f.freeGame.voidChance))
        .add("retriggerMean", json::number(f.retriggerMean)).add("freeGamesPerSeries", json::number(f.freeGamesPerSeries))
        .add("seriesTotal", json::number(f.seriesTotal)).add("return", json::number(f.returnPerGame));
    json::Object jackpots;
    jackpots.add("triggerRate", json::number(j.triggerRate)).add("oneIn", json::number(j.oneIn)).add("ring", objects(ring))
        .add("betPrizeReturn", json::number(j.betPrizeReturn)).add("meters", objects(meters))
        .add("meterReturn", json::number(j.meterReturn)).add("return", json::number(j.returnPerGame));
    json::Object gamble;
    gamble.add("cardChance", four(g.cardChance)).add("red", json::number(g.red)).add("black", json::number(g.black))
        .add("suits", four(g.suit));

    json::Object out;
    out.add("machinepay", std::to_string(p.settings.machinepay)).add("lines", std::to_string(p.settings.lines))
        .add("betPerLine", std::to_string(p.settings.betPerLine)).add("totalBet", std::to_string(p.settings.totalBet()))
        .add("totalReturn", json::number(p.totalReturn)).add("standardDeviation", json::number(p.standardDeviation))
        .add("volatility", json::string(p.volatility)).add("sources", objects(sources))
        .add("baseGame", base.str()).add("freeSpins", free.str()).add("jackpots", jackpots.str()).add("gamble", gamble.str());
    return out.str();
}

} // namespace

std::string parJson(const std::vector<ParSheet>& sheets)
{
    std::vector<std::string> items;
    for (const ParSheet& p : sheets)
        items.push_back(sheetJson(p));
    return json::Object().add("sheets", objects(items)).str();
}

std::string parText(const std::vector<ParSheet>& sheets)
{
    if (sheets.empty())
        return {};
    constexpr int kLabel = 34, kColumn = 20;
    std::string out;
    const auto pad = [](std::string s, std::size_t width, bool right) {
        if (s.size() >= width)
            return s + ' ';
        return right ? std::string(width - s.size(), ' ') + s : s + std::string(width - s.size(), ' ');
    };
    const auto row = [&](const std::string& label, const std::function<std::string(const ParSheet&)>& cell) {
        out += pad(label, kLabel, false);
        for (const ParSheet& p : sheets)
            out += pad(cell(p), kColumn, true);
        out += '\n';
    };
    const auto heading = [&](const std::string& title) { out += '\n' + title + '\n'; };

    const ParSettings& first = sheets.front().settings;
    out += "Velmo PAR sheet: " + std::to_string(first.lines) + " lines x " + std::to_string(first.betPerLine) +
           (first.betPerLine == 1 ? " coin" : " coins") + " per line (total bet " + std::to_string(first.totalBet()) +
           " coins). Returns are per coin staked.\n\n";
    row("", [](const ParSheet& p) { return "machinepay " + std::to_string(p.settings.machinepay); });
    row("Total return (share of it)", [](const ParSheet& p) { return percent(p.totalReturn); });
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
    for (int i = 0; i < kWinBandCount; ++i)
        row(std::string("  win ") + kWinBandNames[i] + (i ? " bet" : ""),
            [i](const ParSheet& p) { return percent(p.base.bands[static_cast<std::size_t>(i)]); });

    heading("Free spins");
    row("Award", [](const ParSheet& p) { return oneIn(p.freeSpins.oneIn); });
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
    for (std::size_t i = 0; i < 6; ++i)
        row("  ring " + sheets.front().jackpots.prizeNames[i],
            [i](const ParSheet& p) { return fixed(16 * p.jackpots.prizeChance[i], 0) + "/16"; });
    for (std::size_t m = 0; m < 3; ++m) {
        const std::string& name = sheets.front().jackpots.meters[m].name;
        row(name + " won", [m](const ParSheet& p) { return oneIn(p.jackpots.meters[m].oneIn); });
        row("  average " + name + " prize", [m](const ParSheet& p) {
            return "$ " + fixed(p.jackpots.meters[m].averagePrize / 100, 2);
        });
    }

    const GambleOdds& g = sheets.front().gamble;
    heading("Gamble (return per coin staked)");
    out += pad("  red / black", kLabel, false) + fixed(g.red, 10) + " / " + fixed(g.black, 10) + '\n';
    out += pad("  hearts / clubs / diamonds / spades", kLabel, false);
    for (std::size_t i = 0; i < 4; ++i)
        out += (i ? " / " : "") + fixed(g.suit[i], 10);
    out += '\n';
    return out;
}

} // namespace velmo
