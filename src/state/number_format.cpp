/*
 * Turns numbers into padded decimal text by working on strings of digits. FormatReal lets snprintf
 * round the magnitude to 15 significant digits, lays those digits out around the decimal point,
 * cuts them to the wanted decimals with a second rounding, and then adds sign, point and padding.
 */
#include "state/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace munvelak {
namespace {

constexpr int kSignificantDigits = 15;
constexpr int kMaxDecimals = 18;
constexpr std::size_t kMaxRealText = 64;

std::string PadLeft(std::string text, int width) {
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

// Adds one unit in the last place of a string of decimal digits.
void IncrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  // Each digit was a 9, so the carry makes the text one longer: 999 becomes 1000.
  digits.insert(digits.begin(), '1');
}

}  // namespace

std::string FormatReal(double value, int width, int decimals) {
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  const bool negative = std::signbit(value) && value != 0;
  const double magnitude = std::fabs(value);
  if (!std::isfinite(magnitude)) {
    return PadLeft(std::isnan(magnitude) ? "NAN" : (negative ? "-INF" : "INF"), width);
  }

  // The C library rounds correctly, ties to even, so %e gives the 15-digit form.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, magnitude);
  std::string mantissa;
  mantissa.reserve(kSignificantDigits);
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p != '.') mantissa.push_back(*p);
  }
  const int exponent = std::atoi(p + 1);

  // The digits of the 15-digit form with the point after `pointPosition` digits.
  std::string digits = mantissa;
  int pointPosition = exponent + 1;
  // 0.05 has exponent -2, so pointPosition is -1: two zeros go in front and the point then follows
  // the first of them.
  if (pointPosition <= 0) {
    digits.insert(0, static_cast<std::size_t>(1 - pointPosition), '0');
    pointPosition = 1;
  } else if (pointPosition > static_cast<int>(digits.size())) {
    digits.append(static_cast<std::size_t>(pointPosition) - digits.size(), '0');
  }
  const std::size_t keep =
      static_cast<std::size_t>(pointPosition) + static_cast<std::size_t>(decimals);
  if (digits.size() < keep) digits.append(keep - digits.size(), '0');

  std::string kept = digits.substr(0, keep);
  const std::string dropped = digits.substr(keep);
  if (!dropped.empty()) {
    const char first = dropped.front();
    const bool restNonZero = dropped.find_first_not_of('0', 1) != std::string::npos;
    const bool lastOdd = !kept.empty() && ((kept.back() - '0') % 2 == 1);
    // With two decimals, 2.345 keeps 234 and drops a 5 and zeros: the tie stays at the even 4,
    // giving 2.34. 2.355 keeps 235, whose odd 5 goes up to give 2.36.
    if (first > '5' || (first == '5' && (restNonZero || lastOdd))) {
      IncrementDigits(kept);
    }
  }

  // Counted from the end after rounding, because a carry may have added a digit: 9.996 to two
  // decimals is 1000 here, so the whole part is 10.
  const std::size_t wholeLength = kept.size() - static_cast<std::size_t>(decimals);
  std::string whole = kept.substr(0, wholeLength);
  const std::size_t firstNonZero = whole.find_first_not_of('0');
  whole = firstNonZero == std::string::npos ? "0" : whole.substr(firstNonZero);

  std::string text = negative ? "-" : "";
  text += whole;
  if (decimals > 0) {
    text += '.';
    text += kept.substr(wholeLength);
  }
  if (text.size() > kMaxRealText) text.resize(kMaxRealText);
  return PadLeft(std::move(text), width);
}

std::string FormatInteger(std::int32_t value, int width) {
  return PadLeft(std::to_string(value), width);
}

}  // namespace munvelak
