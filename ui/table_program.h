#pragma once

#include "machine_state.h"
#include "random.h"
#include "sdl_sound.h"
#include "stand_ins.h"
#include "table.h"
#include "table_window.h"
#include "window_controls.h"
#include "window_time.h"

namespace velmo {

// The table window wired to the game: the window's input and the timers' ticks reach the Table,
// and the Table reaches the window through the ports. The program and its tests build this.
class TableProgram final : private TableInput {
public:
    TableProgram();
    ~TableProgram() override;

    // Fills the meters and badges as start-up leaves them, starts the window's own timers and
    // shows the window.
    void open();

    TableWindow& window() { return m_window; }
    WindowControls& controls() { return m_controls; }
    WindowTime& time() { return m_time; }
    Table& table() { return m_table; }
    MachineState& state() { return m_state; }

private:
    void mouseDown(ControlRef c) override;
    void mouseUp(ControlRef c) override;
    void click(ControlRef c) override;
    void pointerMove(ControlRef c) override;
    void keyDown(int key) override;

    MachineState m_state;
    SystemClock m_clock;
    RandomSource m_rng;
    TableWindow m_window;
    WindowControls m_controls;
    WindowTime m_time;
    SdlSound m_sound;
    MemoryStore m_store;
    Table m_table;
};

} // namespace velmo
