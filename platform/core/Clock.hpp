#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// The calendar clock, for what runs on while the game is closed (the gift countdown). Windowed runs
// read the system's clock; headless runs read a virtual one that starts at a fixed moment and moves
// with game time, so a headless run repeats exactly.
// Whole seconds since 1970 on the clock in use.
int64_t wallClock();
// Puts a clock of its own in place (the program at start-up, tests); an empty one goes back to the
// system's clock.
void setWallClock(std::function<int64_t()> clock);
// A virtual clock that reads start plus the running engine's game time.
std::function<int64_t()> virtualWallClock(int64_t start);
// The player's calendar day of the moment t (whole seconds since 1970): days since 1970-01-01 in the
// local time zone of the system's clock, or in UTC while a clock of its own is installed (headless
// runs and tests), so a virtual day turns at the same moment on every machine.
int64_t calendarDay(int64_t t);
// The moment headless runs start at unless the command line gives one (2027-01-15 08:00 UTC).
inline constexpr int64_t kVirtualClockStart = 1800000000;

}  // namespace platform
