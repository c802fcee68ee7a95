// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/sim/command.h"

#include <algorithm>
#include <charconv>

namespace velmo::sim {

namespace {

// A function-local static, so Registration objects defined in other files can insert into it
// during static initialization whatever order those files are initialized in.
std::vector<Command>& registry()
{
    static std::vector<Command> table;
    return table;
}

} // namespace

const std::vector<Command>& commands()
{
    return registry();
}

// Inserts at the upper bound of name order, which keeps the table sorted. A repeated name is kept
// after the earlier one. Names are compared as std::string, so by content and not by pointer.
Registration::Registration(const Command& command)
{
    auto& table = registry();
    table.insert(std::upper_bound(table.begin(), table.end(), command,
                                  [](const Command& a, const Command& b) { return std::string(a.name) < b.name; }),
                 command);
}

std::int64_t wholeNumber(const std::string& text, const std::string& what)
{
    std::int64_t value = 0;
    // from_chars must use up the whole text. An empty text, "12x", a leading space or '+', or a
    // value outside int64 all throw.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw UsageError(what + " must be a whole number, got \"" + text + "\"");
    return value;
}

std::int64_t wholeNumber(const QCommandLineParser& parser, const QString& option)
{
    return wholeNumber(parser.value(option).toStdString(), "--" + option.toStdString());
}

// The value is checked against allowed while still int64, so the narrowing cast only ever sees a
// listed int. The error joins the choices with '|', as in "must be one of 1|2, got 3".
int choice(const QCommandLineParser& parser, const QString& option, std::initializer_list<int> allowed)
{
    const auto value = wholeNumber(parser, option);
    if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) {
        std::string list;
        for (int a : allowed)
            list += (list.empty() ? "" : "|") + std::to_string(a);
        throw UsageError("--" + option.toStdString() + " must be one of " + list + ", got " +
                         parser.value(option).toStdString());
    }
    return static_cast<int>(value);
}

} // namespace velmo::sim
