#pragma once

#include "console/screen_buffer.h"

namespace munvelak {

// The one edge between the game and a device: the terminal backend, the web
// page and the tests' headless terminal each implement it.
//
// The contract a front end keeps:
// - The game blocks only in ReadKey and Pause (the console's line read is
//   built on ReadKey). Nothing else may wait: Present and Bell return at once.
//   A front end whose platform cannot block (a browser) suspends the game
//   inside these two calls and resumes it on a key or a timer.
// - The console calls Present with the finished page before every ReadKey
//   and Pause, so showing the last presented screen is always right; a device
//   never needs to show a state between two presentations.
// - Keys typed while the game is not reading (during a pause, while a page is
//   drawn) are queued in order and answer the next reads; DiscardTypeahead
//   drops them. A front end may stop queueing past a bound, so that a flood
//   cannot fill memory.
// - The pages never write row 25: whatever it showed before the game started
//   stays there, so a front end leaves that row of the device alone.
class Terminal {
 public:
  virtual ~Terminal() = default;
  // Shows the screen with the cursor at the given screen position (from 1).
  virtual void Present(const ScreenBuffer& screen, int cursorColumn, int cursorRow) = 0;
  // Waits for the next key code, 0 to 255 (see console/key_codes.h). A key
  // without a character arrives as two codes, 0 and then its scan code, one
  // per call.
  virtual int ReadKey() = 0;
  // Waits the given number of milliseconds; keys typed meanwhile stay queued.
  virtual void Pause(int delayMs) = 0;
  virtual void Bell() = 0;
  // Drops every key typed so far and not yet read.
  virtual void DiscardTypeahead() = 0;
};

}  // namespace munvelak
