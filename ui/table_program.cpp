#include "table_program.h"

#include "reels.h"

namespace velmo {

TableProgram::TableProgram()
    : m_rng(m_clock, m_clock.now()), m_controls(m_window), m_table(m_state, m_rng, m_controls, m_time, m_sound, m_store)
{
    m_time.setTickHandler([this](TimerId t) { m_table.timerTick(t); });
    m_window.setInput(this);
    m_table.leaveTable = [this] { m_window.close(); };
}

TableProgram::~TableProgram()
{
    m_window.setInput(nullptr);
    m_time.setTickHandler({});
}

void TableProgram::open()
{
    m_sound.loadClips();
    m_sound.writeMusicFile();
    // The player record is not read yet: the table opens with the standard options.
    m_state.machinepay = 4;
    m_state.reelspeed = 1;
    raiseMetersToFloors(m_state);
    m_table.meters().showCredit();
    m_table.meters().showBet();
    m_table.meters().showJackpotMeters();
    m_table.spinCycle().showLineBadges();
    for (int line = 1; line <= kLineCount; ++line)
        m_controls.setEnabled({"lin", line}, false);
    m_time.start(TimerId::timerwild);
    m_time.start(TimerId::tmrshowbuttons);
    m_window.show();
    m_window.activateWindow();
    m_window.setFocus(Qt::ActiveWindowFocusReason);
}

void TableProgram::mouseDown(ControlRef c)
{
    m_time.whenFree([this, c] { m_table.mouseDown(c); });
}

void TableProgram::mouseUp(ControlRef c)
{
    m_time.whenFree([this, c] { m_table.mouseUp(c); });
}

void TableProgram::click(ControlRef c)
{
    m_time.whenFree([this, c] { m_table.click(c); });
}

void TableProgram::pointerMove(ControlRef c)
{
    m_time.whenFree([this, c] { m_table.pointerMove(c); });
}

void TableProgram::keyDown(int key)
{
    m_time.whenFree([this, key] { m_table.keyDown(key); });
}

} // namespace velmo
