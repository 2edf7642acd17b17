#!/usr/bin/env bash
# quiet_console_test.sh BRICKSHOT: a player's console shows only what they must see. A headless
# game and a window session on fresh folders print nothing but warnings (here: no sound card);
# the game's own lines and the sound libraries' complaints are in the log file instead;
# --verbose and the log-level setting show the rest; a warning is marked as one; the cloud
# turned off is no error.
set -uo pipefail
game=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER BRICKSHOT_LOG_LEVEL
export XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/xdg-data" XDG_STATE_HOME="$scratch/state"
log="$XDG_STATE_HOME/brickshot/brickshot.log"
cat >"$scratch/game.txt" <<'SCRIPT'
aim-at BtnPlay
until-screen GAMING 10
until-waiting 10
shoot 0.3 1
until-waiting 60
SCRIPT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
empty() {  # empty NAME FILE
  [[ ! -s $2 ]] || { fail "$1 printed:"; sed 's/^/    /' "$2"; }
}

"$game" --headless --data-dir "$scratch/a" --script "$scratch/game.txt" >"$scratch/out" 2>"$scratch/err"
empty "a headless game (stdout)" "$scratch/out"
empty "a headless game (stderr)" "$scratch/err"
[[ ! -e $log ]] || fail "a headless run wrote the desktop's log file"

"$game" --headless --verbose --data-dir "$scratch/b" --script "$scratch/game.txt" >/dev/null 2>"$scratch/err"
grep -qx "Json Vazio" "$scratch/err" || fail "--verbose does not show the information lines"
BRICKSHOT_LOG_LEVEL=info "$game" --headless --data-dir "$scratch/c" --script "$scratch/game.txt" >/dev/null 2>"$scratch/err"
grep -qx "Json Vazio" "$scratch/err" || fail "log-level = info does not show the information lines"

# The cloud turned off is a setting, not an error: one information line, no report.
BRICKSHOT_CLOUD=off "$game" --headless --data-dir "$scratch/off" --script "$scratch/game.txt" \
  --dump-state "$scratch/off.json" >"$scratch/out" 2>"$scratch/err"
empty "cloud = off (stderr)" "$scratch/err"
[[ ! -s $scratch/off/errors.jsonl ]] || { fail "cloud = off wrote error reports:"; sed 's/^/    /' "$scratch/off/errors.jsonl"; }
python3 - "$scratch/off.json" <<'PY' || fail "cloud = off: the game's log"
import json, sys
log = json.load(open(sys.argv[1]))["log"]
skipped = [l for l in log if "cloud is turned off" in l]
assert skipped == ["Cloud sign-in skipped: the cloud is turned off"], skipped
assert "Update Score Fail" not in log, "a score report failed"
PY

# A slip in the settings is a warning, and log-level = error leaves only errors.
mkdir -p "$XDG_CONFIG_HOME/brickshot"
printf 'colour = red\n' >"$XDG_CONFIG_HOME/brickshot/settings.ini"
"$game" --headless --data-dir "$scratch/d" --script "$scratch/game.txt" >/dev/null 2>"$scratch/err"
grep -qx "warning: settings: $XDG_CONFIG_HOME/brickshot/settings.ini:1: unknown setting 'colour'" "$scratch/err" ||
  { fail "the settings slip is not one warning line:"; sed 's/^/    /' "$scratch/err"; }
printf 'log-level = error\ncolour = red\n' >"$XDG_CONFIG_HOME/brickshot/settings.ini"
"$game" --headless --data-dir "$scratch/e" --script "$scratch/game.txt" >/dev/null 2>"$scratch/err"
# Read before the level is known, the slip is still said; after it nothing more is.
[[ $(grep -vc "unknown setting 'colour'" "$scratch/err") -eq 0 ]] || { fail "log-level = error:"; sed 's/^/    /' "$scratch/err"; }
printf 'log-level = loud\n' >"$XDG_CONFIG_HOME/brickshot/settings.ini"
"$game" --headless --data-dir "$scratch/f" --script "$scratch/game.txt" >/dev/null 2>"$scratch/err"
grep -q "^warning: settings: log-level (.*) wants error, warning or info, not 'loud'" "$scratch/err" ||
  fail "a wrong log-level is not a warning"
rm "$XDG_CONFIG_HOME/brickshot/settings.ini"

# A window session: only warnings on the console (a machine with no sound card says so once);
# every line, the sound libraries' included, in the log file.
if command -v xvfb-run >/dev/null; then
  # Under the sanitizer a window session's exit reports leaks inside the system's D-Bus and GL
  # driver libraries on stderr; what is judged here is the game's own console lines.
  ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
    xvfb-run -a "$game" --data-dir "$scratch/g" --run-seconds 2 >"$scratch/out" 2>"$scratch/err"
  empty "a window session (stdout)" "$scratch/out"
  if grep -v '^warning: Audio: ' "$scratch/err" | grep -q .; then fail "a window session printed:"; sed 's/^/    /' "$scratch/err"; fi
  [[ $(grep -c . "$scratch/err") -le 1 ]] || fail "more than one line about the sound"
  grep -q " info Desktop: first frame after " "$log" || fail "the log file lacks the session's lines"
  if grep -q "no sound device" "$scratch/err"; then
    grep -q " warning Audio: no sound device" "$log" || fail "the log file lacks the sound warning"
  fi
else
  echo "no xvfb-run: window session not tried"
fi
echo "$failures failed"
[[ $failures -eq 0 ]]
