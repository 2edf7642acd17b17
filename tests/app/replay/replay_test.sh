#!/usr/bin/env bash
# A window session under Xvfb, shot at through the real event path (XTest into the X server,
# SDL, the window), recorded with --record; the recording replayed headless must end in the same
# state dump as the window's own at its end (the log lines aside: the window logs its own).
# usage: replay_test.sh BRICKSHOT
set -euo pipefail
brickshot=$1
here=$(cd "$(dirname "$0")" && pwd)
command -v xvfb-run >/dev/null || { echo "skip: no xvfb-run"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The cloud store and sound device are outside a recording: both runs go without them.
export BRICKSHOT_CLOUD=off SDL_AUDIODRIVER=dummy
# The window keeps its log file here, not in the state folder of whoever runs the tests.
export XDG_STATE_HOME="$work/state"
unset BRICKSHOT_DEV_KEYS BRICKSHOT_DEV_CURSOR BRICKSHOT_DEV_FPS BRICKSHOT_DEV_CRASH_TEST

xvfb-run -a -s "-screen 0 600x1000x24" bash -c '
  "$1" --data-dir "$2/data" --seed 5 --dev-keys --record "$2/session.rec" --dump-state "$2/window.json" \
       --run-seconds 7 > "$2/window.log" 2>&1 &
  game=$!
  sleep 2
  # Two pulls on the menu ball (toward the play button, then up the left) and one on the board.
  python3 "$3/xtest_drag.py" 270 560 270 700  200 560 300 680  280 520 200 700
  # Its exit status is not the point (LeakSanitizer reports what the X libraries keep); its dump is.
  wait $game || true' _ "$brickshot" "$work" "$here"
[ -s "$work/window.json" ] || { echo "the window wrote no dump"; cat "$work/window.log"; exit 1; }

grep -q '^down ' "$work/session.rec" || { echo "the shots never reached the window"; cat "$work/window.log"; exit 1; }
grep -q '^setting dev-keys 1$' "$work/session.rec" || { echo "the recording lost its settings"; exit 1; }
"$brickshot" --headless --replay "$work/session.rec" --dump-state "$work/replay.json" > "$work/replay.log" 2>&1
# A report written while a recording plays names it (the crash test reports on the first frame).
BRICKSHOT_DEV_CRASH_TEST=1 "$brickshot" --headless --replay "$work/session.rec" --data-dir "$work/replayed" > /dev/null 2>&1
"$brickshot" errors --data-dir "$work/replayed" --json --last 1 | grep -q "\"recording\":\"$work/session.rec\"" ||
  { echo "the report does not name the recording"; "$brickshot" errors --data-dir "$work/replayed"; exit 1; }
python3 - "$work/window.json" "$work/replay.json" <<'PY'
import json, sys
window, replay = (json.load(open(p)) for p in sys.argv[1:3])
for d in (window, replay):
    d.pop("log", None)
diff = sorted(k for k in set(window) | set(replay) if window.get(k) != replay.get(k))
if diff:
    for k in diff:
        print(f"{k}: window {json.dumps(window.get(k))[:400]}\n{k}: replay {json.dumps(replay.get(k))[:400]}")
    sys.exit(1)
print(f"same dump after {window['frames']} frames, screen {window.get('screen')}")
PY
