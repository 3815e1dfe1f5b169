#!/usr/bin/env python3
"""Writes the hexagon spin game's level files (data/LevelN.txt), easiest first.

Each level is a board of columns, its rotation centres, its transfer pairs and a colour
pattern. The script checks what the game needs before writing: every centre has its six
neighbours and every pair joins two neighbouring cells that are not centres.
Run it from anywhere; the files are committed, so the build does not run it.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..")


def neighbours(c, j):
    """The six neighbours of column c, row j (odd columns sit half a cell higher)."""
    p = c % 2
    return [(c, j - 1), (c, j + 1), (c - 1, j + 1 - p), (c + 1, j - p), (c - 1, j - p), (c + 1, j + 1 - p)]


def columns(*palette):
    return lambda c, j: palette[(c - 1) % len(palette)]


def rows(*palette):
    return lambda c, j: palette[(j - 1) % len(palette)]


def diagonal(*palette):
    return lambda c, j: palette[(c + j + (c % 2)) // 2 % len(palette)]


# (transposed, rows of each column with "-" for a hole, centres, pairs, colours)
LEVELS = [
    (False, [3, 3, 3], [(2, 2)], [], columns("B", "R", "Y")),
    (True, [3, 3, 3], [(2, 2)], [], columns("G", "Y", "B")),
    (False, [3, 3, 3], [(2, 2)], [((1, 1), (2, 1))], columns("R", "Y", "G")),
    (False, [5, 5, 5], [(2, 2), (2, 4)], [], rows("B", "B", "Y", "R", "R")),
    (True, [4, 4, 4, 4, 4], [(2, 2), (4, 3)], [], diagonal("G", "B", "R")),
    (False, [4, 4, 4, 4, 4], [(2, 2), (4, 2)], [((3, 1), (4, 1)), ((2, 4), (3, 4))], columns("Y", "Y", "R", "B", "B")),
    (True, [5, 5, 5, 5, 5], [(2, 2), (4, 2), (3, 4)], [((1, 1), (1, 2))], rows("R", "G", "Y", "B", "R")),
    (False, ["-4", 5, "-4", 5, "-4", 5, "-4"], [(2, 2), (4, 3), (6, 2)], [((1, 2), (2, 1)), ((7, 4), (6, 4))],
     diagonal("B", "Y", "R", "G")),
    (False, [5, 5, 5, 5, 5, 5, 5], [(2, 2), (4, 3), (6, 2), (2, 4)], [((2, 1), (3, 1)), ((6, 5), (7, 5))],
     columns("R", "R", "B", "Y", "G", "G", "B")),
    (True, [6, 6, 6, 6, 6, 6, 6], [(2, 2), (4, 2), (6, 2), (3, 4), (5, 4)],
     [((1, 2), (2, 1)), ((7, 6), (7, 5)), ((4, 6), (4, 5))], diagonal("Y", "B", "G", "R")),
]


def build(level, spec):
    transposed, heights, centres, pairs, colour = spec
    cells = {}
    for c, height in enumerate(heights, start=1):
        holes = 0
        if isinstance(height, str):  # "-4": a hole in row 1, then cells to row 4
            holes, height = 1, int(height[1:])
        for j in range(holes + 1, height + 1):
            cells[(c, j)] = colour(c, j)
    fail = lambda why: sys.exit(f"level {level}: {why}")
    for centre in centres:
        if centre not in cells:
            fail(f"centre {centre} is a hole")
        for n in neighbours(*centre):
            if n not in cells:
                fail(f"centre {centre} lacks neighbour {n}")
            if n in centres:
                fail(f"centres {centre} and {n} touch: one would carry the other's token away")
    seen = set()
    for a, b in pairs:
        if a not in cells or b not in cells or b not in neighbours(*a):
            fail(f"pair {a}-{b} does not join two neighbours")
        if a in centres or b in centres or a in seen or b in seen:
            fail(f"pair {a}-{b} uses a centre or a cell twice")
        if cells[a] == cells[b]:
            fail(f"pair {a}-{b} joins two cells of one colour")
        seen |= {a, b}
    codes = dict(cells)
    for c, j in centres:
        codes[(c, j)] = "KF"  # a black token under the spin mark
    for (c, j), (pc, pj) in pairs:
        codes[(c, j)] = cells[(c, j)] + f"T{pc}{pj}"
    lines = ["1" if transposed else "0"]
    for c, height in enumerate(heights, start=1):
        height = int(str(height).lstrip("-"))
        lines.append(",".join([str(c)] + [codes.get((c, j), "-") for j in range(1, height + 1)]))
    return "\n".join(lines) + "\n"


def main():
    for level, spec in enumerate(LEVELS, start=1):
        with open(os.path.join(DATA, f"Level{level}.txt"), "w", newline="\n") as out:
            out.write(build(level, spec))
    print(f"{len(LEVELS)} levels written to {os.path.normpath(DATA)}")


if __name__ == "__main__":
    main()
