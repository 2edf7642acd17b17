#!/usr/bin/env python3
"""Prints a saved game (the "Json" record) of a board at LEVEL, for the board screenshots:
   board_record.py LEVEL [--rows N] [--life L] [--balls B] [--seed S]
Rows oldest (lowest) first; squares and triangles with the level's lives (some doubled, some
already hit), a ball pickup and now and then a coin. --life gives every brick that life instead
(1: the first ball breaks each one)."""
import argparse
import json
import random

p = argparse.ArgumentParser()
p.add_argument("level", type=int)
p.add_argument("--rows", type=int, default=7)
p.add_argument("--life", type=int, default=0)
p.add_argument("--balls", type=int, default=0)
p.add_argument("--seed", type=int, default=1)
a = p.parse_args()
rng = random.Random(a.seed)
rows = []
for r in range(a.rows):
    types, total, life = [], [], []
    pickup = rng.randrange(6)
    for c in range(6):
        if c == pickup:
            code = 6 if r % 3 else 7  # a ball pickup, every third row a coin
        elif rng.random() < 0.22:
            code = -1
        else:
            code = 0 if rng.random() < 0.6 else rng.randint(1, 4)
        if 0 <= code <= 4:
            t = a.life or (2 * a.level if rng.random() < 0.2 else a.level)
            left = t if a.life or rng.random() < 0.4 else max(1, int(t * rng.uniform(0.15, 0.95)))
        else:
            t = left = 0
        types.append(code)
        total.append(t)
        life.append(left)
    rows.append({"typeBrick": types, "totalLifeBrick": total, "lifeBrick": life})
record = {"gridList": rows, "ballPosition": {"x": 0.0, "y": 0.0}, "direction": {"x": 0.0, "y": 0.0},
          "ballsAmount": a.balls or a.level, "level": a.level, "ressurect": False}
print(json.dumps(record, separators=(",", ":")))
