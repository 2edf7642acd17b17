#!/usr/bin/env bash
# Configures and builds one build tree:
#   scripts/build.sh BUILD_DIR [cmake options...] [--target NAME]...
# With no --target every target is built. BRICKSHOT_JOBS caps the parallel compiles (default:
# the machine's cores).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
configure=() targets=()
while [ $# -gt 0 ]; do
  if [ "$1" = --target ]; then
    [ $# -ge 2 ] || { echo "build.sh: --target needs a name" >&2; exit 2; }
    targets+=(--target "$2")
    shift 2
  else
    configure+=("$1")
    shift
  fi
done
jobs=${BRICKSHOT_JOBS:-$(nproc)}
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "build.sh: BRICKSHOT_JOBS wants a whole number above 0, not '$jobs'" >&2; exit 2; }
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${configure[@]}"
cmake --build "$dir" -j"$jobs" "${targets[@]}"
