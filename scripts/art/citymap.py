"""The city picture and its four edge pictures, drawn from the city
description (scripts/gen-city-layers.py): water where the water layer has
water, boardwalk streets and paths where the roads layer has them, ferry
lines where the ferry layer has them, and buildings as dense as the density
layer says. Off the map the same description goes on as marsh and sea."""
import math
import random

from PIL import Image, ImageDraw, ImageFilter

from . import palette as P
from .common import (HEX_HALF_H, HEX_HALF_W, ROW_H, TILE_W, Canvas, grow, load_city, neighbours,
                     picture_offset, save_png, seeded, soft_mask, threshold)

SUPERSAMPLE = 2


class City:
    def __init__(self):
        self.d = load_city()
        self.columns, self.rows = self.d.COLUMNS, self.d.ROWS
        self.width, self.height = self.columns * TILE_W, self.rows * ROW_H
        self.ox, self.oy = picture_offset(self.columns, self.rows)

    def centre(self, c, r):
        return (c * TILE_W + (TILE_W // 2 if r & 1 else 0) + self.ox, r * ROW_H + self.oy)

    def tiles_over(self, canvas, margin=3):
        c0 = int(math.floor((canvas.x0 - self.ox) / TILE_W)) - margin
        c1 = int(math.ceil((canvas.x1 - self.ox) / TILE_W)) + margin
        r0 = int(math.floor((canvas.y0 - self.oy) / ROW_H)) - margin
        r1 = int(math.ceil((canvas.y1 - self.oy) / ROW_H)) + margin
        return [(c, r) for r in range(r0, r1 + 1) for c in range(c0, c1 + 1)]

    def hexagon(self, c, r, grow_by=1.0):
        x, y = self.centre(c, r)
        w, h = HEX_HALF_W * grow_by, HEX_HALF_H * grow_by
        return [(x, y + h), (x + w, y + h / 2), (x + w, y - h / 2), (x, y - h), (x - w, y - h / 2), (x - w, y + h / 2)]


def tile_mask(city, canvas, tiles, keep, radius, level=128):
    """A smooth binary mask of the tiles for which keep(c, r) holds."""
    lo = Canvas(canvas.x0, canvas.y0, canvas.x1, canvas.y1, canvas.scale / 4)
    mask = Image.new("L", lo.size, 0)
    draw = ImageDraw.Draw(mask)
    for c, r in tiles:
        if keep(c, r):
            draw.polygon(lo.pts(city.hexagon(c, r, 1.06)), fill=255)
    mask = mask.filter(ImageFilter.GaussianBlur(lo.len(radius))) if radius > 0 else mask
    mask = mask.resize(canvas.size, Image.Resampling.BILINEAR)
    return threshold(mask, level)


def paint(image, colour, mask):
    image.paste(colour, (0, 0), mask)


def darken(image, mask, amount):
    dark = Image.new("RGB", image.size, P.INK)
    shade = mask.point(lambda v: int(v * amount))
    image.paste(dark, (0, 0), shade)


def road_kind(city, c, r):
    return city.d.road(c, r) if city.d.on_map(c, r) else 0


def render(city, canvas):
    """Draws the area of `canvas` (RGB)."""
    d = city.d
    s = canvas.scale
    tiles = city.tiles_over(canvas)
    img = Image.new("RGB", canvas.size, P.MARSH)
    draw = ImageDraw.Draw(img)

    # Ground: marsh, meadow, town green and trodden harbour yards.
    def dens(c, r):
        return d.outskirts_density(c, r) if d.water(c, r) == 0 else -1

    def ground(c, r):
        # The ground's zones wander a little across the density steps.
        return dens(c, r) + (0, 0, 1, -1, 0)[seeded(c, r, 7) % 5] if dens(c, r) > 0 else dens(c, r)
    paint(img, P.MARSH_LIGHT, tile_mask(city, canvas, tiles, lambda c, r: ground(c, r) >= 1, 18))
    paint(img, P.MEADOW, tile_mask(city, canvas, tiles, lambda c, r: ground(c, r) >= 2, 18))
    paint(img, P.EARTH, tile_mask(city, canvas, tiles, lambda c, r: ground(c, r) >= 4, 18))

    # Marsh: dark patches, reed tufts and willows.
    for c, r in tiles:
        if d.water(c, r) != 0 or dens(c, r) > 1 or road_kind(city, c, r) > 0:
            continue
        rnd = random.Random(seeded(c, r, 11))
        x, y = city.centre(c, r)
        for _ in range(rnd.randint(0, 2)):
            px, py = x + rnd.uniform(-18, 18), y + rnd.uniform(-14, 14)
            rx, ry = rnd.uniform(6, 14), rnd.uniform(4, 8)
            draw.ellipse([canvas.pt(px - rx, py + ry), canvas.pt(px + rx, py - ry)], fill=P.MARSH_DARK)
    for c, r in tiles:
        if d.water(c, r) != 0 or dens(c, r) > 1 or road_kind(city, c, r) > 0:
            continue
        rnd = random.Random(seeded(c, r, 12))
        x, y = city.centre(c, r)
        count = 7 if dens(c, r) <= 0 else 3
        for _ in range(count):
            px, py = x + rnd.uniform(-20, 20), y + rnd.uniform(-16, 16)
            colour = rnd.choice([P.REED, P.REED_DARK, P.REED_LIGHT])
            for k in range(rnd.randint(3, 4)):
                angle = math.radians(90 + (k - 1.5) * 16 + rnd.uniform(-6, 6))
                length = rnd.uniform(5, 9)
                draw.line([canvas.pt(px, py), canvas.pt(px + math.cos(angle) * length, py + math.sin(angle) * length)],
                          fill=colour, width=max(1, int(round(1.3 * s))))

    # Water: open water (river and harbour) and shallow marsh channels.
    open_water = tile_mask(city, canvas, tiles, lambda c, r: d.water(c, r) == 2, 12)
    shallow = tile_mask(city, canvas, tiles, lambda c, r: d.water(c, r) == 1, 10, 170)
    any_water = threshold(Image.blend(open_water, shallow, 0.5), 1)
    land = any_water.point(lambda v: 255 - v)
    paint(img, P.MUD, grow(any_water, 1.6 * s))
    paint(img, P.WATER_SHALLOW, shallow)
    paint(img, P.WATER, open_water)
    far_from_land = threshold(land.filter(ImageFilter.GaussianBlur(34 * s)), 8).point(lambda v: 255 - v)
    paint(img, P.WATER_DEEP, Image.composite(far_from_land, Image.new("L", img.size, 0), open_water))
    near_shore = Image.composite(grow(land, 5 * s), Image.new("L", img.size, 0), open_water)
    paint(img, P.WATER_SHALLOW, near_shore)

    # Quays: timber edges where the harbour blocks meet open water.
    def quay_tile(c, r):
        return (d.water(c, r) == 0 and d.on_map(c, r) and d.density(c, r) >= 3 and
                any(d.water(*n) == 2 for n in neighbours(c, r)))
    quay_zone = tile_mask(city, canvas, tiles, quay_tile, 0)
    quay_zone = grow(quay_zone, 8 * s)
    band = Image.composite(grow(open_water, 3.5 * s), Image.new("L", img.size, 0), land)
    paint(img, P.TIMBER, Image.composite(band, Image.new("L", img.size, 0), quay_zone))

    # Ripples on open water.
    for c, r in tiles:
        if d.water(c, r) != 2:
            continue
        rnd = random.Random(seeded(c, r, 21))
        x, y = city.centre(c, r)
        if rnd.random() < 0.45:
            px, py = x + rnd.uniform(-16, 16), y + rnd.uniform(-12, 12)
            length = rnd.uniform(6, 12)
            draw.line([canvas.pt(px - length / 2, py), canvas.pt(px + length / 2, py)], fill=P.WATER_SHALLOW,
                      width=max(1, int(round(1.5 * s))))

    # Buildings (shadows first, then roofs).
    shadows = Image.new("L", img.size, 0)
    sdraw = ImageDraw.Draw(shadows)
    roofs = []
    for c, r in tiles:
        if d.water(c, r) != 0 or road_kind(city, c, r) != 0:
            continue
        roofs.extend(buildings_of(city, c, r))
    for b in roofs:
        x0, y0, x1, y1 = b["box"]
        if b["round"]:
            sdraw.ellipse([canvas.pt(x0 + 2.5, y1 - 2.5), canvas.pt(x1 + 2.5, y0 - 2.5)], fill=255)
        else:
            sdraw.rectangle([canvas.pt(x0 + 2.5, y1 - 2.5), canvas.pt(x1 + 2.5, y0 - 2.5)], fill=255)
    darken(img, shadows, 0.28)
    for b in roofs:
        draw_roof(draw, canvas, b)

    # Streets and paths: straight boardwalks along rows and tile columns.
    road_tiles = [(c, r) for c, r in tiles if road_kind(city, c, r) > 0]
    segments = link_segments(city, road_tiles, lambda c, r: road_kind(city, c, r))
    for layer in ("edge", "fill"):
        for a, b, kind, wet in segments:
            width = 15 if kind == 2 else 7
            if layer == "edge":
                width += 4 if kind == 2 else 3
                colour = P.TIMBER_DARK if kind == 2 else P.TIMBER
            else:
                colour = (P.TIMBER_LIGHT if wet else P.PLANK) if kind == 2 else P.PLANK_LIGHT
            thick_line(draw, canvas, a, b, width, colour)
    # Bridge posts, on the water only.
    for a, b, kind, wet in segments:
        if not wet:
            continue
        length = math.hypot(b[0] - a[0], b[1] - a[1])
        ux, uy = (b[0] - a[0]) / length, (b[1] - a[1]) / length
        t = 4.0
        while t < length:
            for side in (-1, 1):
                qx, qy = a[0] + ux * t - uy * side * 9.5, a[1] + uy * t + ux * side * 9.5
                ix, iy = canvas.pt(qx, qy)
                if 0 <= ix < img.width and 0 <= iy < img.height and any_water.getpixel((int(ix), int(iy))):
                    draw.rectangle([canvas.pt(qx - 1.8, qy + 1.8), canvas.pt(qx + 1.8, qy - 1.8)], fill=P.TIMBER_DARK)
            t += 9.75

    # Ferry lines: dashed wakes joining ferry tiles, landing stages at the ends.
    ferry_tiles = [(c, r) for c, r in tiles if d.ferry(c, r) > 0]
    ferry_links = link_segments(city, ferry_tiles, d.ferry)
    for a, b, kind, wet in ferry_links:
        dashed_line(draw, canvas, a, b, P.PAPER, 3.0, 7.0, 5.0)
    ends = {}
    for a, b, kind, wet in ferry_links:
        for p in (a, b):
            ends[p] = ends.get(p, 0) + 1
    stages = set()
    for c, r in ferry_tiles:
        if any(d.water(*n) < 2 for n in neighbours(c, r)):
            stages.add(city.centre(c, r))
            stages.add((c * TILE_W + TILE_W / 4 + city.ox, city.centre(c, r)[1]))
    for (x, y), count in sorted(ends.items()):
        if count != 1 or (x, y) not in stages:
            continue
        draw.rectangle([canvas.pt(x - 9, y + 7), canvas.pt(x + 9, y - 7)], fill=P.TIMBER_DARK)
        draw.rectangle([canvas.pt(x - 7, y + 5), canvas.pt(x + 7, y - 5)], fill=P.PLANK)
        draw.ellipse([canvas.pt(x + 2, y + 3), canvas.pt(x + 6, y - 1)], fill=P.LAMP)

    # Jetties with moored boats along the harbour quays.
    for c, r in tiles:
        if not quay_tile(c, r) or not d.is_sea(c + 1, r) or road_kind(city, c, r) > 0:
            continue
        if seeded(c, r, 31) % 3:
            continue
        x, y = city.centre(c, r)
        nx, ny = city.centre(c + 1, r)
        ex = x + (nx - x) * 0.75
        draw.rectangle([canvas.pt(x, y + 4), canvas.pt(ex, y - 4)], fill=P.TIMBER_DARK)
        draw.rectangle([canvas.pt(x, y + 2.5), canvas.pt(ex - 1.5, y - 2.5)], fill=P.PLANK)
        boat(draw, canvas, ex - 10, y - 10, seeded(c, r, 32))

    # Lamps along the streets.
    for a, b, kind, wet in segments:
        if kind != 2 or wet or seeded(int(a[0]), int(a[1]), 41) % 3:
            continue
        horizontal = abs(b[1] - a[1]) < 1
        x, y = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        lamp(draw, canvas, x + (0 if horizontal else 12), y + (12 if horizontal else 0))

    return img


def link_segments(city, tiles, value_of):
    """Straight links between neighbouring tiles of a network: along a row
    through the centres, and up a tile column on the line midway between its
    zigzagging centres. Each link: (start, end, smaller value, over water)."""
    have = set(tiles)
    out = []

    def sideways(c, r):
        return (c - 1, r) in have or (c + 1, r) in have
    for c, r in sorted(have):
        x, y = city.centre(c, r)
        if (c + 1, r) in have:
            out.append(((x, y), city.centre(c + 1, r), min(value_of(c, r), value_of(c + 1, r)),
                        city.d.water(c, r) > 0 or city.d.water(c + 1, r) > 0))
        if (c, r + 1) in have and (not (sideways(c, r) and sideways(c, r + 1)) or
                                   (c, r - 1) in have or (c, r + 2) in have):
            line_x = c * TILE_W + TILE_W / 4 + city.ox
            y2 = city.centre(c, r + 1)[1]
            out.append(((line_x, y), (line_x, y2), min(value_of(c, r), value_of(c, r + 1)),
                        city.d.water(c, r) > 0 or city.d.water(c, r + 1) > 0))
    # A tile joined to nothing that way takes its first diagonal neighbour.
    joined = set()
    for a, b, _, _ in out:
        joined.add(a)
        joined.add(b)
    for c, r in sorted(have):
        linked = any((c + dc, r) in have for dc in (-1, 1)) or any((c, r + dr) in have for dr in (-1, 1))
        if linked:
            continue
        for n in neighbours(c, r):
            if n in have:
                out.append((city.centre(c, r), city.centre(*n), min(value_of(c, r), value_of(*n)),
                            city.d.water(c, r) > 0 or city.d.water(*n) > 0))
                break
    return out


def thick_line(draw, canvas, a, b, width, colour):
    w = canvas.len(width)
    draw.line([canvas.pt(*a), canvas.pt(*b)], fill=colour, width=int(round(w)))
    for x, y in (a, b):
        rad = width / 2
        draw.ellipse([canvas.pt(x - rad, y + rad), canvas.pt(x + rad, y - rad)], fill=colour)


def dashed_line(draw, canvas, a, b, colour, width, dash, gap):
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    ux, uy = (b[0] - a[0]) / length, (b[1] - a[1]) / length
    t = 0.0
    while t < length:
        e = min(length, t + dash)
        draw.line([canvas.pt(a[0] + ux * t, a[1] + uy * t), canvas.pt(a[0] + ux * e, a[1] + uy * e)],
                  fill=colour, width=max(1, int(round(width * canvas.scale))))
        t = e + gap


def lamp(draw, canvas, x, y):
    draw.ellipse([canvas.pt(x - 3.5, y + 3.5), canvas.pt(x + 3.5, y - 3.5)], fill=P.LAMP_GLOW)
    draw.ellipse([canvas.pt(x - 1.8, y + 1.8), canvas.pt(x + 1.8, y - 1.8)], fill=P.LAMP)


def boat(draw, canvas, x, y, seed):
    """A small moored boat seen from above, its bow to the east."""
    rnd = random.Random(seed)
    length, beam = rnd.uniform(14, 18), rnd.uniform(5.5, 7)
    hull = [(x - length / 2, y + beam / 2), (x + length / 2 - 4, y + beam / 2), (x + length / 2, y),
            (x + length / 2 - 4, y - beam / 2), (x - length / 2, y - beam / 2)]
    draw.polygon(canvas.pts(hull), fill=P.TIMBER_DARK)
    inner = [(px * 0.8 + x * 0.2, py * 0.65 + y * 0.35) for px, py in hull]
    draw.polygon(canvas.pts(inner), fill=rnd.choice([P.PLANK, P.TILE_ROOF_LIGHT, P.SLATE_ROOF_LIGHT]))


ROOF_COLOURS = {
    "thatch": (P.THATCH_LIGHT, P.THATCH),
    "tile": (P.TILE_ROOF_LIGHT, P.TILE_ROOF),
    "slate": (P.SLATE_ROOF_LIGHT, P.SLATE_ROOF),
    "tar": (P.TAR_ROOF_LIGHT, P.TAR_ROOF),
    "timber": (P.TIMBER_LIGHT, P.TIMBER),
}

# Slots inside a tile for one, two and three buildings (offsets in pixels).
SLOTS = {1: [(0, 0)], 2: [(-10, 3), (10, -3)], 3: [(-11, 6), (11, 6), (0, -9)]}


def buildings_of(city, c, r):
    d = city.d
    dens = d.outskirts_density(c, r)
    rnd = random.Random(seeded(c, r, 51))
    x, y = city.centre(c, r)
    out = []
    if dens <= 1:
        if rnd.random() < (0.25 if dens == 0 else 0.55):
            rad = rnd.uniform(6, 8)
            jx, jy = rnd.uniform(-8, 8), rnd.uniform(-6, 6)
            out.append({"box": (x + jx - rad, y + jy - rad, x + jx + rad, y + jy + rad), "round": True,
                        "roof": "thatch", "ridge": None, "chimney": False, "lamp": False})
        return out
    count = {2: rnd.choice([1, 1, 2]), 3: rnd.choice([1, 2, 2]), 4: rnd.choice([2, 2, 3]), 5: 3}[dens]
    near_road = any(d.road(*n) > 0 for n in neighbours(c, r) if d.on_map(*n))
    if not near_road:
        ring = {m for n in neighbours(c, r) for m in neighbours(*n)}
        if not any(d.on_map(*m) and d.road(*m) > 0 for m in ring):
            count = max(0, count - 1) if rnd.random() < 0.6 else count
            if rnd.random() < 0.3:
                count = 0
    if count == 0:
        return out
    harbour = d.is_harbour_quarter(c, r)
    for ox, oy in SLOTS[count]:
        big = 14 if count == 1 else (11 if count == 2 else 9)
        long_side = rnd.uniform(big * 0.95, big * 1.3)
        short_side = rnd.uniform(big * 0.6, big * 0.8)
        horizontal = rnd.random() < 0.6
        hw, hh = (long_side, short_side) if horizontal else (short_side, long_side)
        hw, hh = hw / 2 * 1.4, hh / 2 * 1.4
        if count == 3:
            hw, hh = min(hw, 8.5), min(hh, 8.5)
        bx, by = x + ox + rnd.uniform(-1.5, 1.5), y + oy + rnd.uniform(-1.5, 1.5)
        if harbour:
            roof = rnd.choice(["slate", "slate", "slate", "tile", "tar", "timber"])
        elif dens >= 3:
            roof = rnd.choice(["tile", "tile", "tile", "slate", "tar", "timber"])
        else:
            roof = rnd.choice(["tile", "tile", "thatch", "timber"])
        out.append({"box": (bx - hw, by - hh, bx + hw, by + hh), "round": False, "roof": roof,
                    "ridge": "h" if hw >= hh else "v", "chimney": roof == "tar" or rnd.random() < 0.3,
                    "lamp": rnd.random() < 0.07})
    return out


def draw_roof(draw, canvas, b):
    x0, y0, x1, y1 = b["box"]
    light, dark = ROOF_COLOURS[b["roof"]]
    if b["round"]:
        draw.ellipse([canvas.pt(x0, y1), canvas.pt(x1, y0)], fill=P.INK_SOFT)
        draw.ellipse([canvas.pt(x0 + 1, y1 - 1), canvas.pt(x1 - 1, y0 + 1)], fill=dark)
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        rad = (x1 - x0) / 2 - 1
        draw.pieslice([canvas.pt(cx - rad, cy + rad), canvas.pt(cx + rad, cy - rad)], 135, 315, fill=light)
        draw.ellipse([canvas.pt(cx - 1.2, cy + 1.2), canvas.pt(cx + 1.2, cy - 1.2)], fill=P.INK_SOFT)
        return
    draw.rectangle([canvas.pt(x0, y1), canvas.pt(x1, y0)], fill=P.INK_SOFT)
    draw.rectangle([canvas.pt(x0 + 1, y1 - 1), canvas.pt(x1 - 1, y0 + 1)], fill=dark)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    if b["ridge"] == "h":
        draw.rectangle([canvas.pt(x0 + 1, y1 - 1), canvas.pt(x1 - 1, cy)], fill=light)
    else:
        draw.rectangle([canvas.pt(x0 + 1, y1 - 1), canvas.pt(cx, y0 + 1)], fill=light)
    if b["chimney"]:
        hx, hy = x0 + (x1 - x0) * 0.72, y0 + (y1 - y0) * 0.7
        draw.rectangle([canvas.pt(hx - 1.8, hy + 1.8), canvas.pt(hx + 1.8, hy - 1.8)], fill=P.INK_SOFT)
        if b["roof"] == "tar":
            draw.ellipse([canvas.pt(hx + 1, hy + 7), canvas.pt(hx + 8, hy + 1)], fill=P.SMOKE)
            draw.ellipse([canvas.pt(hx + 5, hy + 11), canvas.pt(hx + 10, hy + 6)], fill=P.SMOKE)
    if b["lamp"]:
        lamp(draw, canvas, x1 + 1.5, y0 - 1.5)


def finish(image):
    w, h = image.size
    return image.resize((w // SUPERSAMPLE, h // SUPERSAMPLE), Image.Resampling.BOX)


def city_picture(city):
    canvas = Canvas(0, 0, city.width, city.height, SUPERSAMPLE)
    return finish(render(city, canvas))


# How far the edges reach out from the picture, in picture pixels (they are
# drawn at half resolution and shown at scale 2). The map camera may look up
# to 4000 pixels past the picture's sides and 2000 past its top and bottom,
# so the edges reach that far and nothing beyond them is ever seen.
EDGE_SIDE = 2000   # half of how far the left and right edges reach out
EDGE_END = 2000    # how far the top and bottom edges reach out


def edge_pictures(city):
    """The four edge pictures at half resolution (the tile layer draws them
    at scale 2): left and right also cover the corners."""
    w, h = city.width, city.height
    areas = {
        "outerLeft": (-2 * EDGE_SIDE, -EDGE_END, 0, h + EDGE_END),
        "outerRight": (w, -EDGE_END, w + 2 * EDGE_SIDE, h + EDGE_END),
        "outerTop": (0, h, w, h + EDGE_END),
        "outerBottom": (0, -EDGE_END, w, 0),
    }
    out = {}
    for name, (x0, y0, x1, y1) in areas.items():
        canvas = Canvas(x0, y0, x1, y1, 0.5 * SUPERSAMPLE)
        out[name] = finish(render(city, canvas))
    return out


def check_against_layers(city, picture):
    """Every tile centre shows water exactly where the water layer has it."""
    wrong = []
    rgb = picture.convert("RGB")
    waters = {P.WATER, P.WATER_DEEP, P.WATER_SHALLOW}
    for r in range(city.rows):
        for c in range(city.columns):
            x, y = city.centre(c, r)
            px, py = int(x), int(city.height - y)
            if not (0 <= px < picture.width and 0 <= py < picture.height):
                continue
            colour = rgb.getpixel((px, py))
            shown = min(waters | {P.PAPER, P.TIMBER_LIGHT, P.PLANK, P.TIMBER_DARK},
                        key=lambda w: sum((a - b) ** 2 for a, b in zip(w, colour)))
            is_water = city.d.water(c, r) > 0
            if is_water and city.d.road(c, r) <= 0 and city.d.ferry(c, r) == 0 and shown not in waters:
                wrong.append((c, r, "no water"))
            if not is_water and colour in waters:
                wrong.append((c, r, "water on land"))
    return wrong


def generate(preview_path=None):
    city = City()
    picture = city_picture(city)
    assert picture.size == (city.width, city.height)
    problems = check_against_layers(city, picture)
    if problems:
        raise SystemExit("city picture does not match its layers: %s" % problems[:10])
    written = [save_png(picture, "map/CityFenholt.png", quantize=256)]
    thumb = picture.convert("RGB").resize((city.width // 10, int(round(city.height / 10))), Image.Resampling.BOX)
    written.append(save_png(thumb, "map/CityFenholtThumb.png", quantize=128))
    edges = edge_pictures(city)
    for name, image in edges.items():
        written.append(save_png(image, "map/CityFenholt%s.png" % name[5:], quantize=128))
    if preview_path:
        preview(city, picture, edges, preview_path)
    return written


def preview(city, picture, edges, path):
    """The whole map as the tile layer lays it out, edges at scale 2 (for looking only)."""
    w, h = city.width, city.height
    big = Image.new("RGB", (w + 4 * EDGE_SIDE, h + 2 * EDGE_END), P.INK)
    big.paste(edges["outerLeft"].resize((2 * EDGE_SIDE, h + 2 * EDGE_END)), (0, 0))
    big.paste(edges["outerRight"].resize((2 * EDGE_SIDE, h + 2 * EDGE_END)), (w + 2 * EDGE_SIDE, 0))
    big.paste(edges["outerTop"].resize((w, EDGE_END)), (2 * EDGE_SIDE, 0))
    big.paste(edges["outerBottom"].resize((w, EDGE_END)), (2 * EDGE_SIDE, h + EDGE_END))
    big.paste(picture.convert("RGB"), (2 * EDGE_SIDE, EDGE_END))
    big.save(path)
