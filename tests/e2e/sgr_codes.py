"""What one Select Graphic Rendition sequence (ESC [ ... m) changes.

The tmux capture reader and the benchmark's terminal model both follow the
colours a terminal is sent; they share this reading of the codes and differ
only in how they keep the result.
"""

RESET, FOREGROUND, BACKGROUND, ON, OFF, UNKNOWN = "reset", "fg", "bg", "on", "off", "unknown"

# Codes that turn an attribute on, and the codes that turn one off again.
ATTRIBUTE_ON = frozenset((1, 2, 3, 4, 5, 7, 8))
ATTRIBUTE_OFF = frozenset((21, 22, 23, 24, 25, 27, 28))


def sgr_changes(codes):
    """Yields (kind, value) for each change the codes make, in order.

    `codes` are the sequence's numbers, with None (or an empty list) for the
    omitted ones, which count as 0. A colour value of None is the terminal's
    default colour; 256-colour indexes come as they are.
    """
    codes = [code or 0 for code in codes] or [0]
    index = 0
    while index < len(codes):
        code = codes[index]
        if code == 0:
            yield RESET, None
        elif code in ATTRIBUTE_ON:
            yield ON, code
        elif code in ATTRIBUTE_OFF:
            yield OFF, code
        elif 30 <= code <= 37:
            yield FOREGROUND, code - 30
        elif 90 <= code <= 97:
            yield FOREGROUND, code - 90 + 8
        elif code == 39:
            yield FOREGROUND, None
        elif 40 <= code <= 47:
            yield BACKGROUND, code - 40
        elif 100 <= code <= 107:
            yield BACKGROUND, code - 100 + 8
        elif code == 49:
            yield BACKGROUND, None
        elif code in (38, 48) and index + 2 < len(codes) and codes[index + 1] == 5:
            yield (FOREGROUND if code == 38 else BACKGROUND), codes[index + 2]
            index += 2
        elif code in (38, 48) and index + 1 < len(codes) and codes[index + 1] == 2:
            # A direct colour, which this program never sends: its three
            # components are skipped so that they are not read as codes.
            yield UNKNOWN, code
            index += 4
        else:
            yield UNKNOWN, code
        index += 1


def parse_parameters(text):
    """The numbers of a sequence's parameter text such as "0;38;5;12"."""
    if not text:
        return []
    return [int(part) if part.isdigit() else None for part in text.replace(":", ";").split(";")]
