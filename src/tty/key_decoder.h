#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace munvelak {

// Turns the bytes a terminal sends for keys into PC key codes: characters as
// their code page 437 codes, Enter 13, Backspace 8, Tab 9, Esc 27, Ctrl+letter
// 1 to 26, and keys without a character as 0 followed by their scan code.
// Sequences that are no key (mouse reports, paste brackets, focus reports,
// unknown controls) and bytes that form no character are dropped, so nothing
// the player types can stall the decoder.
class KeyDecoder {
 public:
  explicit KeyDecoder(bool utf8 = true) : utf8_(utf8) {}

  void Feed(std::string_view bytes);
  // Called when no byte followed for the escape delay: a lone Esc (or a cut
  // sequence) is taken as the keys it is.
  void Timeout();
  // True while the decoder holds the start of a sequence that more bytes may complete.
  bool Pending() const { return !partial_.empty(); }

  bool HasKey() const { return !codes_.empty(); }
  std::size_t QueuedKeys() const { return codes_.size(); }
  std::uint8_t NextKey();
  // Drops the decoded keys and any partial sequence.
  void Clear();

 private:
  void FeedByte(std::uint8_t byte);
  // Tries to decode the bytes in partial_; returns false while they may still grow.
  bool TryDecode();
  // Decodes a sequence that starts with Esc; returns false while it may still grow.
  bool DecodeEscape();
  bool DecodeSs3();
  bool DecodeCsi();
  void AbandonSequence();
  void Emit(std::uint8_t code) { codes_.push_back(code); }
  void EmitScan(std::uint8_t scanCode) {
    codes_.push_back(0);
    codes_.push_back(scanCode);
  }

  bool utf8_;
  std::string partial_;
  std::deque<std::uint8_t> codes_;
};

// Decodes a whole byte string, as if every sequence had arrived at once and
// then the escape delay passed.
std::string DecodeKeys(std::string_view bytes, bool utf8 = true);

}  // namespace munvelak
