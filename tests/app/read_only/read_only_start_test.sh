#!/usr/bin/env bash
# read_only_start_test.sh BRICKSHOT: a data folder whose preferences take no writes (the file or
# the folder read-only) starts the game on what it holds: the stored coins, chests and best level,
# and the saved game continued at its level. One line says changes will not be kept, and the file
# is not written. Exit 77 (skipped) where nothing can be made read-only.
set -uo pipefail
game=$1
scratch=$(mktemp -d)
locked=""
unlock() { [[ -n $locked ]] && { chattr -i "$locked" 2>/dev/null; chmod u+w "$locked" 2>/dev/null; }; locked=""; }
trap 'unlock; rm -rf "$scratch"' EXIT
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
export XDG_DATA_HOME="$scratch/xdg" XDG_CONFIG_HOME="$scratch/config"
# Read-only for this process: permission bits do not stop root, the immutable flag does.
lock() {
  locked=$1
  if [[ $(id -u) -eq 0 ]]; then chattr +i "$1" 2>/dev/null || exit 77; else chmod a-w "$1"; fi
}
saved='{"gridList":[{"typeBrick":[0,-1,-1,6,-1,0],"totalLifeBrick":[7,0,0,0,0,7],"lifeBrick":[5,0,0,0,0,7]}],"ballPosition":{"x":120.0,"y":0.0},"direction":{"x":0.0,"y":0.0},"ballsAmount":7,"level":7,"ressurect":false}'
printf 'aim-at BtnPlay\nuntil-screen GAMING 5\nwait 1\n' >"$scratch/play.txt"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for what in file folder; do
  data="$scratch/$what"
  for kv in "Coins 40" "Chests 3" "HighScore 12" "Json $saved"; do
    "$game" prefs set ${kv%% *} "${kv#* }" --data-dir "$data" || { echo "cannot store ${kv%% *}"; exit 1; }
  done
  before=$(sha256sum "$data/prefs.sqlite3")
  if [[ $what == file ]]; then lock "$data/prefs.sqlite3"; else lock "$data"; fi
  "$game" --headless --data-dir "$data" --script "$scratch/play.txt" --dump-state "$scratch/$what.json" \
    >/dev/null 2>"$scratch/$what.err"
  rc=$?
  unlock
  [[ $rc -eq 0 ]] || fail "$what: exit $rc"
  n=$(grep -c "cannot be written.*changes made now will not be kept" "$scratch/$what.err")
  [[ $n -eq 1 ]] || fail "$what: $n lines say the changes will not be kept"
  python3 - "$scratch/$what.json" "$what" <<'PY' || failures=$((failures + 1))
import json, sys
d = json.load(open(sys.argv[1]))
want = {"storedCoins": 40, "storedChests": 3, "screen": "GAMING", "level": 7}
got = {k: d.get(k) for k in want}
if got != want:
    print("FAIL: %s: the game shows %s, not %s" % (sys.argv[2], got, want))
    sys.exit(1)
PY
  [[ $(sha256sum "$data/prefs.sqlite3") == "$before" ]] || fail "$what: the file was written"
  ls "$data" | grep -q broken && fail "$what: the file was moved aside"
done
echo "$failures failed"
[[ $failures -eq 0 ]]
