#!/usr/bin/env bash
# A rewarded advert's claim is saved at once: watch the free-gems advert, SIGKILL the game the
# moment the gems are granted, and a new start on the same profile has them.
#   kill_after_reward.sh GAME WORKDIR
set -euo pipefail
game=$1
work=$2
rm -rf "$work"
mkdir -p "$work/profile"
cd "$work"

cat > watch.scn <<'SCN'
seed 3
start
step 3
scene MainMenu
wait 1
call PanelStack.Back
step 2
set GameData.gemCount 40
wait 4
call MainMenuCanvas.FreeGems
wait 5.05
expect GameData.gemCount == 290
dump granted.json GameData.gemCount
wait 600
SCN
"$game" --headless --profile "$work/profile" --scenario watch.scn > watch.log 2>&1 &
pid=$!
for _ in $(seq 1 1200); do
  [[ -s granted.json ]] && break
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "the game ended before the reward:"; cat watch.log; exit 1
  fi
  sleep 0.05
done
[[ -s granted.json ]] || { echo "no reward after 60 s"; kill -9 "$pid"; exit 1; }
kill -9 "$pid"
wait "$pid" 2>/dev/null || true

cat > after.scn <<'SCN'
start
expect GameData.gemCount == 290
SCN
"$game" --headless --profile "$work/profile" --scenario after.scn
echo "kill after reward: ok"
