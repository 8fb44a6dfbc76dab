"""The cells of the benchmark's table: numbers written one way, and the
rows that carry a single figure, shared by every part of the table."""

import statistics


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def ms(seconds):
    return None if seconds is None else seconds * 1000.0


def fmt(value, digits=0, unit=""):
    if value is None:
        return "n/a"
    return f"{value:.{digits}f}{unit}"


def met(ok):
    return "n/a" if ok is None else ("yes" if ok else "**no**")


def plain_row(label, measured, goal, ok):
    return [label, measured, "", "", "", "", goal, met(ok)]
