#!/usr/bin/env bash
# The sound's figures: scripts/measure_audio.sh [BUILD_DIR]
#  1. a 60 s desktop run under Xvfb on SDL's dummy sound driver (real-time mixing, no speakers),
#     with the fade into a game and its track change: the worst main-thread audio time of a frame
#     and the first note after the first drawn frame;
#  2. the music report: the first 20 s of every track rendered offline and measured.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=$(mktemp -d)
SDL_AUDIODRIVER=dummy xvfb-run -a "$build/app/brickshot" --data-dir "$out/data" --seed 1 \
  --script scripts/audio/into_game.txt --audio-report "$out/audio.json" --run-seconds 60 >/dev/null 2>"$out/log.txt"
echo "desktop run (60 s):"
cat "$out/audio.json"
grep -E "^(Audio|Desktop)" "$out/log.txt" || true
echo
"$build/bench/audio/music_report"
rm -rf "$out"
