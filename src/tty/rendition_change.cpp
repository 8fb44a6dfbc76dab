#include "tty/rendition_change.h"

namespace munvelak {
namespace {

int Size(const std::string& capability) { return static_cast<int>(capability.size()); }

// What `to` needs from `from`, or from a reset when `reset`: the attributes
// and colours to send, and the rendition that follows.
struct Needs {
  bool bold = false;
  bool reverse = false;
  bool foreground = false;
  bool background = false;
};

Needs NeedsOf(const Rendition& from, const Rendition& to) {
  const bool blank = to.foreground == kAnyColour;
  return Needs{!blank && to.bold && !from.bold, to.reverse && !from.reverse,
               !blank && to.foreground != from.foreground, to.background != from.background};
}

int CostOf(const RenditionStrings& entry, const Needs& needs, const Rendition& to) {
  return (needs.bold ? Size(entry.bold) : 0) + (needs.reverse ? Size(entry.reverse) : 0) +
         (needs.foreground ? entry.foreground.Cost(to.foreground) : 0) +
         (needs.background ? entry.background.Cost(to.background) : 0);
}

Rendition After(Rendition from, const Needs& needs, const Rendition& to) {
  if (needs.bold) from.bold = true;
  if (needs.reverse) from.reverse = true;
  if (needs.foreground) from.foreground = to.foreground;
  if (needs.background) from.background = to.background;
  return from;
}

// Only what differs, from a known rendition; false when that cannot be done.
bool Step(const RenditionStrings& entry, const Rendition& from, const Rendition& to,
          RenditionChange& change) {
  const bool blank = to.foreground == kAnyColour;
  if (from.reverse && !to.reverse) return false;
  if (!blank && from.bold && !to.bold) return false;
  const Needs needs = NeedsOf(from, to);
  // Back to the terminal's own colour takes a reset.
  if ((needs.foreground && to.foreground < 0) || (needs.background && to.background < 0)) {
    return false;
  }
  change = RenditionChange{from, to, After(from, needs, to), CostOf(entry, needs, to), false};
  return true;
}

// After sgr0 only what `to` sets beyond the terminal's own colours.
Needs NeedsAfterReset(const Rendition& to) {
  const bool blank = to.foreground == kAnyColour;
  return Needs{!blank && to.bold, to.reverse, !blank && to.foreground >= 0, to.background >= 0};
}

RenditionChange Reset(const RenditionStrings& entry, const Rendition& to) {
  const Needs needs = NeedsAfterReset(to);
  return RenditionChange{Rendition{}, to, After(Rendition{}, needs, to),
                         Size(entry.attributesOff) + CostOf(entry, needs, to), true};
}

}  // namespace

RenditionChange ChangeRendition(const RenditionStrings& entry, const std::optional<Rendition>& from,
                                const Rendition& to) {
  // Most cells are drawn in the colours already set.
  if (from && from->background == to.background && from->reverse == to.reverse &&
      (to.foreground == kAnyColour ||
       (from->foreground == to.foreground && from->bold == to.bold))) {
    return RenditionChange{*from, to, *from, 0, false};
  }
  const RenditionChange reset = Reset(entry, to);
  if (from) {
    RenditionChange step;
    if (Step(entry, *from, to, step) && step.cost <= reset.cost) return step;
  }
  return reset;
}

void AppendRendition(const RenditionStrings& entry, const RenditionChange& change,
                     std::string& out) {
  if (change.cost == 0 && !change.reset) return;
  const Needs needs = change.reset ? NeedsAfterReset(change.to) : NeedsOf(change.from, change.to);
  if (change.reset) out += entry.attributesOff;
  if (needs.bold) out += entry.bold;
  if (needs.reverse) out += entry.reverse;
  if (needs.foreground) entry.foreground.AppendTo(out, change.to.foreground);
  if (needs.background) entry.background.AppendTo(out, change.to.background);
}

}  // namespace munvelak
