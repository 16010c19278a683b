"""The developer tools' pictures: the map editor's tab icons and the top
bar's editor button, the text box of its fields, the mod screen's Workshop
icons, and the overlay the map editor lays over the tiles to show a layer's
values (EditorRoad, EditorDensity, EditorWater followed by the value, -2 to
5).

Overlays are tile hexagons (50 x 52, the tile's own shape) in translucent
fills: a value is told by its colour and by pips, never by a digit. The
orphan mark (-2) is lantern red with a cross, impassable (-1) a dark
hatching with a cross, 0 only a thin outline."""
import math

from . import palette as P
from .common import HEX_HALF_H, HEX_HALF_W, save_png
from .pen import Pen, hexagon

ICON = 48
TILE_W, TILE_H = 2 * HEX_HALF_W, 2 * HEX_HALF_H

# (family, value) -> (fill colour, fill alpha, pips); a value missing here
# gets no picture (the game then draws nothing over the tile).
OVERLAYS = {
    "EditorRoad": {-2: (P.LANTERN_RED, 150, 0), -1: (P.INK, 110, 0), 0: (None, 0, 0),
                   1: (P.PLANK_LIGHT, 120, 1), 2: (P.TIMBER, 140, 2)},
    "EditorWater": {-1: (P.INK, 90, 0), 0: (None, 0, 0), 1: (P.WATER_SHALLOW, 140, 1), 2: (P.WATER, 160, 2)},
    "EditorDensity": {-1: (P.INK, 110, 0), 0: (None, 0, 0), 1: (P.REED_LIGHT, 90, 1), 2: (P.REED, 110, 2),
                      3: (P.REED_DARK, 130, 3), 4: (P.TILE_ROOF_LIGHT, 140, 4), 5: (P.TILE_ROOF, 150, 5)},
}


# ---------------------------------------------------------------- overlays

def overlay(fill, alpha, pips, crossed):
    pen = Pen(TILE_W, TILE_H)
    cx, cy = HEX_HALF_W, HEX_HALF_H
    shape = hexagon(cx, cy, HEX_HALF_W - 1.5, HEX_HALF_H - 1.5)
    pen.poly(shape, P.rgba(fill, alpha) if fill else None, P.rgba(P.INK_SOFT, 150), 1.2)
    if crossed:
        pen.line([(cx - 8, cy - 8), (cx + 8, cy + 8)], P.PAPER, 3)
        pen.line([(cx + 8, cy - 8), (cx - 8, cy + 8)], P.PAPER, 3)
    # Pips in a row through the middle, two rows from four on.
    rows = [pips] if pips <= 3 else [(pips + 1) // 2, pips // 2]
    for k, count in enumerate(rows):
        y = cy + (0 if len(rows) == 1 else (-5 if k == 0 else 5))
        for n in range(count):
            x = cx + (n - (count - 1) / 2) * 9
            pen.circle(x, y, 3.2, P.LAMP, P.INK, 1.1)
    return pen.result()


# ---------------------------------------------------------------- icons

def icon_base(pen, colour):
    pen.rect(5, 6, 45, 46, P.rgba(P.INK, 70), radius=9)
    pen.rect(3, 3, 44, 44, colour, P.INK, 2, radius=9)


def icon_map_editor():
    """A hex tile under a drawing pencil: editing the map."""
    pen = Pen(ICON, ICON)
    icon_base(pen, P.MEADOW)
    pen.poly(hexagon(20, 25, 11, 12), P.WATER_SHALLOW, P.INK, 1.6)
    pen.poly(hexagon(20, 25, 5, 5.5), P.PLANK, None)
    pen.poly([(26, 36), (38, 12), (42, 14), (30, 38), (25, 41)], P.LAMP, P.INK, 1.5)
    pen.poly([(38, 12), (42, 14), (43.5, 11), (39.5, 9)], P.LANTERN_RED, P.INK, 1.2)
    return pen.result()


def icon_paperwork():
    """Two sheets of written paper with a quill: the files the tools clean."""
    pen = Pen(ICON, ICON)
    icon_base(pen, P.REED_LIGHT)
    pen.rect(9, 11, 29, 39, P.mix(P.PAPER, P.STONE_LIGHT, 0.3), P.INK_SOFT, 1.3, radius=2)
    pen.rect(14, 8, 34, 36, P.PAPER, P.INK_SOFT, 1.4, radius=2)
    for y in (14, 19, 24, 29):
        pen.line([(18, y), (30, y)], P.STONE, 1.6, round_ends=False)
    pen.poly([(30, 38), (41, 12), (44, 14), (33, 39)], P.WHITE, P.INK, 1.2)
    pen.line([(31, 38), (29, 42)], P.INK, 1.6)
    return pen.result()


def icon_debug():
    """A spanner over a cog: the debugging levers."""
    pen = Pen(ICON, ICON)
    icon_base(pen, P.SLATE_ROOF_LIGHT)
    for k in range(8):
        a = math.radians(k * 45)
        x, y = 22 + math.cos(a) * 11, 26 + math.sin(a) * 11
        pen.circle(x, y, 3.4, P.STONE_LIGHT, P.INK, 1.1)
    pen.circle(22, 26, 10, P.STONE_LIGHT, P.INK, 1.5)
    pen.circle(22, 26, 4, P.SLATE_ROOF_LIGHT, P.INK, 1.3)
    pen.line([(27, 33), (40, 12)], P.INK, 6.5)
    pen.line([(27, 33), (40, 12)], P.LAMP, 4)
    pen.circle(40, 12, 5, P.LAMP, P.INK, 1.5)
    pen.circle(42, 10, 2.4, P.SLATE_ROOF_LIGHT)
    return pen.result()


def icon_download():
    """An arrow down into a tray: fetching the Workshop's items."""
    pen = Pen(ICON, ICON)
    icon_base(pen, P.WATER_SHALLOW)
    pen.poly([(19, 8), (29, 8), (29, 22), (36, 22), (24, 34), (12, 22), (19, 22)], P.PAPER, P.INK, 1.6)
    pen.line([(9, 31), (9, 39), (39, 39), (39, 31)], P.INK, 3, round_ends=True)
    return pen.result()


def icon_plus():
    """A plus on a lamp badge: making something new."""
    pen = Pen(ICON, ICON)
    icon_base(pen, P.MEADOW)
    pen.circle(24, 24, 14, P.LAMP, P.INK, 1.8)
    pen.rect(21, 14, 27, 34, P.PAPER, P.INK, 1.2, radius=1.5)
    pen.rect(14, 21, 34, 27, P.PAPER, P.INK, 1.2, radius=1.5)
    pen.rect(22, 22, 26, 26, P.PAPER)
    return pen.result()


def text_box(width, height):
    """The back of a text field: light paper sunk into a timber edge."""
    pen = Pen(width, height)
    pen.rect(0, 0, width, height, P.mix(P.PAPER, P.WHITE, 0.5), P.TIMBER, 1.6, radius=6)
    pen.line([(6, 3), (width - 6, 3)], P.mix(P.PAPER, P.INK, 0.15), 1.2, round_ends=False)
    return pen.result()


def generate():
    out = []
    for family, values in OVERLAYS.items():
        for value, (fill, alpha, pips) in values.items():
            picture = overlay(fill, alpha, pips, crossed=value < 0)
            out.append(save_png(picture, "map/%s%d.png" % (family, value)))
    out.append(save_png(icon_map_editor(), "ui/UIIconMapEditor.png"))
    out.append(save_png(icon_paperwork(), "ui/UIPreferencePaperwork.png"))
    out.append(save_png(icon_debug(), "ui/UIIconDebug.png"))
    out.append(save_png(icon_download(), "ui/UIIconDownload.png"))
    out.append(save_png(icon_plus(), "ui/UIIconPlus.png"))
    # As tall as the buttons a box stands beside (36), with room round the
    # field's 24 px line; a window's tab row hangs 48.75 above the box's middle.
    out.append(save_png(text_box(192, 36), "ui/UIChoiceTextBoxMedium.png"))
    return out
