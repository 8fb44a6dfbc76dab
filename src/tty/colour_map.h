#pragma once

#include <array>
#include <cstdint>

#include "console/screen_buffer.h"

namespace munvelak {

// How many colours the backend uses on a terminal.
enum class ColourDepth : std::uint8_t {
  kNone,     // no colours: bright text is bold, any background but black is reverse video
  kEight,    // eight colours: bright text is the dark colour in bold
  kSixteen,  // the PC's sixteen text colours as they are
};

// The depth for a terminal with `colours` colours and the ANSI colour
// capabilities (setaf and setab), or without them.
ColourDepth DepthFor(int colours, bool hasAnsiColours);

// How a cell is shown: terminal colour numbers (kDefaultColour for the
// terminal's own) and video attributes.
struct Rendition {
  static constexpr std::int8_t kDefaultColour = -1;
  std::int8_t foreground = kDefaultColour;
  std::int8_t background = kDefaultColour;
  bool bold = false;
  bool reverse = false;
  friend bool operator==(const Rendition&, const Rendition&) = default;
};

// The terminal's colour numbers (setaf/setab order) of the PC colours 0 to 7:
// the PC puts blue first, the terminal red.
inline constexpr std::array<std::int8_t, 8> kPcToTerminalColour = {
    0,  // kBlack
    4,  // kBlue
    2,  // kGreen
    6,  // kCyan
    1,  // kRed
    5,  // kMagenta
    3,  // kBrown
    7,  // kLightGrey
};
static_assert(kPcToTerminalColour[kBlue] == 4 && kPcToTerminalColour[kBrown] == 3 &&
              kPcToTerminalColour[kRed] == 1 && kPcToTerminalColour[kCyan] == 6);

// The rendition of a PC attribute (text colour and background) at a depth.
Rendition RenditionFor(std::uint8_t attribute, ColourDepth depth);

}  // namespace munvelak
