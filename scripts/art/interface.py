"""The interface's pictures: window backgrounds (nine-slice frames), buttons,
the tab glow, check boxes, sliders, the tooltip frame, the chart window and
the framework's icons.

Nine-slice pictures are stretched by the game with the outer tenth of each
side kept as drawn, so every frame keeps its border and corners inside that
tenth. Pictures the game greys out (buttons) are drawn in their own colours:
the grey shader takes the colour away.
"""
from . import palette as P
from .common import save_png
from .pen import Pen

PANEL = 256  # window backgrounds: corners and border inside 25 px
ICON = 48

# The windows of the game, each with a background named after it.
PANEL_BACKS = [
    "UIBackActionLayout", "UIBackAssets", "UIBackBirthday",
    "UIBackCharacter", "UIBackCustomRelation", "UIBackExperience", "UIBackFirm", "UIBackFirmJob",
    "UIBackFirmOptions", "UIBackFirmType", "UIBackGoalSelect", "UIBackHiring", "UIBackLoan", "UIBackMapEditor",
    "UIBackMoving", "UIBackPassion", "UIBackPlanner", "UIBackRelations", "UIBackRich",
    "UIBackSearch", "UIBackService", "UIBackShopping", "UIBackStatement", "UIBackStocks", "UIBackSummary",
    "UIBackTax", "UIBackTransfer", "UIBackTutorial",
]

FRAME_FILL = P.PAPER
FRAME_EDGE = P.INK_SOFT
FRAME_INNER = P.PLANK
PLOT_FILL = P.mix(P.PAPER, P.WHITE, 0.6)


# ---------------------------------------------------------------- frames

def panel_back(width=PANEL, height=PANEL):
    """Paper with a timber edge and a plank line inside it."""
    pen = Pen(width, height)
    pen.rect(3, 3, width, height, P.rgba(P.INK, 60), radius=12)  # shadow down-right
    pen.rect(0, 0, width - 3, height - 3, FRAME_FILL, FRAME_EDGE, 2, radius=12)
    pen.rect(7, 7, width - 10, height - 10, None, FRAME_INNER, 1.5, radius=7)
    return pen.result()


def popup_back():
    """A notice: the panel frame with a lamp-coloured band along its top."""
    width, height = 480, 240
    pen = Pen(width, height)
    pen.rect(3, 3, width, height, P.rgba(P.INK, 60), radius=12)
    pen.rect(0, 0, width - 3, height - 3, FRAME_FILL, FRAME_EDGE, 2, radius=12)
    pen.rect(10, 6, width - 13, 11, P.LAMP, radius=2)
    pen.rect(7, 14, width - 10, height - 10, None, FRAME_INNER, 1.5, radius=7)
    return pen.result()


def tooltip_back():
    """The tooltip frame: lighter paper, a thin ink edge."""
    size = 96
    pen = Pen(size, size)
    pen.rect(2, 2, size, size, P.rgba(P.INK, 70), radius=6)
    pen.rect(0, 0, size - 2, size - 2, P.mix(P.PAPER, P.WHITE, 0.5), P.INK, 1.5, radius=6)
    return pen.result()


def chart_back():
    """The chart window: the frame, the plot area where the lines are drawn
    (990 x 590, its corner 95 px from the left and 655 px below the top) and
    the legend column to its right."""
    width, height = 1440, 800
    pen = Pen(width, height)
    pen.rect(4, 4, width, height, P.rgba(P.INK, 60), radius=14)
    pen.rect(0, 0, width - 4, height - 4, FRAME_FILL, FRAME_EDGE, 2.5, radius=14)
    pen.rect(8, 8, width - 12, height - 12, None, FRAME_INNER, 1.5, radius=9)
    pen.rect(95, 65, 95 + 990, 65 + 590, PLOT_FILL, P.mix(P.PAPER, P.STONE_LIGHT, 0.5), 1)
    for k in range(1, 5):  # faint guides at each fifth of the height
        y = 65 + 590 * k / 5
        pen.line([(96, y), (95 + 989, y)], P.mix(PLOT_FILL, P.STONE_LIGHT, 0.35), 1, round_ends=False)
    pen.rect(1125, 70, width - 24, 690, P.mix(P.PAPER, P.PLANK_LIGHT, 0.25), None, radius=8)
    return pen.result()


def blank(size=8):
    return Pen(size, size).result()


# ---------------------------------------------------------------- buttons

def button(width, height, fill, edge, lit):
    """A rounded button: two-tone (lit upper half), a soft edge."""
    pen = Pen(width, height)
    radius = min(8, height / 3)
    pen.rect(0, 0, width, height, fill, edge, 1.6, radius=radius)
    pen.rect(2, 2, width - 2, height / 2, lit, radius=radius - 2)
    return pen.result()


def activate_button(width, height=36):
    return button(width, height, P.MEADOW, P.MARSH_DARK, P.mix(P.MEADOW, P.WHITE, 0.25))


def title_button(width, height=36):
    return button(width, height, P.PLANK_LIGHT, P.TIMBER, P.mix(P.PLANK_LIGHT, P.WHITE, 0.3))


def item_back(fill, edge):
    """The slot of an item or a list row: a square with soft corners."""
    size = 64
    pen = Pen(size, size)
    pen.rect(0, 0, size, size, fill, edge, 1.6, radius=9)
    return pen.result()


def item_bar_green():
    """The condition bar of an item: along the bottom of the item's slot; the
    game shows the share of it that is left, from the left."""
    size = 64
    pen = Pen(size, size)
    pen.rect(3, 56, size - 3, 62, P.MARSH_LIGHT, P.MARSH_DARK, 1, radius=2)
    return pen.result()


def tab_glow(colour):
    """Around a 128 x 36 tab: 10 % of the tab's size beyond it on every side."""
    width, height = 154, 44
    pen = Pen(width, height)
    pen.rect(1, 1, width - 1, height - 1, None, P.rgba(colour, 110), 4, radius=10)
    pen.rect(3, 3, width - 3, height - 3, None, colour, 2, radius=8)
    return pen.result()


# ---------------------------------------------------------------- inputs

def check_box(ticked, fill=P.PAPER):
    size = 32
    pen = Pen(size, size)
    pen.rect(2, 2, size - 2, size - 2, fill, P.INK_SOFT, 1.8, radius=5)
    if ticked:
        pen.line([(8, 16.5), (13.5, 22.5), (24, 9.5)], P.MARSH_DARK, 3.6)
    return pen.result()


def slider_bar(width):
    height = 16
    pen = Pen(width, height)
    pen.rect(1, 4, width - 1, height - 4, P.STONE_LIGHT, P.INK_SOFT, 1.4, radius=4)
    return pen.result()


def slider_ball(pressed):
    size = 28
    pen = Pen(size, size)
    pen.circle(size / 2 + 1, size / 2 + 1, 11, P.rgba(P.INK, 70))
    pen.circle(size / 2, size / 2, 11, P.LAMP_GLOW if pressed else P.LAMP, P.INK, 1.8)
    pen.circle(size / 2 - 3, size / 2 - 3, 3, P.mix(P.LAMP_GLOW, P.WHITE, 0.5))
    return pen.result()


# ---------------------------------------------------------------- icons

def icon_slider_shrink():
    """Two arrows pointing at each other over a short bar: finer steps."""
    pen = Pen(ICON, ICON)
    pen.rect(21, 12, 27, 36, P.STONE_LIGHT, P.INK_SOFT, 1.5, radius=2)
    pen.poly([(19, 24), (10, 15), (10, 20), (3, 20), (3, 28), (10, 28), (10, 33)], P.WATER, P.INK, 1.5)
    pen.poly([(29, 24), (38, 15), (38, 20), (45, 20), (45, 28), (38, 28), (38, 33)], P.WATER, P.INK, 1.5)
    return pen.result()


def icon_broken():
    """A cracked round badge: an item used up."""
    pen = Pen(ICON, ICON)
    pen.circle(25, 25, 19, P.rgba(P.INK, 60))
    pen.circle(24, 24, 19, P.LANTERN_RED, P.INK, 2)
    pen.line([(15, 8), (21, 19), (16, 25), (26, 31), (22, 40)], P.PAPER, 3.2)
    return pen.result()


def icon_planner():
    """A folded town map with a lamp-coloured pin."""
    pen = Pen(ICON, ICON)
    sheet = [(6, 12), (18, 8), (30, 12), (42, 8), (42, 38), (30, 42), (18, 38), (6, 42)]
    pen.poly(sheet, P.PAPER, P.INK_SOFT, 1.6)
    pen.line([(18, 8), (18, 38)], P.STONE_LIGHT, 1.2, round_ends=False)
    pen.line([(30, 12), (30, 42)], P.STONE_LIGHT, 1.2, round_ends=False)
    pen.line([(9, 30), (20, 24), (28, 30), (39, 22)], P.WATER_SHALLOW, 2.4)
    pen.circle(27, 17, 6, P.LAMP, P.INK, 1.5)
    pen.poly([(23, 20), (31, 20), (27, 29)], P.LAMP, P.INK, 1.2)
    pen.circle(27, 17, 2, P.PAPER)
    return pen.result()


def icon_wage():
    """A small stack of coins: pay for work."""
    pen = Pen(ICON, ICON)
    for k, (x, y) in enumerate([(24, 36), (24, 29), (24, 22)]):
        pen.ellipse(x - 15, y - 6, x + 15, y + 6, P.REED_DARK, P.INK, 1.5)
        pen.ellipse(x - 15, y - 9, x + 15, y + 3, P.LAMP if k == 2 else P.REED, P.INK, 1.5)
    pen.ellipse(15, 14, 33, 18, P.LAMP_GLOW)
    return pen.result()


def icon_speed():
    """A work-shift dial, its hand past the half: hours and how they went."""
    pen = Pen(ICON, ICON)
    pen.circle(25, 25, 19, P.rgba(P.INK, 60))
    pen.circle(24, 24, 19, P.PAPER, P.INK, 2)
    for x, y in ((24, 9), (39, 24), (24, 39), (9, 24)):
        pen.circle(x, y, 1.6, P.INK_SOFT)
    pen.line([(24, 24), (35, 15)], P.LANTERN_RED, 3)
    pen.line([(24, 24), (24, 14)], P.INK, 2.4)
    pen.circle(24, 24, 3, P.LAMP, P.INK, 1.2)
    return pen.result()


def icon_work_fired():
    """A worker's cap under a red cross: a job that ended."""
    pen = Pen(ICON, ICON)
    pen.ellipse(8, 30, 40, 38, P.REED_DARK, P.INK, 1.5)
    pen.poly([(12, 32), (14, 16), (24, 11), (34, 16), (36, 32)], P.WATER, P.INK, 1.6)
    pen.line([(10, 10), (38, 38)], P.LANTERN_RED, 4.5)
    pen.line([(38, 10), (10, 38)], P.LANTERN_RED, 4.5)
    return pen.result()


def generate():
    out = []
    back = panel_back()
    for name in PANEL_BACKS:
        out.append(save_png(back, "ui/%s.png" % name))
    out.append(save_png(popup_back(), "ui/UIBackPopup.png"))
    out.append(save_png(tooltip_back(), "ui/UIBackTooltip.png"))
    out.append(save_png(chart_back(), "ui/UIBackChart.png", quantize=64))
    out.append(save_png(blank(), "ui/UIBlankBlank.png"))
    for width in (96, 128):
        out.append(save_png(activate_button(width), "ui/UIButtonActivate%dx36.png" % width))
    for width in (72, 96, 128, 256):
        out.append(save_png(title_button(width), "ui/UIButtonTitle%dx36.png" % width))
    out.append(save_png(title_button(40), "ui/UIChoiceButtonScroll.png"))
    out.append(save_png(item_back(P.mix(P.PAPER, P.WHITE, 0.3), P.STONE), "ui/UIItemActivate.png"))
    out.append(save_png(item_back(P.PLANK_LIGHT, P.TIMBER), "ui/UIItemTitle.png"))
    out.append(save_png(item_bar_green(), "ui/UIItemBarGreen.png"))
    out.append(save_png(tab_glow(P.LAMP), "ui/UIGlowTab.png"))
    out.append(save_png(tab_glow(P.WATER_SHALLOW), "ui/UIGlowTabBlue.png"))
    out.append(save_png(check_box(False), "ui/UICheckEmpty.png"))
    out.append(save_png(check_box(True), "ui/UICheckFull.png"))
    out.append(save_png(check_box(False, P.STONE_LIGHT), "ui/UICheckGrey.png"))
    out.append(save_png(slider_bar(320), "ui/UISliderBarLong.png"))
    out.append(save_png(slider_bar(160), "ui/UISliderBarShort.png"))
    out.append(save_png(slider_ball(False), "ui/UISliderBall.png"))
    out.append(save_png(slider_ball(True), "ui/UISliderBallSelect.png"))
    out.append(save_png(icon_slider_shrink(), "ui/UIIconSliderShrink.png"))
    out.append(save_png(icon_broken(), "ui/UIIconBroken.png"))
    out.append(save_png(icon_planner(), "ui/UIIconPlanner.png"))
    out.append(save_png(icon_wage(), "ui/UIIconWage.png"))
    out.append(save_png(icon_speed(), "ui/UIIconSpeed.png"))
    out.append(save_png(icon_work_fired(), "ui/UIIconWorkFired.png"))
    return out
