#pragma once

#include "state/clock.h"

namespace munvelak {

// The browser's local time of day, as the page's Date tells it.
class BrowserClock final : public Clock {
 public:
  TimeOfDay Now() override;
};

}  // namespace munvelak
