#!/usr/bin/env bash
# Kinds owned at several copies, and coins for one chest but not for five.
# store_short.sh DATA_DIR PROGRAM
set -euo pipefail
here=$(dirname "$0")
"$2" prefs set JsonInventory "$(cat "$here/store_inventory.json")" --data-dir "$1" >/dev/null
"$2" prefs set Coins 60 --data-dir "$1" >/dev/null
