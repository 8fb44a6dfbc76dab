#include "state/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace munvelak {
namespace {

struct RealCase {
  double value;
  int width;
  int decimals;
  const char* expected;
};

const RealCase kRealCases[] = {
    // The forms the pages use.
    {8, 2, 0, " 8"},
    {20, 2, 0, "20"},
    {0, 1, 0, "0"},
    {12, 1, 0, "12"},
    {35.75, 1, 1, "35.8"},
    {7, 1, 1, "7.0"},
    {9, 2, 0, " 9"},
    {16, 2, 0, "16"},
    {5.25, 2, 1, "5.2"},
    {0.5, 2, 1, "0.5"},
    {50000, 3, 2, "50000.00"},
    {1500, 3, 2, "1500.00"},
    // Exact halves go to the even digit.
    {35.25, 1, 1, "35.2"},
    {0.5, 1, 0, "0"},
    {1.5, 1, 0, "2"},
    {2.5, 1, 0, "2"},
    {3.5, 1, 0, "4"},
    {0.125, 1, 2, "0.12"},
    {0.375, 1, 2, "0.38"},
    // A carry may add a digit in front.
    {59.96, 1, 1, "60.0"},
    {9.96, 1, 1, "10.0"},
    {99.96, 1, 1, "100.0"},
    {9.5, 1, 0, "10"},
    {0.999, 1, 2, "1.00"},
    // The 15-digit form comes first: these doubles lie just below the halves
    // they are written as, and become exact halves at 15 digits.
    {0.15, 1, 1, "0.2"},
    {2.675, 1, 2, "2.68"},
    {1.005, 1, 2, "1.00"},
    {0.1 + 0.2, 1, 2, "0.30"},
    {1234567890123456789.0, 1, 0, "1234567890123460000"},
    // Small values keep a single 0 before the point.
    {0.00001, 1, 2, "0.00"},
    {0.004, 1, 2, "0.00"},
    {0.006, 1, 2, "0.01"},
    // Width pads on the left and never cuts.
    {1163, 2, 0, "1163"},
    {3.14159, 8, 2, "    3.14"},
    {42, 0, 0, "42"},
    {318.15, 10, 1, "     318.2"},
    // More than 18 decimals count as 18.
    {1.5, 1, 25, "1.500000000000000000"},
};

TEST(FormatReal, WritesTheFormsAndEdgeCasesOfNumberOutput) {
  for (const RealCase& c : kRealCases) {
    EXPECT_EQ(FormatReal(c.value, c.width, c.decimals), c.expected)
        << "value " << c.value << ", width " << c.width << ", decimals " << c.decimals;
  }
}

// The reference below works on exact decimal digit strings built with integer
// arithmetic alone, so it shares nothing with the C library's conversions.

// Decimal digits, most significant first, with the point `fractionDigits` from the right.
struct Decimal {
  std::string digits;
  int fractionDigits = 0;
};

// Multiplies a little-endian string of decimal digits by a factor below 2^32.
void MultiplyDigits(std::vector<std::uint8_t>& littleEndian, std::uint64_t factor) {
  std::uint64_t carry = 0;
  for (std::uint8_t& digit : littleEndian) {
    const std::uint64_t product = digit * factor + carry;
    digit = static_cast<std::uint8_t>(product % 10);
    carry = product / 10;
  }
  for (; carry > 0; carry /= 10) littleEndian.push_back(static_cast<std::uint8_t>(carry % 10));
}

// The exact value of a non-negative finite double: mantissa times a power of two,
// where 2^-k is 5^k / 10^k.
Decimal ExactDecimal(double value) {
  int exponent = 0;
  const double fraction = std::frexp(value, &exponent);
  std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
  exponent -= 53;
  std::vector<std::uint8_t> littleEndian;
  for (; mantissa > 0; mantissa /= 10)
    littleEndian.push_back(static_cast<std::uint8_t>(mantissa % 10));
  if (littleEndian.empty()) littleEndian.push_back(0);
  Decimal exact;
  // Powers of 2 and 5 in steps that keep each factor below 2^32.
  for (; exponent >= 31; exponent -= 31) MultiplyDigits(littleEndian, 1ULL << 31);
  if (exponent > 0) MultiplyDigits(littleEndian, 1ULL << exponent);
  for (; exponent < 0; exponent += 13) {
    const int step = std::min(13, -exponent);
    std::uint64_t power = 1;
    for (int k = 0; k < step; ++k) power *= 5;
    MultiplyDigits(littleEndian, power);
    exact.fractionDigits += step;
  }
  for (auto it = littleEndian.rbegin(); it != littleEndian.rend(); ++it) {
    exact.digits.push_back(static_cast<char>('0' + *it));
  }
  return exact;
}

// Keeps the first `keep` digits, rounding to nearest with ties to even; the
// dropped places become zeros. A carry out of the first digit adds a digit.
void RoundHalfEven(std::string& digits, std::size_t keep) {
  if (keep >= digits.size()) return;
  const std::string dropped = digits.substr(keep);
  std::string half(dropped.size(), '0');
  half.front() = '5';
  const bool lastKeptOdd = keep > 0 && (digits[keep - 1] - '0') % 2 == 1;
  const bool up = dropped > half || (dropped == half && lastKeptOdd);
  digits.replace(keep, std::string::npos, dropped.size(), '0');
  if (!up) return;
  std::size_t i = keep;
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i == 0) {
    digits.insert(digits.begin(), '1');
  } else {
    ++digits[i - 1];
  }
}

std::string ReferenceFormat(const Decimal& exact, int width, int decimals) {
  Decimal number = exact;
  const std::size_t firstSignificant = number.digits.find_first_not_of('0');
  if (firstSignificant != std::string::npos) RoundHalfEven(number.digits, firstSignificant + 15);

  const auto fraction = static_cast<std::size_t>(number.fractionDigits);
  const auto wanted = static_cast<std::size_t>(decimals);
  if (fraction < wanted) number.digits.append(wanted - fraction, '0');
  const std::size_t fractionNow = std::max(fraction, wanted);
  if (number.digits.size() <= fractionNow) {
    number.digits.insert(0, fractionNow + 1 - number.digits.size(), '0');
  }
  RoundHalfEven(number.digits, number.digits.size() - (fractionNow - wanted));
  number.digits.resize(number.digits.size() - (fractionNow - wanted));

  const std::size_t wholeLength = number.digits.size() - wanted;
  std::string whole = number.digits.substr(0, wholeLength);
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
  std::string text = whole;
  if (decimals > 0) {
    text += '.';
    text += number.digits.substr(wholeLength);
  }
  if (text.size() < static_cast<std::size_t>(width)) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

TEST(ReferenceFormat, AgreesWithTheHandWrittenCases) {
  for (const RealCase& c : kRealCases) {
    if (c.decimals > 18) continue;
    EXPECT_EQ(ReferenceFormat(ExactDecimal(c.value), c.width, c.decimals), c.expected)
        << "value " << c.value;
  }
}

// Values up to 40000: hundredths and their neighbours, binary fractions that
// are exact ties at the second rounding, 16-digit binary fractions that are
// exact ties at the first, and arbitrary reals.
std::vector<double> SampleValues() {
  std::mt19937 generator(20240217);
  std::uniform_int_distribution<int> hundredths(0, 4000000);
  std::uniform_int_distribution<int> eighths(0, 320000);
  std::uniform_int_distribution<int> whole(10000, 39999);
  std::uniform_int_distribution<int> oddFraction(0, 1023);
  std::uniform_real_distribution<double> real(0.0, 40000.0);
  std::vector<double> values;
  for (int i = 0; i < 5000; ++i) {
    const double cents = hundredths(generator) / 100.0;
    values.push_back(cents);
    values.push_back(std::nextafter(cents, 0.0));
    values.push_back(std::nextafter(cents, 1e9));
    values.push_back(cents / 10.0);
    values.push_back(eighths(generator) / 8.0);
    // 5 whole digits and 11 binary-fraction digits ending in 5: a tie at 15 digits.
    values.push_back(whole(generator) + (2 * oddFraction(generator) + 1) / 2048.0);
    values.push_back(real(generator));
    values.push_back(real(generator) / 1000.0);
  }
  return values;
}

TEST(FormatReal, MatchesAnExactDecimalReference) {
  const std::vector<double> values = SampleValues();
  int failures = 0;
  for (std::size_t i = 0; i < values.size() && failures < 20; ++i) {
    const Decimal exact = ExactDecimal(values[i]);
    for (int decimals = 0; decimals <= 2; ++decimals) {
      const int width = static_cast<int>(i % 12);
      const std::string expected = ReferenceFormat(exact, width, decimals);
      const std::string actual = FormatReal(values[i], width, decimals);
      if (actual != expected) {
        ++failures;
        ADD_FAILURE() << "value " << std::hexfloat << values[i] << std::defaultfloat << " ("
                      << values[i] << "), width " << width << ", decimals " << decimals
                      << ": expected \"" << expected << "\", got \"" << actual << "\"";
      }
    }
  }
}

TEST(FormatInteger, WritesTheDigitsRightAligned) {
  struct Case {
    std::int32_t value;
    int width;
    const char* expected;
  };
  const Case cases[] = {
      {7, 1, "7"},       {0, 2, " 0"},          {1163, 2, "1163"},      {3, 0, "3"},
      {-42, 5, "  -42"}, {-32768, 1, "-32768"}, {32767, 8, "   32767"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatInteger(c.value, c.width), c.expected)
        << "value " << c.value << ", width " << c.width;
  }
}

}  // namespace
}  // namespace munvelak
