#pragma once

#include <cstdint>

namespace munvelak {

// The time of day as the PC's clock reports it.
struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

// The time of day that the 18.2 Hz tick counter shows at the given real time:
// it moves only once per tick (about 55 ms), so the hundredths step by 5 or 6.
TimeOfDay TimeOfDayAt(std::int64_t millisecondsSinceMidnight);

// The time of day the game reads to seed its draws. Pages never read the
// system clock themselves, so tests decide every draw. Waiting is no part of
// it: pauses belong to the terminal.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimeOfDay Now() = 0;
};

// The local time of day; in the static program, universal time.
class SystemClock final : public Clock {
 public:
  TimeOfDay Now() override;
};

// A clock whose time moves only when it is told to; a headless terminal's
// pauses and keys advance it.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(std::int64_t millisecondsSinceMidnight = 0)
      : nowMs_(millisecondsSinceMidnight) {}
  TimeOfDay Now() override { return TimeOfDayAt(nowMs_); }
  void Advance(std::int64_t ms) { nowMs_ += ms > 0 ? ms : 0; }
  void Set(std::int64_t millisecondsSinceMidnight) { nowMs_ = millisecondsSinceMidnight; }
  std::int64_t ElapsedMs() const { return nowMs_; }

 private:
  std::int64_t nowMs_;
};

// The clock the game reads; the program entry and the tests install one.
Clock& ActiveClock();
void SetActiveClock(Clock* clock);

}  // namespace munvelak
