#pragma once

#include <array>
#include <bitset>
#include <cstddef>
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
  friend bool operator==(const Look&, const Look&) = default;
};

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
