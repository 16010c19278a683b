"""Shared helpers: the city description, hex geometry, canvases, saving."""
import importlib.util
import os

from PIL import Image, ImageFilter

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = os.path.join(ROOT, "art")

TILE_W = 50      # tile spacing across (pixels)
ROW_H = 39       # row spacing up (pixels)
HEX_HALF_W = 25  # a tile's hexagon: 50 wide, 52 tall, pointy top
HEX_HALF_H = 26


def load_city():
    """The city description (scripts/gen-city-layers.py) as a module."""
    path = os.path.join(ROOT, "scripts", "gen-city-layers.py")
    found = importlib.util.spec_from_file_location("gen_city_layers", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def picture_offset(columns, rows):
    """Where tile (0, 0) lies in the city picture (pixels from the bottom left).

    The tile layer cuts the picture into 4 x 4 slices and centres each slice
    on its sheet at (sheet width / 2 - 12.5, sheet height / 2 - 18); with
    whole sheets (columns and rows multiples of 4, an even number of rows per
    sheet) that puts every tile centre (column x 50 (+25 on odd rows),
    row x 39) at picture pixel (+12.5, +18) from it.
    """
    assert columns % 4 == 0 and rows % 4 == 0 and (rows // 4) % 2 == 0, "sheets must hold whole tiles"
    return 12.5, 18.0


def neighbours(c, r):
    """The six hex neighbours of a tile (odd rows are shifted right)."""
    if r & 1:
        diag = [(c, r - 1), (c + 1, r - 1), (c, r + 1), (c + 1, r + 1)]
    else:
        diag = [(c - 1, r - 1), (c, r - 1), (c - 1, r + 1), (c, r + 1)]
    return [(c - 1, r), (c + 1, r)] + diag


def seeded(*parts):
    """A deterministic seed from small integers (the same on every run)."""
    h = 2166136261
    for p in parts:
        for byte in int(p).to_bytes(8, "little", signed=True):
            h = ((h ^ byte) * 16777619) & 0xFFFFFFFF
    return h


class Canvas:
    """A drawing surface over a rectangle of picture coordinates (x right,
    y up, in picture pixels), at `scale` image pixels per picture pixel."""

    def __init__(self, x0, y0, x1, y1, scale):
        self.x0, self.y0, self.x1, self.y1, self.scale = x0, y0, x1, y1, scale
        self.size = (int(round((x1 - x0) * scale)), int(round((y1 - y0) * scale)))

    def pt(self, x, y):
        return ((x - self.x0) * self.scale, (self.y1 - y) * self.scale)

    def pts(self, points):
        return [self.pt(x, y) for x, y in points]

    def len(self, d):
        return d * self.scale

    def contains(self, x, y, margin=0):
        return (self.x0 - margin <= x <= self.x1 + margin) and (self.y0 - margin <= y <= self.y1 + margin)


def threshold(mask, level=128):
    return mask.point(lambda v: 255 if v >= level else 0)


def soft_mask(mask, radius, level=128):
    """Rounds a binary mask: blur, then cut at `level`."""
    if radius <= 0:
        return mask
    return threshold(mask.filter(ImageFilter.GaussianBlur(radius)), level)


def grow(mask, radius):
    """Approximately dilates a binary mask by `radius` image pixels."""
    return threshold(mask.filter(ImageFilter.GaussianBlur(radius)), 12)


def save_png(image, relative, quantize=0):
    """Writes art/<relative>; `quantize` > 0 stores a palette image of that
    many colours (no dithering). PNG output carries no time stamp."""
    path = os.path.join(ART, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if quantize:
        if image.mode == "RGBA":
            image = image.quantize(colors=quantize, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
        else:
            image = image.convert("RGB").quantize(colors=quantize, method=Image.Quantize.MEDIANCUT,
                                                  dither=Image.Dither.NONE)
    image.save(path, optimize=True)
    return path
