#!/usr/bin/env python3
"""Deaths in a death match on a fresh profile with the user idle: plays SEEDS headless matches of
the game's own length and prints the deaths of each (bots' and the user's), the points scored,
the lowest health left and the bots' ranks.

    tools/fighter/deathmatch_deaths.py [--build DIR] [--assets DIR] [--seeds N] [--stage S]
"""
import argparse, json, pathlib, statistics, subprocess, tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]

def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--build", default=str(ROOT / "build"))
    ap.add_argument("--assets", default="")
    ap.add_argument("--seeds", type=int, default=12)
    ap.add_argument("--stage", type=int, default=1)
    a = ap.parse_args()
    exe = pathlib.Path(a.build) / "src/app/ragbrawl"
    deaths = []
    for seed in range(1, a.seeds + 1):
        with tempfile.TemporaryDirectory() as profile:
            report = pathlib.Path(profile) / "report.json"
            cmd = [str(exe), "--headless", "--profile", profile, "--seed", str(seed), "--mode", "2",
                   "--stage", str(a.stage), "--report", str(report)]
            if a.assets:
                cmd += ["--assets", a.assets]
            subprocess.run(cmd, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            r = json.loads(report.read_text())
        n = r["enemyDeathCount"] + r["playerDeathCount"]
        ranks = sorted(f["botRank"] for f in r.get("fighters", []) if not f["isPlayer"])
        # Every landed punch credits one point (a kill five), so the scores count the hits.
        score = sum(f["score"] for f in r.get("fighters", []))
        lowest = min((f["health"] for f in r.get("fighters", [])), default=0)
        deaths.append(n)
        print(f"seed {seed:2d}: {n} deaths in {r['matchSeconds']:.0f} s of match; points scored {score}, "
              f"lowest health {lowest}; bot ranks {ranks}")
    print(f"deaths per match: mean {statistics.mean(deaths):.2f}, matches without a death {deaths.count(0)} of {len(deaths)}")

if __name__ == "__main__":
    main()
