// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/par_base.h"

#include "engine/draw.h"
#include "engine/evaluation.h"
#include "engine/payout_control.h"
#include "engine/paytable.h"

#include <algorithm>
#include <cmath>

namespace velmo {

namespace {

// What one reel adds to a game at one stop, read from the game's own draw.
struct Face {
    // Bit n is set when lineCodes gives a nonzero code for SYMn on that line with this reel alone
    // placed; bit 0 stays unused.
    std::array<std::uint16_t, kLineCount + 1> matches{};   // bit n: the line's cell counts for SYMn
    int scatters = 0;
    std::array<int, 2> jackpot{};                          // jackpot symbols counted, coin 1 and 2
};
using ReelFaces = std::array<std::array<Face, kStopCount>, kReelCount>;

// Places each reel alone on a fresh state, once per coin face (logoMorph 1 and 2); faces are
// stored from index 0, so stop 7 of reel 2 is faces[1][6].
ReelFaces reelFaces(bool freeSpin)
{
    ReelFaces faces{};
    for (int reel = 1; reel <= kReelCount; ++reel)
        for (int stop = 1; stop <= kStopCount; ++stop) {
            Face& face = faces[reel - 1][stop - 1];
            // This reel alone on the machine, so that the line codes are its own.
            MachineState s;
            s.freeSpinMode = freeSpin ? -1 : 0;
            for (int coin = 1; coin <= 2; ++coin) {
                resetDrawResult(s);
                s.logoMorph = static_cast<i16>(coin);
                placeReel(s, reel, stop);
                face.jackpot[coin - 1] = s.jackpotSymbolCount;
            }
            // Scatters and line matches come from the state left by the coin-2 placement; only the
            // jackpot count is kept per coin.
            face.scatters = s.scatterCount;
            const LineCodes codes = lineCodes(s);
            for (int line = 1; line <= kLineCount; ++line)
                for (int sym = 1; sym <= kLineSymbolCount; ++sym)
                    if (codes[sym][line] != 0)
                        face.matches[line] |= static_cast<std::uint16_t>(1u << sym);
        }
    return faces;
}

// Jackpot counts are left out, so true means the two modes' faces can differ only in jackpot
// symbols.
bool sameWins(const ReelFaces& a, const ReelFaces& b)
{
    for (int reel = 0; reel < kReelCount; ++reel)
        for (int stop = 0; stop < kStopCount; ++stop)
            if (a[reel][stop].matches != b[reel][stop].matches || a[reel][stop].scatters != b[reel][stop].scatters)
                return false;
    return true;
}

// What a line pays for its reel-1 symbol, by the set of reels that match it (bit r-1 for reel r).
struct LinePays {
    // Bit r-1 of set marks reel r as matching; the set becomes a code by summing reelWeight and is
    // priced through matchCount and payMultiple.
    int pay[kLineSymbolCount + 1][1 << kReelCount]{};
    int largest = 0;
    LinePays()
    {
        for (int sym = 1; sym <= kLineSymbolCount; ++sym)
            for (int set = 0; set < (1 << kReelCount); ++set) {
                int code = 0;
                for (int reel = 1; reel <= kReelCount; ++reel)
                    if (set & (1 << (reel - 1)))
                        code += reelWeight(reel);
                const Symbol s = static_cast<Symbol>(sym);
                pay[sym][set] = payMultiple(s, matchCount(code, s));
                largest = std::max(largest, pay[sym][set]);
            }
    }
};

class Counter {
public:
    Counter(const ReelFaces& faces, int lines, bool freeSpin) : m_faces(faces), m_lines(lines)
    {
        m_result.lines = lines;
        m_result.freeSpin = freeSpin;
        int largestScatter = 0;
        for (int n = 0; n <= kReelCount; ++n) {
            m_scatterPay[n] = lines * scatterMultiple(n);
            largestScatter = std::max(largestScatter, m_scatterPay[n]);
        }
        // Wins are in units of the bet per line, so bound, every played line at the largest line
        // pay plus the largest scatter pay, caps any win; each vector gets bound + 1 slots indexed
        // by win.
        const int bound = lines * m_pays.largest + largestScatter;
        for (auto& byJackpot : m_result.counts)
            for (auto& counts : byJackpot)
                counts.assign(static_cast<std::size_t>(bound) + 1, 0);

        // Reels 4 and 5 as a pair, by what they add besides line matches.
        for (const Face& f4 : faces[3])
            for (const Face& f5 : faces[4]) {
                // Reel 4-5 pairs adding the same scatters and jackpot symbols merge into one Tail
                // with a count, so a prefix with only fixed line pays needs one add per distinct
                // tail.
                const Tail tail{f4.scatters + f5.scatters, {f4.jackpot[0] + f5.jackpot[0], f4.jackpot[1] + f5.jackpot[1]}, 1};
                auto same = std::find_if(m_tails.begin(), m_tails.end(), [&](const Tail& t) {
                    return t.scatters == tail.scatters && t.jackpot == tail.jackpot;
                });
                if (same == m_tails.end())
                    m_tails.push_back(tail);
                else
                    ++same->count;
            }
    }

    DrawCounts run()
    {
        // Reels 1 to 3 are walked here and reels 4 and 5 inside prefix; each stop combination adds
        // two draws, one per coin face, so draws ends at 2 x 22^5 = 10,307,264.
        for (int s1 = 0; s1 < kStopCount; ++s1) {
            int symbols[kLineCount + 1]{};
            int first[kLineCount + 1]{};
            // Unplayed lines and lines whose paying symbol is no line symbol keep symbol 0 and are
            // skipped; first says whether reel 1's own cell counts for that symbol.
            for (int line = 1; line <= m_lines; ++line) {
                const Symbol s = payingSymbol(s1 + 1, line);
                if (s >= Symbol::SYM1 && isLineSymbol(s)) {
                    symbols[line] = static_cast<int>(s);
                    first[line] = (m_faces[0][s1].matches[line] >> symbols[line]) & 1;
                }
            }
            for (int s2 = 0; s2 < kStopCount; ++s2)
                for (int s3 = 0; s3 < kStopCount; ++s3)
                    prefix(s1, s2, s3, symbols, first);
        }
        std::uint64_t draws = 0;
        for (int sc = 0; sc <= kReelCount; ++sc)
            for (const auto& counts : m_result.counts[sc])
                for (std::size_t win = 0; win < counts.size(); ++win)
                    if (counts[win]) {
                        draws += counts[win];
                        m_result.largestWin = std::max(m_result.largestWin, static_cast<int>(win));
                    }
        m_result.draws = draws;
        return std::move(m_result);
    }

private:
    struct Tail {
        int scatters;
        std::array<int, 2> jackpot;
        std::uint32_t count;
    };
    // A line whose pay still depends on reels 4 and 5: its pays for their four match patterns.
    struct Live {
        int line;
        int symbol;
        const int* pays;   // indexed by (reel 4 match) << 3 | (reel 5 match) << 4
    };

    // A line whose pay is the same for all four reel 4-5 match patterns goes into fixed; the rest
    // stay live and are priced against every reel 4-5 stop pair.
    void prefix(int s1, int s2, int s3, const int* symbols, const int* first)
    {
        const Face& f1 = m_faces[0][s1];
        const Face& f2 = m_faces[1][s2];
        const Face& f3 = m_faces[2][s3];
        int fixed = 0;
        int liveCount = 0;
        Live live[kLineCount];
        for (int line = 1; line <= m_lines; ++line) {
            const int sym = symbols[line];
            if (!sym)
                continue;
            // Bits 0-2 are the reel 1-3 matches for the line's reel-1 symbol, so from pays the
            // offsets 8, 16 and 24 add a reel-4 match, a reel-5 match or both.
            const int set = first[line] | ((f2.matches[line] >> sym) & 1) << 1 | ((f3.matches[line] >> sym) & 1) << 2;
            const int* pays = &m_pays.pay[sym][set];
            if (pays[0] == pays[8] && pays[0] == pays[16] && pays[0] == pays[24])
                fixed += pays[0];
            else
                live[liveCount++] = {line, sym, pays};
        }
        const int scatters = f1.scatters + f2.scatters + f3.scatters;
        const int jackpot1 = f1.jackpot[0] + f2.jackpot[0] + f3.jackpot[0];
        const int jackpot2 = f1.jackpot[1] + f2.jackpot[1] + f3.jackpot[1];

        // With no live line the win is the same for every reel 4-5 pair, so the merged tails are
        // added with their counts.
        if (liveCount == 0) {
            for (const Tail& t : m_tails)
                add(scatters + t.scatters, jackpot1 + t.jackpot[0], jackpot2 + t.jackpot[1], fixed, t.count);
            return;
        }
        for (const Face& f4 : m_faces[3]) {
            int pattern4[kLineCount];
            for (int i = 0; i < liveCount; ++i)
                pattern4[i] = ((f4.matches[live[i].line] >> live[i].symbol) & 1) << 3;
            for (const Face& f5 : m_faces[4]) {
                int win = fixed;
                for (int i = 0; i < liveCount; ++i)
                    win += live[i].pays[pattern4[i] | ((f5.matches[live[i].line] >> live[i].symbol) & 1) << 4];
                add(scatters + f4.scatters + f5.scatters, jackpot1 + f4.jackpot[0] + f5.jackpot[0],
                    jackpot2 + f4.jackpot[1] + f5.jackpot[1], win, 1);
            }
        }
    }

    // Each call stands for count stop combinations, each drawn once per coin face: if both faces
    // agree on starting the jackpot, 2 x count goes to that column, otherwise count to each; the
    // scatter pay is added here, not by callers.
    void add(int scatters, int jackpot1, int jackpot2, int lineWin, std::uint32_t count)
    {
        auto& byJackpot = m_result.counts[scatters];
        const std::size_t win = static_cast<std::size_t>(lineWin + m_scatterPay[scatters]);
        const bool start1 = startsJackpot(jackpot1), start2 = startsJackpot(jackpot2);
        if (start1 == start2) {
            byJackpot[start1][win] += 2 * count;
        } else {
            byJackpot[start1][win] += count;
            byJackpot[start2][win] += count;
        }
    }

    const ReelFaces& m_faces;
    const int m_lines;
    const LinePays m_pays;
    int m_scatterPay[kReelCount + 1]{};
    std::vector<Tail> m_tails;
    DrawCounts m_result;
};

} // namespace

DrawCounts countDraws(int lines, bool freeSpin)
{
    // Lines are clamped, so 0 counts one line and 30 counts all 25.
    lines = std::clamp(lines, 1, kLineCount);
    return Counter(reelFaces(freeSpin), lines, freeSpin).run();
}

DrawCounts freeSpinDraws(const DrawCounts& paid)
{
    if (paid.freeSpin)
        return paid;
    // If free-spin mode changes any line match or scatter, the counts are made again rather than
    // merged.
    if (!sameWins(reelFaces(false), reelFaces(true)))
        return countDraws(paid.lines, true);
    DrawCounts merged = paid;
    merged.freeSpin = true;
    for (auto& byJackpot : merged.counts) {
        // No jackpot symbol counts in a free game: whatever started one in a paid game does not.
        const bool counted = std::any_of(byJackpot[1].begin(), byJackpot[1].end(), [](auto n) { return n != 0; });
        if (!counted)
            continue;
        // Jackpot-start draws move to the no-start column at the same win, so the totals of draws
        // and wins are kept.
        for (std::size_t win = 0; win < byJackpot[1].size(); ++win) {
            byJackpot[0][win] += byJackpot[1][win];
            byJackpot[1][win] = 0;
        }
    }
    return merged;
}

// Each win count is weighed by its chance of standing: wins that winAlwaysStands accepts count
// fully, others by largeWinStands, 0.25 at machinepay 4; voided draws are redrawn, so most figures
// are over standing draws only.
BaseGameOdds baseGameOdds(const DrawCounts& counts, int machinepay)
{
    BaseGameOdds odds;
    odds.machinepay = machinepay;
    odds.lines = counts.lines;
    odds.largestWin = counts.largestWin;
    const double lines = counts.lines;
    // The payout control's draw of 1..machinepay lets a large win stand when it gives 1.
    const double largeWinStands = machinepay >= 1 ? 1.0 / machinepay : 1.0;

    // First the weight of every standing draw, then the same divided by the chance of standing.
    double stand = 0;
    for (int sc = 0; sc <= kReelCount; ++sc)
        for (int jp = 0; jp < 2; ++jp) {
            const auto& byWin = counts.counts[sc][jp];
            StandingClass& c = odds.classes[sc][jp];
            const double scatterPay = lines * scatterMultiple(sc);
            for (std::size_t w = 0; w < byWin.size(); ++w) {
                if (!byWin[w])
                    continue;
                const double weight = byWin[w] * (winAlwaysStands(static_cast<std::int64_t>(w), counts.lines) ? 1.0 : largeWinStands);
                // Dividing by lines gives multiples of the total bet: w = 50 on 25 lines is a 2x
                // return, band 2.
                const double ret = w / lines;
                c.chance += weight;
                c.win += weight * ret;
                c.winSquare += weight * ret * ret;
                // The scatter pay is fixed by sc, so removing it leaves the line part of the
                // return.
                c.lineWin += weight * (w - scatterPay) / lines;
                stand += weight;
                const int band = w == 0 ? 0 : ret <= 1 ? 1 : ret <= 2 ? 2 : ret <= 5 ? 3 : ret <= 20 ? 4 : ret <= 100 ? 5 : 6;
                odds.bands[static_cast<std::size_t>(band)] += weight;
                if (w > 0)
                    odds.hitRate += weight;
            }
        }
    for (auto& band : odds.bands)
        band /= stand;
    odds.hitRate /= stand;
    double mean = 0, square = 0;
    for (auto& byJackpot : odds.classes)
        for (StandingClass& c : byJackpot) {
            // Dividing by stand makes the class chances sum to 1 and the class wins sum to the
            // mean return.
            c.chance /= stand;
            c.win /= stand;
            c.winSquare /= stand;
            c.lineWin /= stand;
            odds.lineReturn += c.lineWin;
            odds.scatterReturn += c.win - c.lineWin;
            mean += c.win;
            square += c.winSquare;
        }
    odds.standChance = stand / static_cast<double>(counts.draws);
    odds.voidChance = 1 - odds.standChance;
    // Draws until one stands are geometric, so the mean voided draws are 1/p - 1: a stand chance
    // of 0.8 gives 0.25.
    odds.redrawsPerGame = 1 / odds.standChance - 1;
    // E[r^2] - E[r]^2 is kept at or above 0 so rounding cannot put a negative under the root.
    odds.standardDeviation = std::sqrt(std::max(0.0, square - mean * mean));
    return odds;
}

} // namespace velmo
