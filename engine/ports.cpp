#include "ports.h"

#include <array>

namespace velmo {

namespace {
struct TimerInfo {
    std::string_view name;
    int interval;
};
constexpr std::array<TimerInfo, kTimerCount> kTimers = {{
    {"timerwild", 50}, {"tmrfrees", 100}, {"tmrshowbuttons", 200}, {"tmrtick", 100},
    {"tmrautospin", 800}, {"Timerwincounter", 50}, {"Timerrespin", 200}, {"Timerscatters", 200},
    {"tmrlineflash", 100}, {"tmrbell", 100}, {"tmrdecidejackpot", 100}, {"tmrshowjackpot", 100},
}};
} // namespace

std::string_view timerName(TimerId id) { return kTimers[static_cast<std::size_t>(id)].name; }
int defaultInterval(TimerId id) { return kTimers[static_cast<std::size_t>(id)].interval; }

std::string resourceName(SoundId id) { return "RESOURCE_ID_" + std::to_string(static_cast<int>(id)); }

} // namespace velmo
