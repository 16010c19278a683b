"""Activity icons: what a person does, 48 x 48 rounded tiles (site icons are
round badges, so the two never look alike), one flat sign on each."""
from . import palette as P
from .common import save_png
from .pen import Pen

ICON = 48


def tile(pen, colour):
    """The rounded tile with its shadow and shaded lower right."""
    pen.rect(5, 6, 45, 46, P.rgba(P.INK, 70), radius=8)
    pen.rect(3, 3, 44, 44, colour, P.INK, 2, radius=8)
    shade = P.mix(colour, P.INK, 0.2)
    pen.poly([(43, 12), (43, 43), (12, 43)], shade)
    pen.rect(3, 3, 44, 44, (0, 0, 0, 0), P.INK, 2, radius=8)
    pen.rect(5, 5, 42, 42, (0, 0, 0, 0), P.mix(colour, P.WHITE, 0.25), 1, radius=6)


def new_icon(colour):
    pen = Pen(ICON, ICON)
    tile(pen, colour)
    return pen


# ---------------------------------------------------------------- needs at home

def action_sleep():
    pen = new_icon(P.WATER_DEEP)
    pen.circle(22, 23, 11, P.LAMP_GLOW)
    pen.circle(27, 19, 10, P.WATER_DEEP)  # the crescent's inside
    for x, y, r in ((33, 12, 1.6), (37, 22, 1.2), (30, 31, 1.4), (13, 11, 1.1)):
        pen.circle(x, y, r, P.PAPER)
    return pen.result()


def action_eat():
    pen = new_icon(P.REED)
    pen.line([(33, 9), (28, 24)], P.TIMBER_LIGHT, 2.2)
    pen.ellipse(31, 6, 37, 13, P.TIMBER_LIGHT)
    pen.chord(10, 14, 38, 38, 0, 180, P.PAPER)
    pen.arc(10, 14, 38, 38, 0, 180, P.INK, 1.5)
    pen.line([(10.5, 26), (37.5, 26)], P.INK, 1.5)
    pen.ellipse(13, 22, 35, 29, P.TILE_ROOF_LIGHT)
    return pen.result()


def action_cook():
    pen = new_icon(P.TIMBER)
    for x in (19, 24, 29):
        pen.line([(x, 8), (x - 2, 11), (x, 14)], P.SMOKE, 1.4)
    pen.rect(12, 18, 36, 36, P.SLATE_ROOF, P.INK, 1.5, radius=3)
    pen.rect(10, 16, 38, 20, P.SLATE_ROOF_LIGHT, P.INK, 1.5, radius=2)
    pen.line([(6, 24), (12, 24)], P.INK, 2)
    pen.line([(36, 24), (42, 24)], P.INK, 2)
    pen.rect(14, 38, 34, 40, P.LAMP)
    return pen.result()


def action_wash():
    pen = new_icon(P.WATER)
    pen.poly([(24, 8), (15, 24), (33, 24)], P.WATER_FOAM)
    pen.circle(24, 27, 9.5, P.WATER_FOAM, P.INK_SOFT, 1)
    pen.poly([(24, 9.5), (16.2, 23.5), (31.8, 23.5)], P.WATER_FOAM)
    pen.arc(18, 22, 28, 32, 110, 180, P.WHITE, 2)
    return pen.result()


def action_washing():
    pen = new_icon(P.WATER_SHALLOW)
    for x, y, r in ((17, 14, 3.5), (25, 11, 2.5), (31, 16, 3)):
        pen.circle(x, y, r, P.WHITE, P.INK_SOFT, 1)
    pen.chord(8, 12, 40, 40, 0, 180, P.PLANK)
    pen.arc(8, 12, 40, 40, 0, 180, P.INK, 1.5)
    pen.rect(8, 24, 40, 27, P.TIMBER_LIGHT, P.INK, 1.2)
    pen.line([(14, 32), (34, 32)], P.TIMBER, 1.2)
    return pen.result()


def action_rest():
    pen = new_icon(P.MARSH_LIGHT)
    pen.rect(14, 11, 34, 27, P.TILE_ROOF, P.INK, 1.5, radius=3)   # back
    pen.rect(10, 21, 16, 35, P.TILE_ROOF_LIGHT, P.INK, 1.5, radius=2)  # arms
    pen.rect(32, 21, 38, 35, P.TILE_ROOF_LIGHT, P.INK, 1.5, radius=2)
    pen.rect(15, 26, 33, 32, P.TILE_ROOF_LIGHT, P.INK, 1.5, radius=2)  # seat
    pen.line([(12, 35), (12, 39)], P.TIMBER_DARK, 2)
    pen.line([(36, 35), (36, 39)], P.TIMBER_DARK, 2)
    return pen.result()


def action_idle():
    pen = new_icon(P.STONE)
    for x in (15, 24, 33):
        pen.circle(x, 24, 3.6, P.PAPER, P.INK_SOFT, 1)
    return pen.result()


# ---------------------------------------------------------------- leisure and company

def action_play():
    pen = new_icon(P.MEADOW)
    for x, top in ((10, 10), (14, 14), (36, 9), (39, 15)):
        pen.line([(x, 40), (x, top)], P.REED_DARK, 1.6)
        pen.ellipse(x - 1.6, top - 4, x + 1.6, top + 3, P.TIMBER)
    pen.circle(25, 27, 9, P.LANTERN_RED, P.INK, 1.5)
    pen.arc(17, 19, 33, 35, 200, 340, P.PAPER, 2)
    pen.arc(17, 19, 33, 35, 20, 160, P.PAPER, 2)
    return pen.result()


def action_socialise():
    pen = new_icon(P.LANTERN_RED)
    for x in (9, 25):
        pen.rect(x, 18, x + 12, 34, P.PAPER, P.INK, 1.5, radius=2)
        pen.arc(x + 9, 21, x + 17, 29, 270, 90, P.PAPER, 2.2)
        pen.rect(x + 2, 19.5, x + 10, 22, P.TIMBER_LIGHT)
    for x in (15, 31):
        pen.line([(x, 8), (x - 2, 11), (x, 14)], P.PAPER, 1.3)
    pen.rect(7, 36, 41, 38, P.TIMBER_DARK)
    return pen.result()


def action_tea():
    pen = new_icon(P.TILE_ROOF)
    pen.ellipse(11, 16, 35, 38, P.PAPER, P.INK, 1.5)
    pen.rect(19, 11, 27, 17, P.PAPER, P.INK, 1.2, radius=2)
    pen.poly([(34, 26), (42, 18), (40, 16), (33, 22)], P.PAPER, P.INK, 1.2)
    pen.arc(5, 20, 15, 32, 90, 270, P.PAPER, 2.4)
    pen.rect(14, 25, 32, 28, P.LAMP)
    return pen.result()


def action_read():
    pen = new_icon(P.SLATE_ROOF)
    pen.poly([(8, 14), (24, 17), (24, 37), (8, 34)], P.PAPER, P.INK, 1.5)
    pen.poly([(40, 14), (24, 17), (24, 37), (40, 34)], P.STONE_LIGHT, P.INK, 1.5)
    for i in range(3):
        pen.line([(11, 21 + i * 4), (21, 23 + i * 4)], P.STONE, 1.1)
        pen.line([(27, 23 + i * 4), (37, 21 + i * 4)], P.STONE, 1.1)
    pen.line([(24, 17), (24, 37)], P.INK, 1.5)
    return pen.result()


def action_birds():
    pen = new_icon(P.WATER_SHALLOW)
    # The dyke along the bottom, inside the tile.
    pen.poly([(5, 41), (13, 32), (35, 32), (43, 41), (42, 42), (6, 42)], P.MARSH, P.MARSH_DARK, 1)
    for x, y, w in ((14, 15, 6), (27, 11, 7), (34, 21, 5)):
        pen.line([(x - w, y - 2), (x, y + 2), (x + w, y - 2)], P.INK, 1.8)
    return pen.result()


def action_fishing():
    pen = new_icon(P.WATER)
    pen.line([(9, 38), (34, 9)], P.TIMBER_LIGHT, 2.2)
    pen.line([(34, 9), (34, 22)], P.PAPER, 1)
    pen.ellipse(16, 26, 34, 36, P.PAPER, P.INK, 1.3)
    pen.poly([(32, 31), (40, 26), (40, 36)], P.PAPER, P.INK, 1.3)
    pen.circle(20, 30, 1.3, P.INK)
    return pen.result()


# ---------------------------------------------------------------- errands and work

def action_job_search():
    pen = new_icon(P.STONE)
    pen.rect(9, 9, 29, 35, P.PAPER, P.INK_SOFT, 1.2)
    for i in range(4):
        pen.line([(12, 14 + i * 5), (26, 14 + i * 5)], P.STONE, 1.1)
    pen.line([(30, 30), (39, 39)], P.TIMBER_DARK, 3.2)
    pen.circle(27, 26, 7, P.mix(P.WATER_FOAM, P.WHITE, 0.4), P.INK, 2)
    return pen.result()


def action_report():
    pen = new_icon(P.SLATE_ROOF)
    pen.poly([(24, 8), (37, 13), (35, 29), (24, 39), (13, 29), (11, 13)], P.LAMP, P.INK, 1.5)
    pen.poly([(24, 12), (33.5, 15.5), (32, 28), (24, 35)], P.mix(P.LAMP, P.INK, 0.2))
    pen.circle(24, 22, 4, P.PAPER, P.INK_SOFT, 1)
    return pen.result()


def action_order():
    pen = new_icon(P.REED_DARK)
    pen.poly([(8, 17), (24, 10), (40, 17), (24, 24)], P.PLANK_LIGHT, P.INK, 1.3)
    pen.poly([(8, 17), (24, 24), (24, 40), (8, 33)], P.PLANK, P.INK, 1.3)
    pen.poly([(40, 17), (24, 24), (24, 40), (40, 33)], P.TIMBER_LIGHT, P.INK, 1.3)
    pen.line([(16, 13.5), (32, 20.5)], P.LANTERN_RED, 2)
    return pen.result()


def action_tidy():
    pen = new_icon(P.MARSH)
    pen.line([(31, 7), (22, 27)], P.TIMBER_LIGHT, 2.4)
    pen.poly([(15, 25), (28, 31), (24, 40), (9, 33)], P.THATCH_LIGHT, P.INK, 1.3)
    for i in range(3):
        pen.line([(13 + i * 4, 30 + i * 1.6), (11 + i * 4, 35 + i * 1.6)], P.REED_DARK, 1)
    for x, y in ((34, 34), (38, 30)):
        pen.circle(x, y, 1.5, P.EARTH_LIGHT)
    return pen.result()


# ---------------------------------------------------------------- babies

def action_baby():
    pen = new_icon(P.LANTERN_RED)
    pen.chord(8, 12, 40, 40, 0, 180, P.PLANK)
    pen.arc(8, 12, 40, 40, 0, 180, P.INK, 1.5)
    pen.pie(8, 10, 26, 34, 180, 270, P.PAPER)
    pen.arc(8, 10, 26, 34, 180, 270, P.INK, 1.5)
    pen.line([(8, 26), (40, 26)], P.INK, 1.5)
    pen.circle(24, 22, 4, P.mix(P.PAPER, P.LAMP, 0.25), P.INK_SOFT, 1)
    pen.arc(10, 36, 38, 44, 200, 340, P.TIMBER_DARK, 2)
    return pen.result()


def action_baby_feed():
    pen = new_icon(P.REED_LIGHT)
    pen.rect(18, 17, 30, 40, P.WHITE, P.INK, 1.5, radius=4)
    pen.rect(19, 27, 29, 39, P.PAPER)
    pen.rect(17, 14, 31, 18, P.LANTERN_RED, P.INK, 1.2, radius=1)
    pen.ellipse(21, 7, 27, 15, P.REED_DARK, P.INK, 1.2)
    for y in (24, 29, 34):
        pen.line([(19, y), (23, y)], P.STONE, 1)
    return pen.result()


def action_wait_care():
    pen = new_icon(P.STONE_LIGHT)
    pen.rect(13, 8, 35, 11, P.TIMBER, P.INK, 1.2)
    pen.rect(13, 37, 35, 40, P.TIMBER, P.INK, 1.2)
    pen.poly([(15, 11), (33, 11), (24, 24), (33, 37), (15, 37), (24, 24)], P.WATER_FOAM, P.INK, 1.3)
    pen.poly([(19, 15), (29, 15), (24, 22)], P.REED)
    pen.poly([(24, 29), (31, 36), (17, 36)], P.REED)
    return pen.result()


# ---------------------------------------------------------------- travel

def action_travel_road():
    pen = new_icon(P.TIMBER)
    for x in (13, 35):
        pen.circle(x, 30, 7.5, None, P.INK, 2.2)
        pen.circle(x, 30, 1.4, P.INK)
    pen.line([(13, 30), (20, 19), (31, 19), (35, 30)], P.LANTERN_RED, 2)
    pen.line([(20, 19), (24, 30), (31, 19)], P.LANTERN_RED, 2)
    pen.line([(13, 30), (24, 30)], P.LANTERN_RED, 2)
    pen.line([(18, 16), (23, 16)], P.INK, 2)
    pen.line([(31, 19), (30, 14), (34, 13)], P.INK, 1.8)
    return pen.result()


def action_travel_ferry():
    pen = new_icon(P.WATER_DEEP)
    pen.rect(20, 13, 30, 22, P.PAPER, P.INK, 1.2)
    pen.rect(26, 8, 29, 14, P.LANTERN_RED, P.INK, 1)
    pen.poly([(7, 22), (41, 22), (36, 31), (11, 31)], P.TIMBER_LIGHT, P.INK, 1.5)
    for y in (35, 39):
        pen.arc(8, y - 3, 20, y + 3, 200, 340, P.WATER_FOAM, 1.5)
        pen.arc(20, y - 3, 32, y + 3, 200, 340, P.WATER_FOAM, 1.5)
        pen.arc(32, y - 3, 44, y + 3, 200, 340, P.WATER_FOAM, 1.5)
    return pen.result()


def action_travel_walk():
    pen = new_icon(P.PLANK)
    for x, y in ((14, 30), (30, 16)):
        pen.ellipse(x, y, x + 8, y + 13, P.TIMBER_DARK)
        pen.ellipse(x + 1, y - 6, x + 7, y - 1, P.TIMBER_DARK)
    for i in range(4):
        pen.line([(6, 12 + i * 9), (42, 12 + i * 9)], P.mix(P.PLANK, P.TIMBER, 0.5), 1)
    for x, y in ((14, 30), (30, 16)):
        pen.ellipse(x, y, x + 8, y + 13, P.TIMBER_DARK)
        pen.ellipse(x + 1, y - 6, x + 7, y - 1, P.TIMBER_DARK)
    return pen.result()


# ---------------------------------------------------------------- outings and occasions

def action_homework():
    pen = new_icon(P.SLATE_ROOF)
    pen.rect(9, 14, 31, 40, P.PAPER, P.INK, 1.5)
    for i in range(4):
        pen.line([(12, 20 + i * 5), (27, 20 + i * 5)], P.STONE, 1.1)
    pen.line([(38, 8), (26, 34)], P.TIMBER_LIGHT, 2.4)
    pen.poly([(26, 34), (24.5, 38), (28, 35.5)], P.INK)
    pen.circle(37, 32, 4, P.LAMP_GLOW, P.INK_SOFT, 1)
    return pen.result()


def action_fair():
    pen = new_icon(P.MARSH)
    pen.poly([(8, 20), (24, 9), (40, 20)], P.LANTERN_RED, P.INK, 1.5)
    pen.rect(10, 20, 38, 39, P.PLANK_LIGHT, P.INK, 1.5)
    for x in (14, 22, 30):
        pen.rect(x, 20, x + 4, 24, P.PAPER)
    pen.ellipse(14, 28, 30, 35, P.WATER_SHALLOW, P.INK, 1.2)
    pen.poly([(29, 31.5), (35, 27.5), (35, 35.5)], P.WATER_SHALLOW, P.INK, 1.2)
    return pen.result()


def action_lantern():
    pen = new_icon(P.WATER_DEEP)
    pen.line([(6, 12), (42, 10)], P.INK_SOFT, 1.2)
    for x, y in ((13, 12), (24, 11), (35, 10)):
        pen.line([(x, y), (x, y + 4)], P.INK_SOFT, 1)
        pen.ellipse(x - 4, y + 4, x + 4, y + 15, P.LAMP, P.INK, 1.2)
        pen.rect(x - 2, y + 7, x + 2, y + 12, P.LAMP_GLOW)
    for x in (10, 22, 34):
        pen.arc(x - 4, 34, x + 8, 40, 200, 340, P.WATER_FOAM, 1.5)
    return pen.result()


def action_dominoes():
    pen = new_icon(P.TIMBER)
    for x0, y0, pips in ((8, 12, ((12, 16), (16, 20), (12, 26), (16, 30))), (26, 18, ((30, 22), (34, 26), (30, 33)))):
        pen.rect(x0, y0, x0 + 12, y0 + 22, P.PAPER, P.INK, 1.4, radius=2)
        pen.line([(x0 + 1.5, y0 + 11), (x0 + 10.5, y0 + 11)], P.INK_SOFT, 1)
        for x, y in pips:
            pen.circle(x, y, 1.4, P.INK)
    return pen.result()


def action_sell_eels():
    pen = new_icon(P.REED)
    pen.rect(8, 26, 40, 40, P.PLANK, P.INK, 1.5)
    pen.line([(8, 31), (40, 31)], P.TIMBER_LIGHT, 1)
    for y in (14, 20):
        pen.ellipse(12, y, 30, y + 6, P.TIMBER_LIGHT, P.INK, 1.2)
        pen.poly([(29, y + 3), (35, y), (35, y + 6)], P.TIMBER_LIGHT, P.INK, 1.2)
    pen.circle(36, 12, 4.5, P.LAMP, P.INK, 1.2)
    return pen.result()


def action_choir():
    pen = new_icon(P.TILE_ROOF)
    pen.line([(18, 12), (18, 32)], P.PAPER, 2)
    pen.line([(32, 9), (32, 29)], P.PAPER, 2)
    pen.poly([(18, 12), (32, 9), (32, 14), (18, 17)], P.PAPER)
    pen.ellipse(10, 29, 19, 36, P.PAPER, P.INK, 1.2)
    pen.ellipse(24, 26, 33, 33, P.PAPER, P.INK, 1.2)
    return pen.result()


def action_weave():
    pen = new_icon(P.MARSH_DARK)
    pen.ellipse(9, 16, 39, 24, P.REED_LIGHT, P.INK, 1.4)
    pen.poly([(9, 20), (39, 20), (35, 40), (13, 40)], P.REED, P.INK, 1.5)
    for y in (25, 30, 35):
        pen.line([(11 + (y - 20) * 0.2, y), (37 - (y - 20) * 0.2, y)], P.REED_DARK, 1.2)
    for x in (17, 24, 31):
        pen.line([(x, 21), (x + (24 - x) * 0.2, 39)], P.REED_DARK, 1.2)
    return pen.result()


# ---------------------------------------------------------------- money and property

def coin(pen, x, y):
    """One coin seen from the side, lying flat."""
    pen.ellipse(x - 8, y - 1, x + 8, y + 5, P.REED_DARK, P.INK, 1.2)
    pen.ellipse(x - 8, y - 4, x + 8, y + 2, P.LAMP, P.INK, 1.2)


def action_borrow():
    pen = new_icon(P.MARSH)
    pen.rect(9, 10, 31, 24, P.PAPER, P.INK, 1.3, radius=1)
    for y in (14, 18):
        pen.line([(13, y), (27, y)], P.STONE, 1.2)
    for y in (37, 32, 27):
        coin(pen, 28, y)
    pen.line([(8, 33), (16, 33)], P.PAPER, 2.2)
    pen.poly([(15, 29), (20, 33), (15, 37)], P.PAPER)
    return pen.result()


def action_invest():
    pen = new_icon(P.WATER_DEEP)
    pen.rect(10, 22, 38, 38, P.TIMBER, P.INK, 1.5, radius=2)
    pen.chord(10, 13, 38, 31, 180, 360, P.TIMBER_LIGHT)
    pen.arc(10, 13, 38, 31, 180, 360, P.INK, 1.5)
    pen.line([(10, 22), (38, 22)], P.INK, 1.5)
    pen.rect(21, 20, 27, 27, P.LAMP, P.INK, 1.2, radius=1)
    for x in (14, 34):
        pen.line([(x, 22), (x, 38)], P.TIMBER_DARK, 1.4)
    return pen.result()


def house(pen, walls):
    """A small house: walls, a tiled roof and a door."""
    pen.rect(12, 22, 36, 39, walls, P.INK, 1.5)
    pen.poly([(8, 23), (24, 9), (40, 23)], P.TILE_ROOF, P.INK, 1.5)
    pen.rect(20, 29, 27, 39, P.TIMBER, P.INK, 1.2)


def action_buy_home():
    pen = new_icon(P.MEADOW)
    house(pen, P.PAPER)
    pen.circle(34, 33, 4.5, P.LAMP, P.INK, 1.3)
    pen.circle(34, 33, 1.5, P.INK)
    pen.line([(31, 36), (24, 43)], P.LAMP, 2.4)
    pen.line([(26, 41), (28, 43)], P.LAMP, 1.8)
    return pen.result()


def action_rent_home():
    pen = new_icon(P.REED)
    house(pen, P.PLANK_LIGHT)
    pen.rect(29, 27, 42, 40, P.PAPER, P.INK, 1.2, radius=1)
    for y in (31, 34, 37):
        pen.line([(31, y), (40, y)], P.STONE, 1)
    return pen.result()


ACTION_ICONS = {
    "ActionSleep": action_sleep,
    "ActionEat": action_eat,
    "ActionCook": action_cook,
    "ActionWash": action_wash,
    "ActionWashing": action_washing,
    "ActionRest": action_rest,
    "ActionIdle": action_idle,
    "ActionPlay": action_play,
    "ActionSocialise": action_socialise,
    "ActionTea": action_tea,
    "ActionRead": action_read,
    "ActionBirds": action_birds,
    "ActionFishing": action_fishing,
    "ActionJobSearch": action_job_search,
    "ActionReport": action_report,
    "ActionOrder": action_order,
    "ActionTidy": action_tidy,
    "ActionBaby": action_baby,
    "ActionBabyFeed": action_baby_feed,
    "ActionWaitCare": action_wait_care,
    "ActionTravelRoad": action_travel_road,
    "ActionTravelFerry": action_travel_ferry,
    "ActionTravelWalk": action_travel_walk,
    "ActionHomework": action_homework,
    "ActionFair": action_fair,
    "ActionLantern": action_lantern,
    "ActionDominoes": action_dominoes,
    "ActionSellEels": action_sell_eels,
    "ActionChoir": action_choir,
    "ActionWeave": action_weave,
    "ActionBorrow": action_borrow,
    "ActionInvest": action_invest,
    "ActionBuyHome": action_buy_home,
    "ActionRentHome": action_rent_home,
}


def generate():
    return [save_png(make(), "actions/%s.png" % name) for name, make in ACTION_ICONS.items()]
