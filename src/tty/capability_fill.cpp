/*
 * Reads a terminfo string in one pass: plain text is copied, and the % codes work on a small stack
 * of numbers. Conditionals need no tree, since a false %t or a reached %e moves the read position
 * past the part not taken through Skip. The result is gathered apart and appended only at the end,
 * so an early false leaves the caller's string as it was.
 */
#include "tty/capability_fill.h"

#include <array>
#include <cstddef>

namespace munvelak {
namespace {

constexpr std::size_t kStackDepth = 16;

class Stack {
 public:
  bool Push(long value) {
    if (size_ == values_.size()) return false;
    values_[size_++] = value;
    return true;
  }
  bool Pop(long& value) {
    if (size_ == 0) return false;
    value = values_[--size_];
    return true;
  }

 private:
  std::array<long, kStackDepth> values_{};
  std::size_t size_ = 0;
};

// Past the part of a conditional not taken: from after a false %t to after
// its %e (elseToo) or its %;, or from a %e reached to after its %;. Answers
// the position after that, or npos where the string ends first.
std::size_t Skip(std::string_view text, std::size_t at, bool elseToo) {
  // Counts the conditionals opened inside the skipped part. A %e or %; met at a depth above 0
  // belongs to one of those and must not end the skip.
  int depth = 0;
  while (at < text.size()) {
    if (text[at++] != '%' || at == text.size()) continue;
    const char code = text[at++];
    if (code == '\'') {
      // This may step past the end of the text; the loop's test then stops and the answer is npos.
      at += 2;  // a character constant and its closing quote
    } else if (code == '?') {
      ++depth;
    } else if (code == ';') {
      if (depth == 0) return at;
      --depth;
    } else if (code == 'e' && elseToo && depth == 0) {
      return at;
    }
  }
  return std::string_view::npos;
}

bool Binary(char code, long x, long y, long& result) {
  switch (code) {
    case '+':
      result = x + y;
      return true;
    case '-':
      result = x - y;
      return true;
    case '*':
      result = x * y;
      return true;
    case '/':
      // A zero divisor gives 0, here and for the remainder, because dividing by it would be
      // undefined.
      result = y != 0 ? x / y : 0;
      return true;
    case 'm':
      result = y != 0 ? x % y : 0;
      return true;
    case '&':
      result = x & y;
      return true;
    case '|':
      result = x | y;
      return true;
    case '^':
      result = x ^ y;
      return true;
    case '=':
      result = x == y;
      return true;
    case '<':
      result = x < y;
      return true;
    case '>':
      result = x > y;
      return true;
    case 'A':
      result = (x != 0) && (y != 0);
      return true;
    case 'O':
      result = (x != 0) || (y != 0);
      return true;
    default:
      return false;
  }
}

}  // namespace

bool FillParameters(std::string_view text, int first, int second, std::string& out) {
  std::array<long, 9> parameters{first, second};
  bool incremented = false;
  Stack stack;
  std::string filled;
  std::size_t at = 0;
  while (at < text.size()) {
    const char c = text[at++];
    if (c != '%') {
      filled += c;
      continue;
    }
    if (at == text.size()) return false;
    const char code = text[at++];
    long x = 0;
    long y = 0;
    long result = 0;
    switch (code) {
      case '%':
        filled += '%';
        break;
      case 'i':
        // The first two parameters count from 1, once however often asked.
        if (!incremented) {
          ++parameters[0];
          ++parameters[1];
          incremented = true;
        }
        break;
      case 'p': {
        if (at == text.size() || text[at] < '1' || text[at] > '9') return false;
        if (!stack.Push(parameters[static_cast<std::size_t>(text[at++] - '1')])) return false;
        break;
      }
      case 'd':
        if (!stack.Pop(x)) return false;
        filled += std::to_string(x);
        break;
      case '{': {
        long value = 0;
        std::size_t digits = 0;
        // Nine digits at most keep the value within a 32-bit long. A tenth digit stands where the
        // closing brace must be, so the string is refused.
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 9) {
          value = value * 10 + (text[at++] - '0');
          ++digits;
        }
        if (digits == 0 || at == text.size() || text[at++] != '}') return false;
        if (!stack.Push(value)) return false;
        break;
      }
      case '!':
      case '~':
        if (!stack.Pop(x) || !stack.Push(code == '!' ? static_cast<long>(x == 0) : ~x)) {
          return false;
        }
        break;
      // Nothing to do: the test after %? leaves its value on the stack for %t, and a %; reached
      // here only closes a part already written.
      case '?':
      case ';':
        break;
      case 't':
        if (!stack.Pop(x)) return false;
        if (x == 0) {
          at = Skip(text, at, true);
          if (at == std::string_view::npos) at = text.size();
        }
        break;
      case 'e':
        // Only the end of a part that was taken leads here, as a false %t lands after its %e; the
        // rest up to %; is therefore passed over.
        at = Skip(text, at, false);
        if (at == std::string_view::npos) at = text.size();
        break;
      default:
        // The second operand is on top: for a first parameter of 10, %p1%{8}%- pops 8 into y and
        // 10 into x and pushes 2. A code that Binary does not know refuses the whole string.
        if (!stack.Pop(y) || !stack.Pop(x) || !Binary(code, x, y, result) || !stack.Push(result)) {
          return false;
        }
        break;
    }
  }
  out += filled;
  return true;
}

}  // namespace munvelak
