/*
 * Feeds the game from one queue of scripted keys, moves a virtual clock instead of waiting, and
 * records screens and pauses.
 */
#include "support/headless_terminal.h"

namespace munvelak {

void HeadlessTerminal::Type(std::string_view codes) {
  for (const char code : codes) script_.push_back({static_cast<std::uint8_t>(code), false});
}

void HeadlessTerminal::TypeAhead(std::string_view codes) {
  for (const char code : codes) script_.push_back({static_cast<std::uint8_t>(code), true});
}

void HeadlessTerminal::Present(const ScreenBuffer& screen, int cursorColumn, int cursorRow) {
  ++presentations_;
  last_ = screen;
  cursorColumn_ = cursorColumn;
  cursorRow_ = cursorRow;
  if (keepHistory_) history_.push_back(screen);
  // The observer runs last, so it can queue the keys for the next read.
  if (onPresent_) onPresent_(screen);
}

int HeadlessTerminal::ReadKey() {
  if (script_.empty()) throw ScriptExhausted();
  clock_.Advance(keyIntervalMs_);
  const int code = script_.front().code;
  script_.pop_front();
  return code;
}

void HeadlessTerminal::Pause(int delayMs) {
  pauses_.push_back(delayMs);
  clock_.Advance(delayMs);
}

// Stops at the first key from Type; typed-ahead keys queued behind it stay.
void HeadlessTerminal::DiscardTypeahead() {
  while (!script_.empty() && script_.front().typedAhead) script_.pop_front();
}

}  // namespace munvelak
