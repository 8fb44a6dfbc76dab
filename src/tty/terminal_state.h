#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <optional>

#include "console/screen_buffer.h"
#include "tty/colour_map.h"
#include "tty/cursor_moves.h"
#include "tty/glyph_map.h"

namespace munvelak {

// How a cell looks on the terminal: for a blank (not reversed) its text colour
// and boldness do not show, and are kAnyColour and false.
struct Look {
  Glyph glyph;
  Rendition rendition;
  // Every cell of an update is compared: as the ten bytes a look is, which
  // is the same as member by member, there being no padding.
  friend bool operator==(const Look& a, const Look& b) {
    std::uint64_t a8 = 0;
    std::uint64_t b8 = 0;
    std::uint16_t a2 = 0;
    std::uint16_t b2 = 0;
    std::memcpy(&a8, &a, sizeof a8);
    std::memcpy(&b8, &b, sizeof b8);
    std::memcpy(&a2, reinterpret_cast<const char*>(&a) + sizeof a8, sizeof a2);  // NOLINT
    std::memcpy(&b2, reinterpret_cast<const char*>(&b) + sizeof b8, sizeof b2);  // NOLINT
    return a8 == b8 && a2 == b2;
  }
};
static_assert(sizeof(Look) == 10 && std::has_unique_object_representations_v<Look>,
              "looks are compared as their bytes");

// The modes that writing a cell depends on; nullopt where unknown.
struct Pen {
  std::optional<Rendition> rendition;
  std::optional<bool> lineDrawing;
};

using RowLooks = std::array<Look, kScreenColumns>;

// What the terminal shows, as far as the backend knows: plain data, so that
// an update can be tried two ways from the same state.
struct TerminalState {
  static constexpr std::size_t kCells = std::size_t{kScreenColumns} * kScreenRows;
  static std::size_t Index(int column, int row) {
    return static_cast<std::size_t>(row * kScreenColumns + column);
  }

  std::array<Look, kCells> shown{};
  std::bitset<kCells> known;
  // Cells drawn at least once; the others of row 25 are the terminal's own.
  std::bitset<kCells> drawn;
  std::optional<CursorPosition> cursor;
  // After writing the last column with am and xenl the cursor waits there;
  // the next character goes to the start of the next row.
  bool pendingWrap = false;
  Pen pen;
  std::optional<bool> cursorVisible;
  // The terminal's size.
  int columns = kScreenColumns;
  int rows = kScreenRows;
};

}  // namespace munvelak
