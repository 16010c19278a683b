#!/usr/bin/env python3
"""Generates the four map layers of Fenholt (data/cities/fenholt*.txt).

Each layer is one MapClass in the boost text-archive form the game reads:
the archive header, the class information, "patch" (0), the size in tiles
(columns, rows), "rangeMax", "rangeMin", then the values in tile-index order
(row x columns + column; row 0 is the bottom row of the city picture).

Fenholt: 40 x 30 tiles (a city picture of 2000 x 1170 pixels). The North Sea
harbour lies to the east, the river Quill crosses the town from the western
marsh to the harbour, and the town sits on boardwalks south and north of it.

Run from the repository root:  python3 scripts/gen-city-layers.py
"""
import os

COLUMNS, ROWS = 40, 30
ARCHIVE_HEADER = "22 serialization::archive 18"


def grid(value=0):
    return [[value] * COLUMNS for _ in range(ROWS)]


def is_sea(c, r):
    # The harbour basin: the eastern edge, wider in the middle rows.
    return c >= 36 or (c >= 33 and 9 <= r <= 20)


def is_river(c, r):
    # The Quill meanders a little on its way east.
    centre = 14 + (1 if (c // 7) % 2 else 0)
    return abs(r - centre) <= 1 and c < 36


def is_channel(c, r):
    # Shallow marsh channels in the west.
    return c <= 8 and (r + c) % 6 == 0


def water_layer():
    layer = grid()
    for r in range(ROWS):
        for c in range(COLUMNS):
            if is_sea(c, r) or is_river(c, r):
                layer[r][c] = 2
            elif is_channel(c, r):
                layer[r][c] = 1
    return layer


def roads_layer(water):
    layer = grid()
    for r in range(ROWS):
        for c in range(COLUMNS):
            if water[r][c] == 2:
                layer[r][c] = -1
    # Boardwalk streets: two running east-west, three running north-south,
    # crossing the river on bridges.
    for c in range(6, 33):
        layer[9][c] = 2
        layer[20][c] = 2
    for r in range(3, 27):
        for c in (12, 22, 30):
            layer[r][c] = 2
    # Side paths between them.
    for r in range(4, 26):
        for c in range(8, 33):
            if layer[r][c] == 0 and water[r][c] == 0 and (r % 4 == 1 or c % 5 == 2):
                layer[r][c] = 1
    return layer


def ferries_layer(water):
    layer = grid()
    # The ferry runs up the river from the harbour and along the quay.
    for r in range(ROWS):
        for c in range(COLUMNS):
            if is_river(c, r) and abs(r - 14) == 0 and c >= 10:
                layer[r][c] = 2
    for r in range(8, 22):
        layer[r][34] = 2
    return layer


def density_layer(water):
    layer = grid()
    for r in range(ROWS):
        for c in range(COLUMNS):
            if water[r][c] == 2:
                continue
            # Busiest by the harbour, thinning out towards the marsh and the edges.
            east = max(0, 5 - (33 - c) // 5)
            middle = max(0, 3 - abs(r - 15) // 4)
            layer[r][c] = max(0, min(5, (east + middle) // 2 + (1 if c >= 10 else 0)))
    return layer


def write_layer(path, layer):
    values = [v for row in layer for v in row]
    fields = [0, COLUMNS, ROWS, max(values), min(values), len(values), 0] + values
    with open(path, "w", newline="\n") as out:
        out.write(ARCHIVE_HEADER + " 0 0 " + " ".join(str(v) for v in fields) + "\n")


def main():
    folder = os.path.join("data", "cities")
    water = water_layer()
    layers = {
        "fenholtWater.txt": water,
        "fenholtRoads.txt": roads_layer(water),
        "fenholtFerries.txt": ferries_layer(water),
        "fenholtDensity.txt": density_layer(water),
    }
    for name, layer in layers.items():
        write_layer(os.path.join(folder, name), layer)
        print("wrote", os.path.join(folder, name))


if __name__ == "__main__":
    main()
