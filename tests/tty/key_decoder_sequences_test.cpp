#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

#include "tty/key_decoder.h"

namespace munvelak {
namespace {

using namespace std::string_literals;

struct SequenceCase {
  const char* name;
  std::string bytes;
  std::string codes;
};

// Sequences whose ends need care: SS3 keys with parameters or from the
// application keypad, sequences cut by a control code, and numbers too large
// for any key.
const SequenceCase kSequenceCases[] = {
    {"ss3 function key", "\x1bOP"s, "\0\x3B"s},
    {"ss3 function key with a modifier", "\x1bO2P"s, "\0\x3B"s},
    {"ss3 unknown final is dropped", "\x1bOz"s, ""s},
    {"keypad digits in application mode", "\x1bOq\x1bOr\x1bOs\x1bOp"s, "1230"s},
    {"keypad enter and operators", "\x1bOM\x1bOk\x1bOm\x1bOj\x1bOo\x1bOn"s, "\r+-*/."s},
    {"ss3 cut by Enter", "\x1bO\r"s, "\x1bO\r"s},
    {"ss3 cut by another sequence", "\x1bO\x1b[A"s, "\x1bO\0\x48"s},
    {"linux function key", "\x1b[[C"s, "\0\x3D"s},
    {"linux sequence cut by Enter", "\x1b[[\r"s, "\x1b[[\r"s},
    {"csi with a number past 32 bits", "\x1b[4294967311~"s, ""s},
    {"csi with a huge number", "\x1b[99999999999999999999999~x"s, "x"s},
    {"csi function key with a modifier", "\x1b[15;2~"s, "\0\x3F"s},
};

void PrintTo(const SequenceCase& sequence, std::ostream* out) { *out << sequence.name; }

class KeyDecoderSequences : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(KeyDecoderSequences, DecodeToTheirKeys) {
  const SequenceCase& sequence = GetParam();
  EXPECT_EQ(DecodeKeys(sequence.bytes), sequence.codes);
}

// Fed one byte at a time, without the escape delay passing, a sequence gives
// the same keys as when it arrives at once.
TEST_P(KeyDecoderSequences, DecodeTheSameByteByByte) {
  const SequenceCase& sequence = GetParam();
  KeyDecoder decoder;
  for (const char byte : sequence.bytes) decoder.Feed(std::string_view(&byte, 1));
  decoder.Timeout();
  std::string codes;
  while (decoder.HasKey()) codes += static_cast<char>(decoder.NextKey());
  EXPECT_EQ(codes, sequence.codes);
}

INSTANTIATE_TEST_SUITE_P(Cases, KeyDecoderSequences, ::testing::ValuesIn(kSequenceCases),
                         [](const ::testing::TestParamInfo<SequenceCase>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
}  // namespace munvelak
