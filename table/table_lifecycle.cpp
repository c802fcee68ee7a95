// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/table_lifecycle.h"

#include "table/free_spins.h"
#include "records/player_record.h"
#include "records/record_restore.h"
#include "records/round_record.h"
#include "records/save_point.h"

namespace velmo {

namespace {

constexpr std::string_view kLargeDisplayHint = " You may play this game in FULL SCREEN mode\n"
                                               " by clicking the button marked OPTIONS \n"
                                               " then selecting the button marked 'LARGE SIZE' ";

} // namespace

Task<> startTable(GameContext& ctx, Meters& meters, SpinCycle& spinCycle, TableHost& window)
{
    MachineState& s = ctx.s;
    const ScreenSize screen = window.measureScreen();

    if (isFirstStart(ctx.store)) {
        Message hint{std::string(kTableTitle), std::string(kLargeDisplayHint), MessageIcon::Information,
                     MessageButtons::Ok};
        co_await ctx.ask(std::move(hint));
        markFirstStartDone(ctx.store);
    }
    ctx.sound.loadClips();
    ctx.sound.writeMusicFile();

    // A round left in progress by a copy that ended without its exit belongs to the slot it was
    // played in: that slot opens, so the round goes on with its own player's money.
    const int roundSlot = savedRoundSlot(ctx.store);
    if (savedRoundDamaged(ctx.store)) {
        ctx.store.keepAside(kGameApp);
        window.showNotice(std::string(kDamagedRoundNotice));
    }
    if (const std::string restored = repairJackpotMeters(ctx.store); !restored.empty())
        window.showNotice(restored);
    const int slot = roundSlot != 0 ? roundSlot : 1;
    s.playerSlot = std::to_string(slot);
    loadRecord(ctx.store, s, slot);
    // A damaged record is never written over unseen: the files as found are kept aside.
    if (const std::string damage = recordDamage(ctx.store, slot); !damage.empty()) {
        ctx.store.keepAside(kGameApp);
        ctx.store.keepAside(kMeterApp);
        window.showNotice(damage);
    }
    // The recall follows the slot before the round is finished, so that it tells how it ended.
    if (ctx.recorder)
        ctx.recorder->useSlot(slot);
    // A credit the record cannot vouch for comes from the newest of the recall and the ledger.
    if (const std::string restored = restoreCredit(ctx.store, s, slot, ctx.recorder); !restored.empty())
        window.showNotice(restored);
    ctx.ui.setWindowCaption(std::string(kCaptionPrefix) + s.currentplayer);
    meters.showCredit();
    raiseMetersToFloors(s);
    meters.showJackpotMeters();

    window.applyDisplayMode(s.sizescreen);
    if (screen.width != 800 && screen.height != 600)
        window.moveToTopLeft();
    window.showWindow();

    if (s.machinepay == 0)
        s.machinepay = 4;
    if (s.reelspeed < 1)
        s.reelspeed = 1;
    s.linesPlayed = 25;
    s.betPerLine = 1;
    s.betIndex = 1;
    // The total bet meters too, so that every meter shows the bet from the start.
    meters.showBet();
    spinCycle.showLineBadges();
    for (int line = 1; line <= kLineCount; ++line)
        ctx.disable("lin", line);
    if (s.reelspeed < 1)
        s.reelspeed = 1;
    if (roundSlot != 0) {
        loadRound(ctx.store, s);
        meters.showBet();
        spinCycle.showLineBadges();
    }
    ctx.play(SoundId::Ready);
}

Task<> shutdownTable(GameContext& ctx, TableHost& window, std::function<void()> settleWins)
{
    ctx.sound.musicCommand("close " + std::string(kMusicAlias));
    ctx.sound.removeMusicFile();
    co_await ctx.letEventsRun();
    ctx.sound.playSound(SoundId::Click);   // the exit click sounds whatever soundonoff holds
    if (settleWins)
        settleWins();
    savePoint(ctx.store, ctx.s, {ctx.recorder, ctx.recorder ? ctx.recorder->ledger() : nullptr}, true);
    window.restoreDisplayMode();
    for (TimerId t : {TimerId::tmrlineflash, TimerId::Timerscatters, TimerId::timerwild, TimerId::tmrautospin,
                      TimerId::Timerwincounter})
        ctx.stop(t);
    co_await ctx.letEventsRun();
    window.closeWindow();
}

} // namespace velmo
