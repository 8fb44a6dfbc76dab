#include "tty/cursor_moves.h"

#include <utility>

namespace munvelak {
namespace {

// The shortest of the moves offered; an empty candidate is one the entry lacks.
class Shortest {
 public:
  void Offer(std::string candidate) {
    if (candidate.empty()) return;
    if (!best_ || candidate.size() < best_->size()) best_ = std::move(candidate);
  }
  std::size_t Limit() const { return best_ ? best_->size() : std::string::npos; }
  const std::optional<std::string>& Best() const { return best_; }

 private:
  std::optional<std::string> best_;
};

// Rows and columns of any terminal this game runs on stay far below this.
constexpr int kMostColumns = 1 << 16;

}  // namespace

CursorMoves::CursorMoves(const TerminfoEntry& entry)
    : entry_(entry),
      columnAddress_(entry.columnAddress),
      rowAddress_(entry.rowAddress),
      right_(entry.right),
      left_(entry.left),
      up_(entry.up),
      down_(entry.down) {}

std::string CursorMoves::Address(CursorPosition to) const {
  return addresses_.Get(to.row * kMostColumns + to.column,
                        [&] { return Format(entry_.cursorAddress, to.row, to.column); });
}

// `count` steps one way: the parameterised move, or the one-step move repeated.
std::string CursorMoves::Steps(const FilledCapability& many, const std::string& one, int count) const {
  const std::string& filled = many(count);
  const std::size_t repeated = one.size() * static_cast<std::size_t>(count);
  if (!one.empty() && (filled.empty() || repeated < filled.size())) {
    std::string out;
    out.reserve(repeated);
    for (int i = 0; i < count; ++i) out += one;
    return out;
  }
  return filled;
}

// Along the row, from one column to another (never equal).
std::optional<std::string> CursorMoves::ColumnMove(int from, int to) const {
  Shortest moves;
  moves.Offer(columnAddress_(to));
  if (to > from) moves.Offer(Steps(right_, entry_.rightOne, to - from));
  if (to < from) moves.Offer(Steps(left_, entry_.leftOne, from - to));
  if (!entry_.carriageReturn.empty()) {
    if (to == 0) {
      moves.Offer(entry_.carriageReturn);
    } else if (const std::string steps = Steps(right_, entry_.rightOne, to); !steps.empty()) {
      moves.Offer(entry_.carriageReturn + steps);
    }
  }
  return moves.Best();
}

// Along the column, from one row to another (never equal).
std::optional<std::string> CursorMoves::RowMove(int from, int to) const {
  Shortest moves;
  moves.Offer(rowAddress_(to));
  if (to > from) moves.Offer(Steps(down_, entry_.downOne, to - from));
  if (to < from) moves.Offer(Steps(up_, entry_.upOne, from - to));
  return moves.Best();
}

std::string CursorMoves::Cheapest(std::optional<CursorPosition> from, CursorPosition to) const {
  if (from == to) return {};
  Shortest moves;
  moves.Offer(Address(to));
  if (to == CursorPosition{}) moves.Offer(entry_.cursorHome);
  if (from) {
    const std::optional<std::string> rows =
        from->row == to.row ? std::optional<std::string>("") : RowMove(from->row, to.row);
    const std::optional<std::string> columns =
        from->column == to.column ? std::optional<std::string>("")
                                  : ColumnMove(from->column, to.column);
    if (rows && columns && rows->size() + columns->size() < moves.Limit()) {
      moves.Offer(*rows + *columns);
    }
  }
  return moves.Best().value_or(std::string());
}

}  // namespace munvelak
