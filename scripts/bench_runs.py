#!/usr/bin/env python3
"""Whole-game rows for the bench table: death matches run by the executable itself.

Usage: bench_runs.py RAGBRAWL OUT.json   (or: bench_runs.py --idle-cores N  prints N idle cores)

Runs, each with a fresh profile and a fixed seed, every fighter played by the computer (the user's
by --autopilot, the rest bots):
  - a headless death match of 10 fighters (the director's nine bots), of 20, 40 and 99 (--bots 19,
    39, 98), each to its end on one core (taskset): simulated seconds per wall second, the mean
    frame, the part of it inside Bullet's own step (frameMsPhysicsLibraryMean), the frame per
    fighter (linear growth keeps it flat), peak resident memory;
  - a windowed death match at 1280x720 on Mesa's software renderer (LIBGL_ALWAYS_SOFTWARE=1, under
    xvfb-run without a display): wall milliseconds per frame once the start count is over, mean
    and 95th percentile (the report's frameMsMean and frameMsP95), peak resident memory. Its
    profile has answered the adverts' privacy question, as a player's has after the first start:
    with a fresh one the question's panel and the veil behind it would cover the whole match;
  - the same windowed match again with --pass-times: each render pass's mean wall milliseconds and
    its share (the report's renderPassMs);
  - start-up of the windowed game at 1280x720 on the same renderer: from just before the process
    is launched to the end of its first frame's buffer swap (the report's firstFrameClockSeconds),
    once with empty caches (font atlases, Mesa's shader cache) and then warm, median of 5. Without
    a display the runs share one Xvfb started beforehand, so the server's own start is not counted.
Writes {"context": {...}, "rows": [...]}; each row has name, value, unit, measures and, where a
pair means something together, ratio and ratio_of. bench_table.py prints them with the rest.
Environment: RB_BENCH_STAGE (default 3), RB_BENCH_SEED (1), RB_BENCH_WINDOW_SECONDS (20),
RB_BENCH_GL_CORES (unset: the software renderer uses every core, as a player's machine would),
RB_BENCH_CORE (the one core; unset: the least busy one), RB_BENCH_LOAD_START (the load average
when the bench began, for the table's header).
"""
import contextlib
import json
import os
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time


def cpu_times():
    """Per-core (busy, total) jiffies from /proc/stat."""
    out = {}
    with open("/proc/stat") as f:
        for line in f:
            parts = line.split()
            if not parts[0].startswith("cpu") or parts[0] == "cpu":
                continue
            v = [int(x) for x in parts[1:]]
            idle = v[3] + (v[4] if len(v) > 4 else 0)
            out[int(parts[0][3:])] = (sum(v) - idle, sum(v))
    return out


def idle_cores(n, sample_seconds=1.0):
    """The n cores this process may use that were least busy over a short sample."""
    allowed = sorted(os.sched_getaffinity(0))
    a = cpu_times()
    time.sleep(sample_seconds)
    b = cpu_times()
    def busy(c):
        if c not in a or c not in b:
            return 1.0
        total = b[c][1] - a[c][1]
        return (b[c][0] - a[c][0]) / total if total > 0 else 1.0
    return sorted(allowed, key=busy)[:n]


def load_average():
    with open("/proc/loadavg") as f:
        return [float(x) for x in f.read().split()[:3]]


def run_match(exe, args, env=None, prefix=(), profile=None):
    """Runs one match with `profile` (unset: a fresh one); its report with _started (the monotonic
    clock at launch) and _took added, or None (the failure is printed)."""
    with tempfile.TemporaryDirectory(prefix="rb-bench-") as tmp:
        report = os.path.join(tmp, "report.json")
        cmd = list(prefix) + [exe] + args + ["--profile", profile or os.path.join(tmp, "profile"), "--report", report]
        started = time.monotonic()
        p = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        took = time.monotonic() - started
        if p.returncode != 0 or not os.path.exists(report):
            tail = p.stderr.strip().splitlines()[-3:]
            print(f"bench: {' '.join(cmd)} failed ({p.returncode}): {' / '.join(tail)}", file=sys.stderr)
            return None
        with open(report) as f:
            r = json.load(f)
        r["_started"], r["_took"] = started, took
        return r


def profile_past_consent(directory):
    """A new profile folder whose saved state holds only a declined answer to the adverts' privacy
    question, in the game's own table layout; returns the folder."""
    os.makedirs(directory, exist_ok=True)
    db = sqlite3.connect(os.path.join(directory, "prefs.sqlite"))
    try:
        db.executescript("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
                         "kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 2), value) WITHOUT ROWID; "
                         f"PRAGMA user_version = 1; PRAGMA application_id = {0x52427066};")
        db.execute("INSERT INTO prefs (key, kind, value) VALUES ('adConsent', 0, 2)")  # an int: declined
        db.commit()
    finally:
        db.close()
    return directory


@contextlib.contextmanager
def display_env(env):
    """env with a display: the caller's, or a virtual one that lives as long as the block."""
    if os.environ.get("DISPLAY"):
        yield env
        return
    if not shutil.which("Xvfb"):
        yield None
        return
    number = next(n for n in range(90, 200) if not os.path.exists(f"/tmp/.X11-unix/X{n}"))
    server = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(100):
            if os.path.exists(f"/tmp/.X11-unix/X{number}") or server.poll() is not None:
                break
            time.sleep(0.05)
        yield dict(env, DISPLAY=f":{number}") if server.poll() is None else None
    finally:
        server.terminate()
        server.wait()


def startup_seconds(exe, env, prefix, tmp, cache):
    """Seconds from launch to the first frame on screen, or None (the failure is printed)."""
    r = run_match(exe, ["--window", "1280x720", "--frames", "2"], env=dict(env, XDG_CACHE_HOME=cache),
                  prefix=prefix, profile=os.path.join(tmp, "profile"))
    if r is None:
        return None
    if "firstFrameClockSeconds" not in r:
        print("bench: the start-up run's report has no firstFrameClockSeconds", file=sys.stderr)
        return None
    return r["firstFrameClockSeconds"] - r["_started"]


def startup_rows(exe, env, prefix, where, warm_runs=5):
    with tempfile.TemporaryDirectory(prefix="rb-bench-start-") as tmp:
        cache = os.path.join(tmp, "cache")
        cold = startup_seconds(exe, env, prefix, tmp, cache)
        warm = [startup_seconds(exe, env, prefix, tmp, cache) for _ in range(warm_runs)]
    if cold is None or None in warm:
        return None
    what = (f"launch to the end of the first frame's buffer swap, windowed 1280x720, Mesa software renderer "
            f"on {where}")
    median = statistics.median(warm)
    return [{"name": "StartUp/firstFrame/warm", "value": median * 1000.0, "unit": "ms",
             "measures": f"{what}; median of {warm_runs} runs with the caches filled "
                         f"({min(warm) * 1000:.0f}-{max(warm) * 1000:.0f} ms)"},
            {"name": "StartUp/firstFrame/cold", "value": cold * 1000.0, "unit": "ms",
             "ratio": cold / median if median > 0 else 0.0, "ratio_of": "cold over warm",
             "measures": f"{what}; one run with empty font and shader caches"}]


def fighters(r):
    return len(r.get("fighters", []))


def main(argv):
    if len(argv) == 2 and argv[0] == "--idle-cores":
        print(",".join(str(c) for c in idle_cores(int(argv[1]))))
        return 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    exe, out_path = argv
    stage = os.environ.get("RB_BENCH_STAGE", "3")
    seed = os.environ.get("RB_BENCH_SEED", "1")
    window_seconds = os.environ.get("RB_BENCH_WINDOW_SECONDS", "20")
    match = ["--mode", "2", "--stage", stage, "--autopilot", "--seed", seed]
    core = int(os.environ["RB_BENCH_CORE"]) if os.environ.get("RB_BENCH_CORE") else idle_cores(1)[0]
    pin = ["taskset", "-c", str(core)] if shutil.which("taskset") else []
    context = {"cores": os.cpu_count(), "load_average_before": load_average(),
               "one_core": core if pin else None, "stage": int(stage), "seed": int(seed)}
    if os.environ.get("RB_BENCH_LOAD_START"):
        context["load_average_at_start"] = float(os.environ["RB_BENCH_LOAD_START"])
    rows = []
    status = 0
    pinned = f"one core (taskset -c {core})" if pin else "unpinned (no taskset)"

    print(f"bench: headless death matches on stage {stage}, {pinned}", file=sys.stderr)
    headless = {}
    for bots in (9, 19, 39, 98):
        extra = ["--bots", str(bots)] if bots != 9 else []
        r = run_match(exe, ["--headless"] + match + extra, prefix=pin)
        if r is None:
            status = 1
            continue
        headless[bots + 1] = r
    for n, r in sorted(headless.items()):
        speed = r["simulatedSeconds"] / r["wallSeconds"] if r["wallSeconds"] > 0 else 0.0
        row = {"name": f"DeathMatch/{n}fighters/headless", "value": speed, "unit": "sim s/wall s",
               "measures": f"full headless death match to its end ({r['simulatedSeconds']:.0f} sim s, "
                           f"{fighters(r)} fighters took part, all computer-played), {pinned}; "
                           f"frame {r.get('frameMsMean', 0):.2f} ms mean, {r.get('frameMsP95', 0):.2f} ms p95 in play"}
        if n != 10 and 10 in headless:
            base = headless[10]["simulatedSeconds"] / headless[10]["wallSeconds"]
            row["ratio"], row["ratio_of"] = speed / base, f"speed of {n} over 10 fighters"
        rows.append(row)
    # Linear growth: a crowd's frame should cost the same per fighter as a small match's.
    for n, r in sorted(headless.items()):
        per = r["frameMsMean"] * 1000.0 / n
        row = {"name": f"DeathMatch/{n}fighters/perFighter", "value": per, "unit": "us",
               "measures": f"mean in-play frame over the {n} fighters, {pinned}"}
        if n != 10 and 10 in headless:
            row["ratio"] = per / (headless[10]["frameMsMean"] * 100.0)
            row["ratio_of"] = f"per fighter at {n} over at 10"
        rows.append(row)
    for n, r in sorted(headless.items()):
        library = r.get("frameMsPhysicsLibraryMean", 0.0)
        rows.append({"name": f"DeathMatch/{n}fighters/frame", "value": r["frameMsMean"], "unit": "ms",
                     "ratio": r["frameMsMean"] / library if library > 0 else 0.0,
                     "ratio_of": "whole frame over Bullet's own step in it",
                     "measures": f"mean wall ms of a headless in-play frame, {pinned}, of which {library:.3f} ms "
                                 f"inside Bullet's own step (collision detection and solver): the ratio is our "
                                 f"layer and all the game's logic on top of that floor"})
    for n, r in sorted(headless.items()):
        row = {"name": f"PeakRSS/{n}fighters/headless", "value": r["peakRssMB"], "unit": "MB",
               "measures": f"peak resident memory of the whole headless run ({n} fighters)"}
        if n == 20 and 10 in headless:
            row["ratio"], row["ratio_of"] = r["peakRssMB"] / headless[10]["peakRssMB"], "20 over 10 fighters"
        rows.append(row)

    env = dict(os.environ, LIBGL_ALWAYS_SOFTWARE="1")
    prefix = []
    if not os.environ.get("DISPLAY"):
        if shutil.which("xvfb-run"):
            prefix = ["xvfb-run", "-a", "-s", "-screen 0 1920x1080x24"]
        else:
            prefix = None
    gl_cores = os.environ.get("RB_BENCH_GL_CORES")
    gl_where = "every core"
    gl_pin = []
    if gl_cores and pin:
        gl_pin = ["taskset", "-c", ",".join(map(str, idle_cores(int(gl_cores))))]
        env["LP_NUM_THREADS"] = gl_cores
        gl_where = f"{gl_cores} cores (taskset, LP_NUM_THREADS={gl_cores})"
    if prefix is not None:
        prefix = gl_pin + prefix
    if prefix is None:
        print("bench: no display and no xvfb-run: the windowed rows are left out", file=sys.stderr)
        status = 1
    else:
        print(f"bench: windowed death match, 1280x720, software renderer, {window_seconds} s", file=sys.stderr)
        with tempfile.TemporaryDirectory(prefix="rb-bench-profile-") as tmp:
            w = run_match(exe, match + ["--window", "1280x720", "--seconds", window_seconds], env=env, prefix=prefix,
                          profile=profile_past_consent(tmp))
        if w is None or "frameMsMean" not in w:
            status = 1
        else:
            what = (f"wall ms per frame at 1280x720, Mesa software renderer on {gl_where}, death match "
                    f"({w.get('frameSamples', 0)} frames after the start count of a {window_seconds} s run, the privacy "
                    f"question answered beforehand; "
                    f"work to buffer swap, no pacing wait)")
            rows.append({"name": "FrameTime/1280x720/llvmpipe/mean", "value": w["frameMsMean"], "unit": "ms",
                         "measures": what})
            rows.append({"name": "FrameTime/1280x720/llvmpipe/p95", "value": w["frameMsP95"], "unit": "ms",
                         "measures": "95th percentile of the same frames",
                         "ratio": w["frameMsP95"] / w["frameMsMean"] if w["frameMsMean"] > 0 else 0.0,
                         "ratio_of": "p95 over mean"})
            row = {"name": "PeakRSS/10fighters/windowed", "value": w["peakRssMB"], "unit": "MB",
                   "measures": "peak resident memory of the windowed run (GL driver included)"}
            if 10 in headless:
                row["ratio"], row["ratio_of"] = w["peakRssMB"] / headless[10]["peakRssMB"], "windowed over headless"
            rows.append(row)
        print("bench: the same windowed match with each render pass timed (--pass-times)", file=sys.stderr)
        with tempfile.TemporaryDirectory(prefix="rb-bench-profile-") as tmp:
            timed = run_match(exe, match + ["--window", "1280x720", "--seconds", window_seconds, "--pass-times"],
                              env=env, prefix=prefix, profile=profile_past_consent(tmp))
        passes = timed.get("renderPassMs") if timed else None
        if not passes:
            status = 1
        else:
            total = sum(passes.values())
            for name, ms in passes.items():
                rows.append({"name": f"FrameTime/1280x720/llvmpipe/pass/{name}", "value": ms, "unit": "ms",
                             "ratio": ms / total if total > 0 else 0.0, "ratio_of": "share of the timed passes",
                             "measures": f"mean wall ms of the {name} pass when each pass waits for its drawing "
                                         f"(--pass-times; the waits make the frame {timed['frameMsMean']:.2f} ms "
                                         f"instead of overlapping the passes)"})
    print("bench: start-up to the first frame, windowed, software renderer", file=sys.stderr)
    with display_env(env) as shown:
        started = startup_rows(exe, shown, gl_pin, gl_where) if shown is not None else None
    if started is None:
        print("bench: the start-up rows could not be measured", file=sys.stderr)
        status = 1
    else:
        rows.extend(started)
    context["load_average_after"] = load_average()
    with open(out_path, "w") as f:
        json.dump({"context": context, "rows": rows}, f, indent=2)
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
