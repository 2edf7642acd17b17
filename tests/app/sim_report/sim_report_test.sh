#!/usr/bin/env bash
# sim_report_test.sh BRICKSHOT_SIM REPORT_SCRIPT: a short simulation through the report script
# gives a PNG that libpng-style readers accept (signature, header, size); input that is not the
# simulator's lines is refused with a reason, and so is a Python without the libraries.
set -uo pipefail
sim=$1
report=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$sim" --games 6 --seed 3 --max-turns 40 >"$scratch/games.jsonl" || { echo "FAIL: the simulator"; exit 1; }
"$report" - -o "$scratch/report.png" <"$scratch/games.jsonl" >"$scratch/out" 2>"$scratch/err" ||
  { cat "$scratch/err"; echo "FAIL: the report"; exit 1; }
# PNG signature, then an IHDR of the figure's size (1300 x 900 at 100 dpi).
sig=$(od -An -tx1 -N24 "$scratch/report.png" | tr -d ' \n')
[[ $sig == 89504e470d0a1a0a0000000d49484452* ]] || { echo "FAIL: not a PNG: $sig"; exit 1; }
[[ ${sig:32:16} == 0000051400000384 ]] || { echo "FAIL: a picture of another size: ${sig:32:16}"; exit 1; }
[[ $(stat -c %s "$scratch/report.png") -gt 20000 ]] || { echo "FAIL: the report is nearly empty"; exit 1; }

printf '{"type":"game","seed":1}\nnot json\n' >"$scratch/bad.jsonl"
if "$report" "$scratch/bad.jsonl" -o "$scratch/bad.png" 2>"$scratch/bad.err"; then echo "FAIL: bad input accepted"; exit 1; fi
grep -q "line 2 is not JSON" "$scratch/bad.err" || { cat "$scratch/bad.err"; echo "FAIL: no reason given"; exit 1; }
[[ ! -e $scratch/bad.png ]] || { echo "FAIL: a report of bad input"; exit 1; }
# A Python without the libraries (-S: no site packages) says what to install, in one line.
if /usr/bin/python3 -S "$report" "$scratch/games.jsonl" -o "$scratch/none.png" 2>"$scratch/none.err"; then
  echo "FAIL: ran without pandas and matplotlib"; exit 1
fi
grep -q "^sim_report: .* is missing from .*install python3-pandas and python3-matplotlib" "$scratch/none.err" &&
  [[ $(wc -l <"$scratch/none.err") -eq 1 ]] || { cat "$scratch/none.err"; echo "FAIL: the missing libraries are not named"; exit 1; }
echo "report: $(stat -c %s "$scratch/report.png") bytes"
