#!/usr/bin/env python3
"""One line saying how the match of a headless run ended, read from its --report file:
scripts/match_summary.py REPORT (scripts/play prints it when there is no display)."""
import json
import sys

MODES = {0: "the tutorial", 1: "the campaign level", 2: "the death match", 3: "the team battle",
         4: "the daily quest"}


def plural(n, word):
    return f"{n} {word}" + ("" if n == 1 else "s")


def summary(r):
    seconds = r.get("simulatedSeconds", 0.0)
    if "mode" not in r:
        return f"the run ended after {seconds:.0f} simulated seconds (no match was started)"
    mode = r["mode"]
    fighters = r.get("fighters", [])
    you = next((f for f in fighters if f.get("isPlayer")), None)
    name = MODES.get(mode, f"the match (mode {mode})")
    if mode == 1:
        name += f" {r.get('stage', 0)}-{r.get('level', 0)}"
    if mode == 0:
        return f"{name} ran for {seconds:.0f} simulated seconds (it never ends by itself)"
    if not r.get("endGame"):
        where = f"{name} had not ended when the run stopped (clock {r.get('timer', '?')})"
        return where + (f"; you: {plural(you['killCount'], 'kill')}" if you else "")
    outcome = "you won" if r.get("win") else "you lost"
    if mode == 2 and fighters:
        best = max(fighters, key=lambda f: (f.get("score", 0), f.get("killCount", 0)))
        who = "you" if best is you else best.get("name", "?")
        line = f"{name} ended: {who} won with {plural(best.get('score', 0), 'point')} " \
               f"({plural(best.get('killCount', 0), 'kill')})"
        if you and best is not you:
            place = 1 + sorted(fighters, key=lambda f: -f.get("score", 0)).index(you)
            line += f"; you placed #{place} with {plural(you.get('killCount', 0), 'kill')}"
        return line
    if mode == 3 and fighters:
        kills = {}
        for f in fighters:
            side = "yours" if f.get("team") == 0 else "theirs"
            kills[side] = kills.get(side, 0) + f.get("killCount", 0)
        return f"{name} ended: {outcome}, kills {kills.get('yours', 0)} (your team) to {kills.get('theirs', 0)}"
    killed = r.get("enemyDeathCount", 0)
    needed = r.get("stageLength", 0)
    return f"{name} ended: {outcome}, {killed} of {needed} enemies defeated, " \
           f"{plural(r.get('playerDeathCount', 0), 'death')} of yours"


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: scripts/match_summary.py REPORT")
    try:
        with open(sys.argv[1]) as f:
            report = json.load(f)
    except (OSError, ValueError) as e:
        sys.exit(f"play: no report to sum up ({e})")
    print("play: " + summary(report))


if __name__ == "__main__":
    main()
