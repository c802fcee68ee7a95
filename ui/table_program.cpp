// SPDX-FileCopyrightText: 2026 The Velmo developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/table_program.h"

#include "records/data_folder.h"
#include "records/player_record.h"
#include "records/round_record.h"
#include "records/save_point.h"
#include "ui/child_windows.h"
#include "ui/paytable_window.h"
#include "ui/table_accessibility.h"

#include <QCloseEvent>
#include <QGraphicsView>
#include <QDateTime>
#include <QApplication>
#include <QScreen>

#include <cstdio>

namespace velmo {

namespace {

// Turns the close box into a request: the window closes when the exit sequence says so.
class CloseFilter final : public QObject {
public:
    CloseFilter(TableProgram& program, QObject* parent) : QObject(parent), m_program(program) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close || m_program.isShutDown())
            return QObject::eventFilter(watched, event);
        m_program.requestShutdown();
        if (m_program.isShutDown())
            return QObject::eventFilter(watched, event);   // done: the window closes
        event->ignore();   // a game step is under way: the exit closes the window when it ends
        return true;
    }

private:
    TableProgram& m_program;
};

// Runs `then` once the watched widget's first paint is over.
class AfterFirstPaint final : public QObject {
public:
    AfterFirstPaint(QWidget* watched, std::function<void()> then, QObject* parent) : QObject(parent), m_then(std::move(then))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(this, m_then, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_then;
};

} // namespace

TableProgram::TableProgram(const QString& storeDirectory, Clock* clock)
    : m_clock(clock ? *clock : m_systemClock), m_rng(m_clock, m_clock.now()), m_controls(m_window), m_store(storeDirectory),
      m_historyFiles(dataDirectoryFor(storeDirectory)), m_ledger(dataDirectoryFor(storeDirectory)), m_recorder(&m_historyFiles),
      m_ledgerJournal(m_recorder, m_ledger, m_store, m_state),
      m_table(m_state, m_rng, m_controls, m_time, m_sound, m_store, *this)
{
    m_recorder.clock = [] { return historyTimeStamp(QDateTime::currentDateTime()); };
    m_recorder.committed = [this](int slot) { return trustedCommittedNumber(m_store, slot, kRecallCommitKey); };
    m_recorder.setLedger(&m_ledgerJournal);
    m_table.context().recorder = &m_recorder;
    m_table.context().commit = [this] { saveIfChanged(); };
    m_time.setTickHandler([this](TimerId t) { return m_shutDown ? finished() : m_table.timerTick(t); });
    m_time.onIdle = [this] { afterSteps(); };
    m_window.setInput(this);
    m_window.installEventFilter(new CloseFilter(*this, &m_closeGuard));
    // Loaded while the window was built, the mixer's libraries held up its first paint by some
    // 20 ms; now the start-up sound waits for them instead, by about as much.
    new AfterFirstPaint(m_window.view()->viewport(), [this] { m_sound.bindMixer(); }, &m_closeGuard);
    QObject::connect(&m_signals, &ExitSignals::requested, &m_closeGuard, [this] { requestShutdown(); });
    // A table window destroyed from outside leaves as through the close box: saved, and gone.
    m_windowGone = std::make_unique<WindowGone>(m_window, [this] {
        QMetaObject::invokeMethod(&m_closeGuard, [this] { requestShutdown(); }, Qt::QueuedConnection);
    });
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The session ends or the application quits: leave as through the close box.
        QObject::connect(app, &QGuiApplication::commitDataRequest, &m_closeGuard, [this] { requestShutdown(); });
        QObject::connect(app, &QCoreApplication::aboutToQuit, &m_closeGuard, [this] { requestShutdown(); });
    }

    m_store.onProblemChanged = [this] { refreshNotice(); };

    m_window.accessibility()->setCheckedSource("autoplayon", [this] { return m_state.autoplayMode != 0; });

    m_windows = new ChildWindows(m_window, m_table);
    m_windows->setRecorder(&m_recorder);
    m_windows->setLedger(&m_ledger);
}

bool TableProgram::openOptionsWindow()
{
    m_windows->openOptions();
    return true;
}

void TableProgram::showAbout() { m_windows->showAbout(); }
void TableProgram::showPaytable() { m_windows->showPaytable(); }
void TableProgram::showKeys() { m_windows->showPaytable(PaytableWindow::Page::Keys); }

void TableProgram::showRecall()
{
    // A slot picked in the options since the last save point shows its own games.
    m_recorder.useSlot(currentSlotNumber(m_state));
    m_windows->showRecall();
}

void TableProgram::showSession()
{
    m_recorder.useSlot(currentSlotNumber(m_state));
    m_windows->showSession();
}

ScreenSize TableProgram::measureScreen()
{
    const QScreen* screen = m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen();
    return screen ? ScreenSize{screen->size().width(), screen->size().height()} : ScreenSize{};
}

void TableProgram::applyDisplayMode(i16 sizescreen) { m_windows->displayMode().applyStoredDisplayMode(sizescreen); }
void TableProgram::restoreDisplayMode() { m_windows->displayMode().restoreDisplayMode(); }

void TableProgram::showWindow()
{
    m_window.show();
    m_window.activateWindow();
    m_window.setFocus(Qt::ActiveWindowFocusReason);
}

TableProgram::~TableProgram()
{
    m_window.setInput(nullptr);
    m_time.onIdle = {};
    m_time.setTickHandler({});
    // Steps still waiting reach into the table: they go before it does.
    m_time.abandonAll();
}

void TableProgram::open()
{
    // Start-up counts as a game step: a request to close waits for its end.
    m_time.input([this] { return opening(); });
}

Task<> TableProgram::opening()
{
    co_await startTable(m_table.context(), m_table.meters(), m_table.spinCycle(), *this);
    m_saved = savedValues();
    m_gamesAtOpen = m_state.games;
    m_opened = true;
    refreshNotice();   // records that could not be read
    co_await m_table.resumeRound();
    m_time.start(TimerId::timerwild);
    m_time.start(TimerId::tmrshowbuttons);
}

void TableProgram::dispatch(std::function<Task<>()> step)
{
    // No handler runs after the exit sequence.
    m_time.input([this, step = std::move(step)] { return m_shutDown ? finished() : step(); });
}

void TableProgram::afterSteps()
{
    if (m_shutDown)
        return;
    followSoundSetting();
    saveIfChanged();
    if (m_shutdownAsked)
        shutdown();
}

void TableProgram::followSoundSetting()
{
    // Checked after every game step, and so within a tick of the show-buttons timer also when
    // the options window or a change of player slot switched it.
    if (!m_shutDown)
        m_sound.setSoundOn(m_state.soundonoff == -1);
}

void TableProgram::saveIfChanged()
{
    // The options window keeps its own save points while it holds the table.
    if (!m_opened || m_shutDown || !m_window.isEnabled())
        return;
    // A slot picked in the options keeps its own games.
    m_recorder.useSlot(currentSlotNumber(m_state));
    // What the start found is said until the player plays on.
    if (!m_startNotices.isEmpty() && m_state.games != m_gamesAtOpen) {
        m_startNotices.clear();
        refreshNotice();
    }
    auto values = savedValues();
    // A save the disk refused is owed: tried again at every step until it holds.
    if (values != m_saved || m_store.unsaved() || journalsUnsaved({&m_recorder, &m_ledgerJournal})) {
        savePoint(m_store, m_state, {&m_recorder, &m_ledgerJournal});
        m_ledgerJournal.retry();
        m_saved = std::move(values);
        refreshNotice();
    }
}

TableProgram::SavedValues TableProgram::savedValues() const
{
    return {recordValues(m_state), roundValues(m_state)};
}

void TableProgram::setStartProblem(const QString& problem)
{
    m_startProblem = problem;
    refreshNotice();
}

void TableProgram::showNotice(const std::string& text)
{
    const QString line = QString::fromStdString(text);
    if (!m_startNotices.contains(line))
        m_startNotices << line;
    refreshNotice();
}

QString TableProgram::noticeText() const { return m_notice ? m_notice->text() : QString(); }

bool TableProgram::noticeShown() const { return m_notice && !m_notice->isHidden(); }

void TableProgram::refreshNotice()
{
    QStringList lines;
    const QString ledger = QString::fromStdString(m_ledger.problem());
    for (const QString& line : QStringList{m_startProblem, m_store.problem(), ledger, m_historyFiles.problem()} +
                                   m_store.damage() + m_startNotices)
        if (!line.isEmpty())
            lines << line;
    const QString text = lines.join(u'\n');
    // Made when first needed: most players never see it, and a label costs the start its code.
    if (!m_notice) {
        if (lines.isEmpty())
            return;
        // Over the table and out of the pointer's way: the game goes on while it shows.
        m_notice = new QLabel(&m_window);
        m_notice->setObjectName(QStringLiteral("savenotice"));
        m_notice->setWordWrap(true);
        m_notice->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_notice->setAccessibleName(QStringLiteral("Notice"));
    }
    // Also for a player who started the game from a terminal, and for the log of a test.
    if (text != m_notice->text() && !text.isEmpty())
        std::fprintf(stderr, "velmo: %s\n", text.toLocal8Bit().constData());
    m_notice->setText(text);
    m_notice->setAccessibleName(text.isEmpty() ? QStringLiteral("Notice") : QStringLiteral("Notice: ") + text);
    if (lines.isEmpty()) {
        m_notice->hide();
        return;
    }
    // Styled when first shown: a style sheet costs the start some 0.4 MB for a notice most
    // players never see.
    if (m_notice->styleSheet().isEmpty())
        m_notice->setStyleSheet(QStringLiteral(
            "QLabel { background: rgba(255, 236, 140, 235); color: #3a2a00; border: 2px solid #b07a00;"
            " border-radius: 6px; padding: 6px 10px; font-weight: bold; }"));
    const int margin = 8;
    m_notice->setFixedWidth(m_window.width() - 2 * margin);
    m_notice->adjustSize();
    m_notice->move(margin, margin);
    m_notice->raise();
    m_notice->show();
}

void TableProgram::requestShutdown()
{
    if (m_shutDown)
        return;
    m_shutdownAsked = true;
    if (!m_time.isBusy()) {
        shutdown();
        return;
    }
    // A message box the game is waiting on would hold the exit up: it is answered as closed,
    // and the step that asked goes on to its end.
    if (QWidget* modal = QApplication::activeModalWidget())
        modal->close();
}

void TableProgram::shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;   // set first: the sequence lets events run and must not start again
    m_time.input([this] { return closing(); });
}

Task<> TableProgram::closing()
{
    co_await shutdownTable(m_table.context(), *this, [this] { m_table.settleBeforeExit(); });
    for (int i = 0; i < kTimerCount; ++i)
        m_time.stop(static_cast<TimerId>(i));
    m_window.close();
    if (onClosed)
        onClosed();
}

void TableProgram::mouseDown(ControlRef c)
{
    dispatch([this, c] { return m_table.mouseDown(c); });
}

void TableProgram::mouseUp(ControlRef c)
{
    dispatch([this, c] {
        m_table.mouseUp(c);
        return finished();
    });
}

void TableProgram::click(ControlRef c)
{
    dispatch([this, c] { return m_table.click(c); });
}

void TableProgram::pointerMove(ControlRef c)
{
    dispatch([this, c] {
        m_table.pointerMove(c);
        return finished();
    });
}

void TableProgram::keyDown(int key)
{
    dispatch([this, key] { return m_table.keyDown(key); });
}

std::unique_ptr<TableProgram> scratchTable(const QString& storeDirectory, Clock* clock)
{
    {
        SettingsStore store(storeDirectory);
        markFirstStartDone(store);
    }
    return std::make_unique<TableProgram>(storeDirectory, clock);
}

} // namespace velmo
