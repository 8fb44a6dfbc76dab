"""What an update from one screen to the next must cost at least, and what a
naive full redraw costs, in bytes of xterm-256color control sequences.

Screens are the `snapshot()` of screen_model.Screen: rows of cell keys
(char, fg, bg, attrs), with fg None for blanks, and a cursor (row, column,
visible).

The bound writes every changed cell (its UTF-8 bytes) and adds the cheapest
cursor moves (CUP, HPA, VPA, CUF/CUB/CUU/CUD, CR, LF, BS) and the cheapest SGR
changes that reach them. Because the terminal erases with the current
background, a run of changed blanks of one background may instead be erased
(ECH, or EL to the end of the line), and the whole screen may first be cleared
with ED. Gaps of unchanged cells are either jumped or written over, whichever
is cheaper.
"""

from screen_model import DEFAULT, BOLD, DIM, ITALIC, UNDERLINE, BLINK, REVERSE, INVISIBLE

_ON_CODES = [(BOLD, "1"), (DIM, "2"), (ITALIC, "3"), (UNDERLINE, "4"), (BLINK, "5"),
             (REVERSE, "7"), (INVISIBLE, "8")]
_OFF_CODES = [(BOLD | DIM, "22"), (ITALIC, "23"), (UNDERLINE, "24"), (BLINK, "25"),
              (REVERSE, "27"), (INVISIBLE, "28")]


def _digits(number):
    return len(str(number))


def colour_code(colour, base):
    """SGR parameter for a foreground (base 30) or background (base 40) colour."""
    if colour is None or colour == DEFAULT:
        return str(base + 9)
    if colour < 8:
        return str(base + colour)
    if colour < 16:
        return str(base + 60 + colour - 8)
    return f"{base + 8};5;{colour}"


def sgr_cost(current, target):
    """Bytes to go from the SGR state `current` (fg, bg, attrs) to the cell
    `target` (fg may be None: any), and the state afterwards."""
    fg, bg, attrs = current
    want_fg, want_bg, want_attrs = target
    new_fg = fg if want_fg is None else want_fg
    params = []
    if new_fg != fg:
        params.append(colour_code(new_fg, 30))
    if want_bg != bg:
        params.append(colour_code(want_bg, 40))
    for mask, code in _OFF_CODES:
        if attrs & mask and not want_attrs & mask:
            params.append(code)
    for mask, code in _ON_CODES:
        if want_attrs & mask and not attrs & mask:
            params.append(code)
    incremental = 0 if not params else 3 + len(";".join(params))
    # Or reset everything first: "ESC [ ; ... m" (an empty first parameter is 0).
    reset_params = [""]
    reset_fg = DEFAULT if want_fg is None else want_fg
    if reset_fg != DEFAULT:
        reset_params.append(colour_code(reset_fg, 30))
    if want_bg != DEFAULT:
        reset_params.append(colour_code(want_bg, 40))
    for mask, code in _ON_CODES:
        if want_attrs & mask:
            reset_params.append(code)
    reset = 3 + len(";".join(reset_params)) if len(reset_params) > 1 else 3
    if incremental <= reset:
        return incremental, (new_fg, want_bg, want_attrs)
    return reset, (reset_fg, want_bg, want_attrs)


def _column_move(from_column, to_column):
    if from_column == to_column:
        return 0
    options = [3 + _digits(to_column + 1) if to_column else 3]  # HPA, "ESC [ G" for column 1
    if to_column == 0:
        options.append(1)  # CR
    distance = to_column - from_column
    if distance > 0:
        options.append(3 if distance == 1 else 3 + _digits(distance))  # CUF
        if to_column:
            options.append(1 + (3 if to_column == 1 else 3 + _digits(to_column)))  # CR, CUF
    else:
        options.append(-distance)  # BS
        options.append(3 if distance == -1 else 3 + _digits(-distance))  # CUB
    return min(options)


def _row_move(from_row, to_row):
    distance = to_row - from_row
    if distance == 0:
        return 0
    options = [3 + _digits(to_row + 1)]  # VPA
    if distance > 0:
        options.append(distance)  # LF
        options.append(3 if distance == 1 else 3 + _digits(distance))  # CUD
    else:
        options.append(2 * -distance)  # RI
        options.append(3 if distance == -1 else 3 + _digits(-distance))  # CUU
    return min(options)


def move_cost(from_row, from_column, to_row, to_column):
    """Fewest bytes that take the cursor from one cell to another."""
    if (from_row, from_column) == (to_row, to_column):
        return 0
    if to_column == 0:
        cup = 3 if to_row == 0 else 3 + _digits(to_row + 1)
    else:
        cup = 4 + _digits(to_row + 1) + _digits(to_column + 1)
        if to_row == 0:
            cup = min(cup, 4 + 1 + _digits(to_column + 1))
    return min(cup, _row_move(from_row, to_row) + _column_move(from_column, to_column))


def _char_bytes(key):
    return len(key[0].encode("utf-8"))


def _cell_sgr(key):
    return (key[1], key[2], key[3])


class _Writer:
    """Walks the changed cells of a screen in order and adds up the cost."""

    def __init__(self, cursor, sgr):
        self.row, self.column = cursor
        self.wrapped = False  # the cursor stands past the last column
        self.sgr = sgr
        self.bytes = 0

    def go(self, row, column):
        if self.wrapped and (row, column) == (self.row + 1, 0):
            self.row, self.column, self.wrapped = row, column, False
            return
        from_column = min(self.column, 79)
        self.bytes += move_cost(self.row, from_column, row, column)
        self.row, self.column, self.wrapped = row, column, False

    def write(self, key, columns):
        cost, self.sgr = sgr_cost(self.sgr, _cell_sgr(key))
        self.bytes += cost + _char_bytes(key)
        if self.column == columns - 1:
            self.wrapped = True
        else:
            self.column += 1

    def cost_of_writing(self, keys, columns):
        """Bytes to write the keys from the cursor, without changing state."""
        saved = (self.row, self.column, self.wrapped, self.sgr, self.bytes)
        for key in keys:
            self.write(key, columns)
        cost = self.bytes - saved[4]
        self.row, self.column, self.wrapped, self.sgr, self.bytes = saved
        return cost


def _blank_run(target, start, end):
    """Length of the run of blanks of one background from `start` (within end)."""
    first = target[start]
    if first[0] != " " or first[1] is not None:
        return 0
    length = 0
    while start + length < end and target[start + length] == first:
        length += 1
    return length


def _erase_cost(writer, row, column, target, changed, columns):
    """Bytes to erase from `column` over the blank run there (ECH, or EL to
    the end of the line), the column after the erased cells, and whether the
    row is done; None when no erase applies."""
    run = _blank_run(target, column, columns)
    if not run:
        return None
    last = max(c for c in range(column, column + run) if changed[c])
    span = last - column + 1
    sgr, _ = sgr_cost(writer.sgr, (None, target[column][2], 0))
    if column + run == columns:
        return sgr + 3, columns, True
    cost = sgr + (3 if span == 1 else 3 + _digits(span))
    return cost, last + 1, False


def _update_row(writer, row, before, target, columns):
    changed = [before[c] != target[c] for c in range(columns)]
    column = 0
    while column < columns:
        if not changed[column]:
            column += 1
            continue
        # Reach this changed cell: jump there, or write over the unchanged gap.
        if writer.row == row and not writer.wrapped and writer.column < column:
            gap = target[writer.column:column]
            rewrite = writer.cost_of_writing(gap, columns)
            jump = move_cost(row, writer.column, row, column)
            if rewrite < jump:
                for key in gap:
                    writer.write(key, columns)
        writer.go(row, column)
        erase = _erase_cost(writer, row, column, target, changed, columns)
        if erase is not None:
            cost, after, row_done = erase
            write = writer.cost_of_writing(target[column:after], columns)
            if cost < write:
                writer.bytes += cost
                _, writer.sgr = sgr_cost(writer.sgr, (None, target[column][2], 0))
                if row_done:
                    return
                column = after
                continue
        writer.write(target[column], columns)
        column += 1


def _screen_cost(before, target, start_cursor, start_sgr, columns):
    writer = _Writer(start_cursor, start_sgr)
    for row, (old, new) in enumerate(zip(before, target)):
        if old != new:
            _update_row(writer, row, old, new, columns)
    return writer


def lower_bound(before, after, start_sgr=(DEFAULT, DEFAULT, 0)):
    """Bytes of the cheapest update found from screen `before` to `after`."""
    old_rows, old_cursor = before
    new_rows, new_cursor = after
    columns = len(new_rows[0])
    start = (old_cursor[0], old_cursor[1])
    best = _screen_cost(old_rows, new_rows, start, start_sgr, columns)
    candidates = [best]
    # Or clear the whole screen first in the most common background.
    backgrounds = {}
    for line in new_rows:
        for key in line:
            backgrounds[key[2]] = backgrounds.get(key[2], 0) + 1
    for background in sorted(backgrounds, key=backgrounds.get, reverse=True)[:2]:
        sgr, state = sgr_cost(start_sgr, (None, background, 0))
        blank = (" ", None, background, 0)
        cleared = [[blank] * columns for _ in new_rows]
        writer = _screen_cost(cleared, new_rows, start, state, columns)
        writer.bytes += sgr + 4  # ESC [ 2 J
        candidates.append(writer)
    best = min(candidates, key=lambda w: w.bytes)
    total = best.bytes
    if best.row != new_cursor[0] or min(best.column, 79) != new_cursor[1] or best.wrapped:
        total += move_cost(best.row, min(best.column, 79), new_cursor[0], new_cursor[1])
    if old_cursor[2] != new_cursor[2]:
        total += 6  # ESC [ ? 2 5 h / l
    return total


def naive_redraw(after):
    """Every cell with its colours: one CUP per row, a full SGR and the
    character for every cell, then the cursor."""
    rows, cursor = after
    total = 0
    for row, line in enumerate(rows):
        total += 4 + _digits(row + 1) + 1
        for key in line:
            fg = DEFAULT if key[1] is None else key[1]
            params = ["0", colour_code(fg, 30), colour_code(key[2], 40)]
            params += [code for mask, code in _ON_CODES if key[3] & mask]
            total += 3 + len(";".join(params)) + _char_bytes(key)
    total += 4 + _digits(cursor[0] + 1) + _digits(cursor[1] + 1)
    return total
