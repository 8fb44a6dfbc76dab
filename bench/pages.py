"""Tells the game's pages apart from a rebuilt screen (screen_model.Screen)."""

import re

TITLE = "title"
GOOD_LUCK = "good luck"
QUESTION = "question"
ANSWERED = "answered"
MENU = "menu"
LEG = "leg"
ARRIVAL = "arrival"
NAME_PROMPT = "name prompt"
WINNERS = "winners"
REPLAY = "replay"
OTHER = "other"

_CHECKPOINT = re.compile(r"check point\s+(\d+)")


def classify(screen):
    """Returns (kind, detail) for the screen: detail is the checkpoint of a leg
    page, the row of an equipment question, and None otherwise."""
    text = [screen.text(row) for row in range(screen.rows)]
    row, column, _ = screen.cursor()
    if text[2][2:3] == "╔" and text[11][9:10] == "┌":
        return TITLE, None
    if text[0].startswith("GOOD LUCK!"):
        return GOOD_LUCK, None
    if "Munvelak Winners" in text[2]:
        return (REPLAY if "Do you want to play again? [y/n]" in text[18] else WINNERS), None
    if "CONGRATULATIONS" in text[2]:
        if "Enter your name:" in text[12] and row == 12:
            return NAME_PROMPT, None
        return ARRIVAL, None
    if "You have packed the following" in text[4]:
        line = text[row] if 6 <= row <= 12 else ""
        if line[1:].startswith("Do you want to") and line[column - 1:column] == "?":
            return QUESTION, row
        return ANSWERED, None
    match = _CHECKPOINT.search(text[4])
    if match:
        checkpoint = int(match.group(1))
        if text[9][1:].startswith("What do you want to do?"):
            return MENU, checkpoint
        return LEG, checkpoint
    return OTHER, None
