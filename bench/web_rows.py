"""The web page's rows of the table that `make bench` prints."""

import json
import os
import re
import statistics
import subprocess

from table_cells import fmt, plain_row

GZIP_GOAL_KB = 100
TITLE_GOAL_MS = 100
TASK_TOLERANCE_MS = 2
FRAME_MS = 16
PAUSE_TOLERANCE_MS = 5
# The JS heap counts as flat when the last race's is within this share of the
# heap after the first 25 races (the first ones warm up the engine's caches).
HEAP_GROWTH_LIMIT = 0.05


def missing(site):
    """The page's start, where SITE_DIR lacks it."""
    index = os.path.join(site, "index.html")
    return None if os.path.isfile(index) else index


def measure(site, _runs, _terminal):
    """Runs bench/web/web_bench.mjs on the built page and returns its figures
    (the script sets its own number of runs)."""
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "web", "web_bench.mjs")
    output = subprocess.run(["node", script, site], check=True, capture_output=True, text=True)
    return json.loads(output.stdout)


def _unhashed(name):
    """munvelak.0123456789.js -> munvelak.js: the names stay short in the table."""
    return re.sub(r"\.[0-9a-f]{10}\.", ".", name)


def rows(web, _terminal):
    result = []
    kb = web["sizes"]["gzip"] / 1024
    files = ", ".join(f"{_unhashed(name)} {file['gzip'] / 1024:.1f}"
                      for name, file in sorted(web["sizes"]["files"].items(),
                                               key=lambda item: -item[1]["gzip"]))
    result.append(plain_row("web: everything the page and its service worker load, gzip",
                            f"{kb:.1f} KB ({files})", f"<= {GZIP_GOAL_KB} KB",
                            kb <= GZIP_GOAL_KB))
    visits = web["visits"]
    first, later = visits["first"], visits["later"]
    result.append(plain_row("web: a player's first visit, then a later one",
                            f"first: {len(first['paths'])} requests, {len(first['sent'])} files "
                            f"sent, {first['bytes'] / 1024:.1f} KB unzipped; later: "
                            f"{len(later['paths'])} requests ({', '.join(later['paths'])}), "
                            f"{len(later['sent'])} files sent",
                            "each file once, then nothing new",
                            len(set(first["sent"])) == len(first["sent"]) and
                            not later["sent"]))
    title = web["titleMedianMs"]
    result.append(plain_row("web: navigation to the complete first title page",
                            f"{title:.1f} ms median of {len(web['titleMs'])} (an empty page: "
                            f"{web['emptyMedianMs']:.1f} ms; {os.cpu_count()} cores)",
                            f"< {TITLE_GOAL_MS} ms", title < TITLE_GOAL_MS))
    idle = web["idle"]
    extra = idle["gameTaskMs"] - idle["emptyTaskMs"]
    worker = idle["worker"]
    result.append(plain_row("web: 5 s at a key prompt",
                            f"{idle['callbacks']} callbacks; service worker: {worker['timers']} "
                            f"timers, {worker['requests']} requests; task time "
                            f"{idle['gameTaskMs']:.2f} ms (an empty page: "
                            f"{idle['emptyTaskMs']:.2f} ms)",
                            f"0 callbacks, within {TASK_TOLERANCE_MS} ms",
                            idle["callbacks"] == 0 and worker["timers"] == 0 and
                            worker["requests"] == 0 and extra <= TASK_TOLERANCE_MS))
    timers = idle["titleTimers"]
    result.append(plain_row("web: timers set by the two 3000 ms title pauses",
                            f"{len(timers)} ({', '.join(str(t) for t in timers)} ms)",
                            "one per pause", timers == [3000, 3000]))
    handled = [key["handled"] for key in web["keys"]]
    frame = [key["frame"] for key in web["keys"]]
    result.append(plain_row("web: keydown to the updated screen",
                            f"updated {statistics.median(handled):.1f} ms median, "
                            f"{max(handled):.1f} worst; shown at the next frame, "
                            f"{statistics.median(frame):.1f} ms median, {max(frame):.1f} worst "
                            f"({len(handled)} keys)",
                            f"the next frame (< {FRAME_MS} ms)", max(handled) < FRAME_MS))
    errors = web["pauses"]
    worst = max(errors, key=abs)
    result.append(plain_row("web: pause accuracy, visible tab",
                            f"{statistics.median(errors):.2f} ms median error, {worst:.2f} ms "
                            f"worst ({len(errors)} pauses)", f"within {PAUSE_TOLERANCE_MS} ms",
                            abs(worst) <= PAUSE_TOLERANCE_MS))
    memory = web["memory"]
    warm = next((sample for sample in memory if sample["races"] >= 25), memory[0])
    last = memory[-1]
    growth = last["jsHeap"] / warm["jsHeap"] - 1
    heaps = ", ".join(f"{s['races']}: {s['jsHeap'] / 1e6:.3f}" for s in memory)
    result.append(plain_row(f"web: memory over {last['races']} fast-forwarded races",
                            f"JS heap MB after races {heaps}; WebAssembly "
                            f"{fmt(last['wasm'] / 1048576, 2)} MiB throughout"
                            if all(s["wasm"] == last["wasm"] for s in memory) else
                            f"JS heap MB after races {heaps}; WebAssembly grew",
                            "flat", growth <= HEAP_GROWTH_LIMIT and
                            all(s["wasm"] == last["wasm"] for s in memory)))
    return result
