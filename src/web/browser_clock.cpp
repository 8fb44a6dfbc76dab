/*
 * Asks the page for milliseconds since midnight, drops the fraction and converts the rest.
 */
#include "web/browser_clock.h"

namespace munvelak {

extern "C" double munvelak_milliseconds_since_midnight();

TimeOfDay BrowserClock::Now() {
  return TimeOfDayAt(static_cast<std::int64_t>(munvelak_milliseconds_since_midnight()));
}

}  // namespace munvelak
