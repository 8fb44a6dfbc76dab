#pragma once

#include <string_view>

namespace munvelak {

// The colours a terminal is left in by a stream of control sequences, as far
// as colour changes to the sixteen colours, resets and the switch to the
// line-drawing character set go.
struct SgrState {
  static constexpr int kDefault = -1;
  int foreground = kDefault;
  int background = kDefault;
  // False once the stream has set anything but a colour (bold, reverse...).
  bool coloursOnly = true;
  // The line-drawing set is in use (ESC ( 0 or SO), not the ordinary one.
  bool lineDrawingSet = false;
  friend bool operator==(const SgrState&, const SgrState&) = default;
};

// The state after `bytes` have been sent to a terminal that was in `state`.
SgrState TrackSgr(std::string_view bytes, SgrState state);

}  // namespace munvelak
