#include "state/clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>

namespace munvelak {
namespace {

constexpr std::int64_t kMsPerDay = 24LL * 60 * 60 * 1000;

std::int64_t HundredthsOfDay(const TimeOfDay& time) {
  return ((time.hour * 60LL + time.minute) * 60 + time.second) * 100 + time.hundredths;
}

std::int64_t MsOfDay(int hour, int minute, int second, int ms) {
  return ((hour * 60LL + minute) * 60 + second) * 1000 + ms;
}

TEST(TimeOfDayAt, SplitsTheTimeIntoHourMinuteSecondAndHundredths) {
  const TimeOfDay time = TimeOfDayAt(MsOfDay(13, 45, 27, 500));
  EXPECT_EQ(time.hour, 13);
  EXPECT_EQ(time.minute, 45);
  EXPECT_EQ(time.second, 27);
  // The tick that was current at 27.500 s began at 27.47 s.
  EXPECT_EQ(time.hundredths, 47);
}

TEST(TimeOfDayAt, FirstTickEndsAfterAbout55Milliseconds) {
  EXPECT_EQ(HundredthsOfDay(TimeOfDayAt(0)), 0);
  EXPECT_EQ(HundredthsOfDay(TimeOfDayAt(54)), 0);
  EXPECT_EQ(HundredthsOfDay(TimeOfDayAt(55)), 5);
}

TEST(TimeOfDayAt, MovesOnlyInTicksOf5Or6Hundredths) {
  // Ten seconds either side of a minute change, millisecond by millisecond.
  const std::int64_t start = MsOfDay(9, 59, 50, 0);
  std::int64_t previous = HundredthsOfDay(TimeOfDayAt(start));
  std::int64_t lastChangeMs = start;
  std::set<std::int64_t> tickLengths;
  int ticks = 0;
  for (std::int64_t ms = start + 1; ms < start + 20000; ++ms) {
    const std::int64_t now = HundredthsOfDay(TimeOfDayAt(ms));
    // The shown time is never ahead of the real one, and at most a tick behind.
    ASSERT_LE(now * 10, ms) << ms;
    ASSERT_GT(now * 10, ms - 65) << ms;
    if (now == previous) continue;
    ASSERT_TRUE(now - previous == 5 || now - previous == 6)
        << "at " << ms << " ms: " << previous << " -> " << now;
    if (ticks > 0) tickLengths.insert(ms - lastChangeMs);
    lastChangeMs = ms;
    previous = now;
    ++ticks;
  }
  EXPECT_EQ(tickLengths, (std::set<std::int64_t>{54, 55}));
  // 18.2 ticks a second.
  EXPECT_GE(ticks, 363);
  EXPECT_LE(ticks, 365);
}

TEST(TimeOfDayAt, WrapsAtMidnight) {
  const TimeOfDay lastTick = TimeOfDayAt(kMsPerDay - 1);
  EXPECT_EQ(lastTick.hour, 23);
  EXPECT_EQ(lastTick.minute, 59);
  EXPECT_EQ(lastTick.second, 59);
  EXPECT_GE(lastTick.hundredths, 94);
  EXPECT_EQ(HundredthsOfDay(TimeOfDayAt(kMsPerDay)), 0);
  EXPECT_EQ(HundredthsOfDay(TimeOfDayAt(kMsPerDay + 55)), 5);
}

TEST(VirtualClock, MovesOnlyForwardWhenAdvanced) {
  VirtualClock clock(MsOfDay(8, 0, 0, 0));
  clock.Advance(3000);
  EXPECT_EQ(clock.ElapsedMs(), MsOfDay(8, 0, 3, 0));
  const TimeOfDay time = clock.Now();
  EXPECT_EQ(time.hour, 8);
  EXPECT_EQ(time.minute, 0);
  EXPECT_EQ(time.second, 2);  // the tick that began at 2.98 s
  EXPECT_EQ(time.hundredths, 98);
  clock.Advance(-500);
  EXPECT_EQ(clock.ElapsedMs(), MsOfDay(8, 0, 3, 0));
  clock.Set(MsOfDay(23, 59, 59, 999));
  clock.Advance(1);
  EXPECT_EQ(HundredthsOfDay(clock.Now()), 0);
}

TEST(ActiveClock, IsTheInstalledClockUntilItIsRemoved) {
  VirtualClock clock(MsOfDay(1, 2, 3, 0));
  SetActiveClock(&clock);
  EXPECT_EQ(&ActiveClock(), &clock);
  SetActiveClock(nullptr);
  EXPECT_NE(dynamic_cast<SystemClock*>(&ActiveClock()), nullptr);
}

#ifndef _WIN32
// The hour the system clock shows in a zone five hours east of Greenwich:
// local time there, universal time in the static program. Read between two
// readings of universal time, so that an hour that turns over in between
// matches one of them.
TEST(SystemClock, ReadsTheHourOfItsZone) {
  const char* const previous = std::getenv("TZ");
  const std::string saved = previous != nullptr ? previous : "";
  setenv("TZ", "FIVE-5", 1);
  tzset();
  const auto utcHour = [] { return static_cast<int>(std::time(nullptr) / 3600 % 24); };
  const int before = utcHour();
  const int hour = SystemClock().Now().hour;
  const int after = utcHour();
  if (previous != nullptr) {
    setenv("TZ", saved.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
  const int offset = MUNVELAK_CLOCK_UTC ? 0 : 5;
  EXPECT_TRUE(hour == (before + offset) % 24 || hour == (after + offset) % 24)
      << "hour " << hour << ", universal " << before << " to " << after;
}
#endif

}  // namespace
}  // namespace munvelak
