#include "tty/key_decoder.h"

#include <array>
#include <charconv>
#include <system_error>

#include "console/cp437.h"
#include "console/key_codes.h"

namespace munvelak {
namespace {

// A control sequence longer than this is no key; it is dropped.
constexpr std::size_t kLongestSequence = 32;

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
    {1, kScanHome},     {2, kScanInsert}, {3, kScanDelete}, {4, kScanEnd},  {5, kScanPageUp},
    {6, kScanPageDown}, {7, kScanHome},   {8, kScanEnd},    {11, kScanF1},  {12, kScanF2},
    {13, kScanF3},      {14, kScanF4},    {15, kScanF5},    {17, kScanF6},  {18, kScanF7},
    {19, kScanF8},      {20, kScanF9},    {21, kScanF10},   {23, kScanF11}, {24, kScanF12},
}};

// The Linux console's "CSI [ letter" function keys, from "A".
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

// The keypad in application mode sends "SS3 letter" for its Enter, operators
// and digits: each letter of the first list stands for the key below it.
constexpr std::string_view kKeypadFinals = "MXjklmnopqrstuvwxy";
constexpr std::string_view kKeypadCodes = "\r=*+,-./0123456789";
static_assert(kKeypadFinals.size() == kKeypadCodes.size());

int KeypadCode(char final) {
  const std::size_t index = kKeypadFinals.find(final);
  return index == std::string_view::npos ? -1 : kKeypadCodes[index];
}

// Parameter and intermediate bytes of a control sequence lie from here to
// 0x3F; SS3 sequences carry parameters only.
constexpr std::uint8_t kLowestCsiByte = 0x20;
constexpr std::uint8_t kLowestSs3Parameter = 0x30;

bool IsFinalByte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

// Where the control sequence in `bytes` (Esc, an introducer, then parameters)
// has its final byte, if it has one yet.
struct SequenceEnd {
  enum State { kIncomplete, kBroken, kComplete } state;
  std::size_t finalIndex;
};

SequenceEnd FindFinalByte(std::string_view bytes, std::uint8_t lowestParameter) {
  for (std::size_t i = 2; i < bytes.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(bytes[i]);
    if (IsFinalByte(byte)) return {SequenceEnd::kComplete, i};
    if (byte < lowestParameter || byte > 0x3F || i >= kLongestSequence) {
      return {SequenceEnd::kBroken, 0};
    }
  }
  return {SequenceEnd::kIncomplete, 0};
}

bool IsPlainParameters(std::string_view parameters) {
  return parameters.find_first_not_of("0123456789;") == std::string_view::npos;
}

// The first number of "number;number...", or -1 when there is none or it is
// too large to name a key.
int FirstParameter(std::string_view parameters) {
  int number = -1;
  const auto [end, error] =
      std::from_chars(parameters.data(), parameters.data() + parameters.size(), number);
  if (error != std::errc{} || (end != parameters.data() + parameters.size() && *end != ';')) {
    return -1;
  }
  return number;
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
    if (first == kEscKey) Emit(kEscKey);
    for (const char byte : rest) {
      partial_.push_back(byte);
      while (!partial_.empty() && TryDecode()) {
      }
    }
  }
}

bool KeyDecoder::TryDecode() {
  const auto first = static_cast<std::uint8_t>(partial_.front());
  if (first == kEscKey) {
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
      const bool valid =
          i == 1 ? byte >= lead.secondLow && byte <= lead.secondHigh : IsContinuation(byte);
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
    Emit(kBackspaceKey);
  } else if (first == 0x0A || first == 0x0D) {
    Emit(kEnterKey);
  } else if (first == 0x00) {
    EmitScan(kScanCtrlAt);
  } else {
    Emit(first);
  }
  return true;
}

bool KeyDecoder::DecodeEscape() {
  const char introducer = partial_[1];
  if (introducer == 'O') return DecodeSs3();
  if (introducer == '[') return DecodeCsi();
  // Esc before anything else is the Esc key; the next bytes are keys of their own.
  partial_.erase(0, 1);
  Emit(kEscKey);
  return true;
}

void KeyDecoder::AbandonSequence() {
  // Not a key sequence after all: Esc and its introducer are keys, and the
  // rest is read again.
  Emit(kEscKey);
  Emit(static_cast<std::uint8_t>(partial_[1]));
  partial_.erase(0, 2);
}

bool KeyDecoder::DecodeSs3() {
  const SequenceEnd end = FindFinalByte(partial_, kLowestSs3Parameter);
  if (end.state == SequenceEnd::kIncomplete) return false;
  if (end.state == SequenceEnd::kBroken) {
    AbandonSequence();
    return true;
  }
  const std::string parameters = partial_.substr(2, end.finalIndex - 2);
  const char final = partial_[end.finalIndex];
  partial_.erase(0, end.finalIndex + 1);
  if (!IsPlainParameters(parameters)) return true;
  if (const int scan = LetterKey(final); scan >= 0) {
    EmitScan(static_cast<std::uint8_t>(scan));
  } else if (const int code = KeypadCode(final); code >= 0) {
    Emit(static_cast<std::uint8_t>(code));
  }
  return true;
}

bool KeyDecoder::DecodeCsi() {
  if (partial_.size() < 3) return false;
  if (partial_[2] == '[') {
    // The Linux console's "CSI [ letter" function keys.
    if (partial_.size() < 4) return false;
    const auto letter = static_cast<std::uint8_t>(partial_[3]);
    if (!IsFinalByte(letter)) {
      AbandonSequence();
      return true;
    }
    if (letter >= 'A' && letter <= 'E') {
      EmitScan(kLinuxConsoleFunctionKeys[static_cast<std::size_t>(letter - 'A')]);
    }
    partial_.erase(0, 4);
    return true;
  }
  // An X10 mouse report carries three raw bytes after "CSI M".
  if (partial_[2] == 'M') {
    if (partial_.size() < 6) return false;
    partial_.erase(0, 6);
    return true;
  }
  const SequenceEnd end = FindFinalByte(partial_, kLowestCsiByte);
  if (end.state == SequenceEnd::kIncomplete) return false;
  if (end.state == SequenceEnd::kBroken) {
    AbandonSequence();
    return true;
  }
  const char final = partial_[end.finalIndex];
  const std::string parameters = partial_.substr(2, end.finalIndex - 2);
  partial_.erase(0, end.finalIndex + 1);
  if (!IsPlainParameters(parameters)) return true;
  const int scan = final == '~' ? TildeKeyScan(FirstParameter(parameters)) : LetterKey(final);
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
