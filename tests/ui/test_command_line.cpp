// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/command_line.h"
#include "ui/display_check.h"
#include "tests/support/test_main.h"

#include <QDir>
#include <QtTest>

#include <map>

class CommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Help and version answer and end; a wrong command line ends with 2 and one line that says
    // what was wrong; the toolkit's own options pass through.
    void answers_data()
    {
        // An `exitCode` of -1 means the command line lets the program go on and run. `out` and
        // `err` must match the expected text exactly.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // Each error is a single line: "velmo: " and the reason, then this hint, ending in one
        // newline.
        const QString hint = QStringLiteral(" Try 'velmo --help' for more information.\n");
        QTest::newRow("nothing") << QStringList{} << -1 << QString() << QString();
        QTest::newRow("version") << QStringList{"--version"} << 0 << QStringLiteral("velmo 3.0\n") << QString();
        QTest::newRow("version short") << QStringList{"-v"} << 0 << QStringLiteral("velmo 3.0\n") << QString();
        QTest::newRow("unknown") << QStringList{"--frobnicate"} << 2 << QString()
                                 << QStringLiteral("velmo: Unknown option 'frobnicate'.") + hint;
        QTest::newRow("config without folder") << QStringList{"--config"} << 2 << QString()
                                               << QStringLiteral("velmo: Missing value after '--config'.") + hint;
        QTest::newRow("empty config") << QStringList{"--config", ""} << 2 << QString()
                                      << QStringLiteral("velmo: --config needs a folder.") + hint;
        QTest::newRow("seed not a number") << QStringList{"--seed", "soon"} << 2 << QString()
                                           << QStringLiteral("velmo: --seed needs a whole number.") + hint;
        // A negative seed gets the same message as a word does, because only whole numbers of zero
        // or more are accepted.
        QTest::newRow("negative seed") << QStringList{"--seed", "-3"} << 2 << QString()
                                       << QStringLiteral("velmo: --seed needs a whole number.") + hint;
        QTest::newRow("stray argument") << QStringList{"slots"} << 2 << QString()
                                        << QStringLiteral("velmo: unexpected argument 'slots'.") + hint;
        // The toolkit's own options and their values give no error and produce no output.
        QTest::newRow("toolkit options") << QStringList{"-platform", "offscreen", "-style", "fusion", "-reverse"} << -1
                                         << QString() << QString();
    }
    void answers()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // A program path is placed first to stand in for argv[0], so that the options follow it as
        // they would on a real command line.
        const velmo::CommandLine c = velmo::readCommandLine(QStringList{"/usr/games/velmo"} + arguments);
        QCOMPARE(c.exitCode, exitCode);
        QCOMPARE(c.out, out);
        QCOMPARE(c.err, err);
    }

    // The help names the program and every option a player can give, and none of the toolkit's.
    void helpListsTheOptions()
    {
        const velmo::CommandLine c = velmo::readCommandLine({"/usr/games/velmo", "--help"});
        QCOMPARE(c.exitCode, 0);
        QVERIFY(c.out.startsWith(QStringLiteral("Usage: velmo [options]\n")));
        for (const char* option : {"--help", "--version", "--config <DIR>", "--seed <N>"})
            QVERIFY2(c.out.contains(QLatin1String(option)), option);
        QVERIFY(!c.out.contains(QLatin1String("platform")));
        QVERIFY(c.err.isEmpty());
    }

    // --config takes a folder, relative to where the game was started.
    void configFolder()
    {
        const velmo::CommandLine c = velmo::readCommandLine({"velmo", "--config", "records/../tom"});
        QCOMPARE(c.exitCode, -1);
        // "records/../tom" is resolved against the current folder and the ".." step is folded
        // away.
        QCOMPARE(c.configDirectory, QDir::current().filePath(QStringLiteral("tom")));
        // `-c` is the short form of `--config`, and the trailing slash is dropped.
        QCOMPARE(velmo::readCommandLine({"velmo", "-c", "/srv/ann/"}).configDirectory, QStringLiteral("/srv/ann"));
    }

    // --seed takes a whole number; without it the clock seeds the games.
    void seed()
    {
        QCOMPARE(velmo::readCommandLine({"velmo"}).seed, std::nullopt);
        QCOMPARE(velmo::readCommandLine({"velmo", "--seed", "0"}).seed, std::optional<std::uint64_t>(0));
        // The `--seed=N` form is accepted, and the largest 64-bit unsigned value is read in full.
        QCOMPARE(velmo::readCommandLine({"velmo", "--seed=18446744073709551615"}).seed,
                 std::optional<std::uint64_t>(18446744073709551615ULL));
    }

    // Without X11 and Wayland there is nothing to open unless a display-less platform is asked
    // for; a session that offers only Wayland is given Wayland.
    void display_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("problem");
        QTest::addColumn<QString>("chosen");
        // `display`, `wayland` and `platform` are the DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM
        // variables. An empty `chosen` means no platform is forced; only "wayland only" expects
        // one.
        QTest::newRow("none") << QStringList{} << "" << "" << "" << true << "";
        QTest::newRow("x11") << QStringList{} << ":0" << "" << "" << false << "";
        QTest::newRow("both") << QStringList{} << ":0" << "wayland-0" << "" << false << "";
        QTest::newRow("wayland only") << QStringList{} << "" << "wayland-0" << "" << false << "wayland";
        QTest::newRow("xcb asked, none") << QStringList{} << "" << "" << "xcb" << true << "";
        // Asking for xcb when the session offers only Wayland is not reported as a problem, and no
        // platform is forced.
        QTest::newRow("xcb asked, wayland only") << QStringList{} << "" << "wayland-0" << "xcb" << false << "";
        QTest::newRow("offscreen") << QStringList{} << "" << "" << "offscreen" << false << "";
        QTest::newRow("offscreen argument") << QStringList{"-platform", "offscreen"} << "" << "" << "" << false << "";
        // The `-platform` argument outranks the variable: xcb is asked for with no X display, so
        // there is a problem even though the environment says offscreen.
        QTest::newRow("argument over environment") << QStringList{"-platform", "xcb"} << "" << "" << "offscreen" << true << "";
    }
    void display()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, display);
        QFETCH(QString, wayland);
        QFETCH(QString, platform);
        QFETCH(bool, problem);
        QFETCH(QString, chosen);
        const std::map<std::string, QByteArray> env{
            {"DISPLAY", display.toLatin1()}, {"WAYLAND_DISPLAY", wayland.toLatin1()}, {"QT_QPA_PLATFORM", platform.toLatin1()}};
        // The lookup stands in for the process environment, and an unset variable comes back
        // empty, just as an empty value would.
        const velmo::DisplayCheck check = velmo::checkDisplay(QStringList{"velmo"} + arguments, [&](const char* name) {
            const auto it = env.find(name);
            return it == env.end() ? QByteArray() : it->second;
        });
        // A problem is expected as the text of `kNoDisplayMessage`, and no problem as an empty
        // string.
        QCOMPARE(check.problem, problem ? QString::fromLatin1(velmo::kNoDisplayMessage) : QString());
        QCOMPARE(QString::fromLatin1(check.platform), chosen);
    }
};

VELMO_TEST_CLASS(CommandLineTest, None)
#include "test_command_line.moc"
