#include "draw.h"

#include <array>

namespace velmo {

namespace {

// What a reel adds to the line codes at each stop, worked out from the strips and the paylines
// when the program is built: a draw adds one fixed table, which the compiler vectorises.
using LineCodes = decltype(MachineState::lineCode);
constexpr auto kReelCodes = [] {
    std::array<std::array<LineCodes, kStopCount>, kReelCount> table{};
    for (int reel = 1; reel <= kReelCount; ++reel)
        for (int stop = 1; stop <= kStopCount; ++stop) {
            LineCodes& codes = table[reel - 1][stop - 1];
            const auto weight = static_cast<i16>(reelWeight(reel));
            bool wild = false;
            for (int row = 0; row < 3; ++row)
                wild = wild || stripSymbol(reel, stop + row) == Symbol::WILD;
            for (int line = 1; line <= kLineCount; ++line) {
                const Symbol seen = stripSymbol(reel, stop + static_cast<int>(lineRow(line, reel)));
                for (int sym = 1; sym <= kLineSymbolCount; ++sym)
                    if (wild || seen == static_cast<Symbol>(sym))
                        codes[sym][line] = weight;
            }
        }
    return table;
}();

} // namespace

void resetDrawResult(MachineState& s)
{
    s.threeKindLine = 0;
    s.scatterCell.fill(0);
    s.wildCell.fill(0);
    s.jackpotSymbolCell.fill(0);
    s.scatterCount = 0;
    s.jackpotSymbolCount = 0;
    s.logoMorph = 0;
    s.featureStep = 0;
    s.scatterSignature = 0;
    s.reelTop.fill(0);
    for (auto& codes : s.lineCode)
        codes.fill(0);
    s.lineWildWeight.fill(0);
}

void drawReel(MachineState& s, RandomSource& rng, int reel)
{
    if (reel == 3) {
        rng.reseed();
        s.logoMorph = static_cast<i16>(rng.pick(2));
    }
    rng.reseed();
    placeReel(s, reel, rng.pick(kStopCount));
}

// The code table addition is most of a draw's work; wider vectors halve it where the CPU has them.
__attribute__((target_clones("avx2", "default")))
void placeReel(MachineState& s, int reel, int stop)
{
    s.reelStop[reel] = static_cast<i16>(stop);
    s.reelTop[reel] = restTop(stop);

    const i16 weight = static_cast<i16>(reelWeight(reel));
    constexpr Row kRows[] = {Row::Top, Row::Middle, Row::Bottom};

    // A line code is a sum of distinct reel weights, at most 51: plain additions cannot overflow.
    // Both tables are one contiguous block of codes, added as a flat run.
    static_assert(sizeof(LineCodes) == sizeof(i16) * (kLineSymbolCount + 1) * (kLineCount + 1));
    const i16* add = kReelCodes[reel - 1][stop - 1].front().data();
    i16* codes = s.lineCode.front().data();
    for (int i = 0; i < (kLineSymbolCount + 1) * (kLineCount + 1); ++i)
        codes[i] += add[i];

    for (Row row : kRows) {
        // A wild anywhere in the window makes the whole reel wild for every line (the table above
        // already counts it for every symbol), and such a window shows nothing else to count.
        if (stripSymbol(reel, stop + static_cast<int>(row)) != Symbol::WILD)
            continue;
        s.lineWildWeight.fill(weight);
        s.lineWildWeight[0] = 0;
        s.wildCell[reel] = static_cast<i16>(cellIndex(reel, row));
        return;
    }

    for (Row row : kRows) {
        const Symbol symbol = stripSymbol(reel, stop + static_cast<int>(row));
        const i16 cell = static_cast<i16>(cellIndex(reel, row));
        if (symbol == Symbol::SCATTER) {
            checked::add(s.scatterCount, 1);
            checked::add(s.scatterSignature, weight);
            s.scatterCell[reel] = cell;
        } else if (symbol == Symbol::POSTER) {
            s.jackpotSymbolCell[reel] = cell;
            if (s.freeSpinMode == 0)
                checked::add(s.jackpotSymbolCount, 1);
        } else if (symbol == Symbol::LOGO) {
            s.jackpotSymbolCell[reel] = cell;
            if (s.freeSpinMode == 0 && s.logoMorph == 1)
                checked::add(s.jackpotSymbolCount, 1);
        }
    }
}

} // namespace velmo
