#pragma once

namespace munvelak {

// Keys are compared with letters in their capital form; only a to z change.
constexpr char CapitalForm(int key) {
  return static_cast<char>(key >= 'a' && key <= 'z' ? key - ('a' - 'A') : key);
}

}  // namespace munvelak
