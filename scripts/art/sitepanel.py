"""The pictures of a site's actions panel: the tab icons the detail boxes do
not already draw, the glow around the chosen (square) tab, the funnel and eye of the activity filters, the address
row's sign and the two bars of a course (progress and grade).

Tab icons are round badges like the detail icons (green: the person, blue:
work and learning, ochre: property); the filter icons are drawn in white and
greys, because the panel tints them (white lit, grey dimmed).
"""
from . import palette as P
from .common import save_png
from .infobox import GOODS, NEED, PERSON, SIGN, badge, house, magnifier
from .pen import Pen

ICON = 48


def job_search():
    """Open positions: a worker's cap under a glass."""
    pen = badge(NEED)
    pen.ellipse(7, 27, 31, 33, P.REED_DARK, P.INK, 1.3)
    pen.poly([(10, 29), (12, 17), (19, 13), (26, 17), (28, 29)], SIGN, P.INK, 1.4)
    magnifier(pen, 30, 26, 6)
    return pen.result()


def job_opening():
    """One open position: a cap with a lamp-coloured star beside it."""
    pen = badge(NEED)
    pen.ellipse(8, 28, 34, 35, P.REED_DARK, P.INK, 1.4)
    pen.poly([(11, 30), (13, 17), (21, 12), (29, 17), (31, 30)], SIGN, P.INK, 1.5)
    star = [(36, 9), (38, 14), (43, 14), (39, 17), (41, 22), (36, 19), (31, 22), (33, 17), (29, 14), (34, 14)]
    pen.poly(star, P.LAMP, P.INK, 1.1)
    return pen.result()


def education_study():
    """Studying: an open book."""
    pen = badge(NEED)
    pen.poly([(8, 15), (23, 18), (23, 36), (8, 33)], SIGN, P.INK, 1.4)
    pen.poly([(40, 15), (25, 18), (25, 36), (40, 33)], SIGN, P.INK, 1.4)
    for y in (22, 26, 30):
        pen.line([(11, y), (20, y + 1)], P.STONE, 1.1)
        pen.line([(28, y + 1), (37, y)], P.STONE, 1.1)
    pen.line([(24, 18), (24, 37)], P.TILE_ROOF, 2)
    return pen.result()


def real_estate_owned():
    """The household's property: a house with a key."""
    pen = badge(GOODS)
    house(pen, 20, 25, 18, SIGN, P.TILE_ROOF, P.INK)
    pen.circle(33, 30, 4, P.LAMP, P.INK, 1.3)
    pen.line([(33, 34), (33, 41)], P.INK, 2)
    pen.line([(33, 39), (36, 39)], P.INK, 1.6)
    return pen.result()


def real_estate_available():
    """Property on offer: a house with a hanging sign."""
    pen = badge(GOODS)
    house(pen, 19, 25, 18, SIGN, P.SLATE_ROOF, P.INK)
    pen.line([(33, 12), (33, 38)], P.TIMBER_DARK, 2)
    pen.line([(33, 14), (41, 14)], P.TIMBER_DARK, 1.6)
    pen.rect(34, 18, 42, 26, P.LAMP, P.INK, 1.2, radius=1.5)
    return pen.result()


def filter_funnel():
    """The problem filter: a funnel, white and greys for the tint."""
    pen = Pen(ICON, ICON)
    pen.poly([(7, 9), (41, 9), (28, 25), (28, 39), (20, 43), (20, 25)], P.WHITE, (128, 128, 128), 2.2)
    pen.poly([(11, 12), (37, 12), (33, 17), (15, 17)], (222, 222, 222))
    return pen.result()


def filter_eye():
    """The hidden-activities view: an eye, white and greys for the tint."""
    pen = Pen(ICON, ICON)
    upper = [(4, 24), (10, 16), (18, 12), (30, 12), (38, 16), (44, 24)]
    lower = [(44, 24), (38, 32), (30, 36), (18, 36), (10, 32), (4, 24)]
    pen.poly(upper + lower[1:], P.WHITE, (128, 128, 128), 2.2)
    pen.circle(24, 24, 8, (182, 182, 182), (128, 128, 128), 1.6)
    pen.circle(24, 24, 3.5, (128, 128, 128))
    pen.circle(21.5, 21.5, 1.6, P.WHITE)
    return pen.result()


def address():
    """The address row's sign: a street name plate on a post."""
    pen = Pen(ICON, ICON)
    pen.rect(22, 20, 26, 44, P.TIMBER, P.INK, 1.2)
    pen.rect(5, 8, 43, 24, P.WATER, P.INK, 1.6, radius=3)
    pen.rect(8, 11, 40, 21, None, P.WATER_FOAM, 1.2, radius=2)
    pen.line([(12, 16), (36, 16)], P.PAPER, 2)
    return pen.result()


def tab_glow_square():
    """Around a square 64 x 64 tab: a twelfth of the glow's size beyond it on
    every side (the game puts that point of the glow on the tab's corner)."""
    size = 77
    pen = Pen(size, size)
    pen.rect(1, 1, size - 1, size - 1, None, P.rgba(P.LAMP, 110), 4, radius=12)
    pen.rect(3, 3, size - 3, size - 3, None, P.LAMP, 2, radius=10)
    return pen.result()


BAR_W, BAR_H = 120, 16


def completion_outline():
    """A course bar's frame: paper with a soft ink edge; the fills go over it."""
    pen = Pen(BAR_W, BAR_H)
    pen.rect(0, 0, BAR_W, BAR_H, P.mix(P.PAPER, P.STONE_LIGHT, 0.35), P.INK_SOFT, 1.6, radius=4)
    return pen.result()


def completion_fill(fill, lit):
    """A course bar's fill, the size of the frame: the game shows its left share."""
    pen = Pen(BAR_W, BAR_H)
    pen.rect(2, 2, BAR_W - 2, BAR_H - 2, fill, None, 1, radius=3)
    pen.rect(3, 3, BAR_W - 3, 7, lit, None, 1, radius=2)
    return pen.result()


def generate():
    out = []
    pictures = [
        ("UIIconJobSearch", job_search()), ("UIIconJobOpening", job_opening()),
        ("UIIconEducationStudy", education_study()), ("UIIconRealEstateOwnedTab", real_estate_owned()),
        ("UIIconRealEstateAvailable", real_estate_available()), ("UIIconFilterFunnel", filter_funnel()),
        ("UIIconFilterEye", filter_eye()), ("UIIconAddress", address()), ("UIGlowTabSquare", tab_glow_square()),
        ("UICompletionOutline", completion_outline()),
        ("UICompletionBar", completion_fill(P.MARSH_LIGHT, P.MEADOW)),
        ("UICompletionBarGold", completion_fill(P.LAMP, P.LAMP_GLOW)),
    ]
    for name, picture in pictures:
        out.append(save_png(picture, "ui/%s.png" % name))
    return out
