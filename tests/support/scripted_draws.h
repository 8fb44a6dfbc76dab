#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <utility>

#include "state/clock.h"
#include "support/game_harness.h"

namespace munvelak::testing {

// A time-of-day source that decides the game's draws. Every draw reads the
// time of day once, so each reading gives the next scripted time: one at which
// the draw over 0 to n - 1 gives the wanted value. With the script used up the
// readings come from the harness's virtual clock again. Pauses always advance
// the virtual clock. Installed as the active clock for
// its lifetime.
class ScriptedDraws final : public Clock {
 public:
  explicit ScriptedDraws(VirtualClock& virtualClock) : virtualClock_(virtualClock) {
    SetActiveClock(this);
  }
  ~ScriptedDraws() override { SetActiveClock(&virtualClock_); }
  ScriptedDraws(const ScriptedDraws&) = delete;
  ScriptedDraws& operator=(const ScriptedDraws&) = delete;

  // The next draw, over 0 to n - 1, gives `value`.
  ScriptedDraws& Then(int n, int value) {
    const auto key = std::make_pair(n, value);
    auto found = times_.find(key);
    if (found == times_.end()) found = times_.emplace(key, TimeWhereDrawGives(n, value)).first;
    script_.push_back(found->second);
    return *this;
  }

  std::size_t Remaining() const { return script_.size(); }

  TimeOfDay Now() override {
    if (script_.empty()) return virtualClock_.Now();
    const std::int64_t ms = script_.front();
    script_.pop_front();
    return TimeOfDayAt(ms);
  }

 private:
  VirtualClock& virtualClock_;
  std::deque<std::int64_t> script_;
  std::map<std::pair<int, int>, std::int64_t> times_;
};

}  // namespace munvelak::testing
