"""The small icons of the detail boxes (the strips beside a row that the
player reads by pointing at them), of the list rows that carry them, and of
the household's utilities.

Every detail icon is a round badge whose colour says what kind of thing it
tells (green: the person, blue: what is needed or learnt, ochre: money and
goods, grey: rules and time, red: what is refused or bad) with a plain sign
on it; the game shows them at half size and faded, so the signs are bold.
"""
import math

from . import palette as P
from .common import save_png
from .interface import item_back
from .pen import Pen

ICON = 48
SIGN = P.PAPER
BADGE_EDGE = P.INK_SOFT

PERSON = P.MARSH
NEED = P.WATER
GOODS = P.REED_DARK
RULE = P.STONE
BAD = P.LANTERN_RED


def badge(fill):
    pen = Pen(ICON, ICON)
    pen.circle(25.5, 25.5, 19, P.rgba(P.INK, 60))
    pen.circle(24, 24, 19, fill, BADGE_EDGE, 2)
    return pen


def heart(pen, cx, cy, r, fill, edge=None):
    pen.circle(cx - r * 0.5, cy - r * 0.25, r * 0.55, fill, edge, 1.2 if edge else 1)
    pen.circle(cx + r * 0.5, cy - r * 0.25, r * 0.55, fill, edge, 1.2 if edge else 1)
    pen.poly([(cx - r * 1.02, cy - r * 0.05), (cx + r * 1.02, cy - r * 0.05), (cx, cy + r * 1.05)], fill)


def house(pen, cx, cy, w, fill, roof, edge):
    h = w * 0.75
    pen.rect(cx - w / 2, cy - h / 2 + 2, cx + w / 2, cy + h / 2 + 2, fill, edge, 1.4)
    pen.poly([(cx - w / 2 - 3, cy - h / 2 + 3), (cx, cy - h / 2 - w * 0.45), (cx + w / 2 + 3, cy - h / 2 + 3)], roof,
             edge, 1.4)
    pen.rect(cx - w * 0.12, cy + h / 2 - w * 0.34 + 2, cx + w * 0.12, cy + h / 2 + 2, P.TIMBER)


def magnifier(pen, cx, cy, r):
    pen.line([(cx + r * 0.7, cy + r * 0.7), (cx + r * 1.6, cy + r * 1.6)], P.INK, 3.4)
    pen.circle(cx, cy, r, P.rgba(P.WATER_FOAM, 255), P.INK, 2)


def coin(pen, cx, cy, r):
    pen.circle(cx, cy, r, P.LAMP, P.INK, 1.6)
    pen.circle(cx, cy, r * 0.6, None, P.REED_DARK, 1.4)


# ---------------------------------------------------------------- the person

def preferences():
    """Likes and dislikes: a heart."""
    pen = badge(PERSON)
    heart(pen, 24, 23, 10, SIGN)
    return pen.result()


def friendship():
    """Meeting people: two heads side by side."""
    pen = badge(PERSON)
    for x, shade in ((18, P.mix(SIGN, P.STONE_LIGHT, 0.4)), (30, SIGN)):
        pen.circle(x, 19, 5, shade)
        pen.chord(x - 8.5, 25, x + 8.5, 42, 180, 360, shade)
    return pen.result()


def status_effects():
    """Conditions: a pulse line."""
    pen = badge(PERSON)
    pen.line([(9, 25), (17, 25), (21, 15), (26, 33), (30, 22), (33, 25), (39, 25)], SIGN, 3.2)
    return pen.result()


def passion():
    """A passion: a flame."""
    pen = badge(PERSON)
    pen.poly([(24, 8), (33, 22), (33, 30), (28, 37), (20, 37), (15, 30), (15, 23), (19, 17), (21, 24)], P.LAMP,
             P.INK, 1.4)
    pen.poly([(24, 21), (28, 29), (26, 35), (22, 35), (20, 29)], P.LAMP_GLOW)
    return pen.result()


def age():
    """Who may: an hourglass."""
    pen = badge(RULE)
    pen.line([(15, 11), (33, 11)], P.TIMBER, 3)
    pen.line([(15, 37), (33, 37)], P.TIMBER, 3)
    pen.poly([(17, 12), (31, 12), (24, 24), (31, 36), (17, 36), (24, 24)], SIGN, P.INK, 1.4)
    pen.poly([(19.5, 14), (28.5, 14), (24, 21)], P.REED)
    pen.poly([(24, 29), (29.5, 35), (18.5, 35)], P.REED)
    return pen.result()


def pacifier():
    """Looking after a baby: a soother."""
    pen = badge(PERSON)
    pen.circle(24, 15, 5.5, None, SIGN, 3)
    pen.ellipse(12, 21, 36, 30, SIGN, P.INK, 1.4)
    pen.ellipse(19, 29, 29, 39, P.LANTERN_RED, P.INK, 1.2)
    return pen.result()


def cv():
    """A person's record: a sheet with a head and lines."""
    pen = Pen(ICON, ICON)
    pen.rect(12, 7, 38, 43, P.rgba(P.INK, 60), radius=3)
    pen.rect(10, 5, 36, 41, P.PAPER, P.INK_SOFT, 1.6, radius=3)
    pen.circle(18.5, 14.5, 4, P.WATER)
    pen.chord(12.5, 18, 24.5, 28, 180, 360, P.WATER)
    for y in (14, 18):
        pen.line([(26, y), (32, y)], P.STONE, 1.6)
    for y in (27, 31, 35):
        pen.line([(14, y), (32, y)], P.STONE, 1.6)
    return pen.result()


# ---------------------------------------------------------------- needs, learning, goods

def experience():
    """Experience: an open book."""
    pen = badge(NEED)
    pen.poly([(10, 16), (23, 19), (23, 35), (10, 32)], SIGN, P.INK, 1.2)
    pen.poly([(38, 16), (25, 19), (25, 35), (38, 32)], SIGN, P.INK, 1.2)
    for k in range(3):
        y = 22 + k * 4
        pen.line([(13, y - 1), (20, y + 0.5)], P.STONE, 1.2)
        pen.line([(35, y - 1), (28, y + 0.5)], P.STONE, 1.2)
    return pen.result()


def ability():
    """Things needed: a hammer."""
    pen = badge(NEED)
    pen.line([(17, 35), (29, 20)], P.PLANK_LIGHT, 4.2)
    pen.poly([(22, 13), (32, 11), (38, 19), (34, 23), (29, 18), (25, 20)], SIGN, P.INK, 1.4)
    return pen.result()


def household_assets():
    """Things owned or made: a crate."""
    pen = badge(GOODS)
    pen.rect(12, 15, 36, 35, P.PLANK_LIGHT, P.TIMBER_DARK, 1.6)
    for x in (20, 28):
        pen.line([(x, 16), (x, 34)], P.TIMBER, 1.4, round_ends=False)
    pen.line([(13, 25), (35, 25)], P.TIMBER, 1.4, round_ends=False)
    return pen.result()


def money(up):
    """Money earned (a green arrow up) or spent (a red arrow down)."""
    pen = badge(GOODS)
    coin(pen, 20, 26, 9)
    colour = P.MARSH_LIGHT if up else P.LANTERN_RED
    if up:
        pen.poly([(33, 10), (40, 19), (35.5, 19), (35.5, 27), (30.5, 27), (30.5, 19), (26, 19)], colour, P.INK, 1.2)
    else:
        pen.poly([(33, 38), (40, 29), (35.5, 29), (35.5, 21), (30.5, 21), (30.5, 29), (26, 29)], colour, P.INK, 1.2)
    return pen.result()


def tax():
    """Taxes: a sheet with a round stamp."""
    pen = badge(GOODS)
    pen.rect(14, 10, 32, 36, SIGN, P.INK, 1.3, radius=2)
    for y in (15, 19, 23):
        pen.line([(17, y), (29, y)], P.STONE, 1.2)
    pen.circle(29, 31, 6, P.LANTERN_RED, P.INK, 1.2)
    pen.circle(29, 31, 3, P.mix(P.LANTERN_RED, P.WHITE, 0.35))
    return pen.result()


def shopping():
    """Shopping: a basket."""
    pen = badge(GOODS)
    pen.arc(15, 9, 33, 29, 180, 360, SIGN, 2.6)
    pen.poly([(10, 20), (38, 20), (34, 37), (14, 37)], P.REED_LIGHT, P.INK, 1.4)
    for x in (19, 24, 29):
        pen.line([(x, 22), (x - 0.5 if x < 24 else x + 0.5, 35)], P.REED_DARK, 1.2)
    return pen.result()


def central_bank():
    """Loans and savings: a bank's portico."""
    pen = badge(GOODS)
    pen.poly([(10, 18), (24, 9), (38, 18)], SIGN, P.INK, 1.3)
    pen.rect(11, 33, 37, 37, SIGN, P.INK, 1.2)
    for x in (14, 20.5, 27, 33.5):
        pen.rect(x, 19, x + 3, 33, SIGN)
    return pen.result()


def awareness():
    """The firm's name in town: a speaking horn."""
    pen = badge(GOODS)
    pen.poly([(12, 20), (20, 20), (34, 11), (34, 37), (20, 28), (12, 28)], SIGN, P.INK, 1.4)
    pen.rect(15, 28, 20, 35, SIGN, P.INK, 1.2)
    pen.arc(34, 16, 42, 32, 300, 60, SIGN, 2)
    return pen.result()


# ---------------------------------------------------------------- rules and time

def requirements(passed):
    """All needed is there (a tick) or not (a cross)."""
    pen = badge(PERSON if passed else BAD)
    if passed:
        pen.line([(14, 24), (21, 31), (34, 16)], SIGN, 4.4)
    else:
        pen.line([(16, 16), (32, 32)], SIGN, 4.4)
        pen.line([(32, 16), (16, 32)], SIGN, 4.4)
    return pen.result()


def police_badge():
    """A police report: a star on a shield."""
    pen = badge(NEED)
    pen.poly([(24, 9), (36, 14), (34, 30), (24, 39), (14, 30), (12, 14)], P.LAMP, P.INK, 1.4)
    star = []
    for k in range(10):
        r = 7 if k % 2 == 0 else 3
        a = math.radians(-90 + k * 36)
        star.append((24 + r * math.cos(a), 23 + r * math.sin(a)))
    pen.poly(star, SIGN)
    return pen.result()


def ending_flag():
    """Something happens at the end: a flag on a pole."""
    pen = badge(RULE)
    pen.line([(16, 9), (16, 39)], P.TIMBER_DARK, 2.6)
    pen.poly([(17, 10), (36, 15), (17, 22)], P.LANTERN_RED, P.INK, 1.2)
    return pen.result()


def time_limit():
    """Only now and then: a clock with a turning arrow."""
    pen = badge(RULE)
    pen.circle(23, 25, 11, SIGN, P.INK, 1.4)
    pen.line([(23, 25), (23, 18)], P.INK, 2)
    pen.line([(23, 25), (28, 27)], P.INK, 2)
    pen.arc(9, 10, 37, 38, 200, 290, P.LAMP, 2.6)
    pen.poly([(20, 8), (26, 10), (21, 14)], P.LAMP)
    return pen.result()


def tip_hint():
    """A hint: a lit lantern."""
    pen = badge(RULE)
    pen.circle(24, 24, 11, P.rgba(P.LAMP_GLOW, 255))
    pen.rect(18, 16, 30, 33, P.LAMP, P.INK, 1.4, radius=3)
    pen.rect(21, 19, 27, 30, P.LAMP_GLOW)
    pen.line([(17, 15), (31, 15)], P.TIMBER_DARK, 2.4)
    pen.line([(17, 34), (31, 34)], P.TIMBER_DARK, 2.4)
    pen.arc(19, 8, 29, 18, 180, 360, P.TIMBER_DARK, 1.6)
    return pen.result()


def industry():
    """The town's trades: a works with a smoking chimney."""
    pen = badge(RULE)
    pen.poly([(10, 36), (10, 24), (17, 20), (17, 24), (24, 20), (24, 24), (31, 20), (31, 36)], SIGN, P.INK, 1.3)
    pen.rect(31, 13, 36, 36, P.TILE_ROOF, P.INK, 1.2)
    for x, y, r in ((36, 10, 2.6), (39, 7, 2)):
        pen.circle(x, y, r, P.SMOKE)
    return pen.result()


# ---------------------------------------------------------------- what a place offers

def activity():
    """Things to do: a kite."""
    pen = badge(PERSON)
    pen.poly([(27, 8), (36, 18), (26, 30), (17, 18)], P.LAMP, P.INK, 1.4)
    pen.line([(27, 8), (26, 30)], P.REED_DARK, 1)
    pen.line([(17, 18), (36, 18)], P.REED_DARK, 1)
    pen.line([(26, 30), (22, 34), (24, 37), (18, 40)], SIGN, 1.6)
    return pen.result()


def job():
    """Work: a worker's cap."""
    pen = badge(NEED)
    pen.ellipse(9, 28, 39, 35, P.REED_DARK, P.INK, 1.4)
    pen.poly([(13, 30), (15, 16), (24, 11), (33, 16), (35, 30)], SIGN, P.INK, 1.5)
    return pen.result()


def education_search():
    """Courses: a book under a glass."""
    pen = badge(NEED)
    pen.rect(10, 13, 28, 35, P.TILE_ROOF, P.INK, 1.3, radius=2)
    pen.rect(12, 15, 26, 33, P.mix(P.TILE_ROOF, P.WHITE, 0.25))
    magnifier(pen, 29, 26, 6)
    return pen.result()


def real_estate_search():
    """Property to find: a house under a glass."""
    pen = badge(NEED)
    house(pen, 19, 24, 16, SIGN, P.TILE_ROOF, P.INK)
    magnifier(pen, 30, 26, 6)
    return pen.result()


def real_estate_home():
    """At home: a house."""
    pen = badge(PERSON)
    house(pen, 24, 25, 20, SIGN, P.THATCH, P.INK)
    return pen.result()


def floorspace():
    """Room: a floor plan with arrows along two sides."""
    pen = badge(RULE)
    pen.rect(15, 15, 33, 33, SIGN, P.INK, 1.4)
    pen.line([(19, 19), (29, 19)], P.STONE, 1.2)
    pen.line([(15, 38), (33, 38)], P.INK, 1.6)
    pen.poly([(13, 38), (17, 35.5), (17, 40.5)], P.INK)
    pen.poly([(35, 38), (31, 35.5), (31, 40.5)], P.INK)
    pen.line([(38, 15), (38, 33)], P.INK, 1.6)
    pen.poly([(38, 13), (35.5, 17), (40.5, 17)], P.INK)
    pen.poly([(38, 35), (35.5, 31), (40.5, 31)], P.INK)
    return pen.result()


# ---------------------------------------------------------------- people, work and study

def bust(pen, cx, cy, scale, fill):
    """A head and shoulders."""
    pen.circle(cx, cy - 5 * scale, 5.5 * scale, fill)
    pen.chord(cx - 10 * scale, cy + 1 * scale, cx + 10 * scale, cy + 19 * scale, 180, 360, fill)


def character():
    """Who someone is: a head and shoulders."""
    pen = badge(PERSON)
    bust(pen, 24, 22, 1.1, SIGN)
    return pen.result()


def compatible():
    """Shared likes: two linked rings."""
    pen = badge(PERSON)
    pen.circle(19, 24, 7.5, None, SIGN, 3)
    pen.circle(29, 24, 7.5, None, P.LAMP_GLOW, 3)
    return pen.result()


def pursue_friend():
    """A change of opinion between people: two heads and an arrow between."""
    pen = badge(PERSON)
    bust(pen, 15, 24, 0.65, SIGN)
    bust(pen, 33, 24, 0.65, P.mix(SIGN, P.STONE_LIGHT, 0.4))
    pen.line([(20, 15), (28, 15)], P.LAMP, 2.2)
    pen.poly([(30, 15), (26.5, 12), (26.5, 18)], P.LAMP)
    return pen.result()


def goal():
    """A goal: a target with a dart."""
    pen = badge(PERSON)
    pen.circle(24, 24, 12, SIGN, P.INK, 1.2)
    pen.circle(24, 24, 8, P.LANTERN_RED)
    pen.circle(24, 24, 4, SIGN)
    pen.line([(25, 23), (36, 12)], P.TIMBER_DARK, 2)
    pen.poly([(35, 10), (39, 9), (38, 13)], P.LAMP)
    return pen.result()


def personal():
    """Bought for one person: a single figure."""
    pen = badge(PERSON)
    bust(pen, 24, 21, 0.9, SIGN)
    pen.circle(33, 33, 4, P.LAMP, P.INK, 1)
    return pen.result()


def household():
    """Bought for the household: a house with two figures at its door."""
    pen = badge(PERSON)
    house(pen, 24, 22, 18, SIGN, P.THATCH, P.INK)
    pen.circle(15, 34, 2.6, P.LAMP_GLOW)
    pen.circle(33, 34, 2.6, P.LAMP_GLOW)
    return pen.result()


def overview():
    """Where something counts: a map pin."""
    pen = badge(PERSON)
    pen.poly([(24, 39), (16, 24), (32, 24)], P.LANTERN_RED, P.INK, 1.2)
    pen.circle(24, 20, 8.5, P.LANTERN_RED, P.INK, 1.3)
    pen.circle(24, 20, 3.5, SIGN)
    return pen.result()


def education():
    """Courses: a scholar's cap over a book."""
    pen = badge(NEED)
    pen.rect(13, 28, 35, 35, P.TILE_ROOF, P.INK, 1.2, radius=1.5)
    pen.rect(15, 29.5, 33, 31.5, SIGN)
    pen.poly([(8, 18), (24, 11), (40, 18), (24, 25)], P.INK_SOFT, P.INK, 1.2)
    pen.line([(35, 20), (35, 27)], P.LAMP, 1.4)
    return pen.result()


def work():
    """Work: a hammer crossed with a saw's handle."""
    pen = badge(NEED)
    pen.line([(15, 15), (33, 33)], P.PLANK_LIGHT, 3.6)
    pen.line([(33, 15), (15, 33)], P.PLANK_LIGHT, 3.6)
    pen.poly([(27, 9), (37, 12), (34, 19), (24, 16)], SIGN, P.INK, 1.3)
    pen.poly([(10, 12), (16, 9), (21, 14), (15, 18)], SIGN, P.INK, 1.3)
    return pen.result()


def secondary_jobs():
    """Work that brings more work: two caps, one behind the other."""
    pen = badge(NEED)
    for x, y, shade in ((19, 19, P.mix(SIGN, P.STONE_LIGHT, 0.5)), (28, 27, SIGN)):
        pen.ellipse(x - 10, y + 5, x + 10, y + 9, P.REED_DARK, P.INK, 1.1)
        pen.poly([(x - 7, y + 7), (x - 5.5, y - 2), (x, y - 5), (x + 5.5, y - 2), (x + 7, y + 7)], shade, P.INK, 1.2)
    return pen.result()


# ---------------------------------------------------------------- rules and time

def clock():
    """Time: a clock face."""
    pen = badge(RULE)
    pen.circle(24, 24, 12, SIGN, P.INK, 1.4)
    for k in range(12):
        a = math.radians(k * 30)
        pen.circle(24 + 9.5 * math.sin(a), 24 - 9.5 * math.cos(a), 0.8, P.STONE)
    pen.line([(24, 24), (24, 16)], P.INK, 2)
    pen.line([(24, 24), (30, 27)], P.INK, 2)
    return pen.result()


def idle():
    """Not yet: two pause bars."""
    pen = badge(RULE)
    pen.rect(16, 14, 21, 34, SIGN, P.INK, 1.2, radius=1)
    pen.rect(27, 14, 32, 34, SIGN, P.INK, 1.2, radius=1)
    return pen.result()


def overcrowded():
    """Room wanted: a box with arrows pushing its walls out."""
    pen = badge(RULE)
    pen.rect(17, 17, 31, 31, SIGN, P.INK, 1.3)
    pen.poly([(24, 7), (20, 12), (28, 12)], P.INK)
    pen.poly([(24, 41), (20, 36), (28, 36)], P.INK)
    pen.poly([(7, 24), (12, 20), (12, 28)], P.INK)
    pen.poly([(41, 24), (36, 20), (36, 28)], P.INK)
    return pen.result()


def warning():
    """A danger: a warning triangle."""
    pen = badge(BAD)
    pen.poly([(24, 10), (37, 35), (11, 35)], P.LAMP_GLOW, P.INK, 1.5)
    pen.line([(24, 18), (24, 27)], P.INK, 3)
    pen.circle(24, 31.5, 1.8, P.INK)
    return pen.result()


# ---------------------------------------------------------------- money, firms and property

def revenue():
    """Sums of money: a stack of coins."""
    pen = badge(GOODS)
    for k in range(4):
        y = 33 - k * 4
        pen.ellipse(14, y - 3.5, 34, y + 3.5, P.LAMP, P.INK, 1.2)
    pen.ellipse(17, 19.5, 31, 22.5, None, P.REED_DARK, 1.2)
    return pen.result()


def interest():
    """Interest: a coin with a smaller one growing from it."""
    pen = badge(GOODS)
    coin(pen, 20, 28, 9)
    coin(pen, 32, 16, 5.5)
    pen.arc(18, 10, 38, 30, 190, 260, SIGN, 2)
    return pen.result()


def firm_asset():
    """A firm's equipment: a wrench."""
    pen = badge(GOODS)
    pen.line([(16, 33), (28, 21)], P.STONE_LIGHT, 4.6)
    pen.circle(31, 17, 7, P.STONE_LIGHT, P.INK, 1.3)
    pen.poly([(31, 17), (38, 10), (41, 14), (34, 20)], GOODS)
    pen.line([(16, 33), (28, 21)], P.STONE_LIGHT, 3.6)
    return pen.result()


def firm_inventory():
    """A firm's supplies: a barrel."""
    pen = badge(GOODS)
    pen.ellipse(14, 11, 34, 37, P.PLANK, P.TIMBER_DARK, 1.5)
    for y in (17, 31):
        pen.line([(15.5, y), (32.5, y)], P.TIMBER_DARK, 1.6, round_ends=False)
    pen.line([(24, 12), (24, 36)], P.TIMBER_LIGHT, 1.2, round_ends=False)
    return pen.result()


def shop_front(pen, cx, cy, w):
    """A shop: walls under a striped awning."""
    pen.rect(cx - w / 2, cy - 2, cx + w / 2, cy + w * 0.55, SIGN, P.INK, 1.3)
    pen.rect(cx - w * 0.15, cy + 3, cx + w * 0.15, cy + w * 0.55, P.TIMBER)
    stripes = 4
    for k in range(stripes):
        x0 = cx - w / 2 - 2 + k * (w + 4) / stripes
        pen.poly([(x0, cy - 8), (x0 + (w + 4) / stripes, cy - 8), (x0 + (w + 4) / stripes, cy - 1), (x0, cy - 1)],
                 P.LANTERN_RED if k % 2 == 0 else SIGN, P.INK, 1)


def business():
    """A firm: a shop front."""
    pen = badge(GOODS)
    shop_front(pen, 24, 24, 20)
    return pen.result()


def business_item():
    """Bought for a firm: a crate before a shop front."""
    pen = badge(GOODS)
    shop_front(pen, 21, 20, 16)
    pen.rect(24, 26, 36, 37, P.PLANK_LIGHT, P.TIMBER_DARK, 1.3)
    pen.line([(30, 27), (30, 36)], P.TIMBER, 1.2, round_ends=False)
    return pen.result()


def sign_post(pen, x, y, board):
    pen.line([(x, y), (x, y + 14)], P.TIMBER_DARK, 2)
    pen.rect(x - 6, y - 4, x + 6, y + 3, board, P.INK, 1.1)


def key(pen, x, y, colour):
    """A key lying to the right from its bow at (x, y)."""
    pen.circle(x, y, 4.5, None, colour, 2.4)
    pen.line([(x + 4, y), (x + 15, y)], colour, 2.4)
    pen.line([(x + 11, y), (x + 11, y + 4)], colour, 2)
    pen.line([(x + 14, y), (x + 14, y + 3.5)], colour, 2)


def for_sale():
    """For sale: a house with a sign post."""
    pen = badge(GOODS)
    house(pen, 20, 26, 16, SIGN, P.TILE_ROOF, P.INK)
    sign_post(pen, 34, 17, P.LAMP)
    return pen.result()


def for_rent():
    """To let: a house with a key."""
    pen = badge(GOODS)
    house(pen, 20, 22, 16, SIGN, P.TILE_ROOF, P.INK)
    key(pen, 20, 35, P.LAMP)
    return pen.result()


def rented():
    """Rented: a key."""
    pen = badge(GOODS)
    key(pen, 15, 24, P.LAMP_GLOW)
    return pen.result()


def owned():
    """Owned: a house with a pennant on its roof."""
    pen = badge(GOODS)
    house(pen, 24, 26, 18, SIGN, P.TILE_ROOF, P.INK)
    pen.line([(24, 12), (24, 4)], P.TIMBER_DARK, 1.6)
    pen.poly([(25, 4), (33, 6.5), (25, 9)], P.LANTERN_RED)
    return pen.result()


def fixed_asset():
    """Fixed to the property: a bolt through a plank."""
    pen = badge(GOODS)
    pen.rect(10, 26, 38, 33, P.PLANK, P.TIMBER_DARK, 1.3)
    pen.line([(24, 14), (24, 36)], P.STONE_LIGHT, 3.2)
    pen.rect(19, 11, 29, 15, P.STONE_LIGHT, P.INK, 1.2)
    return pen.result()


def warranty():
    """Wears out: a shield with a half-emptied hourglass."""
    pen = badge(GOODS)
    pen.poly([(24, 9), (36, 13), (34, 29), (24, 38), (14, 29), (12, 13)], SIGN, P.INK, 1.4)
    pen.poly([(19, 15), (29, 15), (24, 23), (29, 31), (19, 31), (24, 23)], P.STONE_LIGHT, P.INK, 1.1)
    pen.poly([(24, 26), (27.5, 30), (20.5, 30)], P.REED)
    return pen.result()


def outsource():
    """Work bought in: a box with an arrow leaving it."""
    pen = badge(GOODS)
    pen.rect(11, 20, 27, 36, P.PLANK_LIGHT, P.TIMBER_DARK, 1.4)
    pen.line([(20, 28), (34, 14)], SIGN, 3)
    pen.poly([(37, 11), (36.5, 20), (28, 12)], SIGN)
    return pen.result()


# ---------------------------------------------------------------- rows and utilities

def item_empty():
    """The back of a person's row: an empty frame for the portrait."""
    return item_back(P.mix(P.PAPER, P.WATER_FOAM, 0.3), P.STONE)


def drop(fill, glint, shadow_tip):
    """A drop of a liquid: a point over a round belly, lit at the upper left."""
    pen = Pen(ICON, ICON)
    if shadow_tip:
        pen.poly([(24, 6), (34, 24), (14, 24)], P.rgba(P.INK, 60))
    pen.circle(25.5, 29.5, 11, P.rgba(P.INK, 60))
    pen.poly([(24, 5), (33.5, 23), (14.5, 23)], fill, P.INK, 1.4)
    pen.circle(24, 28, 11, fill, P.INK, 1.6)
    pen.poly([(24, 8), (32, 24), (16, 24)], fill)
    pen.circle(20, 28, 3, glint)
    return pen.result()


def utility_lamp_oil():
    """Lamp oil: an amber drop."""
    return drop(P.LAMP, P.LAMP_GLOW, True)


def utility_water():
    """Fresh water: a blue drop."""
    return drop(P.WATER_SHALLOW, P.WATER_FOAM, False)


def utility_peat():
    """Peat: cut turves stacked for the stove."""
    pen = Pen(ICON, ICON)
    pen.rect(10, 22, 40, 40, P.rgba(P.INK, 60), radius=2)
    for x0, y0 in ((8, 28), (24, 28), (16, 18)):
        pen.rect(x0, y0, x0 + 16, y0 + 10, P.MUD, P.INK, 1.4, radius=2)
        pen.line([(x0 + 3, y0 + 3), (x0 + 12, y0 + 3)], P.mix(P.MUD, P.EARTH, 0.6), 1.2)
    return pen.result()


# ---------------------------------------------------------------- life events and losses (notices)

def resign():
    """A member of staff quit: a person walking out of an open door."""
    pen = badge(PERSON)
    pen.rect(11, 10, 25, 37, P.TIMBER_DARK, P.INK, 1.3)
    pen.poly([(11, 10), (17, 13), (17, 40), (11, 37)], P.PLANK, P.INK, 1.2)
    pen.circle(30, 16, 4, SIGN)
    pen.line([(30, 20), (28, 29)], SIGN, 3.6)
    pen.line([(28, 29), (24, 37)], SIGN, 3)
    pen.line([(28, 29), (33, 36)], SIGN, 3)
    pen.line([(29, 23), (35, 27)], SIGN, 2.6)
    pen.line([(29, 23), (24, 26)], SIGN, 2.6)
    return pen.result()


def grave():
    """A death: a headstone on a mound."""
    pen = badge(RULE)
    pen.chord(10, 31, 38, 45, 180, 360, P.MARSH_DARK)
    pen.rect(16, 13, 32, 38, P.STONE_LIGHT, P.INK, 1.4, radius=7)
    pen.rect(16, 24, 32, 38, P.STONE_LIGHT, P.INK, 1.4)
    pen.rect(17.5, 22, 30.5, 36.5, P.STONE_LIGHT)
    pen.line([(24, 17), (24, 29)], P.INK_SOFT, 2)
    pen.line([(20, 21), (28, 21)], P.INK_SOFT, 2)
    return pen.result()


def pregnant():
    """A baby on the way: a cradle on rockers."""
    pen = badge(PERSON)
    pen.chord(11, 12, 37, 38, 0, 180, P.PLANK)
    pen.arc(9, 20, 39, 41, 30, 150, P.TIMBER_DARK, 2.6)
    pen.arc(11, 12, 37, 38, 0, 180, P.INK, 1.4)
    pen.line([(11, 25), (37, 25)], P.INK, 1.4)
    pen.circle(18, 22, 5, P.mix(P.PAPER, P.LANTERN_RED, 0.15), P.INK, 1.2)
    pen.rect(22, 20, 35, 25, P.WATER_FOAM, P.INK, 1.1, radius=2)
    return pen.result()


def burglary():
    """A burglary: a broken window."""
    pen = badge(BAD)
    pen.rect(12, 11, 36, 37, P.TIMBER, P.INK, 1.5)
    pen.rect(15, 14, 33, 34, P.WATER_DEEP)
    pen.poly([(15, 14), (33, 14), (33, 20), (26, 23), (29, 28), (22, 26), (15, 31)], P.WATER_FOAM)
    pen.line([(24, 14), (24, 34)], P.TIMBER, 2)
    pen.line([(15, 24), (33, 24)], P.TIMBER, 2)
    pen.line([(33, 20), (26, 23), (29, 28), (22, 26), (15, 31)], P.INK, 1.2)
    return pen.result()


def bankrupt():
    """Ruin: a coin broken in two."""
    pen = badge(BAD)
    left = [(24 + 11 * math.cos(math.radians(a)), 25 + 11 * math.sin(math.radians(a))) for a in range(90, 271, 15)]
    right = [(24 + 11 * math.cos(math.radians(a)), 25 + 11 * math.sin(math.radians(a))) for a in range(-90, 91, 15)]
    crack = [(24, 14), (21, 19), (26, 23), (21, 28), (25, 32), (24, 36)]
    pen.poly([(x - 3, y + 1) for x, y in left + crack[1:-1]], P.LAMP, P.INK, 1.4)
    pen.poly([(x + 3, y - 1) for x, y in right + crack[::-1][1:-1]], P.LAMP, P.INK, 1.4)
    return pen.result()


def stock_bankrupt():
    """A listed firm gone under: a falling chart struck out."""
    pen = badge(GOODS)
    pen.rect(11, 12, 37, 36, SIGN, P.INK, 1.3, radius=2)
    pen.line([(14, 16), (19, 19), (23, 17), (28, 26)], P.WATER_DEEP, 3)
    pen.poly([(31, 31), (24, 28), (30, 22)], P.WATER_DEEP)
    pen.line([(26, 25), (35, 34)], P.LANTERN_RED, 3.4)
    pen.line([(35, 25), (26, 34)], P.LANTERN_RED, 3.4)
    return pen.result()


def generate():
    out = []
    icons = [
        ("UIIconPreferences", preferences()), ("UIIconFriendship", friendship()),
        ("UIIconStatusEffects", status_effects()), ("UIIconPassion", passion()), ("UIIconAge", age()),
        ("UIIconPacifier", pacifier()), ("UIIconCV", cv()), ("UIIconExperience", experience()),
        ("UIIconAbility", ability()), ("UIIconHouseholdAssets", household_assets()),
        ("UIIconIncome", money(True)), ("UIIconExpense", money(False)), ("UIIconTax", tax()),
        ("UIActionShopping", shopping()), ("UISymbolCentralBank", central_bank()), ("UIIconAwareness", awareness()),
        ("UIIconRequirementsPass", requirements(True)), ("UIIconRequirementsFail", requirements(False)),
        ("UIIconPoliceBadge", police_badge()), ("UIIconEndingFlag", ending_flag()),
        ("UIIconTimeLimit", time_limit()), ("UIIconLittleTipHint", tip_hint()), ("UIIndustryType", industry()),
        ("UIIconActivity", activity()), ("UIIconJob", job()), ("UIIconEducationSearch", education_search()),
        ("UIIconRealEstateSearch", real_estate_search()), ("UIIconRealEstateHome", real_estate_home()),
        ("UIIconFloorspace", floorspace()), ("UIItemEmpty", item_empty()),
        ("UIIconCharacter", character()), ("UIIconCompatible", compatible()),
        ("UIIconPursueFriend", pursue_friend()), ("UIIconGoal", goal()), ("UIIconPersonal", personal()),
        ("UIIconHousehold", household()), ("UIIconOverview", overview()), ("UIIconEducation", education()),
        ("UIIconWork", work()), ("UIIconSecondaryJobs", secondary_jobs()), ("UIIconTime", clock()),
        ("UIIconIdle", idle()), ("UIIconOvercrowded", overcrowded()), ("UIIconWarning", warning()),
        ("UIIconRevenue", revenue()), ("UIIconInterest", interest()), ("UIIconFirmAsset", firm_asset()),
        ("UIIconFirmInventory", firm_inventory()), ("UIIconBusiness", business()),
        ("UIIconBusinessItem", business_item()), ("UIIconRealEstateForSale", for_sale()),
        ("UIIconRealEstateForRent", for_rent()), ("UIIconRealEstateRented", rented()),
        ("UIIconRealEstateOwned", owned()), ("UIIconFixedAsset", fixed_asset()), ("UIIconWarranty", warranty()),
        ("UIIconOutsource", outsource()), ("UIIconResign", resign()), ("UIIconGrave", grave()),
        ("UIIconPregnant", pregnant()), ("UIIconBurglary", burglary()), ("UIIconBankrupt", bankrupt()),
        ("UIIconStockBankrupt", stock_bankrupt()),
    ]
    for name, image in icons:
        out.append(save_png(image, "ui/%s.png" % name))
    for name, image in (("UtilityLampOil", utility_lamp_oil()), ("UtilityWater", utility_water()),
                        ("UtilityPeat", utility_peat())):
        out.append(save_png(image, "ui/%s.png" % name))
    return out
