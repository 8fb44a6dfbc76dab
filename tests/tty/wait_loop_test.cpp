// The wait for a key on a clock of the test's own: an Esc is the Esc key
// once kEscapeDelayMs have passed since the last byte with nothing after it,
// and the start of a key's sequence when the rest comes in time. The clock
// moves only while the loop waits in poll, straight to the end of the wait or
// to the next bytes the test has scheduled, so no case depends on the
// machine's speed.
#include "tty/wait_loop.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/key_codes.h"
#include "tty/key_decoder.h"

namespace munvelak {
namespace {

constexpr int kDelayMs = WaitLoop::kEscapeDelayMs;

// Bytes that arrive at a time on the fake clock, on the keys' or the signals' pipe.
struct Arrival {
  std::int64_t atMs;
  std::string bytes;
  bool signal = false;
};

class FakeClockLoop {
 public:
  explicit FakeClockLoop(std::vector<Arrival> arrivals) : arrivals_(std::move(arrivals)) {
    EXPECT_EQ(pipe(input_.data()), 0);
    EXPECT_EQ(pipe(signals_.data()), 0);
    std::sort(arrivals_.begin(), arrivals_.end(),
              [](const Arrival& a, const Arrival& b) { return a.atMs < b.atMs; });
    loop_.emplace(decoder_, signals_[0],
                  WaitLoop::Handlers{[this](std::string_view bytes) { decoder_.Feed(bytes); },
                                     [this] { DrainSignals(); },
                                     [] { ADD_FAILURE() << "the keys' pipe is open all along"; }},
                  input_[0],
                  WaitLoop::Clock{[this] { return nowMs_; },
                                  [this](pollfd* fds, nfds_t count, int timeoutMs) {
                                    return Poll(fds, count, timeoutMs);
                                  }});
  }
  ~FakeClockLoop() {
    loop_.reset();
    for (const int fd : {input_[0], input_[1], signals_[0], signals_[1]}) close(fd);
  }
  FakeClockLoop(const FakeClockLoop&) = delete;
  FakeClockLoop& operator=(const FakeClockLoop&) = delete;

  // The next key's codes (two for a key with a scan code), read as the game
  // reads them, and the time on the clock when the first came.
  std::vector<int> NextKey(std::int64_t& atMs) {
    loop_->UntilKey();
    atMs = nowMs_;
    if (!decoder_.HasKey()) return {};
    std::vector<int> codes{decoder_.NextKey()};
    if (codes[0] == kExtendedKeyPrefix && decoder_.HasKey()) codes.push_back(decoder_.NextKey());
    return codes;
  }
  // The loop found nothing to wait for and no end to the wait.
  bool Stuck() const { return stuck_; }
  int SignalsHandled() const { return signalsHandled_; }

 private:
  void Deliver() {
    while (next_ < arrivals_.size() && arrivals_[next_].atMs <= nowMs_) {
      const Arrival& arrival = arrivals_[next_++];
      const int fd = arrival.signal ? signals_[1] : input_[1];
      EXPECT_EQ(write(fd, arrival.bytes.data(), arrival.bytes.size()),
                static_cast<ssize_t>(arrival.bytes.size()));
    }
  }

  int Poll(pollfd* fds, nfds_t count, int timeoutMs) {
    Deliver();
    if (const int ready = ::poll(fds, count, 0); ready != 0) return ready;
    const bool more = next_ < arrivals_.size();
    if (timeoutMs < 0 && !more) {
      // A real poll would wait for ever: the case's keys are all there is.
      stuck_ = true;
      errno = EINVAL;
      return -1;
    }
    std::int64_t untilMs = timeoutMs < 0 ? arrivals_[next_].atMs : nowMs_ + timeoutMs;
    if (more) untilMs = std::min(untilMs, arrivals_[next_].atMs);
    nowMs_ = std::max(nowMs_, untilMs);
    Deliver();
    return ::poll(fds, count, 0);
  }

  void DrainSignals() {
    std::array<char, 16> bytes{};
    while (true) {
      pollfd readable{signals_[0], POLLIN, 0};
      if (::poll(&readable, 1, 0) <= 0) return;
      if (read(signals_[0], bytes.data(), 1) == 1) ++signalsHandled_;
    }
  }

  std::vector<Arrival> arrivals_;
  std::size_t next_ = 0;
  std::int64_t nowMs_ = 0;
  std::array<int, 2> input_{-1, -1};
  std::array<int, 2> signals_{-1, -1};
  KeyDecoder decoder_;
  std::optional<WaitLoop> loop_;
  bool stuck_ = false;
  int signalsHandled_ = 0;
};

// A key the case expects, and when on the fake clock the loop hands it over.
struct ExpectedKey {
  std::vector<int> codes;
  std::int64_t atMs;
};

struct EscapeCase {
  const char* name;
  std::vector<Arrival> arrivals;
  std::vector<ExpectedKey> keys;
};

void ExpectKeys(const EscapeCase& escapeCase) {
  SCOPED_TRACE(escapeCase.name);
  FakeClockLoop loop(escapeCase.arrivals);
  for (std::size_t i = 0; i < escapeCase.keys.size(); ++i) {
    std::int64_t atMs = -1;
    const std::vector<int> codes = loop.NextKey(atMs);
    ASSERT_FALSE(loop.Stuck()) << "key " << i << ": the loop would wait for ever";
    EXPECT_EQ(codes, escapeCase.keys[i].codes) << "key " << i;
    EXPECT_EQ(atMs, escapeCase.keys[i].atMs) << "key " << i << ": handed over at this time";
  }
}

TEST(WaitLoopEscapeDelay, AnEscIsTheEscKeyOnlyWhenNothingFollowsInTime) {
  const std::vector<EscapeCase> cases = {
      {"a lone Esc is the Esc key once the delay has passed",
       {{0, "\x1b"}},
       {{{kEscKey}, kDelayMs}}},
      {"a lone Esc typed late in the wait waits its delay from its own arrival",
       {{1000, "\x1b"}},
       {{{kEscKey}, 1000 + kDelayMs}}},
      {"the rest of the sequence in time makes it the arrow key",
       {{0, "\x1b"}, {10, "[A"}},
       {{{kExtendedKeyPrefix, kScanUp}, 10}}},
      {"the rest just inside the delay still counts",
       {{0, "\x1b"}, {kDelayMs - 1, "[A"}},
       {{{kExtendedKeyPrefix, kScanUp}, kDelayMs - 1}}},
      {"the delay counts from the last byte, not from the Esc",
       {{0, "\x1b"}, {20, "["}, {40, "A"}},
       {{{kExtendedKeyPrefix, kScanUp}, 40}}},
      {"the rest too late: the Esc key, then the characters on their own",
       {{0, "\x1b"}, {kDelayMs + 5, "[A"}},
       {{{kEscKey}, kDelayMs}, {{'['}, kDelayMs + 5}, {{'A'}, kDelayMs + 5}}},
      {"a signal in between does not shorten the delay or end it",
       {{0, "\x1b"}, {10, "S", true}, {20, "[A"}},
       {{{kExtendedKeyPrefix, kScanUp}, 20}}},
      {"a signal in between does not lengthen it either",
       {{0, "\x1b"}, {10, "S", true}},
       {{{kEscKey}, kDelayMs}}},
  };
  for (const EscapeCase& escapeCase : cases) ExpectKeys(escapeCase);
}

// However the delay is counted, a lone Esc (or the start of a sequence that
// nothing completes) reaches the game before a player would feel the wait.
constexpr std::int64_t kLongestFeltDelayMs = 50;

TEST(WaitLoopEscapeDelay, ALoneEscReachesTheGameWithinAnUnfeltDelay) {
  struct CutKey {
    const char* name;
    std::int64_t atMs;
    std::string bytes;
    // Every code the bytes give, the Esc's among them.
    std::vector<int> codes;
  };
  const std::vector<CutKey> cases = {
      {"a lone Esc at once", 0, "\x1b", {kEscKey}},
      {"a lone Esc long after the wait began", 5000, "\x1b", {kEscKey}},
      {"an Esc after other keys in the same read", 200, "ab\x1b", {'a', 'b', kEscKey}},
      {"the start of a cursor key with nothing after", 0, "\x1b[", {kEscKey, '['}},
      {"a keypad sequence cut after its introducer", 0, "\x1bO", {kEscKey, 'O'}},
      {"a sequence cut within its parameters", 0, "\x1b[1;5", {kEscKey, '[', '1', ';', '5'}},
  };
  for (const CutKey& cut : cases) {
    SCOPED_TRACE(cut.name);
    FakeClockLoop loop({{cut.atMs, cut.bytes}});
    std::vector<int> codes;
    std::int64_t lastAtMs = -1;
    while (codes.size() < cut.codes.size()) {
      const std::vector<int> key = loop.NextKey(lastAtMs);
      ASSERT_FALSE(loop.Stuck()) << "after " << codes.size() << " codes";
      codes.insert(codes.end(), key.begin(), key.end());
    }
    EXPECT_EQ(codes, cut.codes);
    EXPECT_LE(lastAtMs - cut.atMs, kLongestFeltDelayMs) << "the last key came this late";
  }
}

TEST(WaitLoopEscapeDelay, SignalsAreHandledWhileAnEscWaits) {
  FakeClockLoop loop({{0, "\x1b"}, {10, "S", true}});
  std::int64_t atMs = -1;
  EXPECT_EQ(loop.NextKey(atMs), std::vector<int>{kEscKey});
  EXPECT_EQ(loop.SignalsHandled(), 1);
}

}  // namespace
}  // namespace munvelak
