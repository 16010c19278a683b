"""The new-game screens' own pictures: the divider above the city tabs, the
city tabs' mods and sites icons, the character editor's dice and birthday
cake, the preference arrows and the minor and major preference stars. White
and greys where the game tints them, the palette elsewhere."""
import math

from PIL import Image, ImageDraw

from . import palette as P
from .common import save_png

SS = 4


def _canvas(w, h):
    img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    return img, ImageDraw.Draw(img)


def _done(img, w, h):
    return img.resize((w, h), Image.Resampling.BOX)


def _pts(points):
    return [(x * SS, y * SS) for x, y in points]


def bar_divider():
    """A long thin rule of lamp light, fading at both ends."""
    w, h = 1200, 6
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    px = img.load()
    for x in range(w):
        fade = min(1.0, x / 120.0, (w - 1 - x) / 120.0)
        for y in range(1, h - 1):
            px[x, y] = P.LAMP + (int(230 * fade),)
    return img


def mods_icon():
    """Two stacked crates, the lid of the upper one ajar."""
    w, h = 48, 48
    img, d = _canvas(w, h)
    d.rounded_rectangle(_pts([(8, 26), (40, 42)]), radius=2 * SS, fill=P.PLANK, outline=P.INK, width=2 * SS)
    d.line(_pts([(8, 34), (40, 34)]), fill=P.TIMBER, width=2 * SS)
    d.rounded_rectangle(_pts([(14, 12), (34, 26)]), radius=2 * SS, fill=P.PLANK_LIGHT, outline=P.INK, width=2 * SS)
    d.polygon(_pts([(12, 12), (30, 5), (36, 10), (16, 14)]), fill=P.TIMBER_LIGHT, outline=P.INK)
    return _done(img, w, h)




def dice_icon():
    """A die showing five, tilted a little."""
    w, h = 48, 48
    img, d = _canvas(w, h)
    d.rounded_rectangle(_pts([(9, 9), (39, 39)]), radius=6 * SS, fill=(250, 250, 250), outline=P.INK, width=2 * SS)
    for cx, cy in ((16, 16), (32, 16), (24, 24), (16, 32), (32, 32)):
        d.ellipse(_pts([(cx - 3, cy - 3), (cx + 3, cy + 3)]), fill=P.INK)
    return _done(img.rotate(-8, resample=Image.Resampling.BICUBIC), w, h)


def birthday_icon():
    """A small cake with one candle."""
    w, h = 48, 48
    img, d = _canvas(w, h)
    d.rounded_rectangle(_pts([(9, 24), (39, 40)]), radius=3 * SS, fill=P.PAPER, outline=P.INK, width=2 * SS)
    d.rectangle(_pts([(10, 30), (38, 33)]), fill=P.LANTERN_RED)
    d.rectangle(_pts([(22, 12), (26, 24)]), fill=P.LAMP_GLOW, outline=P.INK, width=SS)
    d.polygon(_pts([(24, 4), (27, 10), (24, 12), (21, 10)]), fill=P.LAMP)
    return _done(img, w, h)


def arrow_square(up):
    """A blue square with a white arrow, as the left and right ones."""
    w, h = 48, 48
    img, d = _canvas(w, h)
    d.rounded_rectangle(_pts([(4, 4), (44, 44)]), radius=6 * SS, fill=P.WATER, outline=P.WATER_DEEP, width=2 * SS)
    tip, base = (12, 34) if up else (36, 14)
    d.polygon(_pts([(24, tip), (35, base), (13, base)]), fill=P.WHITE)
    return _done(img, w, h)


def star(fill, edge):
    """A five-pointed star."""
    w, h = 32, 32
    img, d = _canvas(w, h)
    points = []
    for k in range(10):
        r = 14 if k % 2 == 0 else 6
        a = -math.pi / 2 + k * math.pi / 5
        points.append((16 + r * math.cos(a), 17 + r * math.sin(a)))
    d.polygon(_pts(points), fill=fill, outline=edge)
    return _done(img, w, h)


def colour_box():
    """A white square the game tints with a hair or skin colour."""
    w, h = 32, 32
    img, d = _canvas(w, h)
    d.rounded_rectangle(_pts([(2, 2), (30, 30)]), radius=4 * SS, fill=P.WHITE, outline=(128, 128, 128), width=2 * SS)
    return _done(img, w, h)


def palette_icon():
    """A painter's palette with four dabs."""
    w, h = 48, 48
    img, d = _canvas(w, h)
    d.ellipse(_pts([(6, 10), (42, 40)]), fill=P.PLANK_LIGHT, outline=P.INK, width=2 * SS)
    d.ellipse(_pts([(28, 28), (34, 34)]), fill=(0, 0, 0, 0))
    for (cx, cy), colour in zip(((16, 20), (24, 16), (33, 19), (15, 30)),
                                (P.LANTERN_RED, P.LAMP, P.WATER, P.MARSH)):
        d.ellipse(_pts([(cx - 3, cy - 3), (cx + 3, cy + 3)]), fill=colour)
    return _done(img, w, h)


def edit_name_icon():
    """A quill over a line: edit the character."""
    w, h = 48, 48
    img, d = _canvas(w, h)
    d.line(_pts([(8, 40), (40, 40)]), fill=P.INK, width=2 * SS)
    d.polygon(_pts([(12, 36), (34, 8), (40, 10), (16, 38)]), fill=P.PAPER, outline=P.INK)
    d.polygon(_pts([(10, 40), (12, 36), (16, 38)]), fill=P.INK)
    return _done(img, w, h)


def mods_type_icon(mark):
    """The crates of the mods icon with a mark for the kind of mod."""
    img = mods_icon().resize((48 * SS, 48 * SS), Image.Resampling.NEAREST)
    d = ImageDraw.Draw(img)
    d.ellipse(_pts([(28, 26), (46, 44)]), fill=P.PAPER, outline=P.INK, width=SS)
    if mark == "gameplay":
        d.polygon(_pts([(37, 28), (39, 34), (44, 35), (39, 37), (37, 42), (35, 37), (30, 35), (35, 34)]), fill=P.LAMP)
    elif mark == "country":
        d.line(_pts([(33, 30), (33, 42)]), fill=P.INK, width=SS)
        d.polygon(_pts([(33, 30), (42, 32), (33, 35)]), fill=P.LANTERN_RED)
    else:
        d.rectangle(_pts([(31, 34), (35, 41)]), fill=P.SLATE_ROOF)
        d.rectangle(_pts([(36, 30), (41, 41)]), fill=P.TILE_ROOF)
    return _done(img, 48, 48)


def generate():
    return [save_png(bar_divider(), "ui/UIBarDivider.png"),
            save_png(mods_icon(), "ui/UIIconMods.png"),
            save_png(dice_icon(), "ui/UIIconDice.png"),
            save_png(birthday_icon(), "ui/UIIconBirthday.png"),
            save_png(arrow_square(True), "ui/UIArrowUpSquare.png"),
            save_png(arrow_square(False), "ui/UIArrowDownSquare.png"),
            save_png(star(P.SMOKE, P.STONE), "ui/UIIconStarSilver.png"),
            save_png(star(P.LAMP, P.REED_DARK), "ui/UIIconStarGold.png"),
            save_png(colour_box(), "ui/UISkinColourBox.png"),
            save_png(palette_icon(), "ui/UIIconPalette.png"),
            save_png(edit_name_icon(), "ui/UIIconEditName.png"),
            save_png(mods_type_icon("gameplay"), "ui/UIIconModsGameplay.png"),
            save_png(mods_type_icon("country"), "ui/UIIconModsCountry.png"),
            save_png(mods_type_icon("cities"), "ui/UIIconModsCities.png")]
