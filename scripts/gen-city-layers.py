#!/usr/bin/env python3
"""Fenholt: the one description of the city, and the generator of its four
map layers (data/cities/fenholt*.txt).

The description is a set of per-tile functions (water, road, ferry, density)
of a tile's column and row. They answer for any tile, also outside the map,
so that the city picture and the four edge pictures around it (made by
scripts/gen-art.py, which imports this file) continue the same town and
marsh; off the map there are no roads, ferries or buildings, only water and
marsh.

Each layer file is one MapClass in the boost text-archive form the game
reads: the archive header, the class information, "patch" (0), the size in
tiles (columns, rows), "rangeMax", "rangeMin", then the values in tile-index
order (row x columns + column; row 0 is the bottom row of the city picture).

Fenholt: 40 x 32 tiles (a city picture of 2000 x 1248 pixels; 32 rows keep
the tile layer's sheets, a quarter of the map each way, whole tiles). The
North Sea harbour lies to the east, the river Quill crosses the town from the
western marsh to the harbour, and the town sits on boardwalks south and north
of it.

Layer values. Water: 0 land, 1 shallow (marsh channels), 2 open (river and
harbour). Roads: -1 impassable (open water without a bridge), 0 open ground,
1 path, 2 boardwalk street. Ferries: 2 on a ferry line. Density: 0 (marsh)
to 5 (busiest harbour blocks).

Run from the repository root:  python3 scripts/gen-city-layers.py
"""
import os

COLUMNS, ROWS = 40, 32
ARCHIVE_HEADER = "22 serialization::archive 18"


def on_map(c, r):
    return 0 <= c < COLUMNS and 0 <= r < ROWS


def is_sea(c, r):
    # The harbour basin: the eastern edge, wider in the middle rows.
    return c >= 36 or (c >= 33 and 9 <= r <= 20)


def is_river(c, r):
    # The Quill meanders a little on its way east (west of the map its
    # first bend comes a few tiles out, not at the map's edge).
    bend = c // 7 if c >= 0 else (c - 10) // 7
    centre = 14 + (1 if bend % 2 else 0)
    return abs(r - centre) <= 1 and c < 36


def is_channel(c, r):
    # Shallow creeks of the western marsh, each a chain of touching tiles,
    # running in from both sides towards the river and so to the east. Each
    # creek rises somewhere west of the map.
    if c > 9 or not -6 <= r < ROWS + 6:
        return False
    q = c - (r - (r & 1)) // 2   # the tile's diagonal (axial column)
    creek = q if r <= 14 else q + r
    if creek % 5:
        return False
    return c >= -3 - (creek * 37) % 13


def water(c, r):
    if is_sea(c, r) or is_river(c, r):
        return 2
    if is_channel(c, r):
        return 1
    return 0


def is_street(c, r):
    # Boardwalk streets: two running east-west, three running north-south,
    # crossing the river on bridges.
    return ((r in (9, 20) and 6 <= c < 33) or
            (c in (12, 22, 30) and 3 <= r < 27))


def is_side_path(c, r):
    # Side paths between the streets, with footbridges over the creeks.
    return (4 <= r < 26 and 8 <= c < 33 and water(c, r) < 2 and
            (r % 4 == 1 or c % 5 == 2))


def road(c, r):
    if not on_map(c, r):
        return -1 if water(c, r) == 2 else 0
    if is_street(c, r):
        return 2
    if water(c, r) == 2:
        return -1
    if is_side_path(c, r):
        return 1
    return 0


def ferry(c, r):
    # The ferry runs up the river from the harbour and along the quay.
    if not on_map(c, r):
        return 0
    if r == 14 and c >= 10 and is_river(c, r):
        return 2
    if c == 34 and 8 <= r < 22:
        return 2
    return 0


def town_density(c, r):
    # Busiest by the harbour, thinning out towards the marsh and the edges.
    east = max(0, 5 - (33 - c) // 5)
    middle = max(0, 3 - abs(r - 15) // 4)
    return max(0, min(5, (east + middle) // 2 + (1 if c >= 10 else 0)))


def density(c, r):
    if not on_map(c, r) or water(c, r) == 2:
        return 0
    return town_density(c, r)


def outskirts_density(c, r):
    """For the pictures only: the density the town would have off the map,
    thinning out by one for every two tiles beyond the map's edge."""
    if on_map(c, r):
        return density(c, r)
    if water(c, r) == 2:
        return 0
    beyond = max(0, -c, c - COLUMNS + 1, -r, r - ROWS + 1)
    inside = (min(max(c, 0), COLUMNS - 1), min(max(r, 0), ROWS - 1))
    return max(0, town_density(*inside) - beyond // 2)


LAYERS = {
    "fenholtWater.txt": water,
    "fenholtRoads.txt": road,
    "fenholtFerries.txt": ferry,
    "fenholtDensity.txt": density,
}


def layer_grid(value_of):
    """The layer as rows (bottom row first) of column values."""
    return [[value_of(c, r) for c in range(COLUMNS)] for r in range(ROWS)]


def write_layer(path, layer):
    values = [v for row in layer for v in row]
    fields = [0, COLUMNS, ROWS, max(values), min(values), len(values), 0] + values
    with open(path, "w", newline="\n") as out:
        out.write(ARCHIVE_HEADER + " 0 0 " + " ".join(str(v) for v in fields) + "\n")


def main():
    folder = os.path.join("data", "cities")
    for name, value_of in LAYERS.items():
        write_layer(os.path.join(folder, name), layer_grid(value_of))
        print("wrote", os.path.join(folder, name))


if __name__ == "__main__":
    main()
