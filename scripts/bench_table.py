#!/usr/bin/env python3
"""Prints one table from the JSON files of a bench run.

Usage: bench_table.py FILE.json...  Two kinds of file are read: what Google Benchmark wrote (one per
benchmark program), and the whole-game rows of bench_runs.py ({"context": ..., "rows": [...]}).
Each row: program, benchmark, value and unit, a ratio where one belongs beside the figure, and what
it measures. A list of the ratios follows: our layer over raw Bullet at the same size, the game
logic over the physics step, each family's largest size over its smallest, and the whole-game pairs.
"""
import json
import os
import re
import sys

SKIPPED_KEYS = ("name", "run_name", "run_type", "repetitions", "repetition_index", "threads", "iterations",
                "real_time", "cpu_time", "time_unit", "label", "family_index", "per_family_instance_index",
                "aggregate_name", "aggregate_unit", "error_occurred", "error_message")


def rows_of(path):
    """(program, row) pairs; a row has name, value, unit, measures and maybe ratio and ratio_of."""
    with open(path) as f:
        data = json.load(f)
    program = os.path.basename(path).rsplit(".", 1)[0]
    if "rows" in data:
        for r in data["rows"]:
            yield program, dict(r)
        return
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate":
            continue
        counters = {k: v for k, v in b.items() if k not in SKIPPED_KEYS and isinstance(v, (int, float))
                    and not isinstance(v, bool)}
        text = ", ".join(f"{k}={v:g}" for k, v in counters.items())
        label = b.get("label", "")
        if b.get("error_occurred"):
            label = f"skipped: {b.get('error_message', '')}"
        yield program, {"name": b["name"], "value": b.get("real_time", 0.0), "unit": b.get("time_unit", "ns"),
                        "measures": (label + (" " if label and text else "") + text), "counters": counters}


def contexts_of(paths):
    out = []
    for p in paths:
        try:
            with open(p) as f:
                data = json.load(f)
        except (OSError, ValueError):
            continue
        if isinstance(data.get("context"), dict) and "rows" in data:
            out.append(data["context"])
    return out


def add_ratios(rows):
    """Fills ratio and ratio_of for the benchmark rows whose pairs mean something together."""
    values = {(program, r["name"]): r["value"] for program, r in rows}
    for program, r in rows:
        if "ratio" in r:
            continue
        m = re.match(r"OurLayer/(\d+)$", r["name"])
        raw = values.get((program, f"RawBullet/{m.group(1)}")) if m else None
        if raw:
            r["ratio"], r["ratio_of"] = r["value"] / raw, f"our layer over raw Bullet, {m.group(1)} ragdolls"
            continue
        shares = [k for k in r.get("counters", {}) if k.endswith("_share")]
        if shares:
            k = shares[0]
            r["ratio"], r["ratio_of"] = r["counters"][k], f"{k}: game logic over the physics step"


def main(paths):
    rows = []
    for p in paths:
        try:
            rows.extend(rows_of(p))
        except (OSError, ValueError, KeyError) as e:
            print(f"bench: cannot read {p}: {e}", file=sys.stderr)
    add_ratios(rows)
    for c in contexts_of(paths):
        before = c.get("load_average_before", [0])[0]
        after = c.get("load_average_after", [0])[0]
        start = f"{c['load_average_at_start']:.1f} when the bench began, " if "load_average_at_start" in c else ""
        core = c.get("one_core")
        print(f"machine: {c.get('cores')} cores; 1-minute load average {start}{before:.1f} before the whole-game "
              f"runs, {after:.1f} after; single-threaded rows on core {core if core is not None else '(unpinned)'}; "
              f"matches on stage {c.get('stage')}, seed {c.get('seed')}")
    width = max([len(r["name"]) for _, r in rows] + [10])
    pwidth = max([len(p) for p, _ in rows] + [8])
    uwidth = max([len(r["unit"]) for _, r in rows] + [4])
    print(f"{'program':<{pwidth}} {'benchmark':<{width}} {'value':>12}  {'unit':<{uwidth}}  {'ratio':>7}  measures")
    for program, r in rows:
        ratio = f"{r['ratio']:7.3f}" if "ratio" in r else " " * 7
        print(f"{program:<{pwidth}} {r['name']:<{width}} {r['value']:>12.3f}  {r['unit']:<{uwidth}}  {ratio}  "
              f"{r.get('measures', '')}")
    print()
    print("ratios")
    for program, r in rows:
        if "ratio" in r:
            print(f"  {program}: {r['name']}: {r['ratio_of']}: {r['ratio']:.3f}")
    families = {}
    for program, r in rows:
        m = re.match(r"(.+)/(\d+)$", r["name"])
        if m and "counters" in r:
            families.setdefault((program, m.group(1)), []).append((int(m.group(2)), r["value"]))
    for (program, family), sizes in sorted(families.items()):
        if len(sizes) < 2:
            continue
        sizes.sort()
        (n0, t0), (n1, t1) = sizes[0], sizes[-1]
        if t0 > 0:
            print(f"  {program}: {family} {n1} over {n0}: {t1 / t0:.2f}")


if __name__ == "__main__":
    main(sys.argv[1:])
