// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/command_line.h"

#include "ui/app_identity.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

namespace velmo {

namespace {

// Options QApplication reads for itself; named here only so that they are not unknown.
constexpr const char* kToolkitValues[] = {"platform", "platformpluginpath", "platformtheme", "plugin", "display",
                                          "style", "stylesheet", "qwindowgeometry", "geometry", "qwindowtitle",
                                          "qwindowicon", "session", "name"};
constexpr const char* kToolkitFlags[] = {"reverse", "nograb", "dograb", "sync"};

QString usageHint() { return QStringLiteral("Try 'velmo --help' for more information."); }

} // namespace

CommandLine readCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    // The toolkit's options are written with one dash: "-platform offscreen".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Velmo, a video slot machine: five reels, 25 paylines, three progressive jackpots,\n"
                       "free spins, an expanding wild and a card gamble, for up to six players."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    const QCommandLineOption config(
        {QStringLiteral("c"), QStringLiteral("config")},
        QStringLiteral("Keep the player records, ledgers and histories in DIR instead of ~/.config/velmo "
                       "and ~/.local/share/velmo (created if missing)."),
        QStringLiteral("DIR"));
    const QCommandLineOption seed(
        QStringLiteral("seed"),
        QStringLiteral("Play the games of seed N: the same clicks then play the same games on every run."),
        QStringLiteral("N"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(config);
    parser.addOption(seed);
    for (const char* name : kToolkitValues) {
        QCommandLineOption o(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    for (const char* name : kToolkitFlags) {
        QCommandLineOption o(QString::fromLatin1(name));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }

    CommandLine result;
    if (!parser.parse(arguments)) {
        result.exitCode = 2;
        result.err = QStringLiteral("velmo: ") + parser.errorText() + u' ' + usageHint() + u'\n';
        return result;
    }
    if (parser.isSet(help)) {
        result.exitCode = 0;
        // Without an application object the parser cannot know the program's name.
        result.out = parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("velmo"));
        return result;
    }
    if (parser.isSet(version)) {
        result.exitCode = 0;
        result.out = QStringLiteral("velmo ") + QLatin1String(identity::kVersion) + u'\n';
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.exitCode = 2;
        result.err = QStringLiteral("velmo: unexpected argument '") + parser.positionalArguments().constFirst() +
                     QStringLiteral("'. ") + usageHint() + u'\n';
        return result;
    }
    if (parser.isSet(config)) {
        const QString dir = parser.value(config);
        if (dir.isEmpty()) {
            result.exitCode = 2;
            result.err = QStringLiteral("velmo: --config needs a folder. ") + usageHint() + u'\n';
            return result;
        }
        result.configDirectory = QDir::cleanPath(QFileInfo(dir).absoluteFilePath());
    }
    if (parser.isSet(seed)) {
        bool number = false;
        const std::uint64_t value = parser.value(seed).toULongLong(&number);
        if (!number) {
            result.exitCode = 2;
            result.err = QStringLiteral("velmo: --seed needs a whole number. ") + usageHint() + u'\n';
            return result;
        }
        result.seed = value;
    }
    return result;
}

} // namespace velmo
