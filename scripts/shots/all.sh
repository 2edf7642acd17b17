#!/usr/bin/env bash
# Draws every screenshot: scripts/shots/all.sh OUTDIR [PROGRAM] [WxH]
# Each NAME.txt runs in a fresh data folder, prepared first by NAME.sh when there is one, and is
# written to OUTDIR/NAME.png. Needs a display or xvfb-run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:?usage: all.sh OUTDIR [PROGRAM] [WxH]}
program=${2:-$here/../../build/app/brickshot}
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
  data="$work/$name"
  mkdir -p "$data"
  if [ -x "$here/$name.sh" ]; then "$here/$name.sh" "$data" "$program"; fi
  if run "$program" --data-dir "$data" --window "$size" --script "$script" --screenshot "$out/$name.png" --frames 1 \
      >"$work/$name.log" 2>&1; then
    echo "$out/$name.png"
  else
    echo "$name: failed (see below)" >&2
    cat "$work/$name.log" >&2
    status=1
  fi
done
exit $status
