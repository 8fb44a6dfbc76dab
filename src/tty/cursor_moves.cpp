/*
 * Prices the ways to move the cursor by their length in bytes and writes out the shortest. Both
 * Cost and AppendCheapest go through Choose, so the price quoted matches the bytes sent. Choose
 * weighs absolute moves against a row move plus a column move, which RowMove and ColumnMove price
 * separately. The Append functions then turn the chosen plans into bytes, and need the same
 * positions the plans were priced with. Throughout, a cost of 0 stands for no bytes: either the
 * move is impossible or none is needed, and only the plan's way tells which.
 */
#include "tty/cursor_moves.h"

namespace munvelak {
namespace {

// Takes a candidate that the entry offers only where it costs less than the
// best so far: of equal costs the first offered wins.
template <typename Plan>
void Offer(Plan& best, const Plan& candidate) {
  if (candidate.cost == 0) return;  // the entry lacks it
  // A best cost of 0 means nothing has been accepted yet, so the first usable candidate is taken
  // whatever its price.
  if (best.cost == 0 || candidate.cost < best.cost) best = candidate;
}

}  // namespace

CursorMoves::CursorMoves(const TerminfoEntry& entry)
    : home_(entry.cursorHome),
      carriageReturn_(entry.carriageReturn),
      rightOne_(entry.rightOne),
      leftOne_(entry.leftOne),
      upOne_(entry.upOne),
      downOne_(entry.downOne),
      address_(entry.cursorAddress),
      columnAddress_(entry.columnAddress),
      rowAddress_(entry.rowAddress),
      right_(entry.right),
      left_(entry.left),
      up_(entry.up),
      down_(entry.down) {}

CursorMoves::Plan CursorMoves::Steps(const FilledCapability& many, const std::string& one,
                                     int count) {
  const int filled = many.Cost(count);
  const int repeated = static_cast<int>(one.size()) * count;
  // On a tie the parameterised move wins. With a 1-byte left step and a 4-byte "Esc [ n D", 3
  // steps are repeated (3 bytes against 4), but 4 steps use the parameterised form.
  if (!one.empty() && (filled == 0 || repeated < filled)) return Plan{Way::kStepsOne, {}, repeated};
  return Plan{filled == 0 ? Way::kNone : Way::kSteps, {}, filled};
}

void CursorMoves::AppendSteps(const FilledCapability& many, const std::string& one, int count,
                              Way way, std::string& out) {
  if (way == Way::kSteps) {
    many.AppendTo(out, count);
    return;
  }
  // Any way but kSteps lands here, so callers must already have ruled out kNone.
  for (int i = 0; i < count; ++i) out += one;
}

// Along the row, from one column to another (never equal).
CursorMoves::Plan CursorMoves::ColumnMove(int from, int to) const {
  Plan best;
  Offer(best, Plan{Way::kAddress, {}, columnAddress_.Cost(to)});
  if (to > from) Offer(best, Steps(right_, rightOne_, to - from));
  if (to < from) Offer(best, Steps(left_, leftOne_, from - to));
  if (!carriageReturn_.empty()) {
    const int cr = static_cast<int>(carriageReturn_.size());
    if (to == 0) {
      Offer(best, Plan{Way::kReturn, {}, cr});
    } else if (const Plan steps = Steps(right_, rightOne_, to); steps.cost != 0) {
      // The return makes the starting column irrelevant. From column 120 to 2, "Esc [ 118 D" takes
      // 6 bytes, while a 1-byte return and "Esc [ 2 C" take 5. The way of the steps is kept for
      // AppendColumnMove.
      Offer(best, Plan{Way::kReturnSteps, steps.way, cr + steps.cost});
    }
  }
  return best;
}

void CursorMoves::AppendColumnMove(int from, int to, const Plan& plan, std::string& out) const {
  switch (plan.way) {
    case Way::kAddress:
      columnAddress_.AppendTo(out, to);
      break;
    case Way::kStepsOne:
    case Way::kSteps:
      // The plan records no direction, so it is worked out again from the two columns.
      if (to > from) {
        AppendSteps(right_, rightOne_, to - from, plan.way, out);
      } else {
        AppendSteps(left_, leftOne_, from - to, plan.way, out);
      }
      break;
    case Way::kReturn:
      out += carriageReturn_;
      break;
    case Way::kReturnSteps:
      out += carriageReturn_;
      AppendSteps(right_, rightOne_, to, plan.steps, out);
      break;
    default:
      break;
  }
}

// Along the column, from one row to another (never equal).
CursorMoves::Plan CursorMoves::RowMove(int from, int to) const {
  Plan best;
  Offer(best, Plan{Way::kAddress, {}, rowAddress_.Cost(to)});
  if (to > from) Offer(best, Steps(down_, downOne_, to - from));
  if (to < from) Offer(best, Steps(up_, upOne_, from - to));
  return best;
}

void CursorMoves::AppendRowMove(int from, int to, const Plan& plan, std::string& out) const {
  if (plan.way == Way::kAddress) {
    rowAddress_.AppendTo(out, to);
  } else if (to > from) {
    AppendSteps(down_, downOne_, to - from, plan.way, out);
  } else if (to < from) {
    // A kStay plan has equal rows and matches no branch, so nothing is appended.
    AppendSteps(up_, upOne_, from - to, plan.way, out);
  }
}

CursorMoves::Plan CursorMoves::Choose(std::optional<CursorPosition> from, CursorPosition to,
                                      Plan& rows, Plan& columns) const {
  // An unknown position never equals a known one, so it always goes on to the absolute moves.
  if (from == to) return Plan{Way::kStay, {}, 0};
  Plan best;
  Offer(best, Plan{Way::kAddress, {}, address_.Cost(to.row, to.column)});
  if (to == CursorPosition{}) {
    Offer(best, Plan{Way::kHome, {}, static_cast<int>(home_.size())});
  }
  if (from) {
    rows = from->row == to.row ? Plan{Way::kStay, {}, 0} : RowMove(from->row, to.row);
    columns =
        from->column == to.column ? Plan{Way::kStay, {}, 0} : ColumnMove(from->column, to.column);
    // The ways are tested because a cost of 0 cannot tell an axis that needs no move from one that
    // cannot be moved along. The sum must be strictly lower, so a tie keeps the absolute move.
    if (rows.way != Way::kNone && columns.way != Way::kNone &&
        (best.cost == 0 || rows.cost + columns.cost < best.cost)) {
      best = Plan{Way::kRelative, {}, rows.cost + columns.cost};
    }
  }
  return best;
}

int CursorMoves::Cost(std::optional<CursorPosition> from, CursorPosition to) const {
  Plan rows;
  Plan columns;
  // Gives 0 both when the cursor is already there and when no move exists.
  return Choose(from, to, rows, columns).cost;
}

void CursorMoves::AppendCheapest(std::optional<CursorPosition> from, CursorPosition to,
                                 std::string& out) const {
  Plan rows;
  Plan columns;
  const Plan best = Choose(from, to, rows, columns);
  switch (best.way) {
    case Way::kAddress:
      address_.AppendTo(out, to.row, to.column);
      break;
    case Way::kHome:
      out += home_;
      break;
    case Way::kRelative:
      // Here `from` has a value, and both axis plans are filled in, because Choose returns
      // kRelative only for a known position.
      AppendRowMove(from->row, to.row, rows, out);
      AppendColumnMove(from->column, to.column, columns, out);
      break;
    default:
      break;
  }
}

std::string CursorMoves::Cheapest(std::optional<CursorPosition> from, CursorPosition to) const {
  std::string out;
  AppendCheapest(from, to, out);
  return out;
}

}  // namespace munvelak
