#include "console/key_decoder.h"

#include <array>
#include <cstdlib>

#include "console/cp437.h"

namespace munvelak {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kBackspace = 8;
// A control sequence longer than this is no key; it is dropped.
constexpr std::size_t kLongestSequence = 32;

// Scan codes of the keys that have no character.
enum ScanCode : std::uint8_t {
  kScanCtrlAt = 3,
  kScanShiftTab = 15,
  kScanF1 = 59,
  kScanF2 = 60,
  kScanF3 = 61,
  kScanF4 = 62,
  kScanF5 = 63,
  kScanF6 = 64,
  kScanF7 = 65,
  kScanF8 = 66,
  kScanF9 = 67,
  kScanF10 = 68,
  kScanHome = 71,
  kScanUp = 72,
  kScanPageUp = 73,
  kScanLeft = 75,
  kScanRight = 77,
  kScanEnd = 79,
  kScanDown = 80,
  kScanPageDown = 81,
  kScanInsert = 82,
  kScanDelete = 83,
  kScanF11 = 133,
  kScanF12 = 134,
};

struct FinalKey {
  char final;
  std::uint8_t scanCode;
};

// CSI and SS3 sequences that end in a letter: cursor keys and F1 to F4.
constexpr std::array<FinalKey, 11> kLetterKeys = {{
    {'A', kScanUp},
    {'B', kScanDown},
    {'C', kScanRight},
    {'D', kScanLeft},
    {'H', kScanHome},
    {'F', kScanEnd},
    {'P', kScanF1},
    {'Q', kScanF2},
    {'R', kScanF3},
    {'S', kScanF4},
    {'Z', kScanShiftTab},
}};

struct TildeKey {
  int number;
  std::uint8_t scanCode;
};

// "CSI number ~" sequences of the VT220 and xterm families.
constexpr std::array<TildeKey, 20> kTildeKeys = {{
    {1, kScanHome},   {2, kScanInsert}, {3, kScanDelete}, {4, kScanEnd},    {5, kScanPageUp},
    {6, kScanPageDown}, {7, kScanHome}, {8, kScanEnd},    {11, kScanF1},    {12, kScanF2},
    {13, kScanF3},    {14, kScanF4},    {15, kScanF5},    {17, kScanF6},    {18, kScanF7},
    {19, kScanF8},    {20, kScanF9},    {21, kScanF10},   {23, kScanF11},   {24, kScanF12},
}};

// The Linux console's "CSI [ letter" function keys.
constexpr std::array<std::uint8_t, 5> kLinuxConsoleFunctionKeys = {kScanF1, kScanF2, kScanF3,
                                                                   kScanF4, kScanF5};

int LetterKey(char final) {
  for (const FinalKey& key : kLetterKeys) {
    if (key.final == final) return key.scanCode;
  }
  return -1;
}

int TildeKeyScan(int number) {
  for (const TildeKey& key : kTildeKeys) {
    if (key.number == number) return key.scanCode;
  }
  return -1;
}

bool IsContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// How many bytes a UTF-8 character with this lead byte has (0 if it is no lead),
// and the range its second byte must lie in so that the character is valid.
struct Utf8Lead {
  int length;
  std::uint8_t secondLow;
  std::uint8_t secondHigh;
};

Utf8Lead Utf8LeadOf(std::uint8_t byte) {
  if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
  if (byte == 0xE0) return {3, 0xA0, 0xBF};
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
  if (byte == 0xF0) return {4, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes) {
  for (const char byte : bytes) FeedByte(static_cast<std::uint8_t>(byte));
}

void KeyDecoder::FeedByte(std::uint8_t byte) {
  partial_.push_back(static_cast<char>(byte));
  while (!partial_.empty() && TryDecode()) {
  }
}

std::uint8_t KeyDecoder::NextKey() {
  const std::uint8_t code = codes_.front();
  codes_.pop_front();
  return code;
}

void KeyDecoder::Clear() {
  partial_.clear();
  codes_.clear();
}

void KeyDecoder::Timeout() {
  while (!partial_.empty()) {
    const auto first = static_cast<std::uint8_t>(partial_.front());
    // What is left of a cut sequence is taken as typed: Esc, then the rest.
    std::string rest = partial_.substr(1);
    partial_.clear();
    if (first == kEsc) Emit(kEsc);
    for (const char byte : rest) {
      partial_.push_back(byte);
      while (!partial_.empty() && TryDecode()) {
      }
    }
  }
}

bool KeyDecoder::TryDecode() {
  const auto first = static_cast<std::uint8_t>(partial_.front());
  if (first == kEsc) {
    return partial_.size() >= 2 && DecodeEscape();
  }
  if (first >= 0x80) {
    if (!utf8_) {
      partial_.erase(0, 1);
      return true;
    }
    const Utf8Lead lead = Utf8LeadOf(first);
    if (lead.length == 0) {
      partial_.erase(0, 1);
      return true;
    }
    for (std::size_t i = 1; i < partial_.size(); ++i) {
      const auto byte = static_cast<std::uint8_t>(partial_[i]);
      const bool valid = i == 1 ? byte >= lead.secondLow && byte <= lead.secondHigh
                                : IsContinuation(byte);
      if (!valid) {
        // A broken character is dropped and its bytes read again as fresh input.
        partial_.erase(0, i);
        return true;
      }
    }
    if (partial_.size() < static_cast<std::size_t>(lead.length)) return false;
    char32_t character = first & (0xFF >> (lead.length + 1));
    for (int i = 1; i < lead.length; ++i) {
      character = (character << 6) | (static_cast<std::uint8_t>(partial_[i]) & 0x3F);
    }
    partial_.erase(0, static_cast<std::size_t>(lead.length));
    if (const auto code = UnicodeToCp437(character)) Emit(*code);
    return true;
  }
  partial_.erase(0, 1);
  if (first == 0x7F || first == 0x08) {
    Emit(kBackspace);
  } else if (first == 0x0A || first == 0x0D) {
    Emit(kEnter);
  } else if (first == 0x00) {
    EmitScan(kScanCtrlAt);
  } else {
    Emit(first);
  }
  return true;
}

bool KeyDecoder::DecodeEscape() {
  const char introducer = partial_[1];
  if (introducer != '[' && introducer != 'O') {
    // Esc before anything else is the Esc key; the next bytes are keys of their own.
    partial_.erase(0, 1);
    Emit(kEsc);
    return true;
  }
  if (introducer == 'O') {
    if (partial_.size() < 3) return false;
    const int scan = LetterKey(partial_[2]);
    if (scan >= 0) {
      EmitScan(static_cast<std::uint8_t>(scan));
    } else if (partial_[2] == 'M') {
      Emit(kEnter);
    }
    partial_.erase(0, 3);
    return true;
  }
  // A control sequence: parameters, intermediates, then one final byte.
  std::size_t i = 2;
  if (i < partial_.size() && partial_[i] == '[') {
    if (partial_.size() < 4) return false;
    const char letter = partial_[3];
    if (letter >= 'A' && letter <= 'E') {
      EmitScan(kLinuxConsoleFunctionKeys[static_cast<std::size_t>(letter - 'A')]);
    }
    partial_.erase(0, 4);
    return true;
  }
  // An X10 mouse report carries three raw bytes after "CSI M".
  if (partial_.size() >= 3 && partial_[2] == 'M') {
    if (partial_.size() < 6) return false;
    partial_.erase(0, 6);
    return true;
  }
  while (i < partial_.size()) {
    const auto byte = static_cast<std::uint8_t>(partial_[i]);
    if (byte >= 0x40 && byte <= 0x7E) break;
    if (byte < 0x20 || byte > 0x3F || i >= kLongestSequence) {
      // Not a control sequence after all: Esc and "[" are keys, and the
      // rest is read again.
      partial_.erase(0, 2);
      Emit(kEsc);
      Emit('[');
      return true;
    }
    ++i;
  }
  if (i >= partial_.size()) return false;
  const char final = partial_[i];
  const std::string parameters = partial_.substr(2, i - 2);
  partial_.erase(0, i + 1);
  const bool plainParameters = parameters.find_first_not_of("0123456789;") == std::string::npos;
  if (!plainParameters) return true;
  if (final == '~') {
    const int scan = TildeKeyScan(std::atoi(parameters.c_str()));
    if (scan >= 0) EmitScan(static_cast<std::uint8_t>(scan));
    return true;
  }
  const int scan = LetterKey(final);
  if (scan >= 0) EmitScan(static_cast<std::uint8_t>(scan));
  return true;
}

std::string DecodeKeys(std::string_view bytes, bool utf8) {
  KeyDecoder decoder(utf8);
  decoder.Feed(bytes);
  decoder.Timeout();
  std::string codes;
  while (decoder.HasKey()) codes += static_cast<char>(decoder.NextKey());
  return codes;
}

}  // namespace munvelak
