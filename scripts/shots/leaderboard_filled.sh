#!/usr/bin/env bash
# Eleven players of one local cloud post their best levels, among them a long name; the data
# folder's own player is one of them, in the middle of the list.
# leaderboard_filled.sh DATA_DIR PROGRAM
set -euo pipefail
dir=$1 program=$2
here=$(dirname "$0")
mkdir -p "$dir/cloud"
post() {  # name level data-dir
  "$program" prefs set HighScore "$2" --data-dir "$3" >/dev/null
  "$program" prefs set CheckPoint "$2" --data-dir "$3" >/dev/null
  printf 'cloud-dir = %s\nplayer-name = %s\n' "$dir/cloud" "$1" > "$3/settings.txt"
  "$program" --headless --data-dir "$3" --script "$here/leaderboard_post.steps" >/dev/null 2>&1
}
i=0
for p in "ana:412" "Bartholomew_the_Magnificent_of_Brickshire:388" "chen:301" "dara:250" "eli:199" \
         "fatima:150" "gus:120" "hana:96" "ivo:61" "jun:33"; do
  i=$((i + 1)); mkdir -p "$dir/p$i"; post "${p%%:*}" "${p##*:}" "$dir/p$i"
done
post "you" 175 "$dir"
# The screenshot's own run starts from a stored best of 175, not from a game in progress.
"$program" prefs delete Json --data-dir "$dir" >/dev/null 2>&1 || true
