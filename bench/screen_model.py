"""A small terminal emulator: just what the game sends for xterm-256color.

It keeps a grid of cells (character, foreground, background, attributes), a
cursor with xterm's pending-wrap column, the current colours, a scrolling
region, the G0/G1 character sets and the alternate screen. Erasing fills with
the current background colour, as a terminal with back-colour erase does.
Sequences it does not know are counted in `unknown` so that the bench can
report them instead of silently building wrong screens.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from sgr_codes import BACKGROUND, FOREGROUND, OFF, ON, RESET, sgr_changes  # noqa: E402

DEFAULT = -1
BOLD, DIM, ITALIC, UNDERLINE, BLINK, REVERSE, INVISIBLE = (1 << n for n in range(7))

_SGR_ON = {1: BOLD, 2: DIM, 3: ITALIC, 4: UNDERLINE, 5: BLINK, 7: REVERSE, 8: INVISIBLE}
_SGR_OFF = {22: BOLD | DIM, 23: ITALIC, 24: UNDERLINE, 25: BLINK, 27: REVERSE, 28: INVISIBLE}

# DEC special graphics, as selected by ESC ( 0.
_DEC_GRAPHICS = dict(zip("`abcdefghijklmnopqrstuvwxyz{|}~",
                         "◆▒␉␌␍␊°±␤␋┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│≤≥π≠£·"))


class Cell:
    __slots__ = ("char", "fg", "bg", "attrs")

    def __init__(self, char=" ", fg=DEFAULT, bg=DEFAULT, attrs=0):
        self.char = char
        self.fg = fg
        self.bg = bg
        self.attrs = attrs

    def key(self):
        """What the player sees: for a blank the text colour does not show."""
        if self.char == " " and not self.attrs & (REVERSE | UNDERLINE):
            return (" ", None, self.bg, 0)
        return (self.char, self.fg, self.bg, self.attrs)

    def copy(self):
        return Cell(self.char, self.fg, self.bg, self.attrs)


class Screen:
    def __init__(self, columns=80, rows=25):
        self.columns = columns
        self.rows = rows
        self.fg = DEFAULT
        self.bg = DEFAULT
        self.attrs = 0
        self.row = 0
        self.column = 0
        self.pending_wrap = False
        self.cursor_visible = True
        self.top = 0
        self.bottom = rows - 1
        self.charsets = ["B", "B"]
        self.shift = 0
        self.saved = None
        self.last_char = " "
        self.bells = 0
        self.unknown = {}
        self.grid = self._blank_grid()
        self.other_grid = None
        self._state = self._ground
        self._sequence = bytearray()
        self._utf8 = bytearray()
        self._utf8_left = 0

    # ----- inspection -------------------------------------------------------

    def keys(self):
        """The visible state: every cell's key, the cursor and its visibility."""
        return (tuple(tuple(cell.key() for cell in line) for line in self.grid),
                self.cursor())

    def cursor(self):
        column = min(self.column, self.columns - 1)
        return (self.row, column, self.cursor_visible)

    def text(self, row, column=0, length=None):
        line = self.grid[row]
        end = self.columns if length is None else column + length
        return "".join(cell.char for cell in line[column:end])

    def snapshot(self):
        return [[cell.key() for cell in line] for line in self.grid], self.cursor()

    # ----- input ------------------------------------------------------------

    def feed(self, data):
        for byte in data:
            self._state(byte)

    def _blank_grid(self):
        return [[self._erased() for _ in range(self.columns)] for _ in range(self.rows)]

    def _erased(self):
        return Cell(" ", self.fg, self.bg, 0)

    def _note_unknown(self, text):
        self.unknown[text] = self.unknown.get(text, 0) + 1

    def _ground(self, byte):
        if self._utf8_left:
            if byte & 0xC0 == 0x80:
                self._utf8.append(byte)
                self._utf8_left -= 1
                if not self._utf8_left:
                    self._print(self._utf8.decode("utf-8", "replace"))
                return
            self._utf8_left = 0
            self._print("\ufffd")
        if byte == 0x1B:
            self._sequence = bytearray()
            self._state = self._escape
        elif byte < 0x20 or byte == 0x7F:
            self._control(byte)
        elif byte < 0x80:
            self._print(chr(byte))
        elif byte & 0xE0 == 0xC0:
            self._utf8 = bytearray([byte])
            self._utf8_left = 1
        elif byte & 0xF0 == 0xE0:
            self._utf8 = bytearray([byte])
            self._utf8_left = 2
        elif byte & 0xF8 == 0xF0:
            self._utf8 = bytearray([byte])
            self._utf8_left = 3
        else:
            self._print("\ufffd")

    def _control(self, byte):
        if byte == 0x0D:
            self.column = 0
            self.pending_wrap = False
        elif byte in (0x0A, 0x0B, 0x0C):
            self._line_feed()
        elif byte == 0x08:
            self.column = max(0, min(self.column, self.columns - 1) - 1)
            self.pending_wrap = False
        elif byte == 0x09:
            self.column = min(self.columns - 1, (self.column // 8 + 1) * 8)
        elif byte == 0x07:
            self.bells += 1
        elif byte == 0x0E:
            self.shift = 1
        elif byte == 0x0F:
            self.shift = 0
        elif byte != 0x00:
            self._note_unknown(f"C0 {byte:#04x}")

    def _escape(self, byte):
        char = chr(byte)
        if char == "[":
            self._state = self._csi
        elif char == "]":
            self._state = self._osc
        elif char in "P_^":
            self._state = self._string
        elif char in "()":
            self._sequence = bytearray([byte])
            self._state = self._charset
        elif char in "#%":
            self._state = self._skip_one
        else:
            self._state = self._ground
            self._escape_final(char)

    def _escape_final(self, char):
        if char == "7":
            self._save_cursor()
        elif char == "8":
            self._restore_cursor()
        elif char == "M":
            self._reverse_index()
        elif char == "D":
            self._line_feed()
        elif char == "E":
            self.column = 0
            self._line_feed()
        elif char == "c":
            self.__init__(self.columns, self.rows)
        elif char in "=>":
            pass
        else:
            self._note_unknown(f"ESC {char}")

    def _charset(self, byte):
        slot = 0 if self._sequence[0] == ord("(") else 1
        self.charsets[slot] = chr(byte)
        self._state = self._ground

    def _skip_one(self, byte):
        self._state = self._ground

    def _osc(self, byte):
        if byte == 0x07:
            self._state = self._ground
        elif byte == 0x1B:
            self._state = self._string_escape

    def _string(self, byte):
        if byte == 0x1B:
            self._state = self._string_escape

    def _string_escape(self, byte):
        self._state = self._ground

    def _csi(self, byte):
        if 0x40 <= byte <= 0x7E:
            self._state = self._ground
            self._csi_final(self._sequence.decode("latin-1"), chr(byte))
        else:
            self._sequence.append(byte)

    # ----- printing and movement -------------------------------------------

    def _print(self, char):
        charset = self.charsets[self.shift]
        if charset == "0":
            char = _DEC_GRAPHICS.get(char, char)
        if self.pending_wrap:
            self.column = 0
            self._line_feed()
        self.grid[self.row][self.column] = Cell(char, self.fg, self.bg, self.attrs)
        self.last_char = char
        if self.column == self.columns - 1:
            self.pending_wrap = True
        else:
            self.column += 1

    def _line_feed(self):
        self.pending_wrap = False
        if self.row == self.bottom:
            self._scroll_up(1)
        elif self.row < self.rows - 1:
            self.row += 1

    def _reverse_index(self):
        self.pending_wrap = False
        if self.row == self.top:
            self._scroll_down(1)
        elif self.row > 0:
            self.row -= 1

    def _scroll_up(self, count):
        for _ in range(count):
            del self.grid[self.top]
            self.grid.insert(self.bottom, [self._erased() for _ in range(self.columns)])

    def _scroll_down(self, count):
        for _ in range(count):
            del self.grid[self.bottom]
            self.grid.insert(self.top, [self._erased() for _ in range(self.columns)])

    def _move_to(self, row, column):
        self.row = max(0, min(self.rows - 1, row))
        self.column = max(0, min(self.columns - 1, column))
        self.pending_wrap = False

    def _save_cursor(self):
        self.saved = (self.row, self.column, self.fg, self.bg, self.attrs, list(self.charsets))

    def _restore_cursor(self):
        if self.saved:
            self.row, self.column, self.fg, self.bg, self.attrs, charsets = self.saved
            self.charsets = list(charsets)
            self.pending_wrap = False

    def _erase(self, row, start, end):
        for column in range(max(0, start), min(self.columns, end)):
            self.grid[row][column] = self._erased()

    # ----- control sequences ------------------------------------------------

    def _csi_final(self, body, final):
        private = body[:1] if body[:1] in "?>=<!" else ""
        text = body[len(private):]
        intermediate = ""
        while text and text[-1] in " !\"#$%&'()*+,-./":
            intermediate = text[-1] + intermediate
            text = text[:-1]
        params = [int(p) if p.isdigit() else None for p in text.split(";")] if text else []

        def arg(index, default):
            value = params[index] if index < len(params) else None
            return default if value is None or value == 0 and default > 0 else value

        if private == "?" and final in "hl":
            for mode in params:
                self._private_mode(mode, final == "h")
            return
        if private == "!" and final == "p":
            self.fg, self.bg, self.attrs = DEFAULT, DEFAULT, 0
            self.top, self.bottom = 0, self.rows - 1
            self.cursor_visible = True
            return
        if private or intermediate:
            if final not in "cnpqt":
                self._note_unknown(f"CSI {body}{final}")
            return
        handler = {
            "H": lambda: self._move_to(arg(0, 1) - 1, arg(1, 1) - 1),
            "f": lambda: self._move_to(arg(0, 1) - 1, arg(1, 1) - 1),
            "A": lambda: self._move_to(self.row - arg(0, 1), self.column),
            "B": lambda: self._move_to(self.row + arg(0, 1), self.column),
            "e": lambda: self._move_to(self.row + arg(0, 1), self.column),
            "C": lambda: self._move_to(self.row, self.column + arg(0, 1)),
            "a": lambda: self._move_to(self.row, self.column + arg(0, 1)),
            "D": lambda: self._move_to(self.row, min(self.column, self.columns - 1) - arg(0, 1)),
            "E": lambda: self._move_to(self.row + arg(0, 1), 0),
            "F": lambda: self._move_to(self.row - arg(0, 1), 0),
            "G": lambda: self._move_to(self.row, arg(0, 1) - 1),
            "`": lambda: self._move_to(self.row, arg(0, 1) - 1),
            "d": lambda: self._move_to(arg(0, 1) - 1, self.column),
            "J": lambda: self._erase_display(arg(0, 0)),
            "K": lambda: self._erase_line(arg(0, 0)),
            "X": lambda: self._erase(self.row, self.column, self.column + arg(0, 1)),
            "b": lambda: [self._print(self.last_char) for _ in range(arg(0, 1))],
            "m": lambda: self._sgr(params or [0]),
            "r": lambda: self._set_region(arg(0, 1) - 1, arg(1, self.rows) - 1),
            "L": lambda: self._insert_lines(arg(0, 1)),
            "M": lambda: self._delete_lines(arg(0, 1)),
            "P": lambda: self._delete_chars(arg(0, 1)),
            "@": lambda: self._insert_chars(arg(0, 1)),
            "S": lambda: self._scroll_up(arg(0, 1)),
            "T": lambda: self._scroll_down(arg(0, 1)),
            "s": self._save_cursor,
            "u": self._restore_cursor,
        }.get(final)
        if handler:
            handler()
        elif final in "hlntc":
            pass  # modes, reports and window operations change no cell
        else:
            self._note_unknown(f"CSI {body}{final}")

    def _private_mode(self, mode, on):
        if mode == 25:
            self.cursor_visible = on
        elif mode in (1049, 47, 1047):
            if on and self.other_grid is None:
                if mode == 1049:
                    self._save_cursor()
                self.other_grid = self.grid
                self.grid = self._blank_grid()
            elif not on and self.other_grid is not None:
                self.grid = self.other_grid
                self.other_grid = None
                if mode == 1049:
                    self._restore_cursor()

    def _erase_display(self, mode):
        column = min(self.column, self.columns - 1)
        if mode == 0:
            self._erase(self.row, column, self.columns)
            for row in range(self.row + 1, self.rows):
                self._erase(row, 0, self.columns)
        elif mode == 1:
            for row in range(0, self.row):
                self._erase(row, 0, self.columns)
            self._erase(self.row, 0, column + 1)
        elif mode in (2, 3):
            for row in range(self.rows):
                self._erase(row, 0, self.columns)

    def _erase_line(self, mode):
        column = min(self.column, self.columns - 1)
        if mode == 0:
            self._erase(self.row, column, self.columns)
        elif mode == 1:
            self._erase(self.row, 0, column + 1)
        elif mode == 2:
            self._erase(self.row, 0, self.columns)

    def _set_region(self, top, bottom):
        if 0 <= top < bottom < self.rows:
            self.top, self.bottom = top, bottom
            self._move_to(0, 0)

    def _insert_lines(self, count):
        if self.top <= self.row <= self.bottom:
            for _ in range(count):
                del self.grid[self.bottom]
                self.grid.insert(self.row, [self._erased() for _ in range(self.columns)])

    def _delete_lines(self, count):
        if self.top <= self.row <= self.bottom:
            for _ in range(count):
                del self.grid[self.row]
                self.grid.insert(self.bottom, [self._erased() for _ in range(self.columns)])

    def _delete_chars(self, count):
        line = self.grid[self.row]
        column = min(self.column, self.columns - 1)
        del line[column:column + count]
        line.extend(self._erased() for _ in range(self.columns - len(line)))

    def _insert_chars(self, count):
        line = self.grid[self.row]
        column = min(self.column, self.columns - 1)
        for _ in range(count):
            line.insert(column, self._erased())
        del line[self.columns:]

    def _sgr(self, params):
        for kind, value in sgr_changes(params):
            if kind == RESET:
                self.fg, self.bg, self.attrs = DEFAULT, DEFAULT, 0
            elif kind == ON:
                self.attrs |= _SGR_ON[value]
            elif kind == OFF and value in _SGR_OFF:
                self.attrs &= ~_SGR_OFF[value]
            elif kind == FOREGROUND:
                self.fg = DEFAULT if value is None else value
            elif kind == BACKGROUND:
                self.bg = DEFAULT if value is None else value
            else:
                self._note_unknown(f"SGR {value}")
