"""A member's action panel and the automatic-play windows: the need bars
(fill, outline and the white glow the game tints red or blue), the health
and happiness icons, the sheet buttons of the header, the automatic-actions
button, the transfer and study badges, and the settings, reset, copy and
paste buttons of the action weights.

The need bars are 150 x 20: two columns of them fit the panel's 195-unit
columns beside their icons. The three windows are drawn at the size their
rows take: the action panel 390 x 430 (three needs; the game stretches it
for more), the automatic actions 820 x 770 (twelve rows and the pager), the
action weights 820 x 800 (ten sliders).
"""
from . import palette as P
from .common import save_png
from .interface import panel_back
from .pen import Pen

ICON = 48
BAR_W, BAR_H = 150, 20
SHADOW = P.rgba(P.INK, 60)


def need_fill():
    pen = Pen(BAR_W, BAR_H)
    pen.rect(1, 1, BAR_W - 1, BAR_H - 1, P.MARSH_LIGHT, radius=6)
    pen.rect(1, BAR_H / 2 + 1, BAR_W - 1, BAR_H - 1, P.MARSH, radius=6)  # shaded lower half
    return pen.result()


def need_outline():
    pen = Pen(BAR_W, BAR_H)
    pen.rect(0.5, 0.5, BAR_W - 0.5, BAR_H - 0.5, None, P.INK_SOFT, 1.6, radius=7)
    return pen.result()


def need_glow():
    """White, so that the game's tint shows as it is."""
    pen = Pen(BAR_W, BAR_H)
    pen.rect(0, 0, BAR_W, BAR_H, P.WHITE, radius=8)
    return pen.result()


def round_badge(pen, fill):
    pen.circle(25.5, 25.5, 19, SHADOW)
    pen.circle(24, 24, 19, fill, P.INK_SOFT, 2)


def time_sheet():
    """A sheet with a clock face: the hours statement."""
    pen = Pen(ICON, ICON)
    pen.rect(11.5, 7.5, 38.5, 43.5, SHADOW, radius=3)
    pen.rect(10, 6, 37, 42, P.PAPER, P.INK_SOFT, 1.8, radius=3)
    pen.circle(23.5, 24, 9, P.WHITE, P.TIMBER_DARK, 1.8)
    pen.line([(23.5, 24), (23.5, 18)], P.INK, 2)
    pen.line([(23.5, 24), (28, 26)], P.INK, 2)
    for y in (36, 39):
        pen.line([(15, y), (32, y)], P.STONE, 1.4)
    return pen.result()


def desire():
    """Automatic play: two arrows chasing round."""
    pen = Pen(ICON, ICON)
    round_badge(pen, P.PLANK_LIGHT)
    pen.arc(12, 12, 36, 36, 200, 340, P.MARSH_DARK, 3.4)
    pen.arc(12, 12, 36, 36, 20, 160, P.MARSH_DARK, 3.4)
    pen.poly([(35, 16), (37, 26), (28, 22)], P.MARSH_DARK)
    pen.poly([(13, 32), (11, 22), (20, 26)], P.MARSH_DARK)
    return pen.result()


def sheet(pen, x, y, fill):
    pen.rect(x + 1.5, y + 1.5, x + 17.5, y + 21.5, SHADOW, radius=2)
    pen.rect(x, y, x + 16, y + 20, fill, P.INK_SOFT, 1.6, radius=2)
    for k in range(3):
        pen.line([(x + 4, y + 6 + 4 * k), (x + 12, y + 6 + 4 * k)], P.STONE, 1.2)


def item_title_flat():
    """A flat, borderless back for small buttons in a row."""
    pen = Pen(64, 64)
    pen.rect(2, 2, 62, 62, P.mix(P.PAPER, P.PLANK, 0.25), radius=10)
    return pen.result()


def transfer_small():
    """Two arrows that pass each other: items change hands."""
    pen = Pen(ICON, ICON)
    pen.line([(10, 17), (34, 17)], P.WATER_DEEP, 3.4)
    pen.poly([(32, 10), (40, 17), (32, 24)], P.WATER_DEEP)
    pen.line([(38, 31), (14, 31)], P.REED_DARK, 3.4)
    pen.poly([(16, 24), (8, 31), (16, 38)], P.REED_DARK)
    return pen.result()


def generate():
    out = []
    out.append(save_png(panel_back(390, 430), "ui/UIBackPaction.png"))
    out.append(save_png(panel_back(820, 770), "ui/UIBackAutoplay.png"))
    out.append(save_png(panel_back(820, 800), "ui/UIBackAutoWeights.png"))
    out.append(save_png(need_fill(), "ui/UINeedGreen.png"))
    out.append(save_png(need_outline(), "ui/UINeedOutline.png"))
    out.append(save_png(need_glow(), "ui/UINeedGlow.png"))
    out.append(save_png(time_sheet(), "ui/UIIconTimeSheet.png"))
    out.append(save_png(desire(), "ui/UIIconDesire.png"))
    out.append(save_png(item_title_flat(), "ui/UIItemTitleFlat.png"))
    out.append(save_png(transfer_small(), "ui/UIIconTransferSmall.png"))
    return out
