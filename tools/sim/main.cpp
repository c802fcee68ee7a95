// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// velmo-sim: the engine from the command line, for game designers and tests.
// `velmo-sim --help` lists the commands, `velmo-sim COMMAND --help` their options.

#include "tools/sim/command.h"
#include "ui/app_identity.h"

#include <algorithm>
#include <iostream>

namespace {

using namespace velmo::sim;

// Added to every command's parser, so --help after a command name is recognized alongside the
// command's own options.
const QCommandLineOption kHelp({"h", "help"}, "Shows this help and exits.");

// Command names are padded to the longest name plus two spaces, so the summaries line up; if
// ledger is the longest name, par gets five spaces after it.
std::string overview()
{
    std::string text = "Usage: velmo-sim COMMAND [options]\n"
                       "The game's engine from the command line: JSON on stdout.\n\nCommands:\n";
    std::size_t width = 0;
    for (const auto& c : commands())
        width = std::max(width, std::string(c.name).size());
    for (const auto& c : commands())
        text += "  " + std::string(c.name) + std::string(width + 2 - std::string(c.name).size(), ' ') + c.summary + '\n';
    return text + "\nvelmo-sim COMMAND --help shows a command's options; velmo-sim --version the version.\n";
}

std::string commandNames()
{
    std::string names;
    for (const auto& c : commands())
        names += (names.empty() ? "" : ", ") + std::string(c.name);
    return names;
}

// Only argv[1] is checked for help, version or a command name. Everything after it is parsed by
// that command's own parser.
int dispatch(int argc, char** argv)
{
    const std::string name = argc > 1 ? argv[1] : "";
    if (name == "--help" || name == "-h") {
        std::cout << overview();
        return 0;
    }
    if (name == "--version" || name == "-v") {
        std::cout << "velmo-sim " << velmo::identity::kVersion << "\n";
        return 0;
    }
    const auto& table = commands();
    const auto command = std::find_if(table.begin(), table.end(), [&](const Command& c) { return name == c.name; });
    if (command == table.end())
        throw UsageError(name.empty() ? "a command is needed: " + commandNames()
                                      : "unknown command \"" + name + "\" (" + commandNames() + ")");

    // The program name goes first in the argument list, because QCommandLineParser::parse treats
    // the first entry as the program and skips it.
    const QString program = QStringLiteral("velmo-sim ") + QString::fromLatin1(command->name);
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromUtf8(command->summary));
    command->defineOptions(parser);
    parser.addOption(kHelp);

    QStringList arguments{program};
    for (int i = 2; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const bool parsed = parser.parse(arguments);
    // Help is checked before the parse result, so --help prints even if other options on the line
    // were rejected.
    if (parser.isSet(kHelp)) {
        // Without an application object the parser cannot name the program itself.
        std::cout << parser.helpText().replace(QStringLiteral("<executable_name>"), program).toStdString();
        return 0;
    }
    if (!parsed)
        throw UsageError(parser.errorText().toStdString());
    // Commands take options only; any leftover positional argument is refused, and only the first
    // one is named in the error.
    if (!parser.positionalArguments().isEmpty())
        throw UsageError("unknown argument \"" + parser.positionalArguments().first().toStdString() + "\"");
    return command->run(parser);
}

} // namespace

// Only UsageError is caught here, to print one line and exit 2. Any other exception leaves main
// uncaught.
int main(int argc, char** argv)
{
    try {
        return dispatch(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "velmo-sim: " << e.what() << '\n';
        return 2;
    }
}
