"""Pastimes and the home: the passions' plank badges, the home services'
ochre tiles, the likes' paper discs (the character sheet's and the new-game
editor's preference rows, 64 x 64) and the character editor's body-part tabs
(48 x 48, white and grey like the other editor tabs so the tab may tint
them). See badges.py for the shapes."""
from . import palette as P
from .badges import disc, new_pen, ringed_disc, tile
from .common import save_png
from .pen import Pen

# ---------------------------------------------------------------- small signs


def bird(pen, cx, cy, s, body=P.TIMBER, wing=P.TIMBER_LIGHT):
    pen.ellipse(cx - 9 * s, cy - 5 * s, cx + 7 * s, cy + 6 * s, body, P.INK, 1.4)
    pen.circle(cx + 7 * s, cy - 6 * s, 4.5 * s, body, P.INK, 1.4)
    pen.poly([(cx + 11 * s, cy - 7 * s), (cx + 16 * s, cy - 5 * s), (cx + 11 * s, cy - 4 * s)], P.LAMP)
    pen.circle(cx + 8 * s, cy - 7 * s, 1.1 * s, P.INK)
    pen.poly([(cx - 7 * s, cy - 3 * s), (cx + 3 * s, cy - 2 * s), (cx - 3 * s, cy + 4 * s)], wing)
    pen.poly([(cx - 9 * s, cy), (cx - 17 * s, cy - 3 * s), (cx - 16 * s, cy + 4 * s)], body, P.INK, 1.2)
    pen.line([(cx - 2 * s, cy + 6 * s), (cx - 3 * s, cy + 11 * s)], P.INK, 1.2)


def note(pen, x, y, s, colour=P.INK):
    pen.ellipse(x - 4 * s, y - 3 * s, x + 4 * s, y + 3 * s, colour)
    pen.line([(x + 3.4 * s, y), (x + 3.4 * s, y - 16 * s)], colour, 1.8 * s)
    pen.line([(x + 3.4 * s, y - 16 * s), (x + 9 * s, y - 12 * s)], colour, 1.8 * s)


def fiddle(pen, cx, cy, s):
    pen.ellipse(cx - 8 * s, cy - 2 * s, cx + 8 * s, cy + 12 * s, P.TILE_ROOF_LIGHT, P.INK, 1.4)
    pen.ellipse(cx - 6.5 * s, cy - 12 * s, cx + 6.5 * s, cy + 1 * s, P.TILE_ROOF_LIGHT, P.INK, 1.4)
    pen.rect(cx - 1.2 * s, cy - 24 * s, cx + 1.2 * s, cy - 8 * s, P.TIMBER_DARK)
    pen.ellipse(cx - 2.5 * s, cy - 28 * s, cx + 2.5 * s, cy - 22 * s, P.TIMBER_DARK)
    pen.line([(cx - 4 * s, cy + 4 * s), (cx - 2 * s, cy + 1 * s)], P.INK, 1)
    pen.line([(cx + 4 * s, cy + 4 * s), (cx + 2 * s, cy + 1 * s)], P.INK, 1)


def boat(pen, x0, x1, y, hull=P.TIMBER_LIGHT):
    pen.poly([(x0, y), (x1, y), (x1 - 5, y + 7), (x0 + 5, y + 7)], hull, P.INK, 1.4)


def pot(pen, cx, cy, s, colour=P.TAR_ROOF_LIGHT):
    pen.ellipse(cx - 13 * s, cy - 6 * s, cx + 13 * s, cy + 12 * s, colour, P.INK, 1.4)
    pen.rect(cx - 14 * s, cy - 8 * s, cx + 14 * s, cy - 3 * s, colour, P.INK, 1.4, radius=1.5)
    for dx in (-5, 0, 5):
        pen.line([(cx + dx * s, cy - 12 * s), (cx + (dx - 2) * s, cy - 15 * s), (cx + dx * s, cy - 18 * s)],
                 P.SMOKE, 1.4)


def person(pen, cx, cy, s, clothes):
    pen.circle(cx, cy - 7 * s, 5 * s, P.REED_LIGHT, P.INK, 1.2)
    pen.chord(cx - 9 * s, cy - 1 * s, cx + 9 * s, cy + 17 * s, 180, 360, clothes)
    pen.arc(cx - 9 * s, cy - 1 * s, cx + 9 * s, cy + 17 * s, 180, 360, P.INK, 1.2)
    pen.line([(cx - 9 * s, cy + 8 * s), (cx + 9 * s, cy + 8 * s)], P.INK, 1.2)


# ---------------------------------------------------------------- passions (round plank badges)

PASSION = P.PLANK


def passion_badge():
    pen = new_pen()
    ringed_disc(pen, P.TIMBER, PASSION, width=4)
    return pen


def passion_birds():
    pen = passion_badge()
    pen.line([(12, 46), (52, 46)], P.MARSH_DARK, 2.4)                 # a dyke
    for x in (16, 20, 46):
        pen.line([(x, 46), (x + 1, 36)], P.REED_DARK, 1.4)
    bird(pen, 32, 30, 1.1)
    return pen.result()


def passion_choir():
    pen = passion_badge()
    for x, c in ((20, P.WATER_DEEP), (32, P.LANTERN_RED), (44, P.MARSH_DARK)):   # three singers
        person(pen, x, 38, 0.9, c)
        pen.ellipse(x - 1.5, 29, x + 1.5, 33, P.INK)
    note(pen, 24, 18, 0.6)
    note(pen, 40, 16, 0.6)
    return pen.result()


def passion_cooking():
    pen = passion_badge()
    pot(pen, 30, 38, 1.0)
    pen.line([(40, 16), (48, 38)], P.TIMBER, 2.4)                    # a wooden spoon
    pen.ellipse(36, 10, 44, 20, P.TIMBER_LIGHT, P.INK, 1.2)
    return pen.result()


def passion_fiddle():
    pen = passion_badge()
    fiddle(pen, 28, 36, 1.0)
    pen.line([(14, 18), (50, 44)], P.TIMBER_DARK, 1.6)               # the bow
    pen.line([(16, 16), (52, 42)], P.PAPER, 0.8)
    return pen.result()


def passion_garden():
    pen = passion_badge()
    pen.rect(12, 40, 52, 48, P.MUD, P.INK, 1.2, radius=2)            # a bed
    for x in (20, 32, 44):                                            # cabbages
        pen.circle(x, 37, 6, P.MARSH_LIGHT, P.MARSH_DARK, 1.4)
        pen.line([(x, 32), (x, 41)], P.MARSH_DARK, 1)
    pen.line([(44, 12), (38, 32)], P.TIMBER, 2.2)                    # a spade
    pen.poly([(34, 28), (42, 30), (40, 38), (34, 36)], P.STONE_LIGHT, P.INK, 1.2)
    return pen.result()


def passion_punt():
    pen = passion_badge()
    pen.chord(10, 36, 54, 56, 180, 360, P.WATER_SHALLOW)
    boat(pen, 12, 52, 36)
    person(pen, 36, 28, 0.8, P.LANTERN_RED)
    pen.line([(44, 10), (30, 50)], P.TIMBER_DARK, 2)                  # the pole
    pen.poly([(12, 14), (22, 18), (12, 22)], P.LAMP, P.INK, 1)        # a race pennant
    pen.line([(12, 14), (12, 30)], P.INK, 1.2)
    return pen.result()


PASSIONS = {
    "PassionBirds": passion_birds, "PassionChoir": passion_choir, "PassionCooking": passion_cooking,
    "PassionFiddle": passion_fiddle, "PassionGarden": passion_garden, "PassionPunt": passion_punt,
}

# ---------------------------------------------------------------- home services (rounded ochre tiles)


def service_tile():
    pen = new_pen()
    tile(pen, P.REED)
    return pen


def service_grocer():
    pen = service_tile()
    pen.arc(18, 12, 46, 40, 180, 360, P.TIMBER_DARK, 2.6)            # a delivery basket
    pen.poly([(12, 28), (52, 28), (46, 50), (18, 50)], P.TIMBER_LIGHT, P.INK, 1.6)
    for x in (22, 30, 38):
        pen.line([(x, 30), (x + 2, 48)], P.TIMBER, 1.2)
    pen.circle(24, 26, 5, P.LANTERN_RED, P.INK, 1.2)
    pen.circle(36, 25, 6, P.MARSH_LIGHT, P.INK, 1.2)
    pen.ellipse(42, 18, 50, 28, P.PLANK_LIGHT, P.INK, 1.2)           # a loaf
    return pen.result()


def service_help():
    pen = service_tile()
    pen.line([(20, 10), (36, 42)], P.TIMBER, 2.6)                    # a broom
    pen.poly([(30, 40), (42, 34), (50, 50), (38, 54)], P.REED_LIGHT, P.INK, 1.4)
    for k in range(4):
        pen.line([(34 + k * 3, 42 - k * 1.5), (40 + k * 3, 54 - k * 1.5)], P.REED_DARK, 1)
    pen.rect(12, 42, 24, 54, P.STONE_LIGHT, P.INK, 1.4, radius=1.5)  # a bucket
    pen.arc(12, 36, 24, 48, 180, 360, P.INK, 1.2)
    return pen.result()


def service_nanny():
    pen = service_tile()
    person(pen, 24, 30, 1.3, P.WATER)                                  # a nanny holding a baby
    pen.circle(38, 34, 5, P.REED_LIGHT, P.INK, 1.2)
    pen.ellipse(32, 36, 48, 50, P.WHITE, P.INK, 1.2)
    return pen.result()


SERVICES = {"ServiceGrocer": service_grocer, "ServiceHelp": service_help, "ServiceNanny": service_nanny}

# ---------------------------------------------------------------- likes (small paper discs)


def like_badge():
    pen = new_pen()
    ringed_disc(pen, P.REED_DARK, P.PAPER, r=26, width=3.5)
    return pen


def pref_work():
    pen = like_badge()
    pen.rect(14, 24, 50, 48, P.TIMBER, P.INK, 1.6, radius=3)         # a work bag
    pen.rect(24, 16, 40, 24, None, P.INK, 2, radius=2)
    pen.rect(14, 32, 50, 35, P.TIMBER_DARK)
    pen.rect(29, 30, 35, 37, P.LAMP, P.INK, 1)
    return pen.result()


def pref_fishing():
    pen = like_badge()
    pen.line([(14, 14), (40, 14)], P.TIMBER, 2.6)                      # the rod's tip, the line, a fish hooked
    pen.line([(40, 14), (40, 26)], P.INK_SOFT, 1.2)
    pen.arc(36, 22, 44, 30, 0, 180, P.INK_SOFT, 1.2)
    fish = [(14, 40), (22, 32), (36, 31), (46, 38), (36, 46), (22, 46)]
    pen.poly(fish, P.WATER_SHALLOW, P.INK, 1.6)
    pen.poly([(46, 38), (54, 31), (54, 46)], P.WATER_SHALLOW, P.INK, 1.4)
    pen.line([(26, 34), (26, 45)], P.WATER, 1.2)
    pen.circle(19, 38, 1.6, P.INK)
    return pen.result()


def pref_reading():
    pen = like_badge()
    pen.poly([(12, 20), (32, 16), (32, 46), (12, 48)], P.WHITE, P.INK, 1.6)
    pen.poly([(52, 20), (32, 16), (32, 46), (52, 48)], P.SMOKE, P.INK, 1.6)
    pen.line([(32, 16), (32, 46)], P.INK, 1.4)
    for y in (24, 30, 36):
        pen.line([(16, y + 1), (28, y - 1)], P.INK_SOFT, 1)
        pen.line([(36, y - 1), (48, y + 1)], P.INK_SOFT, 1)
    pen.rect(40, 12, 44, 22, P.LANTERN_RED)                          # a bookmark
    return pen.result()


def pref_cooking():
    pen = like_badge()
    pot(pen, 32, 38, 1.05, P.TAR_ROOF_LIGHT)
    return pen.result()


def pref_music():
    pen = like_badge()
    note(pen, 24, 42, 1.1)
    note(pen, 40, 38, 1.1)
    pen.line([(27.7, 24.4), (43.7, 20.4)], P.INK, 2)
    return pen.result()


def pref_birdwatching():
    pen = like_badge()
    pen.circle(24, 34, 9, P.TAR_ROOF, P.INK, 1.6)                     # field glasses
    pen.circle(40, 34, 9, P.TAR_ROOF, P.INK, 1.6)
    pen.circle(24, 34, 5, P.WATER_FOAM)
    pen.circle(40, 34, 5, P.WATER_FOAM)
    pen.rect(28, 24, 36, 32, P.TAR_ROOF_LIGHT, P.INK, 1.2)
    pen.line([(16, 16), (22, 12), (28, 16)], P.INK_SOFT, 1.6)        # a bird far off
    pen.line([(36, 14), (42, 10), (48, 14)], P.INK_SOFT, 1.6)
    return pen.result()


def pref_company():
    pen = like_badge()
    person(pen, 24, 34, 1.15, P.WATER)                                # two friends
    person(pen, 40, 34, 1.15, P.LANTERN_RED)
    return pen.result()


def pref_space():
    pen = like_badge()
    pen.poly([(12, 30), (32, 14), (52, 30)], P.TILE_ROOF, P.INK, 1.6)   # a roomy house, arrows out both ways
    pen.rect(16, 29, 48, 50, P.PLANK_LIGHT, P.INK, 1.6)
    pen.line([(22, 40), (42, 40)], P.MARSH_DARK, 2.6)
    pen.poly([(17, 40), (24, 34), (24, 46)], P.MARSH_DARK)
    pen.poly([(47, 40), (40, 34), (40, 46)], P.MARSH_DARK)
    return pen.result()


PREFERENCES = {
    "PrefWork": pref_work, "PrefFishing": pref_fishing, "PrefReading": pref_reading, "PrefCooking": pref_cooking,
    "PrefMusic": pref_music, "PrefBirdwatching": pref_birdwatching, "PrefCompany": pref_company,
    "PrefSpace": pref_space,
}

# ---------------------------------------------------------------- body-part tabs (48 x 48)
# Coloured signs without a frame, like the editor's palette and sex tabs.

TAB = 48
SKIN = P.REED_LIGHT
HAIR = P.TIMBER
EDGE = P.INK


def tab_pen():
    return Pen(TAB, TAB)


def head(pen, cx=24, cy=24, rx=12, ry=15):
    pen.ellipse(cx - rx + 1.5, cy - ry + 2, cx + rx + 1.5, cy + ry + 2, P.rgba(P.INK, 60))
    pen.ellipse(cx - rx, cy - ry, cx + rx, cy + ry, SKIN, EDGE, 2)


def tab_face():
    pen = tab_pen()
    head(pen)
    pen.circle(19, 22, 1.8, EDGE)
    pen.circle(29, 22, 1.8, EDGE)
    pen.arc(18, 24, 30, 34, 30, 150, P.TILE_ROOF, 2)
    return pen.result()


def tab_eyes():
    pen = tab_pen()
    for cx in (13, 35):
        pen.ellipse(cx - 10, 16, cx + 10, 32, P.WHITE, EDGE, 2)
        pen.circle(cx, 24, 5, P.WATER)
        pen.circle(cx, 24, 2.2, EDGE)
        pen.circle(cx - 1.5, 22.5, 1, P.WHITE)
    return pen.result()


def tab_nose():
    pen = tab_pen()
    nose = [(20, 6), (30, 30), (34, 38), (28, 42), (18, 42)]          # a nose seen from the side
    pen.poly(nose, SKIN, EDGE, 2)
    pen.poly([(18, 6), (20, 6), (30, 30), (18, 30)], SKIN)
    pen.line([(20, 6), (30, 30), (34, 38), (28, 42), (20, 42)], EDGE, 2)
    pen.arc(22, 34, 30, 42, 180, 300, P.TIMBER, 1.6)
    return pen.result()


def tab_brows():
    pen = tab_pen()
    pen.rect(2, 12, 46, 40, SKIN, EDGE, 2, radius=10)
    pen.arc(6, 16, 22, 32, 200, 330, HAIR, 4)
    pen.arc(26, 16, 42, 32, 210, 340, HAIR, 4)
    pen.circle(14, 30, 2, EDGE)
    pen.circle(34, 30, 2, EDGE)
    return pen.result()


def tab_clothes():
    pen = tab_pen()
    shirt = [(16, 8), (32, 8), (44, 16), (40, 24), (34, 21), (34, 42), (14, 42), (14, 21), (8, 24), (4, 16)]
    pen.poly([(x + 1.5, y + 2) for x, y in shirt], P.rgba(P.INK, 60))
    pen.poly(shirt, P.WATER, EDGE, 2)
    for y in (28, 34):
        pen.line([(15, y), (33, y)], P.WATER_SHALLOW, 1.4)
    pen.poly([(18, 8), (24, 15), (30, 8)], P.WATER_FOAM, EDGE, 1.4)
    return pen.result()


def tab_hair():
    pen = tab_pen()
    head(pen, 24, 27, 11, 13)
    pen.chord(10, 8, 38, 34, 180, 360, HAIR)                          # hair over the brow
    pen.arc(10, 8, 38, 34, 180, 360, EDGE, 2)
    pen.poly([(10, 21), (18, 15), (24, 21), (30, 14), (38, 21), (38, 20), (10, 20)], HAIR)
    pen.line([(10, 21), (18, 15), (24, 21), (30, 14), (38, 21)], EDGE, 1.4)
    pen.arc(14, 12, 26, 24, 200, 260, P.TIMBER_LIGHT, 1.6)
    return pen.result()


def tab_beard():
    pen = tab_pen()
    head(pen, 24, 22, 11, 14)
    pen.chord(12, 14, 36, 46, 0, 180, HAIR)                           # a beard round the chin
    pen.arc(12, 14, 36, 46, 0, 180, EDGE, 2)
    pen.arc(18, 25, 30, 33, 200, 340, HAIR, 3)                       # moustache
    pen.circle(19, 19, 1.6, EDGE)
    pen.circle(29, 19, 1.6, EDGE)
    return pen.result()


BODY_TABS = {
    "UIIconEditFace": tab_face, "UIIconEditEyes": tab_eyes, "UIIconEditNose": tab_nose,
    "UIIconEditBrows": tab_brows, "UIIconEditClothes": tab_clothes, "UIIconEditHair": tab_hair,
    "UIIconEditBeard": tab_beard,
}


def ware_samphire():
    """The shipped mod's pickled samphire: a jar of green sprigs."""
    pen = new_pen()
    pen.ellipse(16, 52, 52, 60, P.rgba(P.INK, 60))
    pen.rect(14, 18, 50, 56, P.WATER_FOAM, P.INK, 2, radius=6)
    for x in (22, 28, 34, 40):
        pen.line([(x, 52), (x - 2, 38), (x + 2, 26)], P.MARSH, 2.4)
        pen.line([(x - 2, 38), (x - 6, 32)], P.MARSH_LIGHT, 1.8)
    pen.rect(14, 18, 50, 56, None, P.INK, 2, radius=6)
    pen.rect(12, 10, 52, 18, P.TILE_ROOF, P.INK, 1.6, radius=2)
    return pen.result()


def generate():
    written = []
    for folder, table in (("pastimes", PASSIONS), ("pastimes", SERVICES), ("pastimes", PREFERENCES),
                          ("ui", BODY_TABS)):
        for name, draw in table.items():
            written.append(save_png(draw(), "%s/%s.png" % (folder, name)))
    written.append(save_png(ware_samphire(), "wares/WareSamphire.png"))
    return written
