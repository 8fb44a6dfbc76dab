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
  const std::optional<std::string>& Best() const { return best_; }

 private:
  std::optional<std::string> best_;
};

std::string Repeated(const std::string& step, int count) {
  std::string out;
  out.reserve(step.size() * static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) out += step;
  return out;
}

// `count` steps one way: the parameterised move, or the one-step move repeated.
std::string Steps(const std::string& many, const std::string& one, int count) {
  Shortest steps;
  steps.Offer(Format(many, count));
  steps.Offer(Repeated(one, count));
  return steps.Best().value_or(std::string());
}

// Along the row, from one column to another (never equal).
std::optional<std::string> ColumnMove(const TerminfoEntry& entry, int from, int to) {
  Shortest moves;
  moves.Offer(Format(entry.columnAddress, to));
  if (to > from) moves.Offer(Steps(entry.right, entry.rightOne, to - from));
  if (to < from) moves.Offer(Steps(entry.left, entry.leftOne, from - to));
  if (!entry.carriageReturn.empty()) {
    if (to == 0) {
      moves.Offer(entry.carriageReturn);
    } else if (const std::string steps = Steps(entry.right, entry.rightOne, to); !steps.empty()) {
      moves.Offer(entry.carriageReturn + steps);
    }
  }
  return moves.Best();
}

// Along the column, from one row to another (never equal).
std::optional<std::string> RowMove(const TerminfoEntry& entry, int from, int to) {
  Shortest moves;
  moves.Offer(Format(entry.rowAddress, to));
  if (to > from) moves.Offer(Steps(entry.down, entry.downOne, to - from));
  if (to < from) moves.Offer(Steps(entry.up, entry.upOne, from - to));
  return moves.Best();
}

}  // namespace

std::string CheapestMove(const TerminfoEntry& entry, std::optional<CursorPosition> from,
                         CursorPosition to) {
  if (from == to) return {};
  Shortest moves;
  moves.Offer(Format(entry.cursorAddress, to.row, to.column));
  if (to == CursorPosition{}) moves.Offer(entry.cursorHome);
  if (from) {
    const std::optional<std::string> rows =
        from->row == to.row ? std::optional<std::string>("") : RowMove(entry, from->row, to.row);
    const std::optional<std::string> columns =
        from->column == to.column ? std::optional<std::string>("")
                                  : ColumnMove(entry, from->column, to.column);
    if (rows && columns) moves.Offer(*rows + *columns);
  }
  return moves.Best().value_or(std::string());
}

}  // namespace munvelak
