// velmo-sim: the engine from the command line, for game designers and tests.
//   velmo-sim eval --stops A,B,C,D,E [--logo-morph 1|2] [--lines N] [--bet N] [--free-spin]
//   velmo-sim simulate --games N [--lines N] [--bet N] [--machinepay 4|3|1] [--seed S]

#include "draw.h"
#include "evaluation.h"
#include "json.h"
#include "simulation.h"
#include "symbols.h"

#include <algorithm>
#include <charconv>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace velmo;

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::int64_t parseNumber(const std::string& text, const std::string& what)
{
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw UsageError(what + " must be a whole number, got \"" + text + "\"");
    return value;
}

int parseChoice(const std::string& text, const std::string& what, std::initializer_list<int> allowed)
{
    const auto value = parseNumber(text, what);
    if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) {
        std::string list;
        for (int a : allowed)
            list += (list.empty() ? "" : "|") + std::to_string(a);
        throw UsageError(what + " must be one of " + list + ", got " + text);
    }
    return static_cast<int>(value);
}

// --name value pairs and bare --flags, checked against what the command accepts.
std::map<std::string, std::string> parseOptions(int argc, char** argv, const std::vector<std::string>& valued,
                                                const std::vector<std::string>& flags)
{
    std::map<std::string, std::string> options;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (std::find(flags.begin(), flags.end(), arg) != flags.end()) {
            options[arg] = "";
        } else if (std::find(valued.begin(), valued.end(), arg) != valued.end()) {
            if (i + 1 >= argc)
                throw UsageError(arg + " needs a value");
            options[arg] = argv[++i];
        } else {
            throw UsageError("unknown argument \"" + arg + "\"");
        }
    }
    return options;
}

std::vector<int> parseStops(const std::string& text)
{
    std::vector<int> stops;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto comma = text.find(',', start);
        const auto part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const auto stop = parseNumber(part, "each stop");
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

template <class T, std::size_t N>
std::vector<T> perIndex(const std::array<T, N>& from1)
{
    return std::vector<T>(from1.begin() + 1, from1.end());
}

std::string numbers(const std::vector<std::int16_t>& v)
{
    return json::array(v, [](std::int16_t x) { return std::to_string(x); });
}

int runEval(int argc, char** argv)
{
    auto options = parseOptions(argc, argv, {"--stops", "--logo-morph", "--lines", "--bet"}, {"--free-spin"});
    if (!options.count("--stops"))
        throw UsageError("eval needs --stops A,B,C,D,E");
    const auto stops = parseStops(options["--stops"]);

    MachineState s;
    s.logoMorph = 1;
    if (options.count("--logo-morph"))
        s.logoMorph = static_cast<i16>(parseChoice(options["--logo-morph"], "--logo-morph", {1, 2}));
    if (options.count("--lines"))
        s.linesPlayed = static_cast<i16>(parseChoice(options["--lines"], "--lines", {1, 5, 10, 15, 25}));
    if (options.count("--bet"))
        s.betPerLine = static_cast<i16>(parseChoice(options["--bet"], "--bet", {1, 2, 3, 5, 10, 20}));
    s.freeSpinMode = options.count("--free-spin") ? -1 : 0;

    const i16 logoMorph = s.logoMorph;
    resetDrawResult(s);
    s.logoMorph = logoMorph;
    for (int reel = 1; reel <= kReelCount; ++reel)
        placeReel(s, reel, stops[reel - 1]);
    evaluateGame(s);

    std::vector<std::string> window;
    for (int reel = 1; reel <= kReelCount; ++reel) {
        std::vector<std::string> column;
        for (int row = 0; row < 3; ++row)
            column.push_back(json::string(std::string(symbolName(stripSymbol(reel, stops[reel - 1] + row)))));
        window.push_back(json::array(column, [](const std::string& x) { return x; }));
    }
    std::vector<std::string> paySymbols;
    for (int line = 1; line <= kLineCount; ++line) {
        const Symbol first = stripSymbol(1, stops[0] + static_cast<int>(lineRow(line, 1)));
        paySymbols.push_back(s.lineWon[line] ? json::string(std::string(symbolName(first))) : "null");
    }

    json::Object out;
    out.add("window", json::array(window, [](const std::string& x) { return x; }))
        .add("lineWon", numbers(perIndex(s.lineWon)))
        .add("lineMatch", numbers(perIndex(s.lineMatch)))
        .add("linePaySymbol", json::array(paySymbols, [](const std::string& x) { return x; }))
        .add("lineWildWeight", numbers(perIndex(s.lineWildWeight)))
        .add("gameWin", std::to_string(s.gameWin))
        .add("scatterCount", std::to_string(s.scatterCount))
        .add("scatterSignature", std::to_string(s.scatterSignature))
        .add("scatterCell", numbers(perIndex(s.scatterCell)))
        .add("wildCell", numbers(perIndex(s.wildCell)))
        .add("jackpotSymbolCell", numbers(perIndex(s.jackpotSymbolCell)))
        .add("jackpotSymbolCount", std::to_string(s.jackpotSymbolCount));
    std::cout << out.str() << '\n';
    return 0;
}

int runSimulate(int argc, char** argv)
{
    auto options = parseOptions(argc, argv, {"--games", "--lines", "--bet", "--machinepay", "--seed"}, {});
    if (!options.count("--games"))
        throw UsageError("simulate needs --games N");
    SimulationSettings settings;
    settings.games = parseNumber(options["--games"], "--games");
    if (settings.games < 1)
        throw UsageError("--games must be at least 1");
    if (options.count("--lines"))
        settings.lines = parseChoice(options["--lines"], "--lines", {1, 5, 10, 15, 25});
    if (options.count("--bet"))
        settings.betPerLine = parseChoice(options["--bet"], "--bet", {1, 2, 3, 5, 10, 20});
    if (options.count("--machinepay"))
        settings.machinepay = parseChoice(options["--machinepay"], "--machinepay", {4, 3, 1});

    // A seeded run reads a stepping clock so that it replays exactly; otherwise the real one.
    SystemClock systemClock;
    SteppingClock steppingClock;
    const bool seeded = options.count("--seed") > 0;
    Clock& clock = seeded ? static_cast<Clock&>(steppingClock) : systemClock;
    RandomSource rng(clock, seeded ? static_cast<std::uint64_t>(parseNumber(options["--seed"], "--seed"))
                                   : systemClock.now());

    const auto r = simulate(settings, rng, [&](std::int64_t done) {
        std::cerr << "velmo-sim: " << done << " of " << settings.games << " games\n";
    });
    const double games = static_cast<double>(r.games);
    json::Object out;
    out.add("games", std::to_string(r.games))
        .add("wagered", std::to_string(r.wagered))
        .add("won", std::to_string(r.won))
        .add("rtp", json::number(static_cast<double>(r.won) / static_cast<double>(r.wagered)))
        .add("hitRate", json::number(static_cast<double>(r.winningGames) / games))
        .add("voidsPerGame", json::number(static_cast<double>(r.voids) / games))
        .add("freeSpinAwards", std::to_string(r.freeSpinAwards))
        .add("jackpotTriggers", std::to_string(r.jackpotTriggers));
    std::cout << out.str() << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "eval")
            return runEval(argc, argv);
        if (command == "simulate")
            return runSimulate(argc, argv);
        throw UsageError(command.empty() ? "a command is needed: eval or simulate"
                                         : "unknown command \"" + command + "\" (eval or simulate)");
    } catch (const UsageError& e) {
        std::cerr << "velmo-sim: " << e.what() << '\n';
        return 2;
    }
}
