"""Map sprites, markers, ambient props, site icons and the cursor."""
import math
import random

from . import palette as P
from .common import save_png
from .pen import Pen, hexagon, rotated

ICON = 48  # site icons and notice icons


# ---------------------------------------------------------------- map sprites

def hexagon_blank():
    pen = Pen(52, 54)
    pen.poly(hexagon(26, 27, 25, 26), P.PAPER, P.INK_SOFT, 1.5)
    pen.poly(hexagon(26, 27, 19, 20), P.mix(P.PAPER, P.STONE_LIGHT, 0.4))
    return pen.result()


def hexagon_blank_square():
    pen = Pen(64, 64)
    pen.rect(1, 1, 63, 63, P.PAPER, P.INK_SOFT, 1.5, radius=6)
    pen.poly(hexagon(32, 32, 20, 21), P.STONE_LIGHT, P.STONE, 1.5)
    return pen.result()


def ring(size, colour, thickness, edge=P.INK, alpha=255):
    pen = Pen(size, size)
    c = size / 2
    r = c - 2
    pen.circle(c, c, r, None, P.rgba(edge, alpha), thickness + 2)
    pen.circle(c, c, r - 1, None, P.rgba(colour, alpha), thickness)
    return pen.result()


def outline_target_site():
    pen = Pen(72, 72)
    pen.circle(36, 36, 33, None, P.INK, 6)
    pen.circle(36, 36, 33, None, P.LAMP, 4)
    # Four small ticks, like a lantern's frame.
    for angle in (45, 135, 225, 315):
        a = math.radians(angle)
        x, y = 36 + math.cos(a) * 33, 36 + math.sin(a) * 33
        pen.circle(x, y, 4, P.LAMP_GLOW, P.INK, 1.5)
    return pen.result()


def outline_circle():
    pen = Pen(64, 64)
    pen.circle(32, 32, 29, None, P.INK, 6)
    pen.circle(32, 32, 29, None, P.PAPER, 4)
    return pen.result()


def outline_arrow():
    """Points down at rotation 0 (the pointer turns it towards the tile)."""
    pen = Pen(64, 64)
    shape = [(32, 60), (6, 30), (21, 30), (21, 4), (43, 4), (43, 30), (58, 30)]
    pen.poly(shape, P.LAMP, P.INK, 2.5)
    pen.poly([(32, 52), (16, 34), (27, 34), (27, 9), (30, 9), (30, 37), (22, 37)], P.LAMP_GLOW)
    return pen.result()


def exit_arrow():
    """A route chevron pointing up-right, 60 degrees above the horizontal (the
    direction of the upper-right neighbour tile); the input code turns it in
    steps of 60 degrees."""
    pen = Pen(32, 32)
    shape = [(16, 3), (27, 17), (20, 17), (20, 29), (12, 29), (12, 17), (5, 17)]
    pen.poly(rotated(shape, 16, 16, 30), P.PAPER, P.INK, 1.8)
    return pen.result()


# ---------------------------------------------------------------- ambient props

def prop_boat_sail():
    pen = Pen(64, 64)
    angle = 35
    hull = [(32, 6), (40, 18), (41, 44), (36, 56), (28, 56), (23, 44), (24, 18)]
    pen.poly(rotated([(x + 2, y + 3) for x, y in hull], 32, 32, angle), P.rgba(P.INK, 70))
    pen.poly(rotated(hull, 32, 32, angle), P.PLANK, P.TIMBER_DARK, 2)
    pen.poly(rotated([(32, 12), (37, 20), (37, 42), (27, 42), (27, 20)], 32, 32, angle), P.TIMBER_LIGHT)
    sail = [(32, 14), (50, 36), (32, 40)]
    pen.poly(rotated(sail, 32, 32, angle), P.PAPER, P.INK_SOFT, 1.5)
    pen.poly(rotated([(32, 14), (41, 25), (32, 38)], 32, 32, angle), P.SMOKE)
    mast = rotated([(32, 22)], 32, 32, angle)[0]
    pen.circle(mast[0], mast[1], 2, P.TIMBER_DARK)
    return pen.result()


def prop_buoy():
    pen = Pen(32, 32)
    pen.circle(17, 18, 12, P.rgba(P.INK, 60))
    pen.circle(16, 16, 12, P.LANTERN_RED, P.INK, 1.5)
    pen.chord(5, 5, 27, 27, 200, 340, P.PAPER)
    pen.circle(16, 16, 5, P.PAPER, P.INK, 1.2)
    pen.circle(16, 16, 2.5, P.LAMP)
    return pen.result()


PLANE_COLOURS = [
    (P.LANTERN_RED, P.TILE_ROOF),
    (P.SLATE_ROOF_LIGHT, P.SLATE_ROOF),
    (P.REED, P.REED_DARK),
    (P.MARSH_LIGHT, P.MARSH),
]


def prop_plane(number):
    """A small seaplane seen from above, its nose up-right (45 degrees)."""
    light, dark = PLANE_COLOURS[number - 1]
    pen = Pen(64, 64)
    turn = 45
    parts = []
    wing = [(8, 23), (56, 23), (56, 34), (8, 34)]
    tail = [(22, 52), (42, 52), (42, 57), (22, 57)]
    body = [(32, 5), (37, 12), (36, 56), (28, 56), (27, 12)]
    floats = [[(17, 18), (21, 18), (21, 44), (17, 44)], [(43, 18), (47, 18), (47, 44), (43, 44)]]
    shadow = [(x + 4, y + 4) for x, y in wing]
    pen.poly(rotated(shadow, 32, 32, turn), P.rgba(P.INK, 50))
    for f in floats:
        parts.append((f, P.PAPER))
    parts += [(wing, light), (tail, light), (body, dark)]
    for shape, colour in parts:
        pen.poly(rotated(shape, 32, 32, turn), colour, P.INK, 1.4)
    pen.poly(rotated([(10, 24.5), (54.5, 24.5), (54.5, 26.5), (10, 26.5)], 32, 32, turn), P.mix(light, P.WHITE, 0.4))
    cockpit = rotated([(32, 20)], 32, 32, turn)[0]
    pen.circle(cockpit[0], cockpit[1], 3, P.WATER_SHALLOW, P.INK, 1)
    nose = rotated([(32, 4)], 32, 32, turn)[0]
    pen.circle(nose[0], nose[1], 5, None, P.SMOKE, 1.2)
    return pen.result()


CLOUDS = {
    1: (192, 112, [(60, 62, 34), (100, 50, 42), (140, 64, 30), (34, 74, 22), (166, 78, 18), (96, 76, 30)]),
    2: (224, 120, [(50, 70, 30), (92, 52, 38), (136, 48, 44), (176, 66, 32), (204, 84, 16), (120, 82, 30),
                   (24, 86, 18)]),
    3: (160, 96, [(48, 56, 28), (86, 44, 34), (122, 58, 26), (30, 68, 18), (88, 66, 26)]),
}


def vfx_cloud(number):
    w, h, puffs = CLOUDS[number]
    pen = Pen(w, h)
    # Base shadow, then the white body: two tones only.
    for x, y, r in puffs:
        pen.circle(x, y + 6, r, P.SMOKE)
    for x, y, r in puffs:
        pen.circle(x, y, r - 2, P.WHITE)
    return pen.result()


# ---------------------------------------------------------------- site icons

def badge(pen, colour, rim=P.INK):
    c = ICON / 2
    pen.circle(c + 1, c + 1.5, 21, P.rgba(P.INK, 70))
    pen.circle(c, c, 21, colour, rim, 2)
    shade = P.mix(colour, P.INK, 0.22)
    pen.chord(c - 19, c - 19, c + 19, c + 19, 20, 160, shade)
    pen.circle(c, c, 19, None, P.mix(colour, P.WHITE, 0.25), 1)


def site_fish_market():
    pen = Pen(ICON, ICON)
    badge(pen, P.WATER)
    # Awning.
    for i in range(5):
        pen.rect(10 + i * 5.6, 10, 15.6 + i * 5.6, 15, P.PAPER if i % 2 == 0 else P.LANTERN_RED)
    pen.rect(10, 10, 38, 15, (0, 0, 0, 0), P.INK, 1)
    # Fish.
    pen.ellipse(11, 20, 33, 32, P.PAPER, P.INK, 1.5)
    pen.poly([(31, 26), (39, 20), (39, 32)], P.PAPER, P.INK, 1.5)
    pen.circle(16, 25, 1.6, P.INK)
    pen.line([(21, 22), (21, 30)], P.STONE_LIGHT, 1.2)
    return pen.result()


def site_smokehouse():
    pen = Pen(ICON, ICON)
    badge(pen, P.TIMBER)
    pen.circle(30, 12, 4, P.SMOKE)
    pen.circle(35, 8.5, 3, P.SMOKE)
    pen.rect(27, 14, 31, 22, P.TAR_ROOF, P.INK, 1)
    pen.poly([(10, 25), (24, 14), (38, 25)], P.TAR_ROOF, P.INK, 1.5)
    pen.rect(13, 25, 35, 37, P.PLANK, P.INK, 1.5)
    pen.rect(21, 29, 27, 37, P.TIMBER_DARK)
    pen.rect(15, 28, 19, 32, P.LAMP)
    return pen.result()


def site_weavers_hall():
    pen = Pen(ICON, ICON)
    badge(pen, P.REED_DARK)
    pen.rect(12, 12, 36, 36, P.REED_LIGHT, P.INK, 1.5)
    for i in range(4):
        y = 13.5 + i * 5.6
        pen.rect(13, y, 35, y + 3.4, P.PAPER if i % 2 else P.REED)
    for i in range(4):
        x = 13.5 + i * 5.6
        for j in range(4):
            if (i + j) % 2 == 0:
                pen.rect(x, 13 + j * 5.6, x + 3.4, 13 + j * 5.6 + 5.6, P.THATCH)
    pen.rect(12, 12, 36, 36, (0, 0, 0, 0), P.INK, 1.5)
    return pen.result()


def site_school():
    pen = Pen(ICON, ICON)
    badge(pen, P.SLATE_ROOF)
    pen.poly([(9, 16), (24, 19), (24, 36), (9, 33)], P.PAPER, P.INK, 1.5)
    pen.poly([(39, 16), (24, 19), (24, 36), (39, 33)], P.STONE_LIGHT, P.INK, 1.5)
    for i in range(3):
        pen.line([(12, 22 + i * 4), (21, 24 + i * 4)], P.STONE, 1.1)
        pen.line([(27, 24 + i * 4), (36, 22 + i * 4)], P.STONE, 1.1)
    pen.line([(24, 19), (24, 36)], P.INK, 1.5)
    pen.poly([(30, 9), (34, 9), (34, 17), (32, 15), (30, 17)], P.LANTERN_RED)
    return pen.result()


def site_harbour_office():
    pen = Pen(ICON, ICON)
    badge(pen, P.WATER_DEEP)
    pen.circle(24, 12.5, 3.2, None, P.PAPER, 2.2)
    pen.line([(24, 16), (24, 36)], P.PAPER, 3)
    pen.line([(17, 20), (31, 20)], P.PAPER, 2.6)
    pen.arc(12, 20, 36, 38, 20, 160, P.PAPER, 3)
    pen.poly([(11, 28), (16, 27), (12.5, 33)], P.PAPER)
    pen.poly([(37, 28), (32, 27), (35.5, 33)], P.PAPER)
    return pen.result()


def site_tea_house():
    pen = Pen(ICON, ICON)
    badge(pen, P.LANTERN_RED)
    for x in (18, 24, 30):
        pen.line([(x, 9), (x - 2, 12), (x, 15)], P.PAPER, 1.4)
    pen.chord(10, 12, 36, 38, 0, 180, P.PAPER)
    pen.arc(10, 12, 36, 38, 0, 180, P.INK, 1.5)
    pen.line([(10.5, 25), (35.5, 25)], P.INK, 1.5)
    pen.arc(31, 24, 41, 32, 270, 90, P.PAPER, 2.4)
    pen.rect(14, 36, 32, 38, P.PAPER)
    pen.rect(16, 27.5, 30, 29.5, P.LAMP)
    return pen.result()


def site_general_store():
    pen = Pen(ICON, ICON)
    badge(pen, P.MARSH)
    pen.rect(11, 22, 29, 37, P.PLANK, P.INK, 1.5)
    pen.line([(11.5, 27), (28.5, 27)], P.TIMBER, 1.2)
    pen.line([(11.5, 32), (28.5, 32)], P.TIMBER, 1.2)
    # A sack beside the crate.
    pen.poly([(27, 37), (29, 24), (33, 21), (37, 24), (39, 37)], P.REED_LIGHT, P.INK, 1.5)
    pen.line([(30.5, 23.5), (35.5, 23.5)], P.TIMBER_DARK, 1.4)
    pen.circle(17, 15, 4.5, P.LAMP, P.INK, 1.2)
    return pen.result()


def site_reed_huts():
    pen = Pen(ICON, ICON)
    badge(pen, P.MARSH_LIGHT)
    pen.chord(8, 12, 40, 48, 180, 360, P.THATCH)
    pen.arc(8, 12, 40, 48, 180, 360, P.INK, 1.5)
    pen.chord(8, 12, 24, 48, 180, 270, P.THATCH_LIGHT)
    for x in (15, 22, 29):
        pen.line([(x, 20), (x + 2, 28)], P.REED_DARK, 1.1)
    pen.line([(8.5, 30), (39.5, 30)], P.INK, 1.5)
    pen.rect(20, 22, 28, 30, P.TIMBER_DARK)
    pen.rect(9, 31, 39, 35, P.PLANK, P.INK, 1)
    return pen.result()


def site_boardwalk_flats():
    pen = Pen(ICON, ICON)
    badge(pen, P.TILE_ROOF)
    pen.poly([(13, 14), (24, 8), (35, 14)], P.SLATE_ROOF, P.INK, 1.5)
    pen.rect(14, 14, 34, 33, P.PAPER, P.INK, 1.5)
    for row in range(3):
        for col in range(3):
            x, y = 16.5 + col * 6, 16.5 + row * 5.5
            pen.rect(x, y, x + 3.5, y + 3.2, P.LAMP if (row + col) % 3 == 0 else P.WATER_SHALLOW)
    pen.rect(10, 33, 38, 36, P.PLANK, P.INK, 1)
    for x in (13, 21, 27, 35):
        pen.line([(x, 36), (x, 40)], P.TIMBER_DARK, 1.6, round_ends=False)
    return pen.result()


def site_harbour_villas():
    pen = Pen(ICON, ICON)
    badge(pen, P.SLATE_ROOF_LIGHT)
    pen.poly([(9, 23), (24, 11), (39, 23)], P.TILE_ROOF, P.INK, 1.5)
    pen.poly([(24, 11), (39, 23), (24, 23)], P.TILE_ROOF_LIGHT)
    pen.poly([(9, 23), (24, 11), (39, 23)], (0, 0, 0, 0), P.INK, 1.5)
    pen.rect(12, 23, 36, 37, P.PAPER, P.INK, 1.5)
    pen.rect(21, 28, 27, 37, P.TIMBER)
    pen.rect(14.5, 26, 18.5, 30, P.WATER_SHALLOW)
    pen.rect(29.5, 26, 33.5, 30, P.LAMP)
    pen.circle(24, 18.5, 2, P.PAPER)
    return pen.result()


def ui_icon_site_closed():
    pen = Pen(ICON, ICON)
    badge(pen, P.STONE)
    pen.poly([(11, 23), (24, 12), (37, 23)], P.TAR_ROOF_LIGHT, P.INK, 1.5)
    pen.rect(14, 23, 34, 37, P.STONE_LIGHT, P.INK, 1.5)
    pen.line([(13, 25), (35, 35)], P.TIMBER, 3.2)
    pen.line([(13, 35), (35, 25)], P.TIMBER_LIGHT, 3.2)
    return pen.result()


SITE_ICONS = {
    "SiteFishMarket": site_fish_market,
    "SiteSmokehouse": site_smokehouse,
    "SiteWeaversHall": site_weavers_hall,
    "SiteSchool": site_school,
    "SiteHarbourOffice": site_harbour_office,
    "SiteTeaHouse": site_tea_house,
    "SiteGeneralStore": site_general_store,
    "SiteReedHuts": site_reed_huts,
    "SiteBoardwalkFlats": site_boardwalk_flats,
    "SiteHarbourVillas": site_harbour_villas,
}


# ---------------------------------------------------------------- interface

def ui_cursor():
    """The software cursor; its tip is the top-left pixel (anchor (0, 1))."""
    pen = Pen(32, 32)
    shape = [(1, 1), (1, 24), (7, 18.5), (11.5, 28.5), (16, 26.5), (11.5, 17), (19.5, 17)]
    pen.poly([(x + 1.5, y + 1.5) for x, y in shape], P.rgba(P.INK, 80))
    pen.poly(shape, P.PAPER, P.INK, 1.6)
    pen.poly([(3, 6), (3, 19), (7, 15.5)], P.WHITE)
    return pen.result()


def generate():
    out = []
    out.append(save_png(hexagon_blank(), "map/HexagonBlank.png"))
    out.append(save_png(hexagon_blank_square(), "map/HexagonBlankSquare.png"))
    out.append(save_png(outline_target_site(), "map/OutlineTargetSite.png"))
    out.append(save_png(outline_circle(), "map/OutlineCircle.png"))
    out.append(save_png(outline_arrow(), "map/OutlineArrow.png"))
    out.append(save_png(exit_arrow(), "map/ExitArrow.png"))
    out.append(save_png(prop_boat_sail(), "props/PropBoatSail.png"))
    out.append(save_png(prop_buoy(), "props/PropBuoy.png"))
    for n in (1, 2, 3, 4):
        out.append(save_png(prop_plane(n), "props/PropPlane%d.png" % n))
    for n in (1, 2, 3):
        out.append(save_png(vfx_cloud(n), "props/vfxCloud%d.png" % n))
    for name, make in SITE_ICONS.items():
        out.append(save_png(make(), "sites/%s.png" % name))
    out.append(save_png(ui_icon_site_closed(), "ui/UIIconSiteClosed.png"))
    out.append(save_png(ui_cursor(), "ui/UICursor.png"))
    return out
