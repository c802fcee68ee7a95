// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "records/recall_text.h"

#include "engine/money.h"

#include <array>
#include <cctype>

namespace velmo {

namespace {

// What the symbol pictures show.
constexpr std::array<std::string_view, kSymbolCount> kSymbolTitles = {
    "crown", "diamond", "ruby", "emerald", "sapphire", "amethyst", "K", "Q", "J", "topaz",
    "wild", "scatter", "poster", "logo",
};

// Indexed by month minus one, so a month field of 03 picks "Mar".
constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// True only when all `count` characters from `at` are ASCII digits; a range that runs past the end
// fails before any character is read.
bool digitsAt(std::string_view text, std::size_t at, std::size_t count)
{
    if (at + count > text.size())
        return false;
    for (std::size_t i = at; i < at + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

// Dollars, as the table's money meters show them, held to their sign: "$" and the number never
// part at the end of a line.
std::string money(std::int64_t coins)
{
    std::string text = moneyText(coins);
    // Only a space as the second character is swapped, so "$ 0.25" becomes "$", a no-break space
    // and "0.25"; text without it is returned as moneyText gave it.
    if (text.size() > 1 && text[1] == ' ')
        text.replace(1, 1, "\u00a0");
    return text;
}

std::string plural(std::int64_t n, std::string_view one, std::string_view many)
{
    // Only exactly 1 takes the singular: 0 gives "0 lines", 1 gives "1 coin".
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

std::string prizeTitle(std::string_view prize)
{
    // The three letters "bet" are dropped and the rest kept, so "bet30" reads "bet × 30"; any
    // other prize text passes through unchanged.
    if (prize.starts_with("bet"))
        return "bet \u00d7 " + std::string(prize.substr(3));
    return std::string(prize);
}

} // namespace

std::string lineWinText(const LineWinRecord& w)
{
    return "line " + std::to_string(w.line) + " \u2014 " + std::to_string(w.match) + " \u00d7 " +
           std::string(symbolTitle(w.symbol));
}

std::string_view symbolTitle(Symbol s)
{
    const int i = static_cast<int>(s);
    // Symbol values count from 1, so value 1 is kSymbolTitles[0]; 0 or anything past kSymbolCount
    // gives "?" instead of reading outside the table.
    return i >= 1 && i <= kSymbolCount ? kSymbolTitles[static_cast<std::size_t>(i - 1)] : "?";
}

std::string cardTitle(int card)
{
    // Cards 1 to 4 index this table at card minus one, so 3 reads "ace of diamonds"; any other
    // number reads "card" and the number.
    static constexpr std::string_view kSuits[] = {"hearts", "clubs", "diamonds", "spades"};
    // The gamble's cards are the four aces.
    return card >= 1 && card <= 4 ? "ace of " + std::string(kSuits[card - 1]) : "card " + std::to_string(card);
}

std::string recallHeading(int position, int count)
{
    return "Game " + std::to_string(position) + " of " + std::to_string(count);
}

// The size check before position 4 guarantees that every later index up to 15 exists.
std::string playedAtText(std::string_view iso)
{
    // 2026-12-12T21:04:05...
    if (!digitsAt(iso, 0, 4) || iso.size() < 16 || iso[4] != '-' || !digitsAt(iso, 5, 2) || iso[7] != '-' ||
        !digitsAt(iso, 8, 2) || iso[10] != 'T' || !digitsAt(iso, 11, 2) || iso[13] != ':' || !digitsAt(iso, 14, 2))
        return std::string(iso);
    const int month = std::stoi(std::string(iso.substr(5, 2)));
    // Two digits alone still allow 00 or 13 to 99, which would index outside kMonths.
    if (month < 1 || month > 12)
        return std::string(iso);
    const int day = std::stoi(std::string(iso.substr(8, 2)));
    // The day goes through stoi, so a day field of 05 prints as 5; the year is copied as text, and
    // the time keeps only hours and minutes, with seconds and anything after them dropped.
    return std::to_string(day) + " " + std::string(kMonths[static_cast<std::size_t>(month - 1)]) + " " +
           std::string(iso.substr(0, 4)) + " " + std::string(iso.substr(11, 5));
}

std::string betText(const GameRecord& g)
{
    return "Bet " + plural(g.linesPlayed, "line", "lines") + " \u00d7 " + plural(g.betPerLine, "coin", "coins") +
           " = " + money(g.totalBet);
}

std::string payoutText(const GameRecord& g)
{
    std::string text = "Payout setting " + std::to_string(g.machinepay);
    // Zero or fewer draws add nothing, so the line stays "Payout setting" and the number.
    if (g.voids == 1)
        text += " drew the game again once before it stood";
    else if (g.voids > 1)
        text += " drew the game again " + std::to_string(g.voids) + " times before it stood";
    return text;
}

std::string winText(const GameRecord& g)
{
    // A zero total returns before the sources are read, even when line wins are recorded.
    if (g.gameWin == 0)
        return "No Win";
    std::string sources;
    for (const LineWinRecord& w : g.lineWins)
        sources += (sources.empty() ? "" : "; ") + lineWinText(w);
    // The scatter part shows how many scatters landed, not their pay; it appears only when they
    // paid.
    if (g.scatterPay > 0)
        sources += (sources.empty() ? "" : "; ") + std::string("scatter ") + std::to_string(g.scatters);
    // Sources join with "; ", and the colon is added only when at least one source exists.
    return "Win " + money(g.gameWin) + (sources.empty() ? "" : ": " + sources);
}

std::string winTotalText(const GameRecord& g) { return g.gameWin == 0 ? "No Win" : "Win " + money(g.gameWin); }

std::string dollarsText(std::int64_t coins) { return money(coins); }

std::vector<std::string> winSourceTexts(const GameRecord& g)
{
    std::vector<std::string> texts;
    for (const LineWinRecord& w : g.lineWins)
        texts.push_back(lineWinText(w) + " = " + money(w.win));
    if (g.scatterPay > 0)
        texts.push_back("scatter " + std::to_string(g.scatters) + " = " + money(g.scatterPay));
    return texts;
}

std::string freeSpinText(const GameRecord& g)
{
    if (!g.freeSpins)
        return {};
    // Only reached when the series is present; the count is the number of games recorded in it.
    const FreeSpinRecord& series = *g.freeSpins;
    return "Free spins: " + std::to_string(series.games.size()) + " played, total " + money(series.total);
}

std::string jackpotText(const GameRecord& g)
{
    if (!g.jackpot)
        return {};
    const JackpotRecord& j = *g.jackpot;
    return "Jackpot: ring " + std::to_string(j.position) + ", " + prizeTitle(j.prize) + ", " +
           (j.paid ? "won " : "owed ") + money(j.award);
}

std::vector<std::string> gambleTexts(const GameRecord& g)
{
    std::vector<std::string> texts;
    if (!g.gamble)
        return texts;
    for (const GambleStepRecord& step : g.gamble->steps) {
        const bool colour = step.choice == "red" || step.choice == "black";
        // A won step pays its stake twice for a red or black choice and four times for any other,
        // so stake 3 on a non-colour choice gives 12; a lost step shows the stake it lost.
        const std::int64_t result = step.won ? static_cast<std::int64_t>(step.stake) * (colour ? 2 : 4) : 0;
        texts.push_back("Gamble: " + step.choice + ", card " + cardTitle(step.card) + ", " +
                        (step.won ? "won " + money(result) : std::string("lost ") + money(step.stake)));
    }
    // A restart return takes precedence over a plain take; with no amount taken, a closing line
    // appears only when no card was drawn, and steps without a take add nothing more.
    if (g.gamble->taken && g.gamble->endedByRestart)
        texts.push_back("Returned at the restart " + money(*g.gamble->taken));
    else if (g.gamble->taken)
        texts.push_back("Taken " + money(*g.gamble->taken));
    else if (g.gamble->steps.empty())
        texts.push_back("Gamble: " + money(g.gamble->stake) + " at risk");
    return texts;
}

std::string creditText(const GameRecord& g)
{
    return "Credit " + money(g.bankBefore) + " \u2192 " + money(g.bankAfter);
}

std::string metersText(const GameRecord& g)
{
    const auto meters = [](const JackpotMeters& m) {
        return money(m.grand) + " / " + money(m.major) + " / " + money(m.minor);
    };
    return "Jackpots " + meters(g.metersBefore) + " \u2192 " + meters(g.metersAfter);
}

std::string restartText(const GameRecord& g)
{
    if (g.cancelled)
        return "Cancelled when Velmo stopped; the bet was returned";
    return g.finishedAfterRestart ? "Finished after a restart" : std::string();
}

std::vector<std::string> recallLines(const GameRecord& g, int position, int count)
{
    // A cancelled game gets a fixed six lines, skipping payout, win and gamble, since the bet was
    // returned.
    if (g.cancelled)
        return {recallHeading(position, count), playedAtText(g.playedAt), betText(g), restartText(g), creditText(g),
                metersText(g)};
    std::vector<std::string> lines = {recallHeading(position, count), playedAtText(g.playedAt), betText(g),
                                      payoutText(g), winText(g)};
    // Each source sits indented by two spaces beneath the win line.
    for (std::string& source : winSourceTexts(g))
        lines.push_back("  " + source);
    // Each text is a copy from the list, so moving it out leaves the list untouched, and empty
    // texts are skipped.
    for (std::string text : {freeSpinText(g), jackpotText(g)})
        if (!text.empty())
            lines.push_back(std::move(text));
    for (std::string& text : gambleTexts(g))
        lines.push_back(std::move(text));
    // Reached only for uncancelled games, where restartText is empty unless the round was finished
    // after a restart.
    if (g.finishedAfterRestart)
        lines.push_back(restartText(g));
    lines.push_back(creditText(g));
    lines.push_back(metersText(g));
    return lines;
}

} // namespace velmo
