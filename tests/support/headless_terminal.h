#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "console/terminal.h"
#include "state/clock.h"

namespace munvelak {

// Thrown when the game asks for a key and the script has none left.
class ScriptExhausted : public std::runtime_error {
 public:
  ScriptExhausted() : std::runtime_error("the key script ran out") {}
};

// A terminal without a device: keys come from a script, pauses advance a
// virtual clock, and every presented screen is kept for inspection.
class HeadlessTerminal final : public Terminal {
 public:
  explicit HeadlessTerminal(VirtualClock& clock) : clock_(clock) {}

  // Keys that the player types when the game asks for them.
  void Type(std::string_view codes);
  // Keys already waiting in the buffer, typed ahead of the prompt: a read
  // takes them like any other, and discarding the typeahead drops them.
  void TypeAhead(std::string_view codes);
  std::size_t PendingKeys() const { return script_.size(); }

  // Virtual milliseconds that pass before each key arrives.
  void SetKeyIntervalMs(int ms) { keyIntervalMs_ = ms; }
  // Called with every screen presented.
  void OnPresent(std::function<void(const ScreenBuffer&)> observer) {
    onPresent_ = std::move(observer);
  }
  // When set, a screen is kept for every presentation (otherwise only the last).
  void KeepHistory(bool keep) { keepHistory_ = keep; }

  void Present(const ScreenBuffer& screen, int cursorColumn, int cursorRow) override;
  int ReadKey() override;
  void Pause(int delayMs) override;
  void Bell() override { ++bells_; }
  void DiscardTypeahead() override;

  const ScreenBuffer& LastScreen() const { return last_; }
  const std::vector<ScreenBuffer>& History() const { return history_; }
  int CursorColumn() const { return cursorColumn_; }
  int CursorRow() const { return cursorRow_; }
  const std::vector<int>& Pauses() const { return pauses_; }
  // Drops the pauses recorded so far, so that a long run keeps no growing record.
  void ForgetPauses() { pauses_.clear(); }
  int Presentations() const { return presentations_; }
  int Bells() const { return bells_; }

 private:
  struct ScriptedKey {
    std::uint8_t code;
    bool typedAhead;
  };

  VirtualClock& clock_;
  std::deque<ScriptedKey> script_;
  int keyIntervalMs_ = 0;
  std::function<void(const ScreenBuffer&)> onPresent_;
  bool keepHistory_ = false;
  ScreenBuffer last_;
  std::vector<ScreenBuffer> history_;
  int cursorColumn_ = 1;
  int cursorRow_ = 1;
  std::vector<int> pauses_;
  int presentations_ = 0;
  int bells_ = 0;
};

}  // namespace munvelak
