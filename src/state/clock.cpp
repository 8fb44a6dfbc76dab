#include "state/clock.h"

#include <ctime>

namespace munvelak {
namespace {

// The PC timer runs at 1193180 / 65536 ticks per second.
constexpr std::int64_t kTimerHz = 1193180;
constexpr std::int64_t kTicksDivisor = 65536;
constexpr std::int64_t kMsPerDay = 24LL * 60 * 60 * 1000;

SystemClock systemClock;
Clock* activeClock = &systemClock;

}  // namespace

TimeOfDay TimeOfDayAt(std::int64_t millisecondsSinceMidnight) {
  const std::int64_t ms = ((millisecondsSinceMidnight % kMsPerDay) + kMsPerDay) % kMsPerDay;
  const std::int64_t ticks = ms * kTimerHz / (kTicksDivisor * 1000);
  const std::int64_t tickMs = ticks * kTicksDivisor * 1000 / kTimerHz;
  const std::int64_t hundredthsTotal = tickMs / 10;
  TimeOfDay time;
  time.hundredths = static_cast<int>(hundredthsTotal % 100);
  time.second = static_cast<int>(hundredthsTotal / 100 % 60);
  time.minute = static_cast<int>(hundredthsTotal / 6000 % 60);
  time.hour = static_cast<int>(hundredthsTotal / 360000 % 24);
  return time;
}

TimeOfDay SystemClock::Now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
#if MUNVELAK_CLOCK_UTC
  // The clock only seeds the draws, and universal time seeds them as well as
  // local time. The static program reads it so because the C library's time
  // zone code brings formatted scanning, the number parsers and the
  // character-set converters with it: 132 KiB of a 1 MiB program.
  const std::int64_t ms = now.tv_sec % (kMsPerDay / 1000) * 1000 + now.tv_nsec / 1000000;
#else
  std::tm local{};
  const std::time_t seconds = now.tv_sec;
#ifdef _WIN32
  // Windows has the thread-safe form under another name, its arguments swapped.
  localtime_s(&local, &seconds);
#else
  localtime_r(&seconds, &local);
#endif
  const std::int64_t ms =
      ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + now.tv_nsec / 1000000;
#endif
  return TimeOfDayAt(ms);
}

Clock& ActiveClock() { return *activeClock; }

void SetActiveClock(Clock* clock) { activeClock = clock != nullptr ? clock : &systemClock; }

}  // namespace munvelak
