#!/usr/bin/env bash
# install_test.sh BUILD_DIR: builds the Debian package of BUILD_DIR, unpacks it into a
# scratch root as dpkg would install it, and plays from there: the version, a scripted headless
# game with its state dump, and the files a desktop needs (entry, icons).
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
for lib in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libbox2d2 libsqlite3-0 libpng16-16 libfontconfig1 fonts-dejavu-core; do
  [[ "$depends" == *"$lib"* ]] || { echo "FAIL: Depends lacks $lib"; exit 1; }
done
for dev in -dev gtest benchmark; do
  [[ "$depends" != *"$dev"* ]] || { echo "FAIL: Depends names a build-time package ($dev)"; exit 1; }
done

root="$scratch/root"
dpkg -x "$deb" "$root"
for f in usr/bin/brickshot usr/bin/brickshot-sim usr/share/applications/brickshot.desktop \
         usr/share/icons/hicolor/48x48/apps/brickshot.png usr/share/icons/hicolor/256x256/apps/brickshot.png \
         usr/share/brickshot/sim_report.py usr/share/doc/brickshot/formats.md; do
  [[ -e "$root/$f" ]] || { echo "FAIL: the package lacks /$f"; exit 1; }
done
if dpkg-deb -c "$deb" | grep -E '_tests$|bench_|brickshot-icon'; then
  echo "FAIL: the package carries build-tree programs"; exit 1
fi

version=$("$root/usr/bin/brickshot" --version)
echo "version: $version"
[[ "$version" =~ ^brickshot\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "FAIL: --version printed '$version'"; exit 1; }
[[ "$("$root/usr/bin/brickshot-sim" --version)" == "brickshot-sim ${version#brickshot }" ]] || { echo "FAIL: brickshot-sim has another version"; exit 1; }

# A short scripted game from the installed binary, with its own data folder.
cat >"$scratch/game.txt" <<'SCRIPT'
aim-at BtnPlay
until-screen GAMING 10
until-waiting 10
shoot 0.3 1
until-waiting 60
SCRIPT
"$root/usr/bin/brickshot" --headless --data-dir "$scratch/data" --seed 3 --script "$scratch/game.txt" \
  --dump-state "$scratch/state.json" >"$scratch/game.log" 2>&1 || { cat "$scratch/game.log"; echo "FAIL: headless game"; exit 1; }
grep -q '"screen"' "$scratch/state.json" || { cat "$scratch/state.json"; echo "FAIL: no state dump"; exit 1; }
[[ -s "$scratch/data/prefs.sqlite3" ]] || { echo "FAIL: no preferences written"; exit 1; }
echo "headless game: $(head -c 200 "$scratch/state.json")"
