"""The character panels' pictures: the sort icons and the meet-people sign of
the relations panel, the sex signs, the health and happiness marks of the
birthday panel with its connector and its cake, the passion panel's network,
leave, surrender, cross and search signs, the household buttons (invite,
forget), the filter's settings gear, copy, paste and reset, the outline bar
and the icons of the kinds of relation (pursuits).

Icons are 48 x 48 in the one flat style: a soft ink outline, two-tone fills,
a faint shadow down-right. No text or digits in any picture.
"""
from . import palette as P
from .common import save_png
from .pen import Pen

ICON = 48
SHADOW = P.rgba(P.INK, 60)


def badge(pen, colour):
    """A round plaque the symbols sit on."""
    pen.circle(25.5, 25.5, 19, SHADOW)
    pen.circle(24, 24, 19, colour, P.INK, 2)
    pen.chord(5, 5, 43, 43, 20, 160, P.mix(colour, P.INK, 0.12))
    pen.circle(24, 24, 19, None, P.INK, 2)


def sort_bars(pen):
    """Three bars of falling length on the left: the list that is sorted."""
    for k, length in enumerate((16, 12, 8)):
        y = 13 + k * 9
        pen.rect(8, y, 8 + length, y + 5, P.PAPER, P.INK_SOFT, 1.2, radius=1.5)


def sort_compatible():
    pen = Pen(ICON, ICON)
    sort_bars(pen)
    # Two interlocking rings: two people who share their likes.
    pen.circle(31, 22, 7, None, P.MARSH_DARK, 3)
    pen.circle(38, 30, 7, None, P.LANTERN_RED, 3)
    return pen.result()


def sort_age():
    pen = Pen(ICON, ICON)
    sort_bars(pen)
    # An hourglass.
    pen.poly([(28, 10), (42, 10), (35, 24), (42, 38), (28, 38), (35, 24)], P.REED_LIGHT, P.INK, 1.6)
    pen.poly([(31, 34), (39, 34), (35, 27)], P.REED_DARK)
    pen.line([(27, 10), (43, 10)], P.TIMBER_DARK, 2.4)
    pen.line([(27, 38), (43, 38)], P.TIMBER_DARK, 2.4)
    return pen.result()


def sort_opinion():
    pen = Pen(ICON, ICON)
    sort_bars(pen)
    # A speech bubble with a heart-shaped mark.
    pen.rect(26, 11, 44, 30, P.PAPER, P.INK, 1.6, radius=5)
    pen.poly([(30, 29), (34, 29), (29, 36)], P.PAPER, P.INK, 1.4)
    pen.circle(32.5, 18.5, 3, P.LANTERN_RED)
    pen.circle(37.5, 18.5, 3, P.LANTERN_RED)
    pen.poly([(29.6, 19.6), (40.4, 19.6), (35, 25.5)], P.LANTERN_RED)
    return pen.result()


def person(pen, x, y, colour):
    """A small figure: head and shoulders."""
    pen.circle(x, y - 7, 4.5, P.PLANK_LIGHT, P.INK, 1.3)
    pen.chord(x - 8, y - 1, x + 8, y + 15, 180, 360, colour)
    pen.arc(x - 8, y - 1, x + 8, y + 15, 180, 360, P.INK, 1.3)
    pen.line([(x - 8, y + 7), (x + 8, y + 7)], P.INK, 1.3, round_ends=False)


def open_to_meet():
    pen = Pen(ICON, ICON)
    badge(pen, P.WATER_SHALLOW)
    person(pen, 17, 25, P.MARSH)
    person(pen, 31, 25, P.TILE_ROOF_LIGHT)
    pen.line([(21, 35), (27, 35)], P.LAMP, 2.4)
    return pen.result()


def sex_sign(female):
    pen = Pen(ICON, ICON)
    colour = P.LANTERN_RED if female else P.WATER_DEEP
    pen.circle(22.5, 27.5, 10, None, SHADOW, 4)
    pen.circle(21, 26, 10, P.rgba(P.PAPER, 200), colour, 3.4)
    if female:
        pen.line([(21, 36), (21, 45)], colour, 3.4)
        pen.line([(16, 41), (26, 41)], colour, 3.4)
    else:
        pen.line([(28, 19), (38, 9)], colour, 3.4)
        pen.poly([(31, 8), (40, 7), (39, 16)], colour)
    return pen.result()


def health_mark():
    pen = Pen(ICON, ICON)
    badge(pen, P.PAPER)
    pen.rect(20, 11, 28, 37, P.LANTERN_RED, radius=1.5)
    pen.rect(11, 20, 37, 28, P.LANTERN_RED, radius=1.5)
    return pen.result()


def happy_mark():
    pen = Pen(ICON, ICON)
    badge(pen, P.LAMP)
    pen.circle(18, 20, 2.6, P.INK)
    pen.circle(30, 20, 2.6, P.INK)
    pen.arc(14, 16, 34, 34, 20, 160, P.INK, 2.6)
    return pen.result()


def birthday_connect():
    """A thin bracket from a check box down to the second line of its choice."""
    pen = Pen(24, 42)
    pen.line([(8, 0), (8, 21), (22, 21)], P.REED_DARK, 2.4, round_ends=False)
    return pen.result()


def birthday_cake():
    """The birthday panel's faint watermark: a cake with three candles."""
    size = 256
    pen = Pen(size, size)
    pen.rect(40, 130, 216, 220, P.PLANK_LIGHT, P.INK, 4, radius=14)
    pen.rect(40, 130, 216, 160, P.PAPER, P.INK, 4, radius=14)
    pen.rect(56, 90, 200, 134, P.TILE_ROOF_LIGHT, P.INK, 4, radius=10)
    for x in (88, 128, 168):
        pen.rect(x - 5, 50, x + 5, 92, P.WATER_FOAM, P.INK, 3, radius=3)
        pen.ellipse(x - 8, 26, x + 8, 50, P.LAMP, P.INK_SOFT, 2)
    return pen.result()


def line_chart():
    pen = Pen(ICON, ICON)
    pen.rect(9, 9, 41, 41, SHADOW, radius=3)
    pen.rect(7, 7, 39, 39, P.PAPER, P.INK_SOFT, 1.6, radius=3)
    pen.line([(11, 33), (18, 24), (24, 28), (30, 17), (35, 13)], P.MARSH_DARK, 2.6)
    pen.line([(11, 35), (36, 35)], P.INK_SOFT, 1.4, round_ends=False)
    return pen.result()


def network():
    pen = Pen(ICON, ICON)
    points = [(24, 11), (11, 34), (37, 34)]
    for a in range(3):
        for b in range(a + 1, 3):
            pen.line([points[a], points[b]], P.TIMBER, 2.4)
    for (x, y), colour in zip(points, (P.LAMP, P.MARSH_LIGHT, P.WATER_SHALLOW)):
        pen.circle(x + 1.5, y + 1.5, 6, SHADOW)
        pen.circle(x, y, 6, colour, P.INK, 1.6)
    return pen.result()


def leave():
    """A door with an arrow going out."""
    pen = Pen(ICON, ICON)
    pen.rect(9, 7, 29, 42, P.TIMBER_LIGHT, P.INK, 1.8, radius=2)
    pen.rect(13, 11, 25, 42, P.TIMBER_DARK)
    pen.line([(22, 25), (40, 25)], P.LANTERN_RED, 3.4)
    pen.poly([(35, 18), (43, 25), (35, 32)], P.LANTERN_RED)
    return pen.result()


def surrender():
    """A white flag on a pole."""
    pen = Pen(ICON, ICON)
    pen.line([(13, 7), (13, 43)], P.TIMBER_DARK, 3)
    pen.poly([(15, 9), (38, 12), (33, 19), (39, 26), (15, 25)], P.WHITE, P.INK, 1.6)
    return pen.result()


def cross():
    pen = Pen(ICON, ICON)
    pen.line([(13, 13), (35, 35)], SHADOW, 7)
    pen.line([(11, 11), (33, 33)], P.LANTERN_RED, 6)
    pen.line([(33, 11), (11, 33)], P.LANTERN_RED, 6)
    return pen.result()


def search_site():
    """A magnifying glass over a small house."""
    pen = Pen(ICON, ICON)
    pen.poly([(7, 24), (17, 14), (27, 24)], P.TILE_ROOF, P.INK, 1.4)
    pen.rect(9, 24, 25, 38, P.PLANK_LIGHT, P.INK, 1.4)
    pen.line([(31, 31), (41, 41)], P.TIMBER_DARK, 4)
    pen.circle(28, 27, 9, P.rgba(P.WATER_FOAM, 200), P.INK, 2.2)
    return pen.result()


def invite():
    """An open hand held out: the welcome into the household."""
    pen = Pen(ICON, ICON)
    badge(pen, P.MEADOW)
    pen.rect(12, 24, 34, 32, P.PLANK_LIGHT, P.INK, 1.4, radius=4)
    for k in range(4):
        x = 14 + k * 5
        pen.rect(x, 17 + abs(k - 1.5) * 2, x + 4, 26, P.PLANK_LIGHT, P.INK, 1.1, radius=2)
    pen.rect(30, 20, 36, 28, P.PLANK_LIGHT, P.INK, 1.1, radius=2)
    return pen.result()


def no_entry():
    pen = Pen(ICON, ICON)
    pen.circle(25.5, 25.5, 17, SHADOW)
    pen.circle(24, 24, 17, P.LANTERN_RED, P.INK, 2)
    pen.rect(13, 21, 35, 27, P.WHITE, radius=1.5)
    return pen.result()


def settings_gear():
    import math
    pen = Pen(ICON, ICON)
    teeth = []
    for k in range(16):
        angle = k * math.pi / 8
        r = 17 if k % 2 == 0 else 13
        teeth.append((24 + r * math.cos(angle), 24 + r * math.sin(angle)))
    pen.poly([(x + 1.5, y + 1.5) for x, y in teeth], SHADOW)
    pen.poly(teeth, P.STONE_LIGHT, P.INK, 1.6)
    pen.circle(24, 24, 6, P.PAPER, P.INK, 1.6)
    return pen.result()


def sheet(pen, x, y, colour):
    pen.rect(x + 1.5, y + 1.5, x + 19.5, y + 25.5, SHADOW, radius=2)
    pen.rect(x, y, x + 18, y + 24, colour, P.INK_SOFT, 1.4, radius=2)
    for k in range(3):
        pen.line([(x + 4, y + 7 + k * 5), (x + 14, y + 7 + k * 5)], P.STONE, 1.4, round_ends=False)


def copy_duplicate():
    pen = Pen(ICON, ICON)
    sheet(pen, 9, 8, P.PAPER)
    sheet(pen, 20, 17, P.PAPER)
    return pen.result()


def copy_paste():
    pen = Pen(ICON, ICON)
    pen.rect(10, 9, 36, 42, P.TIMBER_LIGHT, P.INK, 1.6, radius=3)
    pen.rect(17, 6, 29, 12, P.STONE_LIGHT, P.INK, 1.3, radius=2)
    sheet(pen, 15, 15, P.PAPER)
    return pen.result()


def copy_reset():
    """A curved arrow turning back."""
    pen = Pen(ICON, ICON)
    pen.arc(10, 10, 38, 38, 200, 500, P.WATER_DEEP, 4)
    pen.poly([(6, 16), (17, 14), (12, 25)], P.WATER_DEEP)
    return pen.result()


def outline_bar():
    pen = Pen(380, 5)
    pen.rect(0, 1, 380, 4, P.REED, radius=1.5)
    return pen.result()


PURSUITS = {
    "Household": P.THATCH,
    "Friend": P.MARSH_LIGHT,
    "Stranger": P.STONE_LIGHT,
    "Colleague": P.SLATE_ROOF_LIGHT,
    "Sweetheart": P.TILE_ROOF_LIGHT,
    "Rival": P.TAR_ROOF_LIGHT,
}


def pursuit(kind):
    """A kind of relation: two figures on a plaque of the kind's colour, with
    a sign between them."""
    pen = Pen(ICON, ICON)
    badge(pen, PURSUITS[kind])
    person(pen, 16, 24, P.PAPER)
    person(pen, 32, 24, P.PAPER)
    if kind == "Household":
        pen.poly([(18, 14), (24, 8), (30, 14)], P.TILE_ROOF, P.INK, 1.2)
    elif kind == "Friend":
        pen.line([(21, 30), (27, 30)], P.LAMP, 2.6)
    elif kind == "Sweetheart":
        pen.circle(22.5, 11, 2.6, P.LANTERN_RED)
        pen.circle(25.5, 11, 2.6, P.LANTERN_RED)
        pen.poly([(20.2, 11.8), (27.8, 11.8), (24, 16)], P.LANTERN_RED)
    elif kind == "Rival":
        pen.line([(21, 10), (27, 16)], P.LANTERN_RED, 2.4)
        pen.line([(27, 10), (21, 16)], P.LANTERN_RED, 2.4)
    elif kind == "Colleague":
        pen.rect(20, 10, 28, 16, P.TIMBER, P.INK, 1.1, radius=1)
    return pen.result()


def generate():
    out = []
    out.append(save_png(sort_compatible(), "ui/UIIconSortCompatible.png"))
    out.append(save_png(sort_age(), "ui/UIIconSortAge.png"))
    out.append(save_png(sort_opinion(), "ui/UIIconSortOpinion.png"))
    out.append(save_png(open_to_meet(), "ui/UIIconOpenToMeet.png"))
    out.append(save_png(sex_sign(False), "ui/UIIconXY.png"))
    out.append(save_png(sex_sign(True), "ui/UIIconXX.png"))
    out.append(save_png(health_mark(), "ui/UIPreferenceHealth.png"))
    out.append(save_png(happy_mark(), "ui/UIPreferenceHappy.png"))
    out.append(save_png(birthday_connect(), "ui/UIBackBirthdayConnect.png"))
    out.append(save_png(birthday_cake(), "ui/UIIconBackBirthday.png"))
    out.append(save_png(line_chart(), "ui/UIIconLineChart.png"))
    out.append(save_png(network(), "ui/UIIconNetwork.png"))
    out.append(save_png(leave(), "ui/ActionLeave.png"))
    out.append(save_png(surrender(), "ui/UIIconSurrender.png"))
    out.append(save_png(cross(), "ui/UIIconCross.png"))
    out.append(save_png(search_site(), "ui/UIIconSearchSite.png"))
    out.append(save_png(invite(), "ui/ActionInterview.png"))
    out.append(save_png(no_entry(), "ui/UIIconNoEntry.png"))
    out.append(save_png(settings_gear(), "ui/UIIconAutoSettings.png"))
    out.append(save_png(copy_duplicate(), "ui/UIIconCopyDuplicate.png"))
    out.append(save_png(copy_paste(), "ui/UIIconCopyPaste.png"))
    out.append(save_png(copy_reset(), "ui/UIIconCopyReset.png"))
    out.append(save_png(outline_bar(), "ui/UIBackOutlineBar.png"))
    for kind in PURSUITS:
        out.append(save_png(pursuit(kind), "ui/UIIconPursuit%s.png" % kind))
    return out


if __name__ == "__main__":
    for path in generate():
        print("wrote", path)
