"""Rebuilds every screen of a traced run from its write() calls and prices
each terminal update against the bound and a naive full redraw."""

import pages
import strace_log
import update_cost
from screen_model import Screen


class Update:
    """The writes between two blocking points and the screens around them."""

    def __init__(self, index, writes, before, after, sgr_before, kind, detail):
        self.index = index
        self.writes = len(writes)
        self.bytes = sum(len(write.data) for write in writes)
        self.kind = kind
        self.detail = detail
        self.bound = update_cost.lower_bound(before, after, sgr_before) if writes else 0
        self.naive = update_cost.naive_redraw(after) if writes else 0
        self.intermediate_states = 0
        self.shows_black_page = False


def _is_black_page(snapshot):
    """The cleared black screen of ResetScreen: no page ever shows it alone."""
    rows, _ = snapshot
    return all(key == (" ", None, 0, 0) for line in rows[:24] for key in line)


def analyse(trace_path, translate_newlines=False):
    """Returns (updates, unknown sequences, blocking points) of a traced run."""
    screen = Screen()
    updates = []
    blocks = 0
    for writes, block in strace_log.updates(strace_log.parse(trace_path)):
        if block is not None:
            blocks += 1
        if not writes:
            continue
        before = screen.snapshot()
        sgr_before = (screen.fg, screen.bg, screen.attrs)
        states = []
        for write in writes:
            data = write.data.replace(b"\n", b"\r\n") if translate_newlines else write.data
            screen.feed(data)
            states.append(screen.snapshot())
        after = states[-1]
        kind, detail = pages.classify(screen)
        update = Update(len(updates), writes, before, after, sgr_before, kind, detail)
        update.intermediate_states = sum(1 for state in states[:-1]
                                         if state != before and state != after)
        update.shows_black_page = block is not None and _is_black_page(after)
        updates.append(update)
    return updates, dict(screen.unknown), blocks


def page_figures(updates):
    """The updates that the table reports, by page: lists of Update."""
    figures = {"title": [], "outfit": [], "leg after leg": [], "arrival": [], "winners": []}
    previous = None
    for update in updates:
        if update.kind == pages.TITLE and not figures["title"]:
            figures["title"].append(update)
        elif update.kind == pages.QUESTION and previous is not None and \
                previous.kind == pages.GOOD_LUCK:
            figures["outfit"].append(update)
        elif update.kind == pages.MENU and previous is not None and previous.kind == pages.LEG:
            figures["leg after leg"].append(update)
        elif update.kind == pages.ARRIVAL and not figures["arrival"]:
            figures["arrival"].append(update)
        elif update.kind == pages.WINNERS and not figures["winners"]:
            figures["winners"].append(update)
        previous = update
    return figures
