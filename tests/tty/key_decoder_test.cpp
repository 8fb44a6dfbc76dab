/*
 * Runs bytes as a terminal sends them through the key decoder and compares the key codes that come
 * out. Table rows go through ExpectDecodes and Decode, which hands the whole input to DecodeKeys
 * at once. The last three tests drive a KeyDecoder by hand, because what they check lies between
 * calls: Feed adds bytes, Pending tells of an unfinished sequence, Timeout ends the wait, and
 * NextKey is called once HasKey is true.
 */
#include "tty/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "console/key_codes.h"

namespace munvelak {
namespace {

using Codes = std::vector<int>;

// The buffer holds two digits, a space and the terminating zero. Without the cast a signed char of
// 0xFF would widen to FFFFFFFF and be cut to FFF.
std::string Hex(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) {
    char buffer[4];
    std::snprintf(buffer, sizeof buffer, "%02X ", static_cast<unsigned char>(byte));
    text += buffer;
  }
  return text;
}

Codes Decode(std::string_view bytes, bool utf8 = true) {
  Codes codes;
  // The cast makes 0x82 compare as 130, not -126, where char is signed.
  for (const char code : DecodeKeys(bytes, utf8)) codes.push_back(static_cast<unsigned char>(code));
  return codes;
}

std::string CodesText(const Codes& codes) {
  std::string text;
  for (const int code : codes) text += std::to_string(code) + " ";
  return text;
}

// A key without a character is two codes in the expected list: 0, then its scan code. The bytes
// come from plain literals, which end at the first zero byte, so an input holding one needs an
// explicit length.
struct KeyCase {
  const char* name;
  std::string bytes;
  Codes expected;
};

// Asserts each case, naming the input bytes in hex on failure.
void ExpectDecodes(const std::vector<KeyCase>& cases, bool utf8 = true) {
  for (const KeyCase& c : cases) {
    const Codes actual = Decode(c.bytes, utf8);
    EXPECT_EQ(actual, c.expected) << c.name << ": input " << Hex(c.bytes) << "gave "
                                  << CodesText(actual) << "instead of " << CodesText(c.expected);
  }
}

// Esc is a key and also the start of a sequence, so input that stops at Esc, Esc [ or Esc O has to
// come out as the keys typed. Esc O M is complete and gives 13.
TEST(KeyDecoder, CharactersAndControlKeys) {
  ExpectDecodes({
      {"printable ASCII", "aZ9 ~{", {'a', 'Z', '9', ' ', '~', '{'}},
      {"Enter as CR", "\r", {13}},
      {"Enter as LF", "\n", {13}},
      {"Backspace as DEL", "\x7f", {8}},
      {"Backspace as BS", "\x08", {8}},
      {"Tab", "\t", {9}},
      {"lone Esc", "\x1b", {27}},
      {"Esc Esc", "\x1b\x1b", {27, 27}},
      {"Ctrl+A, Ctrl+C, Ctrl+Z", "\x01\x03\x1a", {1, 3, 26}},
      {"Alt+letter", "\x1bz", {27, 'z'}},
      {"Alt+capital", "\x1bXy", {27, 'X', 'y'}},
      {"Alt+[ alone", "\x1b[", {27, '['}},
      {"Alt+O alone", "\x1bO", {27, 'O'}},
      {"keypad Enter", "\x1bOM", {13}},
  });
}

TEST(KeyDecoder, Utf8CharactersBecomeCodePage437) {
  ExpectDecodes({
      {"e acute", "\xc3\xa9", {0x82}},
      {"one half", "\xc2\xbd", {0xAB}},
      {"sharp s", "\xc3\x9f", {0xE1}},
      {"box drawing", "\xe2\x94\x80", {0xC4}},
      {"euro sign has no code", "a\xe2\x82\xacz", {'a', 'z'}},
      {"emoji has no code", "a\xf0\x9f\x98\x80z", {'a', 'z'}},
      {"C1 control has no code", "a\xc2\x85z", {'a', 'z'}},
  });
}

// The byte that breaks a character off still counts: C3 followed by z gives z, and C3 followed by
// Esc [ A gives Up. Decoded without a length check, the overlong C0 AF would pass for a slash; ED
// A0 80 would be U+D800, and F4 90 80 80 U+110000, one past the last code point.
TEST(KeyDecoder, InvalidUtf8IsDroppedWithoutLosingTheKeysAfterIt) {
  ExpectDecodes({
      {"0xff", "\xffz", {'z'}},
      {"lone continuation", "\x80\xbfz", {'z'}},
      {"truncated two-byte", "\xc3z", {'z'}},
      {"truncated three-byte", "\xe2\x82z", {'z'}},
      {"truncated four-byte", "\xf0\x9f\x98z", {'z'}},
      {"truncated before Esc sequence", "\xc3\x1b[A", {0, kScanUp}},
      {"truncated at the end", "a\xc3", {'a'}},
      {"overlong two-byte", "\xc0\xafz", {'z'}},
      {"overlong three-byte", "\xe0\x80\xafz", {'z'}},
      {"overlong four-byte", "\xf0\x80\x80\xafz", {'z'}},
      {"surrogate", "\xed\xa0\x80z", {'z'}},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80z", {'z'}},
      {"valid after invalid", "\xff\xc3\xa9", {0x82}},
  });
}

// F1 to F10 have the scan codes 59 to 68, but F11 and F12 jump to 133 and 134. The terminal's
// numbers have gaps of their own: 15 is F5 and 17 is F6. A modifier, as in 15;2, does not change
// the code.
TEST(KeyDecoder, FunctionKeys) {
  ExpectDecodes({
      {"F1-F4 SS3", "\x1bOP\x1bOQ\x1bOR\x1bOS", {0, 59, 0, 60, 0, 61, 0, 62}},
      {"F1-F4 CSI", "\x1b[P\x1b[1;2Q", {0, 59, 0, 60}},
      {"F1-F4 VT220", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~", {0, 59, 0, 60, 0, 61, 0, 62}},
      {"F5-F8", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~", {0, 63, 0, 64, 0, 65, 0, 66}},
      {"F9-F12", "\x1b[20~\x1b[21~\x1b[23~\x1b[24~", {0, 67, 0, 68, 0, 133, 0, 134}},
      {"F5 with Shift", "\x1b[15;2~", {0, 63}},
      {"Linux console F1-F5",
       "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
       {0, kScanF1, 0, 60, 0, 61, 0, 62, 0, 63}},
  });
}

TEST(KeyDecoder, CursorAndEditingKeys) {
  ExpectDecodes({
      {"arrows CSI",
       "\x1b[A\x1b[B\x1b[C\x1b[D",
       {0, kScanUp, 0, kScanDown, 0, kScanRight, 0, kScanLeft}},
      {"arrows SS3",
       "\x1bOA\x1bOB\x1bOC\x1bOD",
       {0, kScanUp, 0, kScanDown, 0, kScanRight, 0, kScanLeft}},
      {"Ctrl+Up", "\x1b[1;5A", {0, kScanUp}},
      {"Shift+Left", "\x1b[1;2D", {0, kScanLeft}},
      {"Alt+Right", "\x1b[1;3C", {0, kScanRight}},
      {"Home",
       "\x1b[H\x1bOH\x1b[1~\x1b[7~",
       {0, kScanHome, 0, kScanHome, 0, kScanHome, 0, kScanHome}},
      {"End", "\x1b[F\x1bOF\x1b[4~\x1b[8~", {0, kScanEnd, 0, kScanEnd, 0, kScanEnd, 0, kScanEnd}},
      {"Insert", "\x1b[2~", {0, kScanInsert}},
      {"Delete", "\x1b[3~", {0, kScanDelete}},
      {"Ctrl+Delete", "\x1b[3;5~", {0, kScanDelete}},
      {"PgUp and PgDn", "\x1b[5~\x1b[6~", {0, kScanPageUp, 0, kScanPageDown}},
      {"a key right after a sequence", "\x1b[Ax", {0, kScanUp, 'x'}},
  });
}

// An X10 mouse report has three raw bytes after the M, to be skipped by count: in the first case a
// space and two exclamation marks, so x is the next key. With parameters before the M, as in
// 32;12;5M, no raw bytes follow. Paste markers go, but the text between them stays.
TEST(KeyDecoder, ReportsAndMarkersThatAreNoKeysAreDropped) {
  ExpectDecodes({
      {"X10 mouse", "\x1b[M !!x", {'x'}},
      {"X10 mouse with high bytes", "\x1b[M\x20\xff\xc3x", {'x'}},
      {"SGR mouse press and release", "\x1b[<0;12;5M\x1b[<0;12;5my", {'y'}},
      {"urxvt mouse", "\x1b[32;12;5Mz", {'z'}},
      {"bracketed paste", "\x1b[200~hi\x1b[201~", {'h', 'i'}},
      {"focus in and out", "\x1b[I\x1b[Oq", {'q'}},
      {"unknown CSI number", "\x1b[99~w", {'w'}},
      {"private parameters", "\x1b[?1;2cv", {'v'}},
  });
}

TEST(KeyDecoder, NonUtf8ModeDropsHighBytes) {
  ExpectDecodes(
      {
          {"ASCII", "ok\r", {'o', 'k', 13}},
          {"Latin-1 byte", "a\xe9z", {'a', 'z'}},
          {"UTF-8 bytes", "\xc3\xa9", {}},
          {"sequences still decode", "\x1b[A\x1bOP", {0, kScanUp, 0, kScanF1}},
      },
      false);
}

TEST(KeyDecoder, SequenceSplitAcrossFeeds) {
  struct SplitCase {
    std::string first;
    std::string second;
    Codes expected;
  };
  const SplitCase cases[] = {
      {"\x1b", "[A", {0, kScanUp}}, {"\x1b[", "1;5A", {0, kScanUp}}, {"\x1b[1", "5~", {0, 63}},
      {"\x1bO", "P", {0, kScanF1}}, {"\x1b[[", "B", {0, 60}},        {"\x1b[M ", "!!", {}},
      {"\xc3", "\xa9", {0x82}},     {"\xe2\x94", "\x80", {0xC4}},
  };
  // The first part alone must give no key and stay pending. Esc [ M and a space is two bytes short
  // of a mouse report; the second part completes it without a key, hence the empty list.
  for (const SplitCase& c : cases) {
    KeyDecoder decoder;
    decoder.Feed(c.first);
    EXPECT_FALSE(decoder.HasKey()) << Hex(c.first);
    EXPECT_TRUE(decoder.Pending()) << Hex(c.first);
    decoder.Feed(c.second);
    EXPECT_FALSE(decoder.Pending()) << Hex(c.first) << "| " << Hex(c.second);
    Codes actual;
    while (decoder.HasKey()) actual.push_back(decoder.NextKey());
    EXPECT_EQ(actual, c.expected) << Hex(c.first) << "| " << Hex(c.second);
  }
}

TEST(KeyDecoder, LoneEscWaitsForTheTimeout) {
  KeyDecoder decoder;
  decoder.Feed("\x1b");
  EXPECT_FALSE(decoder.HasKey());
  // Until the wait is over, this Esc might still begin a sequence.
  decoder.Timeout();
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.NextKey(), 27);
  EXPECT_FALSE(decoder.HasKey());
  EXPECT_FALSE(decoder.Pending());
}

TEST(KeyDecoder, ClearDropsKeysAndPartialSequences) {
  KeyDecoder decoder;
  decoder.Feed("ab\x1b[1");
  decoder.Clear();
  EXPECT_FALSE(decoder.HasKey());
  EXPECT_FALSE(decoder.Pending());
  // Were the partial Esc [ 1 still held, this A would end that sequence instead of being a letter.
  decoder.Feed("A");
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.NextKey(), 'A');
}

}  // namespace
}  // namespace munvelak
