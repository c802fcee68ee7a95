// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// velmo-sim eval: one draw from given stops, evaluated as the game does.

#include "tools/sim/command.h"
#include "engine/draw.h"
#include "engine/evaluation.h"
#include "tools/sim/json.h"
#include "engine/symbols.h"

#include <iostream>

namespace velmo::sim::eval_command {

// Each comma-separated part must be a whole number in 1..kStopCount, and there must be exactly
// kReelCount parts. Because the loop runs while start <= size, a trailing comma yields a last
// empty part. That part fails in wholeNumber instead of being dropped, as does the empty part in
// "1,,3".
std::vector<int> parseStops(const std::string& text)
{
    std::vector<int> stops;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto comma = text.find(',', start);
        const auto part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const auto stop = wholeNumber(part, "each stop");
        if (stop < 1 || stop > kStopCount)
            throw UsageError("each stop must be 1.." + std::to_string(kStopCount) + ", got " + part);
        stops.push_back(static_cast<int>(stop));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    if (stops.size() != kReelCount)
        throw UsageError("--stops needs five stops A,B,C,D,E");
    return stops;
}

// For arrays indexed from 1, element 0 is dropped so the JSON array begins with index 1's value.
template <class T, std::size_t N>
std::vector<T> perIndex(const std::array<T, N>& from1)
{
    return std::vector<T>(from1.begin() + 1, from1.end());
}

QJsonArray numbers(const std::vector<std::int16_t>& v)
{
    return json::array(v, [](std::int16_t x) { return QJsonValue(x); });
}

void defineOptions(QCommandLineParser& parser)
{
    parser.addOptions({
        {"stops", "The reels' stops, 1..22 each (required).", "A,B,C,D,E"},
        {"logo-morph", "The logo's form, 1 or 2 (default 1).", "N"},
        {"lines", "Lines played: 1, 5, 10, 15 or 25 (default 25).", "N"},
        {"bet", "Bet per line: 1, 2, 3, 5, 10 or 20 (default 1).", "N"},
        {"free-spin", "Evaluate as a free spin."},
    });
}

int run(const QCommandLineParser& options)
{
    // --stops has no default, so its absence is a usage error (exit status 2).
    if (!options.isSet("stops"))
        throw UsageError("eval needs --stops A,B,C,D,E");
    const auto stops = parseStops(options.value("stops").toStdString());

    // When --lines and --bet are absent, linesPlayed and betPerLine keep whatever MachineState
    // starts with.
    MachineState s;
    s.logoMorph = 1;
    if (options.isSet("logo-morph"))
        s.logoMorph = static_cast<i16>(choice(options, "logo-morph", {1, 2}));
    if (options.isSet("lines"))
        s.linesPlayed = static_cast<i16>(choice(options, "lines", {1, 5, 10, 15, 25}));
    if (options.isSet("bet"))
        s.betPerLine = static_cast<i16>(choice(options, "bet", {1, 2, 3, 5, 10, 20}));
    // Only whether --free-spin is present matters: -1 if present, 0 if not.
    s.freeSpinMode = options.isSet("free-spin") ? -1 : 0;

    // logoMorph is saved and put back around resetDrawResult, so the chosen logo form survives the
    // reset.
    const i16 logoMorph = s.logoMorph;
    resetDrawResult(s);
    s.logoMorph = logoMorph;
    // Reels are numbered 1..kReelCount while stops is indexed from 0, hence reel - 1.
    for (int reel = 1; reel <= kReelCount; ++reel)
        placeReel(s, reel, stops[reel - 1]);
    evaluateGame(s);

    // Each reel's column holds rows 0..2, read with stripSymbol at stop, stop + 1 and stop + 2.
    QJsonArray window;
    for (int reel = 1; reel <= kReelCount; ++reel) {
        QJsonArray column;
        for (int row = 0; row < 3; ++row)
            column.append(json::string(std::string(symbolName(stripSymbol(reel, stops[reel - 1] + row)))));
        window.append(column);
    }
    QJsonArray paySymbols;
    // For each won line this names the symbol reel 1 shows on that line, at the row lineRow gives
    // for reel 1; a line not won gets null.
    for (int line = 1; line <= kLineCount; ++line) {
        const Symbol first = stripSymbol(1, stops[0] + static_cast<int>(lineRow(line, 1)));
        paySymbols.append(s.lineWon[line] ? json::string(std::string(symbolName(first))) : QJsonValue());
    }

    const QJsonObject out{{"window", window},
                          {"lineWon", numbers(perIndex(s.lineWon))},
                          {"lineMatch", numbers(perIndex(s.lineMatch))},
                          {"linePaySymbol", paySymbols},
                          {"lineWildWeight", numbers(perIndex(s.lineWildWeight))},
                          {"gameWin", qint64(s.gameWin)},
                          {"scatterCount", s.scatterCount},
                          {"scatterSignature", s.scatterSignature},
                          {"scatterCell", numbers(perIndex(s.scatterCell))},
                          {"wildCell", numbers(perIndex(s.wildCell))},
                          {"jackpotSymbolCell", numbers(perIndex(s.jackpotSymbolCell))},
                          {"jackpotSymbolCount", s.jackpotSymbolCount}};
    // json::text writes the whole result as one compact line.
    std::cout << json::text(out) << '\n';
    return 0;
}

const Registration registered{{"eval", "Evaluates one draw from given stops.", defineOptions, run}};

} // namespace velmo::sim::eval_command
