"""The one table that `make bench` prints, as Markdown."""

import parts
from table_cells import fmt, median, met, ms, plain_row

PAGES = [("title", "first title page"), ("outfit", "outfitting page"),
         ("leg after leg", "leg page after a leg page"), ("arrival", "arrival page"),
         ("winners", "winners page")]
# Every update at most this many times its bound plus BYTES_SLACK bytes; the
# whole race at most BYTES_GOAL times its bound.
BYTES_GOAL = 1.1
BYTES_SLACK = 8
STARTUP_GOAL_MS = 3.0
# No more than before the backend wrote its own output (3.91 MB).
PEAK_MEMORY_GOAL_MB = 3.91
HEADER = ["Figure", "Measured", "Bound", "Naive", "Ratio", "Writes", "Goal", "Met"]


def _byte_row(label, items):
    bytes_ = median([i["bytes"] for i in items])
    bound = median([i["bound"] for i in items])
    naive = median([i["naive"] for i in items])
    ratio = median([i["bytes"] / i["bound"] for i in items if i["bound"]])
    writes = median([i["writes"] for i in items])
    worst = max((i["bytes"] / i["bound"] for i in items if i["bound"]), default=None)
    ratio_text = fmt(ratio, 2)
    if worst is not None and len(items) > 1:
        ratio_text += f" (worst {worst:.2f})"
    within = all(i["bytes"] <= BYTES_GOAL * i["bound"] + BYTES_SLACK for i in items)
    return [f"bytes: {label}", fmt(bytes_), fmt(bound), fmt(naive), ratio_text,
            fmt(writes), f"<= {BYTES_GOAL} x bound + {BYTES_SLACK}, 1 write",
            met(None if ratio is None else within and writes == 1)]


def table(traced, timed, startup, google, part_results, terminal):
    """part_results: the results of each part (bench/parts.py) by its name;
    terminal: the terminal program measured in the same run."""
    rows = []
    for key, label in PAGES:
        items = [item for run in traced for item in run["pages"][key]]
        rows.append(_byte_row(label, items))
    whole = [run["whole"] for run in traced if run["races"] == 1] or \
        [run["whole"] for run in traced]
    whole_row = _byte_row("whole race, start to exit", whole)
    whole_row[5] = fmt(median([run["whole"]["writes"] for run in traced]))
    updates = median([run["updates"] for run in traced])
    whole_row[6] = f"<= {BYTES_GOAL} x bound, {updates:.0f} writes"
    whole_row[7] = met(median([w["bytes"] / w["bound"] for w in whole]) <= BYTES_GOAL and
                        all(run["max writes per update"] == 1 for run in traced))
    rows.append(whole_row)
    # Every page update of every run against its own goal; the exit, which
    # gives the terminal back, is reported on its own row.
    over = [(u["bytes"] - (BYTES_GOAL * u["bound"] + BYTES_SLACK), u) for run in traced
            for u in run["every update"][:-1]]
    worst_over, worst = max(over, key=lambda pair: pair[0])
    rows.append(["bytes: every page update, worst against its goal", fmt(worst["bytes"]),
                 fmt(worst["bound"]), fmt(worst["naive"]),
                 fmt(worst["bytes"] / worst["bound"] if worst["bound"] else None, 2),
                 fmt(worst["writes"]), f"<= {BYTES_GOAL} x bound + {BYTES_SLACK}, 1 write",
                 met(worst_over <= 0 and all(u["writes"] == 1 for _, u in over))])
    exits = [run["every update"][-1] for run in traced]
    rows.append(["bytes: the exit (terminal given back)", fmt(median([e["bytes"] for e in exits])),
                 fmt(median([e["bound"] for e in exits])), "", "",
                 fmt(median([e["writes"] for e in exits])), "1 write",
                 met(all(e["writes"] == 1 for e in exits))])

    most_writes = max(run["max writes per update"] for run in traced)
    several = sum(run["updates with several writes"] for run in traced)
    rows.append(plain_row("frames: write() calls per update, most",
                          f"{most_writes} ({several} updates with more than one)", "1",
                          most_writes == 1))
    blocks = median([run["blocking points"] for run in traced])
    # The last update, the terminal given back, is followed by the exit.
    rows.append(plain_row("frames: updates per blocking point",
                          f"{updates:.0f} updates at {blocks:.0f} blocking points and the exit",
                          "at most 1 each", updates <= blocks + 1))
    intermediate = sum(run["intermediate states"] for run in traced)
    black = sum(run["black pages shown"] for run in traced)
    rows.append(plain_row("frames: intermediate states reaching the terminal",
                          f"{intermediate} half-written, {black} black pages", "0",
                          intermediate == 0 and black == 0))

    for name, label in [("pause 3000", "CPU during a 3000 ms pause"),
                        ("pause 5000", "CPU during the 5000 ms winners pause"),
                        ("key prompt", "CPU during 5 s at a key prompt")]:
        waits = [w for run in timed for w in run["windows"][name]]
        worst_ns = max((w["cpu ns"] for w in waits), default=None)
        ticks = max((w["cpu ticks"] for w in waits), default=None)
        span = median([w["seconds"] for w in waits])
        measured = (f"{fmt(worst_ns / 1e6 if worst_ns is not None else None, 3)} ms worst "
                    f"over {len(waits)} waits of {fmt(span, 2)} s ({ticks} ticks)")
        rows.append(plain_row(label, measured, "< 1 ms",
                              None if worst_ns is None else worst_ns < 1e6))
    waits = [w for run in timed for kind in run["windows"].values() for w in kind]
    switches = max((w["switches"] for w in waits), default=None)
    rows.append(plain_row("wake-ups while waiting (context switches)",
                          f"{switches} worst over {len(waits)} waits", "0",
                          None if switches is None else switches == 0))

    echo = [ms(s) for run in timed for s in run["echo s"]]
    rows.append(plain_row("latency: key to echo (equipment answer)",
                          f"{fmt(median(echo), 3)} ms median, {fmt(max(echo, default=None), 3)}"
                          f" ms worst", "< 1 ms", None if not echo else median(echo) < 1))
    following = [ms(s) for run in timed for s in run["next page s"]]
    rows.append(plain_row("latency: key to next page (menu key)",
                          f"{fmt(median(following), 3)} ms median, "
                          f"{fmt(max(following, default=None), 3)} ms worst", "< 1 ms",
                          None if not following else median(following) < 1))
    for asked in (3000, 5000):
        errors = [ms(s) - asked for run in timed for s in run["pauses s"][asked]]
        worst = max(errors, key=abs, default=None)
        rows.append(plain_row(f"pause accuracy: {asked} ms",
                              f"{fmt(median(errors), 2, ' ms')} median error, "
                              f"{fmt(worst, 2, ' ms')} worst ({len(errors)} pauses)",
                              "within 2 ms", None if worst is None else abs(worst) <= 2))
    game = median([ms(s) for s in startup["game s"]])
    trivial = median([ms(s) for s in startup["trivial s"]])
    rows.append(plain_row("start-up: exec to the complete first page",
                          f"{fmt(game, 2)} ms (a trivial program: {fmt(trivial, 2)} ms)",
                          f"< {STARTUP_GOAL_MS:g} ms", None if game is None else game < STARTUP_GOAL_MS))
    rss = median([run["peak rss kb"] for run in timed])
    rows.append(plain_row("peak memory (VmHWM)", fmt(None if rss is None else rss / 1024, 2,
                                                         " MB"), f"<= {PEAK_MEMORY_GOAL_MB} MB",
                          None if rss is None else rss / 1024 <= PEAK_MEMORY_GOAL_MB))

    for name, label in [("BM_WholeRace", "Google Benchmark: whole race, virtual clock"),
                        ("BM_FormatReal/0", "Google Benchmark: FormatReal(35.75, 1, 1)"),
                        ("BM_FormatReal/1", "Google Benchmark: FormatReal(50000, 3, 2)"),
                        ("BM_FormatReal/2", "Google Benchmark: FormatReal(8, 2, 0)"),
                        ("BM_ConsoleWriteLine", "Google Benchmark: console writes a status line"),
                        ("BM_ResetScreenAndDrawFrame",
                         "Google Benchmark: ResetScreen + DrawFrame")]:
        value = google.get(name)
        text = "n/a" if value is None else (
            f"{value / 1000:.1f} us per op" if value >= 10000 else f"{value:.0f} ns per op")
        rows.append(plain_row(label, text, "", None))

    for part in parts.PARTS:
        if part_results.get(part.name) is not None:
            rows += part.module.rows(part_results[part.name], terminal)

    unknown = {}
    for run in traced:
        for sequence, count in run["unknown sequences"].items():
            unknown[sequence] = unknown.get(sequence, 0) + count
    lines = ["| " + " | ".join(HEADER) + " |", "|" + "---|" * len(HEADER)]
    lines += ["| " + " | ".join(row) + " |" for row in rows]
    if unknown:
        lines.append("")
        lines.append("Sequences the bench's terminal did not know: " +
                     ", ".join(f"{k!r} x{v}" for k, v in sorted(unknown.items())))
    return "\n".join(lines)
