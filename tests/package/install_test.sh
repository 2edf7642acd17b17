#!/usr/bin/env bash
# install_test.sh BUILD_DIR: builds the Debian package of BUILD_DIR, has Debian's and the
# desktop's own checkers look at it (lintian: no error or warning; appstreamcli and
# desktop-file-validate on the metainfo and the entry), unpacks it into a scratch root as dpkg
# would install it, and plays from there: the version, a scripted headless game with its state
# dump, and the files a desktop needs (entry, icons, manual pages, metainfo).
set -euo pipefail
build=$1
command -v dpkg-deb >/dev/null || { echo "no dpkg-deb here"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/out/brickshot_*.deb)
echo "package: $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
echo "depends: $depends"
# SDL_mixer, FluidSynth and libcurl are loaded by name, not linked: the package names them itself.
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libfluidsynth3 libcurl4 libbox2d2 libsqlite3-0 libpng16-16 \
           libfontconfig1 fonts-dejavu-core; do
  [[ "$depends" == *"$lib"* ]] || { echo "FAIL: Depends lacks $lib"; exit 1; }
done
[[ "$depends" == *python3* ]] || { echo "FAIL: Depends lacks the report script's python3"; exit 1; }
for dev in -dev gtest benchmark; do
  [[ "$depends" != *"$dev"* ]] || { echo "FAIL: Depends names a build-time package ($dev)"; exit 1; }
done

root="$scratch/root"
dpkg -x "$deb" "$root"
for f in usr/games/brickshot usr/games/brickshot-sim usr/share/applications/brickshot.desktop \
         usr/share/icons/hicolor/48x48/apps/brickshot.png usr/share/icons/hicolor/256x256/apps/brickshot.png \
         usr/share/brickshot/sim_report.py usr/share/doc/brickshot/formats.md usr/share/doc/brickshot/copyright \
         usr/share/doc/brickshot/changelog.gz usr/share/man/man6/brickshot.6.gz usr/share/man/man6/brickshot-sim.6.gz \
         usr/share/metainfo/io.github.brickshot.brickshot.metainfo.xml; do
  [[ -e "$root/$f" ]] || { echo "FAIL: the package lacks /$f"; exit 1; }
done
if dpkg-deb -c "$deb" | grep -E '_tests$|bench_|brickshot-icon'; then
  echo "FAIL: the package carries build-tree programs"; exit 1
fi

# The checkers, where installed (the setup script installs them): no error and no warning.
checked=""
if command -v lintian >/dev/null; then
  # Information tags (hardening hints, the game's own Portuguese and English names flagged as spelling) are not findings to fix.
  lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 ||
    { cat "$scratch/lintian.log"; echo "FAIL: lintian"; exit 1; }
  grep -E '^[EW]: ' "$scratch/lintian.log" && { echo "FAIL: lintian"; exit 1; }
  checked+=" lintian"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/io.github.brickshot.brickshot.metainfo.xml" \
    >"$scratch/appstream.log" 2>&1 || { cat "$scratch/appstream.log"; echo "FAIL: appstreamcli validate"; exit 1; }
  grep -qE "^[EW]: " "$scratch/appstream.log" && { cat "$scratch/appstream.log"; echo "FAIL: appstreamcli findings"; exit 1; }
  checked+=" appstream"
fi
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/brickshot.desktop" ||
    { echo "FAIL: desktop-file-validate"; exit 1; }
  checked+=" desktop-file"
fi
echo "checked:${checked:- nothing (no checker installed)}"

version=$("$root/usr/games/brickshot" --version)
echo "version: $version"
[[ "$version" =~ ^brickshot\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "FAIL: --version printed '$version'"; exit 1; }
[[ "$("$root/usr/games/brickshot-sim" --version)" == "brickshot-sim ${version#brickshot }" ]] || { echo "FAIL: brickshot-sim has another version"; exit 1; }

# A short scripted game from the installed binary, with its own data folder.
cat >"$scratch/game.txt" <<'SCRIPT'
aim-at BtnPlay
until-screen GAMING 10
until-waiting 10
shoot 0.3 1
until-waiting 60
SCRIPT
"$root/usr/games/brickshot" --headless --data-dir "$scratch/data" --seed 3 --script "$scratch/game.txt" \
  --dump-state "$scratch/state.json" >"$scratch/game.log" 2>&1 || { cat "$scratch/game.log"; echo "FAIL: headless game"; exit 1; }
grep -q '"screen"' "$scratch/state.json" || { cat "$scratch/state.json"; echo "FAIL: no state dump"; exit 1; }
[[ -s "$scratch/data/prefs.sqlite3" ]] || { echo "FAIL: no preferences written"; exit 1; }
echo "headless game: $(head -c 200 "$scratch/state.json")"
