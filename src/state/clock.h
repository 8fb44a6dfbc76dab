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

// Both clocks the game reads. Pages never read the system clock themselves, so
// tests run on a virtual clock whose pauses take no real time.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimeOfDay Now() = 0;
  // Milliseconds on a monotonic clock, for measuring pauses.
  virtual std::int64_t MonotonicMs() = 0;
  // Blocks for the given time without busy-waiting.
  virtual void DelayMs(int delayMs) = 0;
};

// The local time of day and the system's monotonic clock.
class SystemClock final : public Clock {
 public:
  TimeOfDay Now() override;
  std::int64_t MonotonicMs() override;
  void DelayMs(int delayMs) override;
};

// A clock whose time moves only when it is told to. Delays advance it at once.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(std::int64_t millisecondsSinceMidnight = 0)
      : nowMs_(millisecondsSinceMidnight) {}
  TimeOfDay Now() override { return TimeOfDayAt(nowMs_); }
  std::int64_t MonotonicMs() override { return nowMs_; }
  void DelayMs(int delayMs) override { Advance(delayMs); }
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
