#!/usr/bin/env bash
# misuse_test.sh BRICKSHOT BRICKSHOT_SIM: every program and mode answers help, version and
# misuse the same way: help and version on stdout with exit 0; a wrong, unknown or missing switch
# as one reason and the usage on stderr with exit 2 and nothing on stdout; work that cannot be
# done (an unreadable file, a screenshot with no display) on stderr with exit 1.
set -uo pipefail
game=$1
sim=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# No display, so the desktop mode finds none; the cases that play run a second at most.
export -n DISPLAY WAYLAND_DISPLAY
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
export XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_STATE_HOME="$scratch/state"
empty="$scratch/empty.txt"
: >"$empty"
printf 'wait 0.1\nfly away\n' >"$scratch/bad-script.txt"
mkdir -p "$scratch/fresh" "$scratch/stored"
"$game" prefs set Coins 7 --data-dir "$scratch/stored" && "$game" prefs delete Coins --data-dir "$scratch/stored" ||
  { echo "FAIL: cannot make an emptied store"; exit 1; }
long=$(printf 'd%.0s' {1..5000})

# expected exit | where the words go (out: stdout only; err: stderr only, with the usage after a
# wrong command line; file: stderr only, naming the file and line) | program and arguments
cases=(
  "0|out|$game --help"
  "0|out|$game --version"
  "0|out|$game --headless --help"
  "0|out|$game --headless --version"
  "0|out|$game prefs --help"
  "0|out|$game prefs --version"
  "0|out|$game prefs set --help"
  "0|out|$game --screenshot shot.png --frames 3 --help"
  "0|out|$sim --help"
  "0|out|$sim --version"
  "2|err|$game --bogus"
  "2|err|$game --seed"
  "2|err|$game --seed 12abc"
  "2|err|$game --window 540"
  "2|err|$game --window 10x10"
  "2|err|$game --frames 3"
  "2|err|$game --screenshot shot.png"
  "2|err|$game --screenshot shot.png --frames 0"
  "2|err|$game --seed 1 --seed 2"
  "2|err|$game --dev-keys --dev-keys"
  "2|err|$game --headless --demo --demo"
  "2|err|$game prefs list --data-dir a --data-dir=b"
  "2|err|$game stray-word"
  "2|err|$game --headless --bogus"
  "2|err|$game --headless --seed 12abc"
  "2|err|$game --headless --seed -1"
  "2|err|$game --headless --seed"
  "2|err|$game --headless --window 540x960"
  "2|err|$game --headless --script"
  "2|file|$game --headless --script $scratch/bad-script.txt"
  "2|err|$game prefs"
  "2|err|$game prefs frob"
  "2|err|$game prefs get"
  "2|err|$game prefs set Coins"
  "2|err|$game prefs list extra"
  "2|err|$game prefs list --verbose"
  "2|err|$game prefs list --data-dir"
  "2|err|$game prefs list --data-dir ''"
  "2|err|$game --headless --data-dir ''"
  "2|err|$game --data-dir ''"
  "2|err|$game prefs set Coins abc"
  "2|err|$game prefs set Coins 99999999999"
  "2|err|$game prefs set '' 5"
  "2|err|$game prefs set NoSuchKey 5"
  "2|err|$game prefs get HashCoins"
  "2|err|$game prefs list --data-dir $long"
  "2|err|$game errors --data-dir $long"
  "2|err|$game --headless --data-dir $long"
  "2|err|$game --data-dir $long"
  "2|err|$sim --bogus"
  "2|err|$sim --games 0"
  "2|err|$sim --games 12abc"
  "2|err|$sim --games"
  "2|err|$sim --policy sideways"
  "2|err|$sim --max-turns -3"
  "2|err|$sim stray-word"
  "1|err|$game --headless --script $scratch/no-such-script.txt"
  "1|err|$game --headless --script $scratch"
  "1|err|$game --headless --script $empty --dump-state $scratch/no-such-dir/state.json"
  "1|err|$game --screenshot $scratch/shot.png --frames 3"
  "1|err|$game prefs get NoSuchKey --data-dir $scratch/prefs"
  "1|err|$game prefs list --data-dir $empty"
  "1|err|$game prefs list --data-dir $scratch/no-such-folder"
  "1|err|$game prefs get Coins --data-dir $empty"
  "1|err|$game errors --data-dir $empty"
  "1|err|$game errors --data-dir $scratch/no-such-folder"
  "1|err|$game --headless --replay $scratch"
  "0|err|$game prefs list --data-dir $scratch/fresh"
  "0|err|$game prefs list --data-dir $scratch/stored"
)

failures=0
for c in "${cases[@]}"; do
  IFS='|' read -r want stream command <<<"$c"
  (cd "$scratch" && eval "$command" </dev/null >"$scratch/out" 2>"$scratch/err")
  rc=$?
  problem=""
  [[ $rc -eq $want ]] || problem="exit $rc, not $want"
  if [[ $stream == out ]]; then
    [[ -s $scratch/out ]] || problem+=" nothing on stdout"
    [[ ! -s $scratch/err ]] || problem+=" stderr: $(head -c 200 "$scratch/err")"
  else
    [[ -s $scratch/err ]] || problem+=" nothing on stderr"
    [[ ! -s $scratch/out ]] || problem+=" stdout: $(head -c 200 "$scratch/out")"
  fi
  if [[ $want -eq 2 && $stream == err ]] && ! grep -q '^Usage: ' "$scratch/err"; then problem+=" no usage line"; fi
  if [[ $stream == file ]] && ! grep -q 'bad-script.txt:2: ' "$scratch/err"; then problem+=" no file and line"; fi
  if [[ -n $problem ]]; then
    echo "FAIL: $(head -c 300 <<<"$command"):$problem"
    failures=$((failures + 1))
  fi
done
[[ -e $scratch/shot.png ]] && { echo "FAIL: a screenshot without a display wrote a file"; failures=$((failures + 1)); }
grep -q "display" <("$game" --screenshot "$scratch/shot.png" --frames 3 2>&1) ||
  { echo "FAIL: the no-display screenshot error does not say why"; failures=$((failures + 1)); }
# A repeated switch is named and said in words, flags and options alike.
for repeated in "--seed 1 --seed 2" "--dev-keys --dev-keys"; do
  # shellcheck disable=SC2086
  grep -qx "brickshot: ${repeated%% *} is given more than once; give each switch once" <("$game" $repeated 2>&1) ||
    { echo "FAIL: '$repeated' is not explained"; failures=$((failures + 1)); }
done
# The help names every mode, and prefs set's help every key it takes.
help=$("$game" --help)
for mode in "--headless" "prefs" "cloud setup" "errors" "brickshot-sim" "--screenshot FILE --frames N"; do
  [[ $help == *"$mode"* ]] || { echo "FAIL: brickshot --help does not name '$mode'"; failures=$((failures + 1)); }
done
keys=$("$game" prefs set --help)
for key in Coins Chests HighScore JsonInventory Json CheckPoint MuteMusic; do
  grep -qE "^  $key +" <<<"$keys" || { echo "FAIL: prefs set --help does not list $key"; failures=$((failures + 1)); }
done
grep -q "is a folder, not a recording" <("$game" --headless --replay "$scratch" 2>&1) ||
  { echo "FAIL: a folder given as a recording is not called a folder"; failures=$((failures + 1)); }
grep -q "nothing is stored" <("$game" prefs list --data-dir "$scratch/stored" 2>&1) ||
  { echo "FAIL: an emptied store's list does not say it is empty"; failures=$((failures + 1)); }
echo "${#cases[@]} cases, $failures failed"
[[ $failures -eq 0 ]]
