// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the options, about and paytable windows and of the table at the large size, for
// the docs and for checking them by eye: velmo-window-shots <folder>. The large size is taken
// from the screen, so run it on a display of the size wanted (e.g. Xvfb at 1920 × 1080).

#include "ui/about_window.h"
#include "records/game_record.h"
#include "ui/odds_page.h"
#include "ui/options_window.h"
#include "ui/paytable_picture.h"
#include "ui/paytable_window.h"
#include "records/player_record.h"
#include "ui/table_program.h"
#include "ui/child_windows.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <functional>
#include <vector>

namespace {

// The shots are taken one after another, each once the window before it had time to settle;
// the program's own event loop runs in between.
class Script {
public:
    void then(int afterMs, std::function<void()> step) { m_steps.push_back({afterMs, std::move(step)}); }
    void start() { next(0); }

private:
    void next(std::size_t i)
    {
        if (i >= m_steps.size())
            return;
        QTimer::singleShot(m_steps[i].first, [this, i] {
            m_steps[i].second();
            next(i + 1);
        });
    }
    std::vector<std::pair<int, std::function<void()>>> m_steps;
};

bool save(const QImage& image, const QDir& folder, const QString& name)
{
    const QString file = folder.filePath(name + QStringLiteral(".png"));
    const bool saved = image.save(file);
    QTextStream(stdout) << (saved ? "wrote " : "could not write ") << file << '\n';
    return saved;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2 || !QDir(args.at(1)).exists()) {
        QTextStream(stderr) << "usage: velmo-window-shots <existing folder>\n";
        return 2;
    }
    const QDir folder(args.at(1));
    QTemporaryDir storeDir;
    {
        velmo::SettingsStore store(storeDir.path());
        velmo::markFirstStartDone(store);
        // A player with some history, and a second slot in use.
        velmo::MachineState s;
        s.currentplayer = "velma";
        s.bank = 12450;
        s.games = 412;
        s.wager = 10300;
        s.total = 8866;
        s.amountinvested = 15000;
        s.howmanyspins = 3;
        s.grandwon = 0;
        s.majorwon = 1;
        s.minorwon = 2;
        s.jackpotbank = 2240;
        s.soundonoff = -1;
        s.machinepay = 4;
        s.winroll = 1;
        s.reelspeed = 2;
        velmo::raiseMetersToFloors(s);
        velmo::saveRecord(store, s, 1, true);
        s.currentplayer = "Otto";
        velmo::saveRecord(store, s, 3, true);
    }
    velmo::TableProgram program(storeDir.path());
    program.open();
    velmo::ChildWindows* windows = velmo::ChildWindows::of(program.window());
    bool ok = true;
    // A click as the window would deliver it: through the game clock.
    const auto click = [&program](std::string_view name) {
        program.time().input([&program, name] { return program.table().click({name}); });
    };

    Script script;
    script.then(300, [&] { click("btnoptions"); });
    script.then(300, [&] {
        if (velmo::OptionsWindow* options = windows->optionsWindow()) {
            ok &= save(options->grab().toImage(), folder, QStringLiteral("options-window"));
            options->close();
        }
    });
    script.then(200, [&] { click("about"); });
    script.then(300, [&] {
        if (velmo::AboutWindow* about = windows->aboutWindow()) {
            ok &= save(about->grab().toImage(), folder, QStringLiteral("about-window"));
            about->reject();
        }
    });
    script.then(200, [&] { click("mnuviewpaytable"); });
    script.then(300, [&] {
        if (velmo::PaytableWindow* pays = windows->paytableWindow()) {
            ok &= save(pays->grab().toImage(), folder, QStringLiteral("paytable-window"));
            pays->showOdds(true);
        }
    });
    script.then(100, [&] {
        if (velmo::PaytableWindow* pays = windows->paytableWindow()) {
            ok &= save(pays->grab().toImage(), folder, QStringLiteral("paytable-odds"));
            pays->showPage(velmo::PaytableWindow::Page::Keys);
        }
    });
    script.then(100, [&] {
        if (velmo::PaytableWindow* pays = windows->paytableWindow()) {
            ok &= save(pays->grab().toImage(), folder, QStringLiteral("paytable-keys"));
            pays->reject();
        }
        ok &= save(velmo::paytablePicture(2.0), folder, QStringLiteral("paytable@2x"));
        ok &= save(velmo::oddsPicture(velmo::oddsSheet({4, 25, 1}), 2.0), folder, QStringLiteral("paytable-odds@2x"));
    });
    script.then(200, [&] {
        windows->displayMode().setDisplayMode(800, 600);
        // A won line on show, to see it over the reels and named in the marquee at that size.
        velmo::MachineState& state = program.state();
        velmo::replayDraw(state, {21, 20, 16, 17, 18}, 0, 25, 1, false);
        for (int reel = 1; reel <= velmo::kReelCount; ++reel)
            program.controls().move({"reel" + std::to_string(reel)}, 0, state.reelTop[reel]);
        for (int cell = 1; cell <= 15; ++cell)
            program.controls().setPicture({"flasher", cell}, "ImageList1", 9);
        state.blinkPhase = 26;
        program.time().input([&program] { return program.table().winningLines().tick(); });
        program.time().input([&program] { return program.table().winningLines().tick(); });
    });
    script.then(800, [&] {
        QScreen* screen = program.window().screen();
        const QImage shown = screen->grabWindow(0).toImage();
        ok &= save(shown.isNull() ? program.window().grab().toImage() : shown, folder, QStringLiteral("table-large-size"));
        windows->displayMode().restoreDisplayMode();
    });
    script.then(200, [&] { QCoreApplication::exit(ok ? 0 : 1); });
    script.start();
    return QApplication::exec();
}
