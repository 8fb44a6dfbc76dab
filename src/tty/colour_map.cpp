#include "tty/colour_map.h"

namespace munvelak {
namespace {

// The PC's bright text colours are its dark ones plus this.
constexpr int kBright = kDarkGrey;
// On a terminal of sixteen colours, the bright ones are its 8 to 15.
constexpr int kTerminalBright = 8;

}  // namespace

ColourDepth DepthFor(int colours, bool hasAnsiColours) {
  if (!hasAnsiColours || colours < 8) return ColourDepth::kNone;
  return colours >= 16 ? ColourDepth::kSixteen : ColourDepth::kEight;
}

Rendition RenditionFor(std::uint8_t attribute, ColourDepth depth) {
  const int foreground = attribute & 0x0F;
  const int background = (attribute >> 4) & 0x07;
  const bool bright = foreground >= kBright;
  const std::int8_t dark = kPcToTerminalColour[static_cast<std::size_t>(foreground % kBright)];
  Rendition rendition;
  switch (depth) {
    case ColourDepth::kSixteen:
      rendition.foreground = static_cast<std::int8_t>(dark + (bright ? kTerminalBright : 0));
      rendition.background = kPcToTerminalColour[static_cast<std::size_t>(background)];
      break;
    case ColourDepth::kEight:
      rendition.foreground = dark;
      rendition.background = kPcToTerminalColour[static_cast<std::size_t>(background)];
      rendition.bold = bright;
      break;
    case ColourDepth::kNone:
      rendition.bold = bright;
      rendition.reverse = background != kBlack;
      break;
  }
  return rendition;
}

}  // namespace munvelak
