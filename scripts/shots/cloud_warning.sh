#!/usr/bin/env bash
# A second device meets the first one's progress in a shared cloud folder.
# cloud_warning.sh DATA_DIR PROGRAM
set -euo pipefail
cloud=$1/cloud first=$1/first
mkdir -p "$cloud" "$first"
echo "cloud-dir = $cloud" >"$first/settings.txt"
echo "cloud-dir = $cloud" >"$1/settings.txt"
# The first device: a good way in, then its first upload (every 30 s of play).
"$2" prefs set Coins 1250 --data-dir "$first" >/dev/null
"$2" prefs set Chests 4 --data-dir "$first" >/dev/null
"$2" prefs set HighScore 87 --data-dir "$first" >/dev/null
printf 'wait 35\n' >"$first/upload.txt"
"$2" --headless --data-dir "$first" --script "$first/upload.txt" >/dev/null 2>&1
# This device: a little progress of its own.
"$2" prefs set Coins 60 --data-dir "$1" >/dev/null
"$2" prefs set HighScore 12 --data-dir "$1" >/dev/null
