#!/usr/bin/env python3
"""Checks that includes between game folders follow the floors of docs/architecture.md.

Every include of one game folder by another must run down the floors (a folder may include the
folders on the floors below it, never one above or beside it), so no two folders include each
other. Prints the include pairs between game folders with their counts, then every include that
breaks the order; exits 1 when there is one.

    scripts/check_floors.py [ROOT]
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'\s*#\s*include\s+"game/([^/"]+)/')


def floors(doc_path):
    """The floors as written between the "floors:begin" and "floors:end" marks, top first:
    one folder name per line, the first word of the line."""
    order, inside = [], False
    with open(doc_path, encoding="utf-8") as doc:
        for line in doc:
            if "floors:begin" in line:
                inside = True
            elif "floors:end" in line:
                inside = False
            elif inside and line.strip() and not line.lstrip().startswith("```"):
                order.append(line.split()[0].strip("/"))
    return order


def includes(game_dir):
    """(including folder, included folder) -> list of "file:line" for every cross-folder include."""
    pairs = defaultdict(list)
    for folder, _, files in os.walk(game_dir):
        rel = os.path.relpath(folder, game_dir)
        if rel == ".":
            continue
        owner = rel.split(os.sep)[0]
        for name in sorted(files):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as src:
                for number, line in enumerate(src, 1):
                    m = INCLUDE.match(line)
                    if m and m.group(1) != owner:
                        pairs[(owner, m.group(1))].append(f"{os.path.relpath(path, os.path.dirname(game_dir))}:{number}")
    return pairs


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    game_dir = os.path.join(root, "game")
    order = floors(os.path.join(root, "docs", "architecture.md"))
    height = {name: len(order) - i for i, name in enumerate(order)}  # the bottom floor is 1
    folders = sorted(d for d in os.listdir(game_dir) if os.path.isdir(os.path.join(game_dir, d)))
    faults = [f"game/{d}/ is on no floor of docs/architecture.md" for d in folders if d not in height]
    pairs = includes(game_dir)
    for (a, b), where in sorted(pairs.items()):
        print(f"{a:>12} -> {b:<12} {len(where)}")
        if a in height and b in height and height[b] >= height[a]:
            kind = "each other" if (b, a) in pairs else "upward"
            faults += [f"{w}: game/{a}/ includes game/{b}/ ({kind})" for w in where]
    print(f"{len(pairs)} include pairs between {len(folders)} game folders")
    for f in faults:
        print("FLOOR:", f, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
