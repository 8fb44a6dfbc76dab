#pragma once

#include <optional>
#include <string>

#include "tty/colour_map.h"
#include "tty/terminfo_entry.h"

namespace munvelak {

// A text colour that does not show: a blank's (not reversed) text colour and
// boldness are whatever is set.
inline constexpr std::int8_t kAnyColour = -2;

// The bytes that change the terminal's colours and attributes from `from`
// (nullopt: unknown) to `to`, the cheaper of two ways: only what differs, or
// sgr0 and then what `to` needs. Terminfo turns bold and reverse off only
// with sgr0, so a step that drops one of them must reset.
struct RenditionChange {
  std::string bytes;
  Rendition after;
  // Whether sgr0 was sent, which may leave the line-drawing set too.
  bool reset = false;
};

// The strings a rendition change is made of, the colours filled in once each.
struct RenditionStrings {
  explicit RenditionStrings(const TerminfoEntry& entry)
      : attributesOff(entry.attributesOff),
        bold(entry.bold),
        reverse(entry.reverse),
        foreground(entry.foreground),
        background(entry.background) {}
  std::string attributesOff;
  std::string bold;
  std::string reverse;
  FilledCapability foreground;
  FilledCapability background;
};

RenditionChange ChangeRendition(const RenditionStrings& strings,
                                const std::optional<Rendition>& from, const Rendition& to);

}  // namespace munvelak
