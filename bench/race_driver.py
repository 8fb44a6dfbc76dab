"""Plays the game on a pseudo-terminal: reads each update, rebuilds the screen,
tells the page apart and types what that page waits for.

A run plays races until one of them reaches the arrival page (a race can end
early), then declines another race so that the program exits.
"""

import time

import pages
from screen_model import Screen

ANSWERS = "yynyyyy"  # the "n" brings up the question about storing parts
PLAYER_NAME = b"Bench"
MENU_KEY = b"1"


class Observation:
    """One update as the terminal received it."""

    def __init__(self, chunks, screen):
        self.first = chunks[0][0]
        self.last = chunks[-1][0]
        self.size = sum(len(data) for _, data in chunks)
        self.kind, self.detail = pages.classify(screen)
        self.key_sent = None  # time a key was typed that this update answers


class RaceDriver:
    """Drives one run. `hooks` may define on_update(driver, observation) to
    measure while the game waits; it returns before the game's next output."""

    def __init__(self, session, hooks=None, page_timeout=12.0):
        self.session = session
        self.hooks = hooks
        self.page_timeout = page_timeout
        self.screen = Screen()
        self.observations = []
        self.races = 0
        self.arrived = False
        self.answers_given = 0
        self.name_typed = 0
        self.last_key_time = None

    def play(self):
        session = self.session
        while True:
            chunks = session.read_update(self.page_timeout)
            if not chunks:
                if session.wait(1.0) is not None or session.master is None:
                    return self.observations
                raise RuntimeError(f"the game sent nothing for {self.page_timeout} s "
                                   f"after {len(self.observations)} updates")
            for _, data in chunks:
                self.screen.feed(data)
            observation = Observation(chunks, self.screen)
            observation.key_sent = self.last_key_time
            self.last_key_time = None
            self.observations.append(observation)
            if self.hooks is not None:
                self.hooks.on_update(self, observation)
            key = self._key_for(observation)
            if key is not None:
                self.last_key_time = session.send(key)

    def _key_for(self, observation):
        kind = observation.kind
        if kind == pages.QUESTION:
            answer = ANSWERS[min(self.answers_given, len(ANSWERS) - 1)]
            self.answers_given += 1
            return answer.encode()
        if kind == pages.MENU:
            self.answers_given = 0
            return MENU_KEY
        if kind == pages.ARRIVAL:
            self.arrived = True
        if kind == pages.NAME_PROMPT or (kind == pages.ARRIVAL and self.name_typed):
            self.arrived = True
            if self.name_typed < len(PLAYER_NAME):
                self.name_typed += 1
                return PLAYER_NAME[self.name_typed - 1:self.name_typed]
            if self.name_typed == len(PLAYER_NAME):
                self.name_typed += 1
                return b"\r"
        if kind == pages.REPLAY:
            self.races += 1
            self.name_typed = 0
            return b"n" if self.arrived else b"y"
        return None


def wait_until(moment):
    delay = moment - time.monotonic()
    if delay > 0:
        time.sleep(delay)
