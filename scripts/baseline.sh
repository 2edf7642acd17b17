#!/usr/bin/env bash
# Records what a build does, for comparing two builds of a change that should alter nothing:
#   scripts/baseline.sh BUILD_DIR OUT_DIR     then   diff -r OUT_A OUT_B
# Scripted games on two seeds with their continued games, state dumps with their log lines and
# exit codes, simulator lines (cpu figures dropped), and screenshots of every screen under Xvfb.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$1" && pwd)
out=$2
mkdir -p "$out"
out=$(cd "$out" && pwd)
game=$bin/app/brickshot
sim=$bin/app/sim/brickshot-sim
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
b=$here/baseline

run() {  # run NAME ARGS...: the exit code, stdout and stderr of one run
  local name=$1; shift
  "$@" >"$out/$name.out" 2>"$out/$name.err"
  echo $? >"$out/$name.rc"
}

for seed in 1 7; do
  d=$work/seed$seed
  run "game$seed" "$game" --headless --data-dir "$d" --seed "$seed" --script "$b/play_turns.txt" --dump-state "$out/game$seed.json"
  run "continue$seed" "$game" --headless --data-dir "$d" --seed "$seed" --script "$b/continue.txt" --dump-state "$out/continue$seed.json"
  k=$work/kill$seed
  run "kill$seed" "$game" --headless --data-dir "$k" --seed "$seed" --script "$b/kill.txt" --dump-state "$out/kill$seed.json"
  run "killed$seed" "$game" --headless --data-dir "$k" --seed "$seed" --script "$b/continue.txt" --dump-state "$out/killed$seed.json"
  run "demo$seed" "$game" --headless --seed "$seed" --demo --dump-state "$out/demo$seed.json"
  run "prefs$seed" "$game" prefs list --data-dir "$d"
done

strip_cpu() { python3 -c '
import json, sys
for line in sys.stdin:
    doc = json.loads(line)
    def drop(o):
        if isinstance(o, dict):
            return {k: drop(v) for k, v in o.items() if "cpu" not in k.lower() and k not in ("frameMs", "ms", "seconds", "wall")}
        if isinstance(o, list):
            return [drop(v) for v in o]
        return o
    print(json.dumps(drop(doc)))
'; }
"$sim" --games 12 --policy aim-low --jobs 4 2>"$out/sim_aimlow.err" | strip_cpu >"$out/sim_aimlow.jsonl"
"$sim" --games 12 --policy random --revive --seed 5 --jobs 4 2>"$out/sim_random.err" | strip_cpu >"$out/sim_random.jsonl"

if command -v xvfb-run >/dev/null; then
  shots=$here/shots
  shot() {  # shot NAME DATADIR SCRIPT FRAMES
    xvfb-run -a -s "-screen 0 1280x2000x24" "$game" --data-dir "$2" ${3:+--script "$3"} \
      --screenshot "$out/$1.png" --frames "$4" 2>&1 |
      grep -v -e '^Desktop: first frame after' -e '^Screenshot: ' >"$out/$1.shot.out"
  }
  "$game" prefs set JsonInventory "$(cat "$shots/store_inventory.json")" --data-dir "$work/store" >/dev/null
  "$game" prefs set JsonInventory "$(cat "$shots/evolve_inventory.json")" --data-dir "$work/full" >/dev/null
  "$game" prefs set Chests 3 --data-dir "$work/full" >/dev/null
  "$game" prefs set Chests 3 --data-dir "$work/chest" >/dev/null
  "$game" prefs set Chests 0 --data-dir "$work/empty" >/dev/null
  "$game" prefs set HighScore 20 --data-dir "$work/best" >/dev/null
  "$game" prefs set CheckPoint 15 --data-dir "$work/flight" >/dev/null
  shot menu "$work/menu" "" 60
  shot flight "$work/flight" "$shots/in_flight.txt" 1
  shot store "$work/store" "$shots/store.txt" 5
  shot opening "$work/chest" "$shots/chest_opening.txt" 1
  shot duplicate "$work/full" "$shots/chest_duplicate.txt" 1
  shot evolve "$work/full" "$shots/evolve.txt" 1
  shot shop "$work/store" "$shots/coin_shop.txt" 5
  shot prompt "$work/empty" "$shots/buy_prompt.txt" 1
  shot start "$work/best" "$shots/game_start.txt" 1
  shot pause "$work/pause" "$shots/pause.txt" 1
  shot board "$work/board" "$shots/leaderboard.txt" 1
fi
