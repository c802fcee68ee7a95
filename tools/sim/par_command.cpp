// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// velmo-sim par: the game's exact PAR sheet for one payout setting or all three side by side.

#include "tools/sim/command.h"
#include "tools/sim/par_report.h"

#include <iostream>

namespace velmo::sim::par_command {

void defineOptions(QCommandLineParser& parser)
{
    parser.addOptions({
        {"machinepay", "Payout setting: 4, 3 or 1 (default: all three side by side).", "N"},
        {"lines", "Lines played: 1, 5, 10, 15 or 25 (default 25).", "N"},
        {"bet", "Bet per line: 1, 2, 3, 5, 10 or 20 (default 1).", "N"},
        {"format", "text (a readable table, the default) or json.", "F"},
    });
}

int run(const QCommandLineParser& options)
{
    // Lines and bet keep ParSettings' own values unless their options are given.
    ParSettings settings;
    if (options.isSet("lines"))
        settings.lines = choice(options, "lines", {1, 5, 10, 15, 25});
    if (options.isSet("bet"))
        settings.betPerLine = choice(options, "bet", {1, 2, 3, 5, 10, 20});
    // Without --machinepay, all three settings are reported in the order 4, 3, 1, one column or
    // JSON sheet each.
    std::vector<int> payouts = {4, 3, 1};
    if (options.isSet("machinepay"))
        payouts = {choice(options, "machinepay", {4, 3, 1})};
    const std::string format = options.isSet("format") ? options.value("format").toStdString() : "text";
    if (format != "text" && format != "json")
        throw UsageError("--format must be json or text, got " + format);

    // One ParSheets cache serves the whole loop. The same settings object is reused, and only
    // machinepay changes between sheets.
    ParSheets cache;
    std::vector<ParSheet> sheets;
    for (int machinepay : payouts) {
        settings.machinepay = machinepay;
        sheets.push_back(cache.sheet(settings));
    }
    // parJson returns one line with no newline, so one is added; parText already ends each line
    // itself.
    std::cout << (format == "json" ? parJson(sheets) + '\n' : parText(sheets));
    return 0;
}

const Registration registered{{"par", "Prints the game's exact PAR sheet.", defineOptions, run}};

} // namespace velmo::sim::par_command
