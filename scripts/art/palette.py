"""The house palette: every generator draws with these colours only (plus
the anti-aliased blends between them). art/STYLE.md lists them for artists."""

INK = (43, 40, 38)              # soft outlines, 1-2 px
INK_SOFT = (78, 70, 62)

MARSH_DARK = (74, 98, 66)
MARSH = (101, 128, 82)
MARSH_LIGHT = (132, 154, 98)
MEADOW = (152, 166, 106)

REED_DARK = (160, 128, 66)
REED = (196, 164, 92)
REED_LIGHT = (219, 193, 128)

EARTH = (170, 152, 114)         # trodden town ground
EARTH_LIGHT = (192, 176, 136)
MUD = (96, 86, 64)              # banks

WATER_DEEP = (58, 88, 108)
WATER = (80, 115, 134)
WATER_SHALLOW = (112, 146, 156)
WATER_FOAM = (170, 196, 198)

TIMBER_DARK = (74, 54, 40)
TIMBER = (110, 80, 56)
TIMBER_LIGHT = (147, 112, 76)
PLANK = (184, 147, 104)
PLANK_LIGHT = (208, 178, 134)

SLATE_ROOF = (88, 98, 110)
SLATE_ROOF_LIGHT = (120, 131, 142)
TILE_ROOF = (140, 74, 54)
TILE_ROOF_LIGHT = (172, 100, 72)
THATCH = (182, 147, 78)
THATCH_LIGHT = (212, 181, 112)
TAR_ROOF = (62, 60, 58)
TAR_ROOF_LIGHT = (92, 88, 82)

LAMP = (240, 181, 74)
LAMP_GLOW = (248, 218, 130)
LANTERN_RED = (196, 85, 61)

PAPER = (239, 230, 210)
STONE = (141, 138, 128)
STONE_LIGHT = (178, 174, 162)
SMOKE = (206, 206, 198)
WHITE = (255, 255, 255)

# Named groups, in the order STYLE.md lists them.
GROUPS = [
    ("Outline", [("INK", INK), ("INK_SOFT", INK_SOFT)]),
    ("Marsh greens", [("MARSH_DARK", MARSH_DARK), ("MARSH", MARSH), ("MARSH_LIGHT", MARSH_LIGHT),
                      ("MEADOW", MEADOW)]),
    ("Reed ochres", [("REED_DARK", REED_DARK), ("REED", REED), ("REED_LIGHT", REED_LIGHT)]),
    ("Ground", [("EARTH", EARTH), ("EARTH_LIGHT", EARTH_LIGHT), ("MUD", MUD)]),
    ("Slate water", [("WATER_DEEP", WATER_DEEP), ("WATER", WATER), ("WATER_SHALLOW", WATER_SHALLOW),
                     ("WATER_FOAM", WATER_FOAM)]),
    ("Weathered timber", [("TIMBER_DARK", TIMBER_DARK), ("TIMBER", TIMBER), ("TIMBER_LIGHT", TIMBER_LIGHT),
                          ("PLANK", PLANK), ("PLANK_LIGHT", PLANK_LIGHT)]),
    ("Roofs", [("SLATE_ROOF", SLATE_ROOF), ("SLATE_ROOF_LIGHT", SLATE_ROOF_LIGHT), ("TILE_ROOF", TILE_ROOF),
               ("TILE_ROOF_LIGHT", TILE_ROOF_LIGHT), ("THATCH", THATCH), ("THATCH_LIGHT", THATCH_LIGHT),
               ("TAR_ROOF", TAR_ROOF), ("TAR_ROOF_LIGHT", TAR_ROOF_LIGHT)]),
    ("Lamp accents", [("LAMP", LAMP), ("LAMP_GLOW", LAMP_GLOW), ("LANTERN_RED", LANTERN_RED)]),
    ("Neutrals", [("PAPER", PAPER), ("STONE", STONE), ("STONE_LIGHT", STONE_LIGHT), ("SMOKE", SMOKE),
                  ("WHITE", WHITE)]),
]


def rgba(colour, alpha=255):
    return (colour[0], colour[1], colour[2], alpha)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))
