#pragma once

#include <optional>
#include <string>

#include "tty/colour_map.h"
#include "tty/terminfo_entry.h"

namespace munvelak {

// A text colour that does not show: a blank's (not reversed) text colour and
// boldness are whatever is set.
inline constexpr std::int8_t kAnyColour = -2;

// The strings a rendition change is made of, the colours priced and filled
// in as FilledCapability does: the entry's own, by reference (the entry
// outlives them, see ScreenWriter).
struct RenditionStrings {
  explicit RenditionStrings(const TerminfoEntry& entry)
      : attributesOff(entry.attributesOff),
        bold(entry.bold),
        reverse(entry.reverse),
        foreground(entry.foreground),
        background(entry.background) {}
  explicit RenditionStrings(const TerminfoEntry&&) = delete;
  const std::string& attributesOff;
  const std::string& bold;
  const std::string& reverse;
  FilledCapability foreground;
  FilledCapability background;
};

// How the terminal's colours and attributes change from `from` (nullopt:
// unknown) to `to`, the cheaper of two ways: only what differs, or sgr0 and
// then what `to` needs. Terminfo turns bold and reverse off only with sgr0,
// so a step that drops one of them must reset. Priced without making the
// bytes (see AppendRendition).
struct RenditionChange {
  Rendition from;
  Rendition to;
  Rendition after;
  int cost = 0;
  // Whether sgr0 is sent, which may leave the line-drawing set too.
  bool reset = false;
};

RenditionChange ChangeRendition(const RenditionStrings& strings,
                                const std::optional<Rendition>& from, const Rendition& to);
// Appends the bytes of a change.
void AppendRendition(const RenditionStrings& strings, const RenditionChange& change,
                     std::string& out);

}  // namespace munvelak
