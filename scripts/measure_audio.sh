#!/usr/bin/env bash
# The sound's figures: scripts/measure_audio.sh [BUILD_DIR]
#  1. desktop runs under Xvfb on SDL's dummy sound driver (real-time mixing, no speakers): 60 s
#     from the menu through the fade into a game and its track change, then 30 s of a played turn
#     at level 15 (brick hits, pickups); each reports the worst main-thread audio time of a frame
#     and the first note after the first drawn frame;
#  2. the music report: every track rendered whole offline and measured, each against the others.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
run() {  # run NAME SCRIPT SECONDS
  SDL_AUDIODRIVER=dummy xvfb-run -a "$build/app/brickshot" --data-dir "$out/$1" --seed 1 --script "$2" \
    --audio-report "$out/$1.json" --run-seconds "$3" >/dev/null 2>"$out/$1.log"
  echo "$1 ($3 s): $(cat "$out/$1.json")"
  grep -E "^Audio" "$out/$1.log" || true
}
run fade scripts/audio/into_game.txt 60
"$build/app/brickshot" prefs set CheckPoint 15 --data-dir "$out/turn" >/dev/null
run turn scripts/audio/play_turn.txt 30
echo
"$build/bench/audio/music_report"
