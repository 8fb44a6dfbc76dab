#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <type_traits>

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

// The look of every cell, kept as bytes that start out unset: a cell's look
// is read only where it is known (TerminalState::known), so its 20 KiB are
// neither cleared nor filled when the writer starts.
class LookGrid {
 public:
  static constexpr std::size_t kCells = std::size_t{kScreenColumns} * kScreenRows;

  Look operator[](std::size_t i) const {
    Look look;
    std::memcpy(&look, bytes_.data() + i * sizeof(Look), sizeof(Look));
    return look;
  }
  void Set(std::size_t i, const Look& look) {
    std::memcpy(bytes_.data() + i * sizeof(Look), &look, sizeof(Look));
  }
  // Cells [first, first + count) look `look`; they are cells of the grid.
  void Fill(std::size_t first, std::size_t count, const Look& look) {
    // A page is filled a block of four looks at a time, in a few word
    // stores each, not a byte at a time.
    constexpr std::size_t kLooks = 4;
    std::array<unsigned char, kLooks * sizeof(Look)> block{};
    for (std::size_t k = 0; k < kLooks; ++k) {
      std::memcpy(&block[k * sizeof(Look)], &look, sizeof(Look));
    }
    unsigned char* at = bytes_.data() + first * sizeof(Look);
    for (std::size_t n = count / kLooks; n > 0; --n, at += block.size()) {
      std::memcpy(at, block.data(), block.size());
    }
    std::memcpy(at, block.data(), count % kLooks * sizeof(Look));
  }

 private:
  std::array<unsigned char, kCells * sizeof(Look)> bytes_;  // NOLINT: left unset, see above
};

// What the terminal shows, as far as the backend knows: plain data, so that
// an update can be tried two ways from the same state.
struct TerminalState {
  static constexpr std::size_t kCells = LookGrid::kCells;
  static std::size_t Index(int column, int row) {
    return static_cast<std::size_t>(row * kScreenColumns + column);
  }

  LookGrid shown;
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
