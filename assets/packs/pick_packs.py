#!/usr/bin/env python3
"""Picks the shipped packs of challenges from the checker's batches (plain Python 3, no modules).

Usage: pick_packs.py BATCH_FOLDER OUT_FOLDER

For each level, in the order facile, moyen, difficile, expert, the maps of its batches (in the
order of their codes) are taken apart; a map whose board (its cells, a door counted the same
raised or lowered) or whose start (its pawns' cells) one already kept has is left out; of the
rest, 20 are kept spread over the optima met, and written in increasing order of optimum (the
order of the batches among equals), so the optimum never falls within a pack. The map records
are copied byte for byte from the checker's files.
"""
import os
import sys

LEVELS = [
    ("facile", "1 Défis faciles.vrp", "Défis faciles"),
    ("moyen", "2 Défis moyens.vrp", "Défis moyens"),
    ("difficile", "3 Défis difficiles.vrp", "Défis difficiles"),
    ("expert", "4 Défis experts.vrp", "Défis experts"),
]
PACK_SIZE = 20


def read_pack(path):
    """The map records of a pack file, each as its list of lines (CR LF removed)."""
    with open(path, "rb") as f:
        lines = f.read().decode("utf-8").split("\r\n")
    count = int(lines[0][len("VRP1-"):])
    at = 3 + int(lines[2])
    maps = []
    for _ in range(count):
        start = at
        at += 2
        at += 1 + int(lines[at])  # info
        at += 1 + int(lines[at])  # help
        at += 3                   # solution, pawns, board
        maps.append(lines[start:at])
    return maps


def fields(record):
    solution, pawns, board = record[-3], record[-2], record[-1]
    cells = sorted(pawns[i:i + 2] for i in range(0, len(pawns), 2))
    return len(solution) // 2, board.replace("I", "H"), "".join(cells)


def main():
    batches, out = sys.argv[1], sys.argv[2]
    boards, starts = set(), set()
    for level, name, title in LEVELS:
        found = []
        for file in sorted(os.listdir(batches)):
            if file.startswith(level + "-"):
                found += read_pack(os.path.join(batches, file))
        fresh = []
        for record in found:
            optimum, board, start = fields(record)
            if board in boards or start in starts:
                continue
            if any(fields(r)[1] == board or fields(r)[2] == start for r in fresh):
                continue
            fresh.append(record)
        if len(fresh) < PACK_SIZE:
            sys.exit("%s: only %d distinct maps" % (level, len(fresh)))
        by_optimum = sorted(range(len(fresh)), key=lambda i: (fields(fresh[i])[0], i))
        # Evenly spaced through the batch sorted by optimum: the easy and the hard ones alike.
        chosen = [by_optimum[k * len(by_optimum) // PACK_SIZE] for k in range(PACK_SIZE)]
        for i in chosen:
            _, board, start = fields(fresh[i])
            boards.add(board)
            starts.add(start)
        text = "VRP1-%d\r\n%s\r\n0\r\n" % (PACK_SIZE, title)
        for i in chosen:
            text += "".join(line + "\r\n" for line in fresh[i])
        with open(os.path.join(out, name), "wb") as f:
            f.write(text.encode("utf-8"))
        print("%s: %s" % (name, " ".join(str(fields(fresh[i])[0]) for i in chosen)))


if __name__ == "__main__":
    main()
