"""Ware icons: each ware drawn as itself on a soft shadow, no frame (64 x 64),
so the shop's rows, the firm's stock and the assets read as the things they
are. Every ware has its own outline and main colour."""
from . import palette as P
from .badges import new_pen, shade_of, shadow_ellipse
from .common import save_png

# ---------------------------------------------------------------- food


def eel_body(pen, points, colour, belly, width):
    pen.line(points, P.INK, width + 3)
    pen.line(points, colour, width)
    pen.line([(x + 0.8, y + 1.2) for x, y in points[1:-1]], belly, width * 0.35)


def ware_smoked_eel():
    pen = new_pen()
    shadow_ellipse(pen, 32, 54, 22, 4)
    pen.line([(32, 4), (32, 12)], P.TIMBER_DARK, 1.6)                 # hung on a string
    pen.rect(27, 8, 37, 12, P.REED_LIGHT, P.INK, 1.2, radius=1.5)
    eel_body(pen, [(32, 12), (38, 22), (26, 32), (38, 42), (30, 52), (22, 54)], P.REED_DARK, P.LAMP, 7)
    pen.circle(31.5, 13.5, 1.2, P.INK)
    return pen.result()


def ware_raw_eel():
    pen = new_pen()
    shadow_ellipse(pen, 32, 52, 26, 5)
    eel_body(pen, [(8, 40), (18, 30), (30, 40), (42, 28), (54, 36), (58, 30)], P.WATER_DEEP, P.WATER_FOAM, 7)
    pen.circle(10, 38, 1.3, P.WHITE)
    for x, y, r in ((24, 18, 2.2), (36, 16, 1.6), (48, 20, 2)):        # wet
        pen.circle(x, y, r, P.WATER_FOAM, P.INK_SOFT, 0.8)
    return pen.result()


def ware_bread():
    pen = new_pen()
    shadow_ellipse(pen, 32, 46, 25, 8)
    pen.ellipse(7, 18, 57, 50, P.TIMBER_LIGHT, P.INK, 2)
    pen.ellipse(9, 19, 53, 44, P.PLANK)
    for x in (20, 30, 40):                                            # scored top
        pen.line([(x - 3, 25), (x + 4, 34)], P.REED_LIGHT, 2.2)
    pen.ellipse(7, 18, 57, 50, None, P.INK, 2)
    return pen.result()


def ware_tea():
    pen = new_pen()
    shadow_ellipse(pen, 32, 54, 18, 4)
    pen.poly([(16, 14), (48, 14), (50, 54), (14, 54)], P.PAPER, P.INK, 2)   # a paper packet
    pen.poly([(16, 14), (48, 14), (46, 8), (18, 8)], P.EARTH_LIGHT, P.INK, 1.6)
    pen.poly([(40, 14), (48, 14), (50, 54), (42, 54)], P.SMOKE)
    leaf = [(32, 22), (42, 30), (40, 42), (32, 46), (24, 42), (22, 30)]
    pen.poly(leaf, P.MARSH, P.MARSH_DARK, 1.4)
    pen.line([(32, 24), (32, 46)], P.MARSH_DARK, 1.2)
    pen.poly([(16, 14), (48, 14), (50, 54), (14, 54)], None, P.INK, 2)
    return pen.result()


# ---------------------------------------------------------------- gear


def ware_boots():
    pen = new_pen()
    shadow_ellipse(pen, 32, 54, 26, 4)
    for dx, colour in ((-9, shade_of(P.MARSH_DARK, 0.15)), (7, P.MARSH_DARK)):
        boot = [(18 + dx, 10), (32 + dx, 10), (32 + dx, 40), (46 + dx, 44), (46 + dx, 54), (18 + dx, 54)]
        pen.poly(boot, colour, P.INK, 2)
        pen.rect(18 + dx, 10, 32 + dx, 15, P.MARSH_LIGHT, P.INK, 1.4)
        pen.rect(18 + dx, 50, 46 + dx, 54, P.TAR_ROOF, P.INK, 1.4)
    return pen.result()


def ware_oilskin():
    pen = new_pen()
    shadow_ellipse(pen, 32, 56, 20, 4)
    coat = [(22, 8), (42, 8), (54, 18), (58, 40), (50, 42), (46, 26), (48, 56), (16, 56), (18, 26), (14, 42),
            (6, 40), (10, 18)]
    pen.poly(coat, P.LAMP, P.INK, 2)
    pen.poly([(32, 14), (48, 56), (32, 56)], shade_of(P.LAMP, 0.15))
    pen.poly([(22, 8), (32, 18), (42, 8), (38, 6), (26, 6)], P.REED_DARK, P.INK, 1.4)   # collar
    pen.line([(32, 18), (32, 56)], P.INK, 1.4)
    for y in (26, 36, 46):
        pen.circle(35, y, 1.6, P.TIMBER_DARK)
    pen.poly(coat, None, P.INK, 2)
    return pen.result()


def ware_box_bed():
    pen = new_pen()
    shadow_ellipse(pen, 32, 56, 26, 4)
    pen.rect(8, 8, 56, 56, P.TIMBER, P.INK, 2, radius=2)             # a cupboard bed
    pen.rect(8, 6, 56, 12, P.TIMBER_DARK, P.INK, 1.6, radius=1)
    pen.rect(14, 16, 50, 44, P.TIMBER_DARK)
    pen.rect(16, 30, 48, 42, P.WATER_SHALLOW, P.INK, 1.2)           # the quilt
    pen.rect(17, 24, 27, 31, P.WHITE, P.INK, 1.2, radius=2)         # pillow
    pen.rect(8, 44, 56, 56, P.TIMBER_LIGHT, P.INK, 1.6)
    for x in (14, 38):                                                # doors folded back
        pen.rect(x, 47, x + 12, 53, P.PLANK)
    return pen.result()


def ware_peat_stove():
    pen = new_pen()
    shadow_ellipse(pen, 32, 56, 20, 4)
    pen.rect(36, 4, 44, 20, P.TAR_ROOF, P.INK, 1.6)                 # flue
    pen.rect(14, 18, 50, 52, P.TAR_ROOF_LIGHT, P.INK, 2, radius=3)
    pen.rect(12, 16, 52, 22, P.TAR_ROOF, P.INK, 1.6, radius=2)
    pen.rect(20, 28, 44, 44, P.TAR_ROOF, P.INK, 1.6, radius=2)       # the fire door
    pen.rect(23, 34, 41, 42, P.LAMP)
    pen.poly([(26, 42), (29, 35), (32, 39), (35, 34), (38, 42)], P.LANTERN_RED)
    pen.line([(16, 52), (16, 58)], P.INK, 2.4)
    pen.line([(48, 52), (48, 58)], P.INK, 2.4)
    return pen.result()


def ware_punt():
    pen = new_pen()
    pen.ellipse(2, 40, 62, 58, P.WATER_SHALLOW)                      # water
    pen.line([(10, 52), (20, 52)], P.WATER_FOAM, 1.6)
    pen.line([(42, 54), (54, 54)], P.WATER_FOAM, 1.6)
    hull = [(2, 30), (62, 30), (54, 48), (10, 48)]                   # a flat-bottomed boat
    pen.poly(hull, P.TIMBER_LIGHT, P.INK, 2)
    pen.poly([(4, 30), (60, 30), (58, 35), (6, 35)], P.PLANK_LIGHT)
    pen.line([(8, 41), (56, 41)], P.TIMBER, 1.6)
    pen.poly(hull, None, P.INK, 2)
    pen.line([(50, 2), (26, 56)], P.INK_SOFT, 4)                     # the pole
    pen.line([(50, 2), (26, 56)], P.PLANK_LIGHT, 2.2)
    return pen.result()


def ware_bicycle():
    pen = new_pen()
    shadow_ellipse(pen, 32, 54, 27, 3)
    for cx in (15, 49):
        pen.circle(cx, 42, 11, None, P.INK, 3)
        pen.circle(cx, 42, 2, P.INK)
    frame = [(15, 42), (28, 42), (42, 26), (24, 26), (15, 42)]
    pen.line(frame, P.LANTERN_RED, 3)
    pen.line([(28, 42), (22, 20)], P.LANTERN_RED, 3)
    pen.line([(42, 26), (49, 42)], P.LANTERN_RED, 3)
    pen.line([(42, 26), (40, 16), (46, 14)], P.INK, 2.4)              # handlebar
    pen.rect(17, 17, 27, 21, P.TIMBER_DARK, radius=2)                  # saddle
    return pen.result()


# ---------------------------------------------------------------- household


def ware_reed_mat():
    pen = new_pen()
    shadow_ellipse(pen, 32, 52, 27, 4)
    mat = [(6, 22), (50, 14), (58, 42), (14, 50)]
    pen.poly(mat, P.REED, P.INK, 2)
    for k in range(1, 6):                                              # weave
        t = k / 6
        a = (6 + (50 - 6) * t, 22 + (14 - 22) * t)
        b = (14 + (58 - 14) * t, 50 + (42 - 50) * t)
        pen.line([a, b], P.REED_DARK, 1.4)
        c = (6 + (14 - 6) * t, 22 + (50 - 22) * t)
        d = (50 + (58 - 50) * t, 14 + (42 - 14) * t)
        pen.line([c, d], P.REED_LIGHT, 1.4)
    pen.poly(mat, None, P.INK, 2)
    return pen.result()


def ware_oil_lamp():
    pen = new_pen()
    shadow_ellipse(pen, 32, 56, 16, 3)
    pen.circle(32, 24, 14, P.rgba(P.LAMP_GLOW, 110))                   # glow
    pen.ellipse(22, 12, 42, 38, P.WATER_FOAM, P.INK, 1.8)              # chimney glass
    pen.poly([(29, 28), (32, 18), (35, 28)], P.LAMP, P.LANTERN_RED, 1)
    pen.rect(24, 36, 40, 40, P.REED_DARK, P.INK, 1.4)
    pen.ellipse(18, 38, 46, 54, P.LAMP, P.INK, 1.8)                    # brass font
    pen.rect(16, 52, 48, 56, P.REED_DARK, P.INK, 1.4, radius=1)
    return pen.result()


def ware_washtub():
    pen = new_pen()
    shadow_ellipse(pen, 32, 52, 26, 5)
    pen.poly([(8, 24), (56, 24), (50, 52), (14, 52)], P.STONE_LIGHT, P.INK, 2)   # zinc tub
    pen.poly([(36, 24), (56, 24), (50, 52), (36, 52)], P.STONE)
    for y in (32, 42):
        pen.line([(10, y), (54, y)], P.STONE, 1.4)
    pen.ellipse(6, 18, 58, 30, P.WATER_SHALLOW, P.INK, 2)
    pen.ellipse(12, 20, 30, 26, P.WATER_FOAM)
    for x in (4, 60):
        pen.circle(x, 30, 3.5, None, P.INK, 1.8)
    return pen.result()


def ware_cooking_pot():
    pen = new_pen()
    shadow_ellipse(pen, 32, 54, 24, 4)
    pen.arc(16, 4, 48, 30, 180, 360, P.INK, 2.4)                      # handle
    pen.ellipse(8, 24, 56, 56, P.TAR_ROOF_LIGHT, P.INK, 2)
    pen.chord(8, 24, 56, 56, 300, 60, P.TAR_ROOF)
    pen.ellipse(10, 18, 54, 30, P.TAR_ROOF, P.INK, 1.8)               # lid
    pen.circle(32, 20, 3, P.TAR_ROOF_LIGHT, P.INK, 1.4)
    pen.arc(14, 30, 30, 46, 180, 240, P.SMOKE, 1.6)
    return pen.result()


def ware_soap():
    pen = new_pen()
    shadow_ellipse(pen, 30, 50, 22, 5)
    pen.poly([(8, 34), (38, 24), (54, 32), (24, 44)], P.REED_LIGHT, P.INK, 1.8)      # a bar of soap
    pen.poly([(8, 34), (24, 44), (24, 52), (8, 42)], P.REED, P.INK, 1.6)
    pen.poly([(24, 44), (54, 32), (54, 40), (24, 52)], P.REED_DARK, P.INK, 1.6)
    for x, y, r in ((36, 14, 6), (48, 10, 4), (24, 16, 3.5), (46, 22, 2.5)):         # suds
        pen.circle(x, y, r, P.WHITE, P.WATER_SHALLOW, 1.4)
    return pen.result()


# ---------------------------------------------------------------- trade


def smoke(pen, x, y):
    for k, (dx, r) in enumerate(((0, 5), (5, 6), (1, 7))):
        pen.circle(x + dx, y - k * 7, r, P.SMOKE, P.STONE, 1)


def ware_smoking_kiln():
    pen = new_pen()
    shadow_ellipse(pen, 32, 56, 26, 4)
    smoke(pen, 32, 16)
    pen.chord(6, 20, 58, 80, 180, 360, P.TILE_ROOF)                    # a brick dome
    pen.arc(6, 20, 58, 80, 180, 360, P.INK, 2)
    pen.line([(6, 50), (58, 50)], P.INK, 2)
    for y, off in ((30, 0), (38, 6), (46, 0)):
        pen.line([(12, y), (52, y)], P.TILE_ROOF_LIGHT, 1.2)
        for x in range(14 + off, 52, 12):
            pen.line([(x, y), (x, y + 8)], P.TILE_ROOF_LIGHT, 1.2)
    pen.chord(24, 36, 40, 64, 180, 360, P.TAR_ROOF)                    # fire mouth
    pen.rect(24, 44, 40, 50, P.LAMP)
    pen.rect(4, 50, 60, 56, P.STONE, P.INK, 1.6)
    return pen.result()


def ware_smoke_box():
    pen = new_pen()
    shadow_ellipse(pen, 32, 56, 22, 4)
    smoke(pen, 32, 14)
    pen.rect(12, 20, 52, 56, P.STONE_LIGHT, P.INK, 2, radius=2)         # a tin box
    pen.rect(38, 20, 52, 56, P.STONE)
    pen.rect(10, 18, 54, 24, P.SLATE_ROOF_LIGHT, P.INK, 1.6, radius=1)
    pen.rect(18, 30, 46, 50, P.STONE_LIGHT, P.INK, 1.6, radius=1)     # door
    for y in (35, 40, 45):
        pen.line([(22, y), (42, y)], P.TAR_ROOF_LIGHT, 1.4)
    pen.circle(43, 40, 1.8, P.INK)
    return pen.result()


def ware_counter():
    pen = new_pen()
    shadow_ellipse(pen, 32, 57, 28, 3)
    pen.rect(6, 36, 58, 58, P.TIMBER, P.INK, 2)                         # counter
    pen.rect(4, 32, 60, 38, P.TIMBER_LIGHT, P.INK, 1.6)
    pen.rect(12, 42, 30, 54, P.TIMBER_DARK)
    pen.rect(34, 42, 52, 54, P.TIMBER_DARK)
    pen.line([(32, 30), (32, 10)], P.REED_DARK, 2)                     # brass scales
    pen.line([(16, 12), (48, 12)], P.REED_DARK, 2)
    for x in (16, 48):
        pen.line([(x, 12), (x - 5, 22)], P.REED_DARK, 1)
        pen.line([(x, 12), (x + 5, 22)], P.REED_DARK, 1)
        pen.chord(x - 7, 16, x + 7, 28, 0, 180, P.LAMP)
    pen.rect(26, 28, 38, 32, P.LAMP, P.INK, 1.2)
    return pen.result()


def ware_reed_loom():
    pen = new_pen()
    shadow_ellipse(pen, 32, 57, 26, 3)
    for x in (10, 54):                                                   # uprights
        pen.rect(x - 3, 6, x + 3, 58, P.TIMBER, P.INK, 1.6)
    pen.rect(6, 8, 58, 14, P.TIMBER_LIGHT, P.INK, 1.6)
    pen.rect(6, 44, 58, 50, P.TIMBER_LIGHT, P.INK, 1.6)
    for x in range(16, 50, 5):                                          # warp
        pen.line([(x, 14), (x, 44)], P.PAPER, 1)
    for y in (30, 34, 38, 42):                                          # woven reed
        pen.rect(13, y, 51, y + 3, P.REED, P.REED_DARK, 0.8)
    pen.rect(13, 22, 51, 26, P.TIMBER_DARK, radius=1)                   # the beater
    return pen.result()


def ware_desk():
    pen = new_pen()
    shadow_ellipse(pen, 32, 57, 28, 3)
    pen.rect(6, 30, 58, 36, P.TIMBER_LIGHT, P.INK, 1.6)                 # a clerk's desk
    pen.rect(8, 36, 24, 58, P.TIMBER, P.INK, 1.6)
    pen.line([(10, 44), (22, 44)], P.TIMBER_DARK, 1.2)
    pen.line([(52, 36), (52, 58)], P.TIMBER_DARK, 3)
    for k, colour in enumerate((P.LANTERN_RED, P.MARSH_DARK, P.WATER_DEEP)):   # ledgers
        pen.rect(12 + k * 1.5, 24 - k * 6, 38 + k * 1.5, 30 - k * 6, colour, P.INK, 1.4, radius=1)
        pen.line([(14 + k * 1.5, 27 - k * 6), (36 + k * 1.5, 27 - k * 6)], P.PAPER, 0.8)
    pen.line([(44, 28), (54, 10)], P.PAPER, 2.2)                        # quill
    pen.poly([(50, 16), (56, 6), (54, 18)], P.PAPER, P.INK_SOFT, 1)
    return pen.result()


def ware_tea_urn():
    pen = new_pen()
    shadow_ellipse(pen, 32, 57, 18, 3)
    pen.rect(29, 4, 35, 9, P.TIMBER_DARK, P.INK, 1.2, radius=1)
    pen.chord(16, 6, 48, 22, 180, 360, P.TILE_ROOF_LIGHT)              # lid
    pen.ellipse(12, 14, 52, 52, P.TILE_ROOF_LIGHT, P.INK, 2)             # copper belly
    pen.chord(12, 14, 52, 52, 300, 60, P.TILE_ROOF)
    pen.arc(16, 18, 32, 40, 190, 260, P.LAMP_GLOW, 2)
    pen.rect(44, 38, 56, 42, P.REED_DARK, P.INK, 1.2)                   # tap
    pen.rect(53, 40, 57, 46, P.REED_DARK, P.INK, 1.2)
    for x in (6, 58):                                                     # handles
        pen.circle(x, 28, 4, None, P.INK, 2)
    pen.rect(20, 50, 44, 58, P.REED_DARK, P.INK, 1.6, radius=1)         # stand
    return pen.result()


def ware_eel_traps():
    pen = new_pen()
    shadow_ellipse(pen, 32, 54, 28, 5)
    for cy, dx, colour in ((26, 0, P.REED), (42, 6, P.REED_DARK)):       # two wicker cones
        pen.poly([(6 + dx, cy - 10), (44 + dx, cy - 6), (58, cy), (44 + dx, cy + 6), (6 + dx, cy + 10)], colour,
                 P.INK, 1.8)
        pen.ellipse(2 + dx, cy - 10, 12 + dx, cy + 10, P.TIMBER_DARK, P.INK, 1.6)
        for x in (18, 28, 38):
            pen.line([(x + dx, cy - 9), (x + dx, cy + 9)], P.REED_LIGHT, 1.2)
    return pen.result()


def ware_tea_tables():
    pen = new_pen()
    shadow_ellipse(pen, 32, 57, 28, 3)
    pen.rect(4, 44, 26, 48, P.TIMBER, P.INK, 1.4)                       # benches
    pen.rect(38, 44, 60, 48, P.TIMBER, P.INK, 1.4)
    for x in (7, 23, 41, 57):
        pen.line([(x, 48), (x, 58)], P.TIMBER_DARK, 2)
    pen.rect(12, 28, 52, 33, P.TIMBER_LIGHT, P.INK, 1.6)               # table
    pen.line([(18, 33), (18, 58)], P.TIMBER_DARK, 3)
    pen.line([(46, 33), (46, 58)], P.TIMBER_DARK, 3)
    pen.rect(16, 22, 24, 28, P.WHITE, P.INK, 1.2, radius=1)           # cups and pot
    pen.ellipse(32, 14, 46, 28, P.WATER, P.INK, 1.4)
    pen.line([(46, 20), (50, 16)], P.WATER, 2)
    return pen.result()


def ware_crates():
    pen = new_pen()
    shadow_ellipse(pen, 32, 57, 28, 3)

    def crate(x0, y0, x1, y1):
        pen.rect(x0, y0, x1, y1, P.PLANK, P.INK, 1.8)
        pen.rect(x0 + 3, y0 + 3, x1 - 3, y1 - 3, None, P.TIMBER_LIGHT, 1.2)
        pen.line([(x0 + 3, y0 + 3), (x1 - 3, y1 - 3)], P.TIMBER_LIGHT, 1.6)

    crate(6, 34, 32, 58)
    crate(32, 34, 58, 58)
    crate(18, 10, 44, 34)
    return pen.result()


def ware_handcart():
    pen = new_pen()
    shadow_ellipse(pen, 32, 57, 26, 3)
    pen.line([(38, 28), (60, 14)], P.TIMBER_DARK, 2.4)                   # handles
    pen.poly([(4, 20), (42, 20), (40, 40), (6, 40)], P.TIMBER_LIGHT, P.INK, 1.8)   # the box
    for x in (14, 24, 34):
        pen.line([(x, 21), (x, 39)], P.TIMBER, 1.2)
    pen.circle(22, 46, 10, P.PLANK_LIGHT, P.INK, 2)                       # wheel
    for a, b in (((22, 36), (22, 56)), ((12, 46), (32, 46))):
        pen.line([a, b], P.TIMBER, 1.4)
    pen.circle(22, 46, 2.2, P.INK)
    return pen.result()


def ware_alder_chips():
    pen = new_pen()
    shadow_ellipse(pen, 32, 56, 22, 4)
    sack = [(16, 18), (48, 18), (54, 44), (48, 56), (16, 56), (10, 44)]
    pen.poly(sack, P.EARTH_LIGHT, P.INK, 2)
    pen.poly([(36, 18), (48, 18), (54, 44), (48, 56), (40, 56)], P.EARTH)
    pen.poly(sack, None, P.INK, 2)
    pen.rect(18, 14, 46, 20, P.EARTH, P.INK, 1.6, radius=2)
    for x, y in ((22, 10), (30, 6), (38, 10), (28, 12), (34, 13)):      # chips on top
        pen.poly([(x - 3, y), (x + 2, y - 2), (x + 4, y + 2), (x - 1, y + 3)], P.TILE_ROOF_LIGHT, P.INK, 1)
    pen.line([(18, 32), (44, 32)], P.TIMBER, 1.4)
    return pen.result()


def ware_reed_bundle():
    pen = new_pen()
    shadow_ellipse(pen, 32, 56, 16, 4)
    for k in range(9):                                                   # stalks, fanned
        x = 22 + k * 2.5
        top = 4 + abs(k - 4) * 2
        pen.line([(x, 56), (32 + (x - 32) * 0.6, 34), (x + (x - 32) * 0.5, top)], P.REED_DARK, 3)
        pen.line([(x, 56), (32 + (x - 32) * 0.6, 34), (x + (x - 32) * 0.5, top)], P.REED if k % 2 else P.REED_LIGHT,
                 1.6)
    pen.rect(22, 32, 42, 38, P.TIMBER_DARK, P.INK, 1.2, radius=1)      # the tie
    return pen.result()


def ware_salt():
    pen = new_pen()
    shadow_ellipse(pen, 32, 56, 20, 4)
    pen.ellipse(10, 16, 54, 58, P.WATER_SHALLOW, P.INK, 2)                # a glazed crock
    pen.chord(10, 16, 54, 58, 300, 60, shade_of(P.WATER_SHALLOW, 0.2))
    pen.rect(16, 12, 48, 22, P.WATER_SHALLOW, P.INK, 1.8, radius=3)
    pen.ellipse(18, 8, 46, 16, P.WHITE, P.INK, 1.4)                     # salt heaped up
    pen.chord(20, 2, 44, 18, 180, 360, P.WHITE)
    pen.arc(20, 2, 44, 18, 180, 360, P.STONE, 1.2)
    pen.rect(18, 34, 46, 40, P.PAPER, P.INK, 1.2)                      # a label band
    return pen.result()


WARES = {
    "WareSmokedEel": ware_smoked_eel, "WareBread": ware_bread, "WareTea": ware_tea,
    "WareBoots": ware_boots, "WareOilskin": ware_oilskin, "WareBoxBed": ware_box_bed,
    "WarePeatStove": ware_peat_stove, "WarePunt": ware_punt, "WareBicycle": ware_bicycle,
    "WareReedMat": ware_reed_mat, "WareOilLamp": ware_oil_lamp, "WareWashtub": ware_washtub,
    "WareCookingPot": ware_cooking_pot, "WareSoap": ware_soap,
    "WareSmokingKiln": ware_smoking_kiln, "WareSmokeBox": ware_smoke_box, "WareCounter": ware_counter,
    "WareReedLoom": ware_reed_loom, "WareDesk": ware_desk, "WareTeaUrn": ware_tea_urn,
    "WareEelTraps": ware_eel_traps, "WareTeaTables": ware_tea_tables, "WareCrates": ware_crates,
    "WareHandcart": ware_handcart, "WareRawEel": ware_raw_eel, "WareAlderChips": ware_alder_chips,
    "WareReedBundle": ware_reed_bundle, "WareSalt": ware_salt,
}


def generate():
    return [save_png(draw(), "wares/%s.png" % name) for name, draw in WARES.items()]
