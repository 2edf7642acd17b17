#!/usr/bin/env bash
# settings_files_test.sh BRICKSHOT: the settings reach every mode the same way: the command line
# over the environment over $XDG_CONFIG_HOME/brickshot/settings.ini over the data folder's old
# settings.txt, and each slip in a file is one warning naming the file and the line. The ad SDK's
# start-up line (an information line, so the runs are --verbose) shows what the game read.
set -uo pipefail
game=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER BRICKSHOT_ADS_FILL BRICKSHOT_ADS_REWARDED_AVAILABLE
export XDG_CONFIG_HOME="$scratch/config" XDG_DATA_HOME="$scratch/xdg-data" XDG_STATE_HOME="$scratch/state"
mkdir -p "$XDG_CONFIG_HOME/brickshot" "$scratch/data"
ini="$XDG_CONFIG_HOME/brickshot/settings.ini"
txt="$scratch/data/settings.txt"
cat >"$ini" <<'INI'
; the player's settings
ads-fill = 40
colour = red
cloud-password =
 s3cret-Pa55
ads-interstitial-available = off
INI
cat >"$txt" <<'TXT'
# an old install's file
ads-fill=60
ads-rewarded-available=0
ads-video-seconds=12abc
TXT
printf 'wait 0.1\n' >"$scratch/script.txt"
failures=0
check() {  # check NAME FILE PATTERN...: every pattern is a line of FILE
  local name=$1 file=$2
  shift 2
  for pattern in "$@"; do
    grep -qF -- "$pattern" "$file" || { echo "FAIL: $name: no '$pattern' in:"; sed 's/^/    /' "$file"; failures=$((failures + 1)); }
  done
}
once() {  # once NAME FILE TEXT: TEXT appears exactly once
  local n
  n=$(grep -cF -- "$3" "$2")
  [[ $n -eq 1 ]] || { echo "FAIL: $1: '$3' appears $n times"; failures=$((failures + 1)); }
}
warned=("$ini:3: unknown setting 'colour'" "$ini:5: not a 'key = value' line" "$txt:4: ads-video-seconds wants a number, not '12abc'")

"$game" --headless --verbose --data-dir "$scratch/data" --script "$scratch/script.txt" --dump-state "$scratch/dump.json" \
  >/dev/null 2>"$scratch/headless.err"
check "headless" "$scratch/headless.err" "rewarded off, interstitial off, fill 40%" "${warned[@]}"
for w in "${warned[@]}"; do once "headless" "$scratch/headless.err" "$w"; done
# A password pasted on the line after its key is named by its place, never shown.
for f in "$scratch/headless.err" "$scratch/dump.json" "$scratch/data/errors.jsonl"; do
  [[ -e $f ]] && grep -qF "s3cret" "$f" && { echo "FAIL: the secret line is shown in $f"; failures=$((failures + 1)); }
done

BRICKSHOT_ADS_FILL=70 "$game" --headless --verbose --data-dir "$scratch/data" --script "$scratch/script.txt" >/dev/null 2>"$scratch/env.err"
check "environment over the files" "$scratch/env.err" "fill 70%"

# The window mode reads the same files; with no display it says so and plays the demo headless.
timeout 120 "$game" --verbose --data-dir "$scratch/data" --seed 3 >/dev/null 2>"$scratch/desktop.err"
check "desktop" "$scratch/desktop.err" "rewarded off, interstitial off, fill 40%" "${warned[@]}"
for w in "${warned[@]}"; do once "desktop" "$scratch/desktop.err" "$w"; done

# Without the new file the old one still counts.
rm "$ini"
"$game" --headless --verbose --data-dir "$scratch/data" --script "$scratch/script.txt" >/dev/null 2>"$scratch/old.err"
check "settings.txt alone" "$scratch/old.err" "rewarded off, interstitial on, fill 60%"
echo "$failures failed"
[[ $failures -eq 0 ]]
