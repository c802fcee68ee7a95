// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The simulator's subcommands. Each lives in a file of its own and registers itself with one
// line:
//     const velmo::sim::Registration registered{{"name", "What it does.", defineOptions, run}};
// The dispatcher in main.cpp parses the command line with the options the command declares,
// answers --help, and turns a UsageError into one line on stderr and exit status 2.

#include <QCommandLineParser>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmo::sim {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Command {
    const char* name;
    const char* summary;
    void (*defineOptions)(QCommandLineParser&);
    int (*run)(const QCommandLineParser&);
};

// Every registered command, sorted by name.
const std::vector<Command>& commands();

struct Registration {
    explicit Registration(const Command& command);
};

// Values of parsed options, checked; a bad one throws UsageError naming the option.
std::int64_t wholeNumber(const std::string& text, const std::string& what);
std::int64_t wholeNumber(const QCommandLineParser& parser, const QString& option);
int choice(const QCommandLineParser& parser, const QString& option, std::initializer_list<int> allowed);

} // namespace velmo::sim
