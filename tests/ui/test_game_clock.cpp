// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The game clock's rules of turn, played by the same scripts on the window's clock (real time,
// Qt's event loop) and on the virtual clock that the table's tests use: both must give the same
// order of events, or the table's tests would prove nothing about the program.

#include "tests/support/test_main.h"
#include "table/virtual_clock.h"
#include "ui/window_time.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

using namespace velmo;

namespace {

using Log = std::vector<std::string>;

// One clock and a way to let time pass on it.
class Harness {
public:
    virtual ~Harness() = default;
    virtual GameClock& clock() = 0;
    // Time passes: the program's loop runs, or virtual time moves on.
    virtual void runFor(int ms) = 0;
    // Time passes until the condition holds; false if it did not within the limit.
    virtual bool runUntil(const std::function<bool()>& condition, int limitMs) = 0;
    // Input arriving `ms` from now, as the window would give it.
    virtual void inputIn(int ms, std::function<Task<>()> step) = 0;
    virtual std::int64_t now() = 0;
};

class VirtualHarness final : public Harness {
public:
    GameClock& clock() override { return m_clock; }
    void runFor(int ms) override { m_clock.runFor(ms); }
    bool runUntil(const std::function<bool()>& condition, int limitMs) override { return m_clock.runUntil(condition, limitMs); }
    void inputIn(int ms, std::function<Task<>()> step) override { m_clock.inputAt(m_clock.now + ms, std::move(step)); }
    std::int64_t now() override { return m_clock.now; }

private:
    VirtualClock m_clock;
};

class WindowHarness final : public Harness {
public:
    GameClock& clock() override { return m_clock; }
    void runFor(int ms) override { QTest::qWait(ms); }
    bool runUntil(const std::function<bool()>& condition, int limitMs) override { return QTest::qWaitFor(condition, limitMs); }
    void inputIn(int ms, std::function<Task<>()> step) override
    {
        QTimer::singleShot(ms, Qt::PreciseTimer, &m_clock, [this, step = std::move(step)] { m_clock.input(step); });
    }
    std::int64_t now() override { return m_clock.elapsedMs(); }

private:
    WindowTime m_clock;
};

std::unique_ptr<Harness> harness(bool window)
{
    if (window)
        return std::make_unique<WindowHarness>();
    return std::make_unique<VirtualHarness>();
}

Task<> logged(Log& log, std::string what)
{
    log.push_back(std::move(what));
    co_return;
}

Task<> sleeping(GameClock& clock, Log& log, int ms)
{
    log.push_back("sleep");
    co_await Sleep{clock, ms};
    log.push_back("woke");
}

Task<> lettingEventsRun(GameClock& clock, Log& log)
{
    log.push_back("step");
    co_await LetEventsRun{clock};
    log.push_back("step goes on");
}

// Logs when it is dropped where it waits.
struct Dropped {
    Log& log;
    bool ended = false;
    ~Dropped()
    {
        if (!ended)
            log.push_back("dropped");
    }
};

Task<> waitingLong(GameClock& clock, Log& log)
{
    Dropped mark{log};
    co_await Sleep{clock, 1000};
    mark.ended = true;
    log.push_back("woke");
}

} // namespace

class GameClockTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bothClocks_data()
    {
        QTest::addColumn<bool>("window");
        QTest::newRow("virtual clock") << false;
        QTest::newRow("window clock") << true;
    }

    // A sleep holds the game: input and ticks that arrive meanwhile wait, in the order they came,
    // and a timer owes one tick however many fell due.
    void aSleepHoldsInputAndTicks_data() { bothClocks_data(); }
    void aSleepHoldsInputAndTicks()
    {
        QFETCH(bool, window);
        auto h = harness(window);
        Log log;
        h->clock().setTickHandler([&log](TimerId) { return logged(log, "tick"); });
        // Due at 90, 180 and 270 ms, all inside the sleep; the next one a full interval after the
        // owed tick, long after the look at 350 ms.
        h->clock().setInterval(TimerId::tmrbell, 90);
        h->clock().start(TimerId::tmrbell);
        h->clock().input([&] { return sleeping(h->clock(), log, 300); });
        h->inputIn(50, [&log] { return logged(log, "input"); });
        h->runFor(150);
        QCOMPARE(log, (Log{"sleep"}));
        QVERIFY(h->runUntil([&] { return log.size() >= 4; }, 5000));
        QCOMPARE(log, (Log{"sleep", "woke", "input", "tick"}));
    }

    // A step that lets events run goes on once the input waiting has had its turn, and the steps
    // it started have ended: here two inputs held by a sleep arrive together.
    void aStepLetsWaitingInputRunFirst_data() { bothClocks_data(); }
    void aStepLetsWaitingInputRunFirst()
    {
        QFETCH(bool, window);
        auto h = harness(window);
        Log log;
        h->clock().input([&] { return sleeping(h->clock(), log, 100); });
        h->inputIn(50, [&] { return lettingEventsRun(h->clock(), log); });
        h->inputIn(60, [&log] { return logged(log, "input"); });
        QVERIFY(h->runUntil([&] { return log.size() >= 5; }, 5000));
        QCOMPARE(log, (Log{"sleep", "woke", "step", "input", "step goes on"}));
    }

    // Ticks never start inside another tick's step, even while it lets events run or sleeps;
    // once it has ended the other timer ticks.
    void ticksNeverNest_data() { bothClocks_data(); }
    void ticksNeverNest()
    {
        QFETCH(bool, window);
        auto h = harness(window);
        Log log;
        GameClock& clock = h->clock();
        int bells = 0;
        clock.setTickHandler([&](TimerId t) -> Task<> {
            if (t != TimerId::tmrbell) {
                clock.stop(t);
                return logged(log, "jackpot tick");
            }
            if (++bells > 1)
                return finished();
            clock.stop(TimerId::tmrbell);
            return bellStep(clock, log);
        });
        clock.setInterval(TimerId::tmrbell, 20);
        clock.setInterval(TimerId::tmrshowjackpot, 30);
        clock.start(TimerId::tmrbell);
        clock.start(TimerId::tmrshowjackpot);
        QVERIFY(h->runUntil([&] { return log.size() >= 4; }, 5000));
        QCOMPARE(log, (Log{"bell", "bell rings", "bell done", "jackpot tick"}));
    }

    // A step that sleeps owes its own timer nothing for the sleep: its next tick comes a full
    // interval after the step ended, so the period is the interval plus the sleep.
    void aSleepingTickStretchesItsPeriod_data() { bothClocks_data(); }
    void aSleepingTickStretchesItsPeriod()
    {
        QFETCH(bool, window);
        auto h = harness(window);
        Log log;
        std::vector<std::int64_t> at;
        GameClock& clock = h->clock();
        clock.setTickHandler([&](TimerId) {
            at.push_back(h->now());
            return sleeping(clock, log, 150);
        });
        clock.start(TimerId::tmrlineflash);   // 100 ms
        h->runFor(1200);
        clock.stop(TimerId::tmrlineflash);
        QVERIFY2(at.size() >= 3, qPrintable(QString::number(at.size())));
        for (std::size_t i = 1; i < at.size(); ++i)
            QVERIFY2(at[i] - at[i - 1] >= 250, qPrintable(QStringLiteral("gap %1 ms").arg(at[i] - at[i - 1])));
    }

    // Frames that follow one another take at least their nominal time together.
    void framesBackToBack_data() { bothClocks_data(); }
    void framesBackToBack()
    {
        QFETCH(bool, window);
        auto h = harness(window);
        Log log;
        const std::int64_t start = h->now();
        h->clock().input([&] { return frames(h->clock(), log, 50, 2); });
        QVERIFY(h->runUntil([&] { return !h->clock().isBusy(); }, 5000));
        QCOMPARE(log, (Log{"frames done"}));
        QVERIFY(h->now() - start >= 100 - 2);
    }

    // The program going away drops every step where it waits: nothing of it runs afterwards,
    // and what it held is released.
    void aStepDroppedWhereItWaits_data() { bothClocks_data(); }
    void aStepDroppedWhereItWaits()
    {
        QFETCH(bool, window);
        auto h = harness(window);
        Log log;
        h->clock().input([&] { return waitingLong(h->clock(), log); });
        h->runFor(100);
        QVERIFY(h->clock().isBusy());
        h->clock().abandonAll();
        QCOMPARE(log, (Log{"dropped"}));
        h->runFor(1200);
        QCOMPARE(log, (Log{"dropped"}));
        QVERIFY(!h->clock().isBusy());
    }

    // Starting a running timer keeps its phase: its tick is not pushed back.
    void startKeepsPhase_data() { bothClocks_data(); }
    void startKeepsPhase()
    {
        QFETCH(bool, window);
        auto h = harness(window);
        std::vector<std::int64_t> at;
        h->clock().setTickHandler([&](TimerId) {
            at.push_back(h->now());
            return finished();
        });
        const std::int64_t start = h->now();
        h->clock().start(TimerId::tmrautospin);   // 800 ms
        h->runFor(400);
        h->clock().start(TimerId::tmrautospin);
        h->runFor(1000);
        QVERIFY(!at.empty());
        QVERIFY2(at.front() - start < 1200, qPrintable(QStringLiteral("first tick after %1 ms").arg(at.front() - start)));
    }

private:
    static Task<> bellStep(GameClock& clock, Log& log)
    {
        log.push_back("bell");
        co_await LetEventsRun{clock};
        co_await Sleep{clock, 100};
        log.push_back("bell rings");
        co_await LetEventsRun{clock};
        log.push_back("bell done");
    }
    static Task<> frames(GameClock& clock, Log& log, int count, int ms)
    {
        for (int i = 0; i < count; ++i)
            co_await Sleep{clock, ms};
        log.push_back("frames done");
    }
};

VELMO_TEST_CLASS(GameClockTest, Gui)

#include "test_game_clock.moc"
