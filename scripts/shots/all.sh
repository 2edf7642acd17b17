#!/usr/bin/env bash
# Draws every screenshot of this folder, one PNG per script:
#   scripts/shots/all.sh OUTDIR [PROGRAM] [WxH]     (build/app/brickshot at 1080x1920 by default)
# Each NAME.txt is a headless script played from the menu in a fresh data folder, prepared first
# by NAME.sh DATA_DIR PROGRAM when there is one; a NAME.frames file holds the frames to draw after
# the script (1 when there is none). Adding a shot is adding its files here. Uses the display when
# there is one, else xvfb-run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:?usage: all.sh OUTDIR [PROGRAM] [WxH]}
game=${2:-$here/../../build/app/brickshot}
game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")
size=${3:-1080x1920}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1200x2000x24" "$@"; fi
}
status=0
for script in "$here"/*.txt; do
  name=$(basename "$script" .txt)
  data=$work/$name
  mkdir -p "$data"
  if [ -x "$here/$name.sh" ]; then "$here/$name.sh" "$data" "$game"; fi
  frames=1
  if [ -f "$here/$name.frames" ]; then frames=$(cat "$here/$name.frames"); fi
  if run "$game" --window "$size" --data-dir "$data" --script "$script" --screenshot "$out/$name.png" --frames "$frames" \
      >"$work/$name.log" 2>&1; then
    echo "$name: $out/$name.png"
  else
    echo "$name: failed (see below)" >&2
    cat "$work/$name.log" >&2
    status=1
  fi
done
exit $status
