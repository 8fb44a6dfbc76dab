// Feeds arbitrary terminal bytes to the key decoder in chunks, with escape
// timeouts at arbitrary points, and checks what every caller relies on.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_codes.h"
#include "tty/key_decoder.h"

namespace munvelak {
namespace {

// The scan codes of the keys the decoder knows; a 0 code is always followed by one of them.
constexpr std::array<std::uint8_t, 24> kScanCodes = {
    kScanCtrlAt, kScanShiftTab, kScanF1,     kScanF2,     kScanF3,    kScanF4,
    kScanF5,     kScanF6,       kScanF7,     kScanF8,     kScanF9,    kScanF10,
    kScanHome,   kScanUp,       kScanPageUp, kScanLeft,   kScanRight, kScanEnd,
    kScanDown,   kScanPageDown, kScanInsert, kScanDelete, kScanF11,   kScanF12};

bool IsScanCode(std::uint8_t code) {
  return std::find(kScanCodes.begin(), kScanCodes.end(), code) != kScanCodes.end();
}

[[noreturn]] void Fail(const char* what, std::string_view input) {
  std::fprintf(stderr, "key decoder: %s (input of %zu bytes)\n", what, input.size());
  std::abort();
}

// How the input reaches the decoder: chunk lengths, and after which chunks the
// escape delay passes. Drawn from a small generator so that each input always
// gets the same schedule.
struct Step {
  std::size_t length;
  bool timeout;
};

std::vector<Step> Schedule(std::string_view input, std::uint32_t salt) {
  std::uint32_t state = 2166136261U ^ salt;
  for (const char byte : input) state = (state ^ static_cast<std::uint8_t>(byte)) * 16777619U;
  std::vector<Step> steps;
  for (std::size_t fed = 0; fed < input.size();) {
    state = state * 1664525U + 1013904223U;
    const std::size_t length = std::min<std::size_t>((state >> 24) % 9, input.size() - fed);
    steps.push_back({length, ((state >> 16) & 7) == 0});
    fed += length;
  }
  return steps;
}

class CheckedDecoder {
 public:
  CheckedDecoder(bool utf8, std::string_view input) : decoder_(utf8), input_(input) {}

  void Feed(std::string_view bytes) {
    decoder_.Feed(bytes);
    Collect();
  }

  void Timeout() {
    decoder_.Timeout();
    if (decoder_.Pending()) Fail("a sequence is still pending after the escape delay", input_);
    Collect();
  }

  const std::string& Codes() const { return codes_; }
  bool Pending() const { return decoder_.Pending(); }

 private:
  // Takes the decoded keys. A key without a character is complete as soon as
  // its 0 is there: the scan code never waits for more input.
  void Collect() {
    while (decoder_.HasKey()) codes_ += static_cast<char>(decoder_.NextKey());
    for (; checked_ < codes_.size(); ++checked_) {
      if (codes_[checked_] != 0) continue;
      if (checked_ + 1 >= codes_.size()) Fail("a 0 code came without its scan code", input_);
      if (!IsScanCode(static_cast<std::uint8_t>(codes_[++checked_]))) {
        Fail("a 0 code was followed by an unknown scan code", input_);
      }
    }
  }

  KeyDecoder decoder_;
  std::string_view input_;
  std::string codes_;
  std::size_t checked_ = 0;
};

// Whatever way the bytes are cut, the keys are those of the pieces between
// the timeouts, each decoded whole: a timeout leaves nothing behind, and
// nothing else depends on where a read happened to end.
void CheckSchedule(bool utf8, std::string_view input, const std::vector<Step>& steps) {
  CheckedDecoder decoder(utf8, input);
  std::string expected;
  std::size_t fed = 0;
  std::size_t segmentStart = 0;
  for (const Step& step : steps) {
    decoder.Feed(input.substr(fed, step.length));
    fed += step.length;
    if (step.timeout) {
      decoder.Timeout();
      expected += DecodeKeys(input.substr(segmentStart, fed - segmentStart), utf8);
      segmentStart = fed;
    }
  }
  decoder.Timeout();
  expected += DecodeKeys(input.substr(segmentStart), utf8);
  if (decoder.Codes() != expected) Fail("the keys depend on how the bytes were cut", input);
}

// A few plain letters after any input complete whatever sequence was begun:
// the decoder never waits for more than three bytes of one.
void CheckNeverStalls(bool utf8, std::string_view input) {
  constexpr std::string_view kLetters = "aaaaaaaa";
  CheckedDecoder decoder(utf8, input);
  decoder.Feed(input);
  decoder.Feed(kLetters);
  if (decoder.Pending()) Fail("plain letters left a sequence pending", input);
  const std::string& codes = decoder.Codes();
  if (codes.size() < 5 || codes.substr(codes.size() - 5) != "aaaaa") {
    Fail("plain letters after a sequence were lost", input);
  }
}

// Without Esc and without bytes above 127 every byte is a key of its own.
void CheckPlainBytes(bool utf8, std::string_view input) {
  const bool plain = std::none_of(input.begin(), input.end(), [](char byte) {
    return byte == '\x1B' || static_cast<std::uint8_t>(byte) >= 0x80;
  });
  if (!plain) return;
  std::string expected;
  for (const char byte : input) {
    switch (byte) {
      case '\x7F':
        expected += '\x08';
        break;
      case '\n':
        expected += '\r';
        break;
      case '\0':
        expected += std::string("\0\x03", 2);
        break;
      default:
        expected += byte;
    }
  }
  if (DecodeKeys(input, utf8) != expected) Fail("plain bytes were not taken as keys", input);
}

void CheckClear(bool utf8, std::string_view input) {
  KeyDecoder decoder(utf8);
  decoder.Feed(input);
  decoder.Clear();
  if (decoder.Pending() || decoder.HasKey()) Fail("Clear left keys or a sequence", input);
}

}  // namespace
}  // namespace munvelak

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace munvelak;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  for (const bool utf8 : {true, false}) {
    CheckSchedule(utf8, input, {{size, false}});
    CheckSchedule(utf8, input, std::vector<Step>(size, Step{1, false}));
    for (std::uint32_t salt = 0; salt < 3; ++salt)
      CheckSchedule(utf8, input, Schedule(input, salt));
    CheckNeverStalls(utf8, input);
    CheckPlainBytes(utf8, input);
    CheckClear(utf8, input);
  }
  return 0;
}
