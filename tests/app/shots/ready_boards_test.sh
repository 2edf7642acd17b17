#!/usr/bin/env bash
# ready_boards_test.sh BRICKSHOT SHOTS_DIR: the ready saved games are stored by the preference tool
# without a warning and continued by the game at their level, with every row and ball, as the
# README's recipe does.
set -uo pipefail
game=$1
shots=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CONFIG_HOME="$scratch/config" XDG_STATE_HOME="$scratch/state"
failures=0
for level in 100 600; do
  record="$shots/level_$level.json"
  data="$scratch/$level"
  "$game" prefs set Json "$(cat "$record")" --data-dir "$data" 2>"$scratch/set.err" ||
    { echo "FAIL: level $level: prefs set failed"; failures=$((failures + 1)); }
  [[ ! -s $scratch/set.err ]] || { echo "FAIL: level $level: $(cat "$scratch/set.err")"; failures=$((failures + 1)); }
  "$game" --headless --data-dir "$data" --script "$shots/saved_board.txt" --dump-state "$scratch/dump.json" ||
    { echo "FAIL: level $level: the script failed"; failures=$((failures + 1)); continue; }
  python3 - "$record" "$scratch/dump.json" <<'PY' || failures=$((failures + 1))
import json, sys
record, dump = (json.load(open(p)) for p in sys.argv[1:3])
got = (dump["screen"], dump["launcher"], dump["level"], len(dump["rows"]), len(dump["balls"]))
want = ("GAMING", "WAITING", record["level"], len(record["gridList"]), record["ballsAmount"])
if got != want:
    print(f"FAIL: level {record['level']}: continued as {got}, not {want}")
    sys.exit(1)
for row, stored in zip(dump["rows"], record["gridList"]):
    if row["codes"] != stored["typeBrick"] or row["lives"] != stored["lifeBrick"]:
        print(f"FAIL: level {record['level']}: row {row} is not {stored}")
        sys.exit(1)
PY
done
echo "$failures failed"
[[ $failures -eq 0 ]]
