#!/usr/bin/env bash
# What the end screen pays survives a kill right after its save, and a match killed before its
# save step loses that match only:
#   1. win campaign level 3 (score 250), wait for the save, SIGKILL the game;
#   2. a new start has the 75 gems, level 4 chosen and the level progress;
#   3. win level 4 with a score whose level progress takes minutes to add, SIGKILL it once the
#      screen has paid (the gems are in the game state, not yet saved);
#   4. a new start still has exactly what step 1 saved.
#   kill_after_save.sh GAME WORKDIR
set -euo pipefail
game=$1
work=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rm -rf "$work"
mkdir -p "$work/profile"
cd "$work"

# Runs a scenario with the shared profile in the background and SIGKILLs it once it has written
# the marker file (its dump line), so the kill lands at a known step.
run_then_kill() {
  local scn=$1 marker=$2
  rm -f "$marker"
  "$game" --headless --profile "$work/profile" --scenario "$scn" > "$scn.log" 2>&1 &
  local pid=$!
  for _ in $(seq 1 1200); do
    [[ -s $marker ]] && break
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "the game ended before its marker $marker:"; cat "$scn.log"; exit 1
    fi
    sleep 0.05
  done
  [[ -s $marker ]] || { echo "no marker $marker after 60 s"; kill -9 "$pid"; exit 1; }
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
}

check() {
  local scn=$1
  if ! "$game" --headless --profile "$work/profile" --scenario "$scn" --report "$scn.report.json"; then
    echo "check $scn failed"; exit 1
  fi
}

# 1. Level 3 won with 250: the save, then the kill.
sed -e 's/SCORE/250/' -e 's/GEMS/75/' "$here/win_level.scn" > won3.scn
cat >> won3.scn <<'SCN'
set GameData.selectedLevel 3
wait 3
expect prefs.int:gemCount == 75
expect prefs.int:selectedLevel == 4
dump saved.json GameData.gemCount
wait 600
SCN
# The level is chosen before the match starts.
sed -i 's/^call GameData.LoadLevel$/set GameData.selectedLevel 3\nset GameData.gemCount 0\nset GameData.playerLvlProgress 0\ncall GameData.LoadLevel/' won3.scn
run_then_kill won3.scn saved.json

# 2. The next start has it.
cat > after_save.scn <<'SCN'
start
expect GameData.gemCount == 75
expect GameData.selectedLevel == 4
expect GameData.playerLvlProgress >= 25
expect GameData.stageComplete[1] == 1
SCN
check after_save.scn

# 3. Level 4 won with 30000: paid (gems in the game state), killed long before the save.
sed -e 's/SCORE/30000/' -e 's/GEMS/9000/' "$here/win_level.scn" > won4.scn
cat >> won4.scn <<'SCN'
expect GameData.gemCount == 9075
expect prefs.int:gemCount == 75
dump paid.json GameData.gemCount
wait 600
SCN
run_then_kill won4.scn paid.json

# 4. Only that match is lost.
cat > after_kill.scn <<'SCN'
start
expect GameData.gemCount == 75
expect GameData.selectedLevel == 4
expect GameData.stageComplete[1] == 1
SCN
check after_kill.scn
echo "kill after save: ok"
