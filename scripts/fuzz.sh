#!/usr/bin/env bash
# Fuzzes every parser of outside data:  scripts/fuzz.sh [LIBFUZZER_OPTION...]
# Builds the fuzz targets in build-fuzz with clang (libFuzzer, ASan, UBSan) and runs each one in
# turn, by default for 60 seconds (-max_total_time=60); `-runs=10000000` runs a count instead.
# Each reads its corpus in tests/fuzz/corpus/TARGET and keeps what it finds in
# build-fuzz/fuzz-corpus/TARGET. A failing input is left in build-fuzz/fuzz-crashes/TARGET/: copy
# it into tests/fuzz/corpus/TARGET, where ctest replays it in every build from then on.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${BRICKSHOT_FUZZ_DIR:-build-fuzz}
options=("$@")
[ ${#options[@]} -eq 0 ] && options=(-max_total_time=60)

command -v clang++ >/dev/null 2>&1 || scripts/setup.sh
targets=()
for c in tests/fuzz/corpus/*/; do targets+=("$(basename "$c")"); done

cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DBRICKSHOT_FUZZ=ON \
  -DBRICKSHOT_BENCH=OFF -DBRICKSHOT_WERROR=ON >/dev/null
cmake --build "$dir" -j"${BRICKSHOT_JOBS:-$(nproc)}" --target "${targets[@]}"

failed=0
for t in "${targets[@]}"; do
  mkdir -p "$dir/fuzz-corpus/$t" "$dir/fuzz-crashes/$t"
  echo "fuzz: $t ${options[*]}"
  if ! "$dir/tests/fuzz/$t" "${options[@]}" -print_final_stats=1 -artifact_prefix="$dir/fuzz-crashes/$t/" \
      "$dir/fuzz-corpus/$t" "tests/fuzz/corpus/$t" 2>"$dir/fuzz-$t.log"; then
    echo "fuzz: $t FAILED; its input is in $dir/fuzz-crashes/$t/ (log: $dir/fuzz-$t.log)" >&2
    tail -n 30 "$dir/fuzz-$t.log" >&2
    failed=1
  fi
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$dir/fuzz-$t.log" | sed "s/^/fuzz: $t /"
done
exit $failed
