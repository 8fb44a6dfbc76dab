#pragma once

#include <string>

#include "console/screen_buffer.h"
#include "console/terminal.h"

namespace munvelak {

// A terminal that the program takes over for the game and gives back at its
// end: the terminal device, the Windows console.
class DeviceTerminal : public Terminal {
 public:
  // Takes the device over. On failure returns false with a message for the
  // player, and the device is as it was.
  virtual bool Start(std::string& error) = 0;
  // Gives the device back at the program's end. `lastScreen` is the game's
  // last page, with the cursor at (cursorColumn, cursorRow) of the screen,
  // for a device that keeps showing it; one that goes back to what it showed
  // before the game leaves it.
  virtual void Stop(const ScreenBuffer& lastScreen, int cursorColumn, int cursorRow) = 0;
};

}  // namespace munvelak
