"""Needs and statuses: the need bars' icons (solid discs, each need its own
colour and sign) and the status icons of the health row, the summary and the
character sheet (paper discs in a ring: green good, red illness, slate low
spirits, blue a life event). See badges.py for the shapes."""
import math

from PIL import Image, ImageChops, ImageDraw

from . import palette as P
from .badges import ICON, ZoomPen, disc, new_pen, ringed_disc
from .common import save_png
from .pen import SS, Pen

# ---------------------------------------------------------------- needs


def need_hunger():
    pen = new_pen()
    disc(pen, P.REED_DARK)
    for x in (24, 32, 40):                                      # steam
        pen.line([(x, 12), (x - 2.5, 16), (x, 20)], P.PAPER, 2.2)
    pen.chord(12, 14, 52, 50, 0, 180, P.PAPER)                  # the bowl
    pen.arc(12, 14, 52, 50, 0, 180, P.INK, 2)
    pen.rect(11, 30, 53, 34, P.REED_LIGHT, P.INK, 1.6, radius=2)
    pen.rect(26, 48, 38, 51, P.PAPER, P.INK, 1.4, radius=1)   # its foot
    return pen.result()


def need_energy():
    pen = new_pen()
    disc(pen, P.LAMP)
    bolt = [(37, 8), (19, 35), (30, 35), (25, 56), (45, 27), (34, 27), (40, 8)]
    pen.poly(bolt, P.WHITE, P.TIMBER_DARK, 2)
    return pen.result()


def need_fun():
    pen = new_pen()
    disc(pen, P.MARSH)
    kite = [(34, 8), (48, 24), (34, 42), (22, 22)]
    pen.line([(34, 42), (30, 48), (36, 52), (30, 57)], P.PAPER, 1.8)   # the tail
    for x, y in ((31, 49), (33, 54)):
        pen.poly([(x - 3, y - 2), (x + 3, y - 2), (x, y + 2)], P.LANTERN_RED)
    pen.poly(kite, P.LANTERN_RED, P.INK, 2)
    pen.poly([(34, 8), (48, 24), (34, 24)], P.PAPER)
    pen.poly([(34, 24), (22, 22), (34, 42)], P.PAPER)
    pen.poly(kite, None, P.INK, 2)
    pen.line([(34, 9), (34, 41)], P.INK_SOFT, 1.2)
    pen.line([(23, 22), (47, 24)], P.INK_SOFT, 1.2)
    return pen.result()


def need_hygiene():
    pen = new_pen()
    disc(pen, P.WATER)
    drop = [(28, 9), (16, 30), (15, 36), (18, 44), (25, 49), (33, 49), (39, 44), (41, 36), (40, 30)]
    pen.poly(drop, P.WATER_FOAM, P.INK, 2)
    pen.arc(20, 30, 30, 44, 120, 200, P.WHITE, 2.4)
    for x, y, r in ((46, 18, 4.5), (45, 44, 3), (50, 34, 2.4)):
        pen.circle(x, y, r, P.WHITE, P.INK_SOFT, 1.2)
    return pen.result()


def need_health():
    pen = new_pen()
    disc(pen, P.LANTERN_RED)
    cross = [(26, 12), (38, 12), (38, 26), (52, 26), (52, 38), (38, 38), (38, 52), (26, 52), (26, 38), (12, 38),
             (12, 26), (26, 26)]
    pen.poly(cross, P.WHITE, P.INK, 2)
    return pen.result()


def need_happiness():
    pen = new_pen()
    disc(pen, P.TIMBER_LIGHT)
    pen.circle(32, 32, 18, P.LAMP_GLOW, P.INK, 2)
    pen.circle(25.5, 27, 2.6, P.INK)
    pen.circle(38.5, 27, 2.6, P.INK)
    pen.arc(22, 22, 42, 42, 25, 155, P.INK, 2.4)
    return pen.result()


# ---------------------------------------------------------------- statuses

GOOD = P.MARSH
ILL = P.LANTERN_RED
LOW = P.SLATE_ROOF
EVENT = P.WATER


# The summary shows statuses at a third of their size: the ring is kept thin
# and the sign drawn larger and bolder than the room inside the ring suggests.
SIGN_ZOOM = 1.15


class StatusPen(ZoomPen):
    """Draws the sign on its own layer, cut to the inside of the ring."""

    def __init__(self, ring, zoom):
        super().__init__(ICON, ICON, 32, 32, zoom)
        self.back = Pen(ICON, ICON)
        ringed_disc(self.back, ring, width=4)

    def result(self):
        inside = Image.new("L", self.image.size, 0)
        r = 22.4 * SS
        c = 32 * SS - 0.8 * SS
        ImageDraw.Draw(inside).ellipse([c - r, c - r, c + r, c + r], fill=255)
        sign = self.image.copy()
        sign.putalpha(ImageChops.multiply(sign.getchannel("A"), inside))
        self.back.image.alpha_composite(sign)
        return self.back.result()


def status_base(ring, zoom=SIGN_ZOOM):
    """A sign that already fills the ring (wide ones) is drawn at zoom 1."""
    return StatusPen(ring, zoom)


def status_fever():
    pen = status_base(ILL)
    pen.rect(28, 12, 36, 42, P.WHITE, P.INK, 1.8, radius=4)          # thermometer
    pen.rect(30.5, 20, 33.5, 42, P.LANTERN_RED)
    pen.circle(32, 45, 6.5, P.LANTERN_RED, P.INK, 1.8)
    for y in (18, 23, 28, 33):
        pen.line([(36, y), (39, y)], P.INK_SOFT, 1.2)
    for x, y in ((18, 18), (46, 22), (44, 40)):                        # heat
        pen.line([(x, y), (x - 1.5, y + 3), (x, y + 6)], P.LAMP, 1.8)
    return pen.result()


def status_sniffles():
    pen = status_base(ILL, 1.0)
    pen.poly([(14, 20), (40, 14), (46, 40), (20, 46)], P.WHITE, P.INK, 1.8)   # handkerchief
    pen.poly([(14, 20), (20, 46), (26, 36)], P.SMOKE)
    pen.line([(22, 22), (40, 18)], P.WATER_SHALLOW, 1.4)
    pen.line([(25, 40), (43, 36)], P.WATER_SHALLOW, 1.4)
    drop = [(46, 10), (42, 18), (43, 21), (46, 23), (49, 21), (50, 18)]
    pen.poly(drop, P.WATER_SHALLOW, P.INK, 1.4)
    return pen.result()


def status_bedridden():
    pen = status_base(ILL, 1.0)
    pen.rect(13, 22, 17, 46, P.TIMBER, P.INK, 1.4)                 # headboard
    pen.rect(47, 32, 51, 46, P.TIMBER, P.INK, 1.4)
    pen.rect(15, 34, 49, 41, P.TIMBER_LIGHT, P.INK, 1.6)            # frame
    pen.rect(18, 27, 27, 34, P.WHITE, P.INK, 1.4, radius=3)        # pillow
    pen.rect(25, 28, 48, 35, P.WATER_SHALLOW, P.INK, 1.4, radius=2)  # blanket
    pen.circle(22, 25, 4.5, P.REED_LIGHT, P.INK, 1.4)              # head
    for x, y in ((36, 14), (42, 19)):                               # z
        pen.line([(x, y), (x + 4, y), (x, y + 4), (x + 4, y + 4)], P.INK_SOFT, 1.4)
    return pen.result()


def status_frailty():
    pen = status_base(ILL)
    pen.line([(30, 16), (25, 50)], P.TIMBER, 3.6)                  # a walking stick
    pen.arc(26, 11, 40, 25, 180, 360, P.TIMBER, 3.6)
    pen.line([(40, 18), (40, 22)], P.TIMBER, 3.6)
    pen.line([(44, 28), (44, 44)], P.LANTERN_RED, 3)               # strength going down
    pen.poly([(38, 40), (50, 40), (44, 49)], P.LANTERN_RED)
    return pen.result()


def status_malnourished():
    pen = status_base(ILL, 1.0)
    pen.chord(13, 18, 51, 50, 0, 180, P.WHITE)                       # an empty bowl
    pen.arc(13, 18, 51, 50, 0, 180, P.INK, 1.8)
    pen.ellipse(13, 29, 51, 39, P.SMOKE, P.INK, 1.6)
    pen.ellipse(18, 31.5, 46, 36.5, P.STONE_LIGHT)
    pen.line([(34, 38), (30, 43), (35, 47)], P.INK, 1.4)          # a crack
    pen.line([(44, 10), (44, 24)], P.LANTERN_RED, 3)                # nothing left
    pen.circle(44, 28.5, 1.8, P.LANTERN_RED)
    return pen.result()


def status_exhausted():
    pen = status_base(ILL)
    pen.rect(16, 20, 44, 42, P.WHITE, P.INK, 1.8, radius=3)         # a spent battery of a lamp: an empty
    pen.rect(44, 26, 48, 36, P.INK_SOFT, radius=1)                  # cell with one red bar
    pen.rect(19, 23, 25, 39, P.LANTERN_RED)
    for x in (28, 34):
        pen.rect(x, 23, x + 5, 39, P.SMOKE)
    pen.line([(22, 48), (42, 48)], P.INK_SOFT, 1.6)
    return pen.result()


def status_gloomy():
    pen = status_base(LOW)
    cloud = P.STONE
    for x, y, r in ((22, 28, 8), (32, 22, 10), (42, 28, 8)):
        pen.circle(x, y, r + 1.6, P.INK)
    pen.rect(14, 28, 50, 37.5, P.INK, radius=5)
    for x, y, r in ((22, 28, 8), (32, 22, 10), (42, 28, 8)):
        pen.circle(x, y, r, cloud)
    pen.rect(15.6, 28, 48.4, 36, cloud, radius=4)
    for x in (22, 32, 42):                                          # rain
        pen.line([(x, 41), (x - 3, 49)], P.WATER, 2.2)
    return pen.result()


def status_gambling():
    pen = status_base(LOW, 1.0)
    pen.rect(12, 22, 34, 44, P.WHITE, P.INK, 1.8, radius=4)        # two dice
    for x, y in ((17, 27), (23, 33), (29, 39)):
        pen.circle(x, y, 2.2, P.INK)
    pen.poly([(33, 19), (46, 14), (51, 28), (38, 33)], P.LANTERN_RED, P.INK, 1.8)
    for x, y in ((39, 20), (45, 27)):
        pen.circle(x, y, 2, P.WHITE)
    return pen.result()


def status_content():
    pen = status_base(GOOD)
    for x in (26, 32, 38):                                          # a cup of tea
        pen.line([(x, 13), (x - 2, 16), (x, 19)], P.STONE, 1.6)
    pen.chord(16, 14, 44, 46, 0, 180, P.WHITE)
    pen.arc(16, 14, 44, 46, 0, 180, P.INK, 1.8)
    pen.rect(15, 28, 45, 31, P.TIMBER_LIGHT, P.INK, 1.4, radius=1)
    pen.arc(40, 28, 50, 38, 270, 90, P.INK, 2)
    pen.rect(14, 45, 46, 48, P.WHITE, P.INK, 1.4, radius=1.5)     # saucer
    return pen.result()


def status_confident():
    pen = status_base(GOOD)
    star = []
    for k in range(10):
        a = math.radians(-90 + k * 36)
        r = 19 if k % 2 == 0 else 8
        star.append((32 + r * math.cos(a), 33 + r * math.sin(a)))
    pen.poly(star, P.LAMP, P.INK, 1.8)
    pen.poly([star[0], star[1], (32, 33), star[9]], P.LAMP_GLOW)
    pen.poly(star, None, P.INK, 1.8)
    return pen.result()


def status_curious():
    pen = status_base(GOOD)
    pen.line([(36, 36), (48, 48)], P.TIMBER, 4.5)                # a magnifying glass
    pen.circle(27, 27, 12, P.WATER_FOAM, P.INK, 2.4)
    pen.arc(19, 19, 35, 35, 190, 260, P.WHITE, 2.2)
    pen.circle(27, 27, 12, None, P.TIMBER_DARK, 2.4)
    return pen.result()


def status_renown():
    pen = status_base(GOOD)
    pen.poly([(24, 12), (30, 12), (34, 30), (28, 30)], P.LANTERN_RED)   # ribbon
    pen.poly([(40, 12), (34, 12), (30, 30), (36, 30)], P.WATER)
    pen.circle(32, 38, 11, P.LAMP, P.INK, 1.8)                      # medal
    pen.circle(32, 38, 7, P.LAMP_GLOW, P.REED_DARK, 1.2)
    pen.line([(21, 20), (16, 30), (17, 42)], P.MARSH_DARK, 2)      # laurel
    pen.line([(43, 20), (48, 30), (47, 42)], P.MARSH_DARK, 2)
    return pen.result()


def status_new_in_town():
    pen = status_base(EVENT)
    pen.rect(14, 22, 50, 46, P.TIMBER_LIGHT, P.INK, 1.8, radius=4)   # a travelling bag
    pen.arc(24, 12, 40, 28, 180, 360, P.TIMBER_DARK, 2.6)
    pen.rect(14, 30, 50, 33, P.TIMBER_DARK)
    pen.rect(29, 28, 35, 35, P.LAMP, P.INK, 1.2, radius=1)
    pen.rect(19, 22, 22, 46, P.PLANK_LIGHT)
    pen.rect(42, 22, 45, 46, P.PLANK_LIGHT)
    pen.rect(14, 22, 50, 46, None, P.INK, 1.8, radius=4)
    return pen.result()


def status_pregnancy():
    pen = status_base(EVENT, 1.0)
    pen.pie(12, 14, 40, 42, 180, 270, P.WATER_SHALLOW)                # a pram: its hood
    pen.arc(12, 14, 40, 42, 180, 270, P.INK, 1.8)
    pen.line([(26, 14), (26, 28)], P.INK, 1.8)
    pen.line([(12, 28), (26, 28)], P.INK, 1.8)
    pen.chord(12, 14, 52, 42, 0, 180, P.WHITE)                        # its body
    pen.arc(12, 14, 52, 42, 0, 180, P.INK, 1.8)
    pen.line([(12, 28), (52, 28)], P.INK, 1.8)
    pen.line([(52, 28), (53, 21), (55, 19)], P.INK, 1.8)              # handle
    for x in (22, 42):                                                # wheels
        pen.circle(x, 47, 5, P.TIMBER_LIGHT, P.INK, 1.6)
    return pen.result()


NEEDS = {
    "NeedHunger": need_hunger, "NeedEnergy": need_energy, "NeedFun": need_fun, "NeedHygiene": need_hygiene,
    "NeedHealth": need_health, "NeedHappiness": need_happiness,
}

STATUSES = {
    "StatusFever": status_fever, "StatusSniffles": status_sniffles, "StatusBedridden": status_bedridden,
    "StatusFrailty": status_frailty, "StatusMalnourished": status_malnourished,
    "StatusExhausted": status_exhausted, "StatusGloomy": status_gloomy, "StatusGambling": status_gambling,
    "StatusContent": status_content, "StatusConfident": status_confident, "StatusCurious": status_curious,
    "StatusRenown": status_renown, "StatusNewInTown": status_new_in_town, "StatusPregnancy": status_pregnancy,
}


def generate():
    written = []
    for name, draw in NEEDS.items():
        written.append(save_png(draw(), "needs/%s.png" % name))
    for name, draw in STATUSES.items():
        written.append(save_png(draw(), "needs/%s.png" % name))
    return written
