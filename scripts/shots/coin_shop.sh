#!/usr/bin/env bash
# Several kinds owned, one of them evolved.
# coin_shop.sh DATA_DIR PROGRAM
set -euo pipefail
here=$(dirname "$0")
"$2" prefs set JsonInventory "$(cat "$here/store_inventory.json")" --data-dir "$1" >/dev/null
