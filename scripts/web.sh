#!/usr/bin/env bash
# The browser build:
#   scripts/web.sh build        the site into build-web/site (index.html, .js, .wasm, .data)
#   scripts/web.sh serve PORT   serves build-web/site on 127.0.0.1:PORT
# It compiles with Debian's emscripten and takes every library's source from the vendor folder
# (BRICKSHOT_VENDOR_DIR; else ../shared/vendor beside the checkout, else the machines' shared
# /work/shared/vendor, as cmake/VendorDir.cmake looks): nothing is downloaded.
# BRICKSHOT_JOBS caps the parallel compiles (default: the machine's cores).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${BRICKSHOT_WEB_DIR:-$root/build-web}
vendor=${BRICKSHOT_VENDOR_DIR:-$root/../shared/vendor}
[ -d "$vendor" ] || [ -n "${BRICKSHOT_VENDOR_DIR:-}" ] || [ ! -d /work/shared/vendor ] || vendor=/work/shared/vendor

usage() { echo "usage: scripts/web.sh build | serve PORT" >&2; exit 2; }

# Debian freezes emscripten's cache; the ports are built into a writable copy inside the tree.
prepare_toolchain() {
  command -v emcc >/dev/null || { echo "web.sh: emcc not found (scripts/setup.sh installs emscripten)" >&2; exit 1; }
  local emroot cache
  emroot=$(dirname "$(readlink -f "$(command -v emcc)")")
  [ -f "$emroot/.emscripten" ] || emroot=/usr/share/emscripten
  cache=$emroot/cache
  mkdir -p "$out"
  if [ ! -f "$out/emcache/.copied" ]; then
    rm -rf "$out/emcache"
    cp -a "$cache" "$out/emcache"
    touch "$out/emcache/.copied"
  fi
  sed 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' "$emroot/.emscripten" > "$out/emscripten.config"
  export EM_CONFIG=$out/emscripten.config EM_CACHE=$out/emcache
  export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
  # Each port emcc would download is unpacked where it looks for it, with the marker that says
  # the download is done: name, the address emcc knows it by, the folder inside, the archive.
  local name url sub tarball dir
  while read -r name url sub tarball; do
    dir=$EM_CACHE/ports/$name
    [ "$(cat "$dir/.emscripten_url" 2>/dev/null)" = "$url" ] && continue
    [ -f "$vendor/$tarball" ] || { echo "web.sh: $vendor/$tarball is missing" >&2; exit 1; }
    rm -rf "$dir" && mkdir -p "$dir"
    tar xzf "$vendor/$tarball" -C "$dir"
    [ -d "$dir/$sub" ] || { echo "web.sh: $tarball does not hold $sub/" >&2; exit 1; }
    echo "$url" > "$dir/.emscripten_url"
  done <<PORTS
sdl2 https://github.com/libsdl-org/SDL/archive/release-2.0.20.zip SDL-release-2.0.20 SDL-release-2.0.20.tar.gz
freetype https://github.com/emscripten-ports/FreeType/archive/version_1.zip FreeType-version_1 FreeType-version_1.tar.gz
sdl2_mixer https://github.com/emscripten-ports/SDL2_mixer/archive/release-2.0.2.zip SDL2_mixer-release-2.0.2 SDL2_mixer-release-2.0.2.tar.gz
libpng https://storage.googleapis.com/webassembly/emscripten-ports/libpng-1.6.37.tar.gz libpng-1.6.37 libpng-1.6.37.tar.gz
zlib https://storage.googleapis.com/webassembly/emscripten-ports/zlib-1.2.11.zip zlib-1.2.11 zlib-1.2.11.tar.gz
PORTS
}

case "${1:-}" in
  build)
    prepare_toolchain
    jobs=${BRICKSHOT_JOBS:-$(nproc)}
    [[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "web.sh: BRICKSHOT_JOBS wants a whole number above 0, not '$jobs'" >&2; exit 2; }
    export EMCC_CORES=$jobs
    emcmake cmake -S "$root" -B "$out/cmake" -DCMAKE_BUILD_TYPE=Release \
      -DBRICKSHOT_VENDOR_DIR="$vendor" -DBRICKSHOT_WERROR="${BRICKSHOT_WEB_WERROR:-ON}" \
      -DBUILD_TESTING=OFF -DBRICKSHOT_BENCH=OFF
    cmake --build "$out/cmake" -j"$jobs" --target brickshot_site
    rm -rf "$out/site"
    cp -r "$out/cmake/app/web/site" "$out/site"
    echo "web.sh: the site is in $out/site"
    ;;
  serve)
    [ $# -eq 2 ] && [[ "$2" =~ ^[1-9][0-9]*$ ]] || usage
    [ -f "$out/site/index.html" ] || { echo "web.sh: no site in $out/site (scripts/web.sh build)" >&2; exit 1; }
    exec python3 -m http.server "$2" --bind 127.0.0.1 --directory "$out/site"
    ;;
  *) usage ;;
esac
