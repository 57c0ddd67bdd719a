#!/usr/bin/env python3
"""Prints one table from the JSON files Google Benchmark wrote (one per benchmark program).

Usage: bench_table.py FILE.json...  Each row: program, benchmark, time and unit, what it measures.
Ratios follow for the pairs that mean something together: our layer over raw Bullet at the same
size, and each family's largest size over its smallest.
"""
import json
import os
import re
import sys


def rows_of(path):
    with open(path) as f:
        data = json.load(f)
    program = os.path.basename(path).rsplit(".", 1)[0]
    for b in data.get("benchmarks", []):
        if b.get("run_type") == "aggregate":
            continue
        yield program, b


def main(paths):
    rows = []
    for p in paths:
        try:
            rows.extend(rows_of(p))
        except (OSError, ValueError) as e:
            print(f"bench: cannot read {p}: {e}", file=sys.stderr)
    width = max([len(b["name"]) for _, b in rows] + [10])
    print(f"{'program':<24} {'benchmark':<{width}} {'time':>12}  unit  measures")
    times = {}
    for program, b in rows:
        t = b.get("real_time", 0.0)
        unit = b.get("time_unit", "ns")
        times[(program, b["name"])] = (t, unit)
        label = b.get("label", "")
        counters = ", ".join(f"{k}={v:g}" for k, v in b.items()
                             if k not in ("name", "run_name", "run_type", "repetitions", "repetition_index",
                                          "threads", "iterations", "real_time", "cpu_time", "time_unit",
                                          "label", "family_index", "per_family_instance_index",
                                          "aggregate_name", "aggregate_unit") and isinstance(v, (int, float)))
        print(f"{program:<24} {b['name']:<{width}} {t:>12.3f}  {unit:<4}  {label}{' ' + counters if counters else ''}")
    print()
    print("ratios")
    for (program, name), (t, unit) in sorted(times.items()):
        m = re.match(r"OurLayer/(\d+)$", name)
        if m and (program, f"RawBullet/{m.group(1)}") in times:
            raw = times[(program, f"RawBullet/{m.group(1)}")][0]
            print(f"  {program}: our layer over raw Bullet, {m.group(1)} ragdolls: {t / raw:.3f}")
    families = {}
    for (program, name), (t, _) in times.items():
        m = re.match(r"(.+)/(\d+)$", name)
        if m:
            families.setdefault((program, m.group(1)), []).append((int(m.group(2)), t))
    for (program, family), sizes in sorted(families.items()):
        if len(sizes) < 2:
            continue
        sizes.sort()
        (n0, t0), (n1, t1) = sizes[0], sizes[-1]
        print(f"  {program}: {family} {n1} over {n0}: {t1 / t0:.2f}")


if __name__ == "__main__":
    main(sys.argv[1:])
