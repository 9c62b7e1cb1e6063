#!/usr/bin/env python3
"""Makes the solver benchmark's hard maps: open 6-pawn boards with buttons and doors.

Draws random maps from a fixed seed, asks the benchmark (bench_solver --measure) for each one's
result and positions met, and keeps the first SOLVABLE maps whose search meets between one and
ten million positions, and the first UNSOLVABLE maps without a solution. The same seed and the
same solver give the same files.

    bench/hardmaps/make_hardmaps.py BUILD/bench/bench_solver [FOLDER]
"""
import os
import random
import subprocess
import sys
import tempfile

COLS, ROWS = 11, 8
CODES = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
# Cell letters of the map file: wall, floor, goal, stop, turn A, turn B, button, door down, up.
WALL, FLOOR, GOAL, STOP, TURN_A, TURN_B, BUTTON, DOOR_DOWN, DOOR_UP = "ABCDEFGHI"
SOLVABLE, UNSOLVABLE = 6, 4
MIN_POSITIONS, MAX_POSITIONS = 1_000_000, 10_000_000
SEED = 20261213


def map_id(number):
    """A valid map ID: twelve code characters, then their sum's two hexadecimal digits."""
    body = "B3NCH%07d" % number
    body = body[:12]
    return body + "%02X" % (sum(CODES.index(c) for c in body) % 256)


def draw(rng):
    board = [WALL if rng.random() < 0.25 else FLOOR for _ in range(COLS * ROWS)]

    def place(kind, count):
        placed = 0
        while placed < count:
            c = rng.randrange(COLS * ROWS)
            if board[c] == FLOOR:
                board[c] = kind
                placed += 1

    place(GOAL, 6)
    place(DOOR_UP, rng.randint(1, 2))
    place(DOOR_DOWN, rng.randint(0, 2))
    place(BUTTON, rng.randint(1, 2))
    place(STOP, rng.randint(0, 2))
    place(TURN_A, rng.randint(0, 1))
    place(TURN_B, rng.randint(0, 1))
    pawns = []
    while len(pawns) < 6:
        c = rng.randrange(COLS * ROWS)
        if board[c] == FLOOR and c not in pawns:
            pawns.append(c)
    return board, pawns


def text(number, title, board, pawns):
    lines = ["VRM1-" + map_id(number), title, "0", "0", ""]
    lines.append("".join(CODES[c % COLS] + CODES[c // COLS] for c in pawns))
    lines.append("".join(board))
    return "".join(line + "\r\n" for line in lines)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    bench = sys.argv[1]
    folder = sys.argv[2] if len(sys.argv) > 2 else os.path.dirname(os.path.abspath(__file__))
    rng = random.Random(SEED)
    solvable, unsolvable = [], []
    with tempfile.TemporaryDirectory() as tmp:
        for number in range(1, 5000):
            if len(solvable) >= SOLVABLE and len(unsolvable) >= UNSOLVABLE:
                break
            board, pawns = draw(rng)
            path = os.path.join(tmp, "candidate.vrm")
            with open(path, "w", newline="") as f:
                f.write(text(number, "candidate", board, pawns))
            out = subprocess.run([bench, "--measure", "--memory", "256", path],
                                 capture_output=True, text=True, check=True).stdout.split()
            status, positions = out[1], int(out[3])
            if status == "solved" and MIN_POSITIONS <= positions <= MAX_POSITIONS:
                if len(solvable) < SOLVABLE:
                    solvable.append((number, board, pawns))
                    print("solvable", number, out[2], "moves", positions, "positions")
            elif status == "none" and len(unsolvable) < UNSOLVABLE:
                unsolvable.append((number, board, pawns))
                print("unsolvable", number, positions, "positions")
    for kind, maps in (("solvable", solvable), ("unsolvable", unsolvable)):
        for i, (number, board, pawns) in enumerate(maps, 1):
            name = "%s-%d" % (kind, i)
            with open(os.path.join(folder, name + ".vrm"), "w", newline="") as f:
                f.write(text(number, "Difficile %s %d" % (kind, i), board, pawns))


if __name__ == "__main__":
    main()
