"""The measured runs of the bench. Each returns plain data (dicts of numbers)
so that runs can be made in parallel processes."""

import json
import shutil
import statistics
import subprocess

import pages
import strace_log
import trace_analysis
from pty_session import PtySession, context_switches, cpu_ns, cpu_ticks, proc_field, \
    ticks_per_second
from race_driver import RaceDriver, wait_until
from screen_model import Screen

PAUSE_MS = {pages.TITLE: 3000, pages.GOOD_LUCK: 3000, pages.LEG: 3000, pages.ARRIVAL: 3000,
            pages.WINNERS: 5000}
KEY_PROMPT_WAIT_S = 5.0
# The measuring window inside a wait leaves this margin at both ends.
WINDOW_MARGIN_S = 0.05


def traced_run(binary, trace_path):
    """Plays a run under strace; returns the priced updates by page."""
    session = PtySession([shutil.which("strace"), *strace_log.STRACE_OPTIONS, "-o", trace_path,
                          binary]).start()
    driver = RaceDriver(session)
    try:
        driver.play()
    finally:
        session.kill()
    onlcr = False  # the pseudo-terminal's settings are those the game left; the game clears ONLCR
    updates, unknown, blocks = trace_analysis.analyse(trace_path, onlcr)
    figures = trace_analysis.page_figures(updates)

    def summary(items):
        return [{"bytes": u.bytes, "bound": u.bound, "naive": u.naive, "writes": u.writes}
                for u in items]

    return {
        "races": driver.races,
        "arrived": driver.arrived,
        "pages": {name: summary(items) for name, items in figures.items()},
        "whole": {"bytes": sum(u.bytes for u in updates), "bound": sum(u.bound for u in updates),
                  "naive": sum(u.naive for u in updates),
                  "writes": sum(u.writes for u in updates)},
        "updates": len(updates),
        "blocking points": blocks,
        "max writes per update": max(u.writes for u in updates),
        "updates with several writes": sum(1 for u in updates if u.writes > 1),
        "intermediate states": sum(u.intermediate_states for u in updates),
        "every update": summary(updates),
        "black pages shown": sum(1 for u in updates if u.shows_black_page),
        "unknown sequences": unknown,
    }


class _WaitProbe:
    """Measures CPU, wake-ups and memory while the game waits, between the
    updates of an untraced run."""

    def __init__(self, pid):
        self.pid = pid
        self.windows = {"pause 3000": [], "pause 5000": [], "key prompt": []}
        self.peak_rss_kb = None
        self.prompt_measured = False

    def sample(self):
        return cpu_ns(self.pid), cpu_ticks(self.pid), context_switches(self.pid)

    def measure(self, name, start, end):
        wait_until(start)
        first = self.sample()
        wait_until(end)
        second = self.sample()
        self.windows[name].append({
            "seconds": end - start,
            "cpu ns": second[0] - first[0],
            "cpu ticks": second[1] - first[1],
            "switches": second[2] - first[2],
        })

    def on_update(self, driver, observation):
        kind = observation.kind
        if kind in PAUSE_MS:
            pause = PAUSE_MS[kind] / 1000.0
            name = "pause 5000" if kind == pages.WINNERS else "pause 3000"
            self.measure(name, observation.last + WINDOW_MARGIN_S,
                         observation.last + pause - WINDOW_MARGIN_S)
        elif kind == pages.QUESTION and not self.prompt_measured:
            self.prompt_measured = True
            self.measure("key prompt", observation.last + WINDOW_MARGIN_S,
                         observation.last + KEY_PROMPT_WAIT_S - WINDOW_MARGIN_S)
            wait_until(observation.last + KEY_PROMPT_WAIT_S)
        elif kind == pages.REPLAY:
            self.peak_rss_kb = proc_field(self.pid, "VmHWM")


def timed_run(binary):
    """Plays a run without tracing; returns waits, latencies and pauses."""
    session = PtySession([binary]).start()
    probe = _WaitProbe(session.pid)
    driver = RaceDriver(session, probe)
    try:
        observations = driver.play()
    finally:
        session.kill()
    echo = [o.last - o.key_sent for o in observations
            if o.kind == pages.QUESTION and o.key_sent is not None]
    next_page = [o.last - o.key_sent for o in observations
                 if o.kind == pages.LEG and o.key_sent is not None]
    pauses = {3000: [], 5000: []}
    for current, following in zip(observations, observations[1:]):
        if current.kind in PAUSE_MS and following.key_sent is None:
            pauses[PAUSE_MS[current.kind]].append(following.first - current.last)
    return {
        "arrived": driver.arrived,
        "windows": probe.windows,
        "echo s": echo,
        "next page s": next_page,
        "pauses s": pauses,
        "peak rss kb": probe.peak_rss_kb,
        "ticks per second": ticks_per_second(),
    }


def first_page(argv, complete):
    """(seconds from the program's exec to the chunk that completes its first
    screen, as judged by `complete(screen)`; the program's CPU nanoseconds and
    its VmHWM in kB at that moment), or three Nones where it never does."""
    session = PtySession(argv).start()
    screen = Screen()
    try:
        for _ in range(1000):
            chunks = session.read_update(5.0, quiet=0.0)
            if not chunks:
                break
            for moment, data in chunks:
                screen.feed(data)
                if complete(screen):
                    return (moment - session.exec_time, cpu_ns(session.pid),
                            proc_field(session.pid, "VmHWM"))
    finally:
        session.kill()
    return None, None, None


def startup_time(argv, complete):
    """Seconds from the program's exec to its complete first screen."""
    return first_page(argv, complete)[0]


def title_complete(screen):
    """Whether the first title page is drawn whole, its boxes' corners included."""
    return pages.classify(screen)[0] == pages.TITLE and screen.text(16, 9, 1) == "└" and \
        screen.text(6, 2, 1) == "╚"


def one_byte_complete(screen):
    """Whether the trivial programs' one byte, an x, has come."""
    return screen.text(0, 0, 1) == "x"


def startup_runs(binary, count):
    game = [startup_time([binary], title_complete) for _ in range(count)]
    echo = shutil.which("echo") or "/bin/echo"
    trivial = [startup_time([echo, "-n", "x"], one_byte_complete) for _ in range(count)]
    return {"game s": [t for t in game if t is not None],
            "trivial s": [t for t in trivial if t is not None]}


def google_benchmarks(executable, repetitions=5):
    """Median time per operation of each Google Benchmark, in nanoseconds."""
    output = subprocess.run(
        [executable, "--benchmark_format=json", f"--benchmark_repetitions={repetitions}",
         "--benchmark_report_aggregates_only=true", "--benchmark_min_time=0.2"],
        check=True, capture_output=True, text=True).stdout
    results = {}
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
    for entry in json.loads(output)["benchmarks"]:
        if entry.get("aggregate_name") == "median":
            results[entry["run_name"]] = entry["real_time"] * scale[entry["time_unit"]]
    return results


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None
