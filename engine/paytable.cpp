#include "paytable.h"

namespace velmo {

namespace {

// Pays for 2, 3, 4 and 5 of a kind, SYM1..SYM10.
constexpr int kPays[kLineSymbolCount][4] = {
    {0, 300, 600, 1500}, {0, 200, 450, 1000}, {0, 150, 300, 800}, {0, 100, 200, 500},
    {0, 100, 200, 500},  {0, 50, 100, 300},   {0, 15, 50, 175},   {0, 10, 20, 100},
    {0, 5, 20, 100},     {2, 10, 20, 100},
};

} // namespace

int matchCount(int lineCode, Symbol s)
{
    switch (lineCode) {
    case 15: case 25: case 35: case 45:
        return s == Symbol::SYM10 ? 2 : 0;
    case 21: case 41:
        return 3;
    case 31:
        return 4;
    case 51:
        return 5;
    default:
        return 0;
    }
}

int payMultiple(Symbol s, int match)
{
    if (!isLineSymbol(s) || match < 2 || match > 5)
        return 0;
    return kPays[static_cast<int>(s) - 1][match - 2];
}

int scatterMultiple(int scatterCount)
{
    switch (scatterCount) {
    case 2: return 1;
    case 3: return 5;
    case 4: return 10;
    case 5: return 20;
    default: return 0;
    }
}

int freeSpinsAward(int scatterCount)
{
    switch (scatterCount) {
    case 3: return 11;
    case 4: return 16;
    case 5: return 21;
    default: return 0;
    }
}

} // namespace velmo
