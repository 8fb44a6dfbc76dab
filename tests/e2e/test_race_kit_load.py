"""What is packed weighs on the race: three games on the same frozen time of day,
played side by side, that differ only in their equipment answers (nothing
packed, stove and tent, everything). Each shows at every check point exactly the
time that the leg rule gives: every leg costs miles x (the dogs' pace + the kit
load + the last leg's pace change) x 12.12 minutes, added in that order. The
start shows no time whatever was packed; every later check point and Nome show
each kit's own time.

e2e seconds: 100
"""

import decimal

from fault_support import FaultTestCase, frozen_clock_environment
from game_pages import TRAIL, run

# Frozen at this moment, every draw gives the same value: a team of 15 dogs and
# a dog injured but OK (0.3 on the next leg's pace) at every check point.
FROZEN_TIME_OF_DAY = "2026-01-01 00:00:01"
DOGS = 15
INJURED_OK = "One of your dogs is injured, but will be OK."
INJURED_OK_PACE = 0.3

# The answers of each game and the kit load they give, summed in the order asked.
KITS = {
    "nothing packed": ("nnnnnnnn", 0.0),
    "stove and tent": ("ynnnnnny", (0 + 0.05) + 0.1),
    "everything": ("yyyyyyy", ((((((0 + 0.05) + 0.05) + 0.01) + 0.03) + 0.25) + 0.01) + 0.1),
}


def shown_minutes(value):
    """A real as the game writes it with one decimal: 15 significant digits, then
    the tenth, exact halves to the even digit."""
    fifteen = decimal.Decimal(f"{value:.14e}")
    return str(fifteen.quantize(decimal.Decimal("0.1"), rounding=decimal.ROUND_HALF_EVEN))


def expected_rows(kit_load):
    """Row 7 of every check point, worked out from the leg rule."""
    dogs_pace = 1.0 / (DOGS / 30.0 + 1.1) * 1.4
    elapsed = 0.0
    trail_effect = 0.0
    rows = {}
    previous_next_stop = 0
    for checkpoint in range(1, 27):
        pace = dogs_pace
        pace += kit_load
        pace += trail_effect
        trail_effect = 0.0
        if checkpoint == 1:
            elapsed = 0.0
        else:
            elapsed += previous_next_stop * pace * 12.12
        if checkpoint == 24:
            elapsed += 1440
        days = float(int(elapsed / 1440))
        hours = float(int((int(elapsed) - int(days * 1440)) / 60))
        minutes = elapsed - (days * 1440 + hours * 60)
        rows[checkpoint] = (f"Total time elapsed, {int(days)} days, {int(hours)} hours, "
                            f"{shown_minutes(minutes)} minutes.")
        trail_effect += INJURED_OK_PACE
        previous_next_stop = TRAIL[checkpoint][2]
    return rows


class KitLoad(FaultTestCase):

    def test_each_kit_shows_the_times_of_the_leg_rule(self):
        sessions = {}
        for kit, (answers, _) in KITS.items():
            self.start(env=frozen_clock_environment(FROZEN_TIME_OF_DAY), name=kit.split()[0])
            sessions[kit] = self.session
        for kit, session in sessions.items():
            self.session = session
            self.wait_first_question()
            session.send_keys(*KITS[kit][0])

        shown = {kit: {} for kit in KITS}
        for checkpoint in range(1, 27):
            for kit, session in sessions.items():
                self.session = session
                page, screen = self.wait_leg_or_winners(checkpoint)
                self.assertEqual(page, "leg", f"{kit}: the race ended early")
                self.assertEqual(self.header_dogs(screen), DOGS)
                shown[kit][checkpoint] = screen.text_at(2, 7, 78).rstrip()
                if checkpoint < 26:
                    self.assertTrue(self.menu_waiting(screen), f"{kit}: the menu at {checkpoint}")
                    session.send_keys("1")
                    self.assertShows(self.wait_incident(), 2, 11, INJURED_OK)

        for kit, (_, kit_load) in KITS.items():
            with self.subTest(kit=kit):
                self.assertEqual(shown[kit], expected_rows(kit_load))
        nothing = shown["nothing packed"]
        for kit in ("stove and tent", "everything"):
            self.assertEqual(shown[kit][1], nothing[1], "the start takes no time")
            for checkpoint in range(2, 27):
                self.assertNotEqual(shown[kit][checkpoint], nothing[checkpoint],
                                    f"{kit} at check point {checkpoint}")


if __name__ == "__main__":
    run(KitLoad)
