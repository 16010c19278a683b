#!/usr/bin/env python3
"""Draws the city picture of Fenholt (art/cities/fenholtMap.png) from its map
layers (data/cities/fenholt*.txt, made by scripts/gen-city-layers.py).

The picture is 2000 x 1170 pixels: 40 columns of 50 pixels and 30 rows of 39
pixels, the size from which the game takes the map's size in tiles. Tile
(column, row) has its centre at x = column x 50 (+ 25 on odd rows), y = row x 39,
with row 0 at the bottom of the picture. Every pixel takes the colour of the
nearest tile centre: water, boardwalk streets, side paths, and land shaded by
its density. Only the standard library is used (zlib for the PNG).

Run from the repository root:  python3 scripts/gen-city-picture.py
"""
import os
import struct
import zlib

WIDTH, HEIGHT = 2000, 1170
HEX_W, ROW_STEP = 50, 39


def read_layer(path):
    fields = open(path).read().split()
    # "22 serialization::archive 18", class info "0 0", then patch, size, ranges, count, item version, values.
    numbers = [int(f) for f in fields[5:]]
    _patch, columns, rows, _range_max, _range_min, count, _item_version = numbers[:7]
    values = numbers[7:7 + count]
    return columns, rows, values


def colour(water, road, density):
    if water == 2:
        return (58, 104, 150)
    if water == 1:
        return (92, 136, 140)
    if road == 2:
        return (156, 132, 98)
    if road == 1:
        return (176, 160, 122)
    shade = min(max(density, 0), 5)
    return (112 + shade * 10, 138 - shade * 4, 86 + shade * 6)


def nearest_tile(x, y, columns, rows):
    best, best_d = (0, 0), None
    base = int(y // ROW_STEP)
    for r in (base - 1, base, base + 1, base + 2):
        if r < 0 or r >= rows:
            continue
        offset = 25 if r % 2 else 0
        c = int(round((x - offset) / HEX_W))
        for cc in (c - 1, c, c + 1):
            if cc < 0 or cc >= columns:
                continue
            dx = x - (cc * HEX_W + offset)
            dy = y - r * ROW_STEP
            d = dx * dx + dy * dy
            if best_d is None or d < best_d:
                best, best_d = (cc, r), d
    return best


def png_chunk(kind, data):
    chunk = kind + data
    return struct.pack(">I", len(data)) + chunk + struct.pack(">I", zlib.crc32(chunk) & 0xFFFFFFFF)


def main():
    folder = os.path.join("data", "cities")
    columns, rows, water = read_layer(os.path.join(folder, "fenholtWater.txt"))
    _, _, roads = read_layer(os.path.join(folder, "fenholtRoads.txt"))
    _, _, density = read_layer(os.path.join(folder, "fenholtDensity.txt"))
    palette = [colour(water[i], roads[i], density[i]) for i in range(columns * rows)]

    raw = bytearray()
    for top_row in range(HEIGHT):
        y = HEIGHT - 1 - top_row  # row 0 of the map is the bottom of the picture
        raw.append(0)
        for x in range(WIDTH):
            c, r = nearest_tile(x, y, columns, rows)
            raw.extend(palette[r * columns + c])

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 2, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += png_chunk(b"IEND", b"")
    out_path = os.path.join("art", "cities", "fenholtMap.png")
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    with open(out_path, "wb") as out:
        out.write(png)
    print("wrote", out_path)


if __name__ == "__main__":
    main()
