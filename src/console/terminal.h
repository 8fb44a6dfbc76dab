#pragma once

#include "console/screen_buffer.h"

namespace munvelak {

// What the console model needs from the device that shows it. The console
// calls Present before every blocking operation, so a backend shows each
// finished page once and never a half-drawn one.
class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the screen with the cursor at the given screen position.
  virtual void Present(const ScreenBuffer& screen, int cursorColumn, int cursorRow) = 0;
  // Waits for the next key code, 0 to 255. A key without a character arrives
  // as two codes, 0 and then its scan code, one per call.
  virtual int ReadKey() = 0;
  // Waits the given number of milliseconds; keys typed meanwhile stay queued.
  virtual void Pause(int delayMs) = 0;
  virtual void Bell() = 0;
  // Drops every key typed so far and not yet read.
  virtual void DiscardTypeahead() = 0;
};

}  // namespace munvelak
