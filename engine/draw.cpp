#include "draw.h"

namespace velmo {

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
    const int stop = rng.pick(kStopCount);
    s.reelStop[reel] = static_cast<i16>(stop);
    s.reelTop[reel] = restTop(stop);

    const i16 weight = static_cast<i16>(reelWeight(reel));
    constexpr Row kRows[] = {Row::Top, Row::Middle, Row::Bottom};

    for (Row row : kRows) {
        if (stripSymbol(reel, stop + static_cast<int>(row)) != Symbol::WILD)
            continue;
        // A wild anywhere in the window makes the whole reel wild for every line.
        for (int line = 1; line <= kLineCount; ++line) {
            for (int sym = 1; sym <= kLineSymbolCount; ++sym)
                checked::add(s.lineCode[sym][line], weight);
            s.lineWildWeight[line] = weight;
        }
        s.wildCell[reel] = static_cast<i16>(cellIndex(reel, row));
        return;
    }

    for (Row row : kRows) {
        const Symbol symbol = stripSymbol(reel, stop + static_cast<int>(row));
        const i16 cell = static_cast<i16>(cellIndex(reel, row));
        if (isLineSymbol(symbol)) {
            for (int line : rowLines(reel, row))
                checked::add(s.lineCode[static_cast<int>(symbol)][line], weight);
        } else if (symbol == Symbol::SCATTER) {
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
