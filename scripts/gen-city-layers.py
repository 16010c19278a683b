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
reads and the map editor writes: the archive header, the class information,
"patch" (1), the size as a record of its own (its class information,
"patch" 0, columns, rows), "rangeMax", "rangeMin", then the values in
tile-index order (row x columns + column; row 0 is the bottom row of the
city picture).

Fenholt: 64 x 64 tiles (a city picture of 3200 x 2496 pixels; 64 rows keep
the tile layer's sheets, a quarter of the map each way, whole tiles with an
even number of rows). The North Sea harbour lies to the east with its basin
and the old quay; the river Quill crosses the town from the western marsh to
the harbour, fed by the Eelbrook from the north. The town sits on boardwalks
south and north of the river: four streets run east-west and four
north-south, crossing the water on bridges, with side paths between them, the
harbour quay street along the basin and a causeway out into the marsh.

Layer values. Water: 0 land, 1 shallow (marsh channels), 2 open (river, brook
and harbour). Roads: -1 impassable (open water without a bridge), 0 open
ground, 1 path, 2 boardwalk street. Ferries: 2 on a ferry line. Density: 0
(marsh) to 5 (busiest harbour blocks) on land, -1 on water (where new sites
never go).

Run from the repository root:  python3 scripts/gen-city-layers.py
"""
import os

COLUMNS, ROWS = 64, 64
ARCHIVE_HEADER = "22 serialization::archive 18"

RIVER_ROW = 31                       # the Quill's middle row
STREET_ROWS = (15, 23, 39, 47)       # boardwalk streets running east-west
STREET_COLUMNS = (16, 26, 36, 46)    # and north-south
QUAY_COLUMN = 53                     # the harbour quay street
HARBOUR_COLUMN = 42                  # the harbour quarter lies east of it


def on_map(c, r):
    return 0 <= c < COLUMNS and 0 <= r < ROWS


def is_sea(c, r):
    # The harbour basin: the eastern edge, wider in the middle rows, with the
    # old quay's breakwater sheltering its northern end.
    if c >= 59:
        return True
    if c >= 54 and 18 <= r <= 44:
        return not (r == 44 and c < 57)
    return False


def river_centre(c):
    # The Quill meanders a little on its way east (west of the map its first
    # bend comes a few tiles out, not at the map's edge).
    bend = c // 8 if c >= 0 else (c - 12) // 8
    return RIVER_ROW + (1 if bend % 2 else 0)


def is_river(c, r):
    return abs(r - river_centre(c)) <= 1 and c < 59


def is_brook(c, r):
    # The Eelbrook comes down from the northern marsh and joins the river.
    if r <= river_centre(c) or r >= ROWS + 8:
        return False
    column = 31 + (r - RIVER_ROW) // 9
    return c == column or (c == column + 1 and r % 3 == 0)


def is_channel(c, r):
    # Shallow creeks of the western marsh, each a chain of touching tiles,
    # running in from both sides towards the river and so to the east. Each
    # creek rises somewhere west of the map.
    if c > 13 or not -6 <= r < ROWS + 6:
        return False
    q = c - (r - (r & 1)) // 2   # the tile's diagonal (axial column)
    creek = q if r <= RIVER_ROW else q + r
    if creek % 6:
        return False
    return c >= -3 - (creek * 37) % 13


def water(c, r):
    if is_sea(c, r) or is_river(c, r) or is_brook(c, r):
        return 2
    if is_channel(c, r):
        return 1
    return 0


def is_street(c, r):
    # Boardwalk streets crossing the river and the brook on bridges, the quay
    # street along the basin and the causeway west into the marsh.
    return ((r in STREET_ROWS and 10 <= c <= QUAY_COLUMN) or
            (c in STREET_COLUMNS and 8 <= r <= 55) or
            (c == QUAY_COLUMN and 12 <= r <= 50) or
            (r == 27 and 3 <= c < 16))


def is_side_path(c, r):
    # Side paths between the streets, with footbridges over the creeks.
    return (6 <= r < 56 and 11 <= c < QUAY_COLUMN and water(c, r) < 2 and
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
    # The ferry runs up the river from the harbour and along the basin.
    if not on_map(c, r):
        return 0
    if r == river_centre(c) and c >= 18 and is_river(c, r):
        return 2
    if c == 56 and 17 <= r <= 43:
        return 2
    return 0


def town_density(c, r):
    # Busiest by the harbour and along the river, thinning out towards the
    # marsh and the map's edges.
    east = max(0, 5 - (QUAY_COLUMN - c) // 8)
    middle = max(0, 3 - abs(r - RIVER_ROW) // 6)
    return max(0, min(5, (east + middle) // 2 + (1 if c >= 14 else 0)))


def density(c, r):
    # Water has no density: no site is ever placed on it.
    if on_map(c, r) and water(c, r) > 0:
        return -1
    if not on_map(c, r):
        return 0
    return town_density(c, r)


def is_harbour_quarter(c, r):
    """For the pictures only: slate and tar roofs of the harbour quarter."""
    return c >= HARBOUR_COLUMN


def outskirts_density(c, r):
    """For the pictures only: the density the town would have off the map,
    thinning out by one for every two tiles beyond the map's edge."""
    if water(c, r) > 0:
        return 0
    if on_map(c, r):
        return density(c, r)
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
    size_record = [0, 0, 0, COLUMNS, ROWS]  # class information, "patch", columns, rows
    fields = [1] + size_record + [max(values), min(values), len(values), 0] + values
    with open(path, "w", newline="\n") as out:
        out.write(ARCHIVE_HEADER + " 0 0 " + " ".join(str(v) for v in fields) + "\n")


def main():
    folder = os.path.join("data", "cities")
    for name, value_of in LAYERS.items():
        write_layer(os.path.join(folder, name), layer_grid(value_of))
        print("wrote", os.path.join(folder, name))


if __name__ == "__main__":
    main()
