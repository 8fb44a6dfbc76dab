/*
 * Works out the bytes that take the terminal from one rendition to another, and the rendition it
 * is in afterwards. When something must change, a full reset is built first, and a step from the
 * known state replaces it if one is possible and no longer. For a blank, `after` can differ from
 * `to`, because it records the text colour and boldness that are really set.
 */
#include "tty/rendition_change.h"

namespace munvelak {
namespace {

// Only what differs, from a known rendition; nullopt when that cannot be done.
std::optional<RenditionChange> Step(const RenditionStrings& entry, const Rendition& from,
                                    const Rendition& to) {
  const bool blank = to.foreground == kAnyColour;
  // Reverse matters even for a blank, because it shows on a space, while boldness does not.
  if (from.reverse && !to.reverse) return std::nullopt;
  if (!blank && from.bold && !to.bold) return std::nullopt;
  RenditionChange change{{}, from, false};
  if (!blank && to.bold && !from.bold) {
    change.bytes += entry.bold;
    change.after.bold = true;
  }
  if (to.reverse && !from.reverse) {
    change.bytes += entry.reverse;
    change.after.reverse = true;
  }
  if (!blank && to.foreground != from.foreground) {
    // Back to the terminal's own colour takes a reset.
    if (to.foreground < 0) return std::nullopt;
    change.bytes += entry.foreground(to.foreground);
    change.after.foreground = to.foreground;
  }
  if (to.background != from.background) {
    if (to.background < 0) return std::nullopt;
    change.bytes += entry.background(to.background);
    change.after.background = to.background;
  }
  return change;
}

RenditionChange Reset(const RenditionStrings& entry, const Rendition& to) {
  const bool blank = to.foreground == kAnyColour;
  // The reset brings back the terminal's own colours, so negative colours in `to` need no bytes
  // below.
  RenditionChange change{entry.attributesOff, Rendition{}, true};
  if (!blank && to.bold) {
    change.bytes += entry.bold;
    change.after.bold = true;
  }
  if (to.reverse) {
    change.bytes += entry.reverse;
    change.after.reverse = true;
  }
  if (!blank && to.foreground >= 0) {
    change.bytes += entry.foreground(to.foreground);
    change.after.foreground = to.foreground;
  }
  if (to.background >= 0) {
    change.bytes += entry.background(to.background);
    change.after.background = to.background;
  }
  return change;
}

}  // namespace

RenditionChange ChangeRendition(const RenditionStrings& entry, const std::optional<Rendition>& from,
                                const Rendition& to) {
  // Most cells are drawn in the colours already set.
  if (from && from->background == to.background && from->reverse == to.reverse &&
      (to.foreground == kAnyColour ||
       (from->foreground == to.foreground && from->bold == to.bold))) {
    return RenditionChange{{}, *from, false};
  }
  RenditionChange reset = Reset(entry, to);
  if (from) {
    std::optional<RenditionChange> step = Step(entry, *from, to);
    // A tie goes to the step, which sends no sgr0. If only the background differs, the step is
    // that one string, while the reset repeats boldness and text colour too.
    if (step && step->bytes.size() <= reset.bytes.size()) return std::move(*step);
  }
  return reset;
}

}  // namespace munvelak
