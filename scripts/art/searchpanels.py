"""The pictures of the search panel, the business type window and the career
planner: the tab of the sites on the map, the two sort buttons of the job
search (drawn in white and greys, because the panel tints the one not
chosen), the tabs of simple and advanced businesses, the planner's back arrow
and the faint backdrop behind its pages.

Tab icons are round badges like the detail icons (blue: work, ochre: places
and firms).
"""
from . import palette as P
from .common import save_png
from .infobox import GOODS, NEED, SIGN, badge, house
from .pen import Pen

ICON = 48


def site_all():
    """Every site on the map: three roofs side by side."""
    pen = badge(GOODS)
    house(pen, 14, 28, 11, SIGN, P.TILE_ROOF, P.INK)
    house(pen, 34, 28, 11, SIGN, P.SLATE_ROOF, P.INK)
    house(pen, 24, 22, 13, SIGN, P.THATCH, P.INK)
    return pen.result()


def falling_bars():
    """Three bars, highest first: the list in order, the sort buttons' common part."""
    pen = Pen(ICON, ICON)
    for i, height in enumerate((24, 17, 10)):
        x = 8 + i * 12
        pen.rect(x, 42 - height, x + 9, 42, P.WHITE, (128, 128, 128), 1.6, radius=1.5)
    return pen


def sort_preference():
    """Order by what the person likes: a heart over three falling bars."""
    pen = falling_bars()
    pen.circle(33, 11, 4.5, (222, 222, 222), (128, 128, 128), 1.4)
    pen.circle(40, 11, 4.5, (222, 222, 222), (128, 128, 128), 1.4)
    pen.poly([(29, 13), (44, 13), (36.5, 22)], (222, 222, 222), (128, 128, 128), 1.4)
    return pen.result()


def sort_qualification():
    """Order by qualification: a scholar's cap over three falling bars."""
    pen = falling_bars()
    pen.poly([(26, 10), (37, 5), (47, 10), (37, 15)], (222, 222, 222), (128, 128, 128), 1.4)
    pen.line([(44, 11), (44, 19)], (128, 128, 128), 1.4)
    return pen.result()


def business_simple():
    """A simple business: one stall under an awning."""
    pen = badge(NEED)
    pen.rect(12, 22, 36, 36, SIGN, P.INK, 1.4)
    pen.poly([(9, 22), (13, 13), (35, 13), (39, 22)], P.LANTERN_RED, P.INK, 1.4)
    pen.rect(17, 27, 31, 36, P.TIMBER_LIGHT, P.INK, 1.1)
    return pen.result()


def business_complex():
    """An advanced business: a works with a chimney and two wheels."""
    pen = badge(NEED)
    pen.rect(9, 20, 39, 37, SIGN, P.INK, 1.4)
    pen.rect(30, 9, 35, 20, P.STONE, P.INK, 1.2)
    pen.circle(18, 29, 5, P.LAMP, P.INK, 1.2)
    pen.circle(30, 29, 4, P.LAMP, P.INK, 1.2)
    pen.circle(18, 29, 1.5, P.INK)
    pen.circle(30, 29, 1.2, P.INK)
    return pen.result()


def back_arrow():
    """Back to the page before: a bent arrow pointing left."""
    pen = Pen(ICON, ICON)
    pen.line([(38, 34), (38, 22), (16, 22)], P.INK, 5)
    pen.poly([(6, 22), (18, 12), (18, 32)], P.INK)
    return pen.result()


def planner_backdrop():
    """Paths between places, drawn once and shown very faint behind the planner's pages."""
    size = 512
    pen = Pen(size, size)
    places = [(80, 90), (250, 60), (420, 120), (140, 260), (330, 250), (460, 330), (90, 430), (260, 420), (420, 460)]
    for a, b in [(0, 1), (1, 2), (0, 3), (1, 4), (2, 5), (3, 4), (4, 5), (3, 6), (4, 7), (5, 8), (6, 7), (7, 8)]:
        pen.line([places[a], places[b]], P.INK_SOFT, 6)
    for x, y in places:
        pen.circle(x, y, 22, P.PAPER, P.INK, 5)
        pen.circle(x, y, 8, P.INK)
    return pen.result()


def generate():
    out = []
    pictures = [
        ("UIIconSiteAll", site_all()), ("UIIconSortPref", sort_preference()),
        ("UIIconSortQual", sort_qualification()), ("UIIconBusinessTypeSimple", business_simple()),
        ("UIIconBusinessTypeComplex", business_complex()), ("UIGoBackArrow", back_arrow()),
        ("UIBackdropCareerPlanner", planner_backdrop()),
    ]
    for name, picture in pictures:
        out.append(save_png(picture, "ui/%s.png" % name))
    return out
