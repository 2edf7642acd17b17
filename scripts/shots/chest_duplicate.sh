#!/usr/bin/env bash
# Every kind at five copies and some chests, so each chest is a duplicate that pays coins.
# chest_duplicate.sh DATA_DIR PROGRAM
set -euo pipefail
here=$(dirname "$0")
"$2" prefs set JsonInventory "$(cat "$here/evolve_inventory.json")" --data-dir "$1" >/dev/null
"$2" prefs set Chests 3 --data-dir "$1" >/dev/null
