"""The game screen's windows: the music and system buttons of the top bar,
the economy indicators, the monthly summary's filters and watermark, the
statements' watermarks, the tutorial checklist's progress mark, the
portrait frame of a status change block and the tutorial highlight.

Round buttons share the speed buttons' timber rim; symbols are small and
flat; watermarks are large, pale and drawn faintly by the game (opacity 12).
"""
from . import palette as P
from .common import save_png
from .hud import launcher_base
from .pen import Pen

ICON = 48
MARK = 256


def round_button(pen, face):
    pen.circle(25.5, 25.5, 20, P.rgba(P.INK, 70))
    pen.circle(24, 24, 20, face, P.TIMBER_DARK, 2)
    pen.chord(6, 6, 42, 42, 0, 180, P.mix(face, P.PLANK, 0.5))
    pen.circle(24, 24, 20, None, P.TIMBER_DARK, 2)


def music(muted):
    """Two joined notes; muted, a red stroke across them."""
    pen = Pen(ICON, ICON)
    round_button(pen, P.PLANK_LIGHT)
    ink = P.STONE if muted else P.WATER_DEEP
    pen.line([(19, 32), (19, 14), (32, 11), (32, 29)], ink, 2.6, round_ends=False)
    pen.ellipse(12, 28, 20, 35, ink)
    pen.ellipse(25, 25, 33, 32, ink)
    if muted:
        pen.line([(12, 36), (36, 12)], P.LANTERN_RED, 3)
    return pen.result()


def main_menu():
    """Three planks of a menu board."""
    pen = Pen(ICON, ICON)
    round_button(pen, P.PLANK_LIGHT)
    for y in (16, 24, 32):
        pen.rect(14, y - 2.5, 34, y + 2.5, P.TIMBER, P.INK, 1.2, radius=2)
    return pen.result()


def difficulty():
    """A balance beam with a heavy and a light pan."""
    pen = Pen(ICON, ICON)
    round_button(pen, P.PLANK_LIGHT)
    pen.line([(24, 12), (24, 35)], P.TIMBER_DARK, 2.2)
    pen.line([(13, 17), (35, 15)], P.TIMBER_DARK, 2.2)
    pen.chord(9, 20, 19, 28, 0, 180, P.LAMP)
    pen.chord(29, 18, 39, 26, 0, 180, P.STONE_LIGHT)
    pen.rect(18, 34, 30, 37, P.TIMBER, P.INK, 1, radius=1)
    return pen.result()


def symbol(colour, draw):
    pen = Pen(ICON, ICON)
    pen.circle(24, 24, 20, colour, P.INK, 2)
    draw(pen)
    return pen.result()


def growth(pen):
    pen.line([(12, 32), (20, 25), (26, 28), (36, 16)], P.WHITE, 3)
    pen.poly([(30, 14), (38, 13), (37, 21)], P.WHITE)


def stock_market(pen):
    for i, h in enumerate((8, 14, 11, 19)):
        x = 13 + i * 6
        pen.rect(x, 34 - h, x + 4, 34, P.WHITE)


def inflation(pen):
    pen.circle(20, 27, 8, P.LAMP, P.INK, 1.4)
    pen.line([(32, 33), (32, 14)], P.WHITE, 3)
    pen.poly([(27, 18), (32, 11), (37, 18)], P.WHITE)


def filter_everything():
    """Many rows: everything is listed."""
    pen = Pen(ICON, ICON)
    launcher_base(pen, P.PAPER)
    for y in (13, 19, 25, 31, 37):
        pen.circle(13, y, 2, P.WATER_DEEP)
        pen.line([(18, y), (36, y)], P.INK_SOFT, 2)
    return pen.result()


def progress():
    """A half-filled ring: this quest has started."""
    pen = Pen(ICON, ICON)
    pen.circle(24, 24, 17, P.PAPER, P.INK, 2)
    pen.pie(9, 9, 39, 39, -90, 90, P.MARSH)
    pen.circle(24, 24, 17, None, P.INK, 2)
    return pen.result()


def char_outline():
    """The round frame behind a member's portrait."""
    pen = Pen(ICON, ICON)
    pen.circle(24, 24, 21, P.mix(P.PAPER, P.WATER_FOAM, 0.4), P.TIMBER, 2.4)
    return pen.result()


def highlight():
    """A glowing lamp-yellow frame; its middle is clear, so the target shows."""
    pen = Pen(64, 64)
    pen.rect(1, 1, 63, 63, None, P.rgba(P.LAMP_GLOW, 200), 5, radius=12)
    pen.rect(4, 4, 60, 60, None, P.LAMP, 3, radius=10)
    return pen.result()


def watermark(draw):
    pen = Pen(MARK, MARK)
    draw(pen)
    return pen.result()


def mark_summary(pen):
    pen.rect(40, 50, 216, 226, P.INK_SOFT, radius=16)
    pen.rect(40, 50, 216, 90, P.INK, radius=16)
    for row in range(3):
        for col in range(4):
            pen.circle(72 + col * 38, 120 + row * 34, 9, P.PAPER)


def mark_money(pen):
    for i in range(4):
        y = 200 - i * 36
        pen.ellipse(48, y - 22, 208, y + 22, P.INK_SOFT, P.INK, 4)


def mark_time(pen):
    pen.circle(128, 128, 96, P.INK_SOFT)
    pen.circle(128, 128, 80, P.PAPER)
    pen.line([(128, 128), (128, 66)], P.INK, 10)
    pen.line([(128, 128), (170, 150)], P.INK, 10)


def mark_xp(pen):
    pen.poly([(128, 30), (152, 100), (226, 100), (166, 144), (188, 216), (128, 172), (68, 216), (90, 144),
              (30, 100), (104, 100)], P.INK_SOFT)


def generate():
    out = []
    out.append(save_png(music(False), "ui/UIIconMusic.png"))
    out.append(save_png(music(True), "ui/UIIconMusicMute.png"))
    out.append(save_png(main_menu(), "ui/UIIconMainMenu.png"))
    out.append(save_png(difficulty(), "ui/UIIconDifficultySetting.png"))
    out.append(save_png(symbol(P.MARSH, growth), "ui/UISymbolGrowth.png"))
    out.append(save_png(symbol(P.SLATE_ROOF, stock_market), "ui/UISymbolStockMarket.png"))
    out.append(save_png(symbol(P.TILE_ROOF, inflation), "ui/UISymbolInflation.png"))
    out.append(save_png(filter_everything(), "ui/UIFilterEverything.png"))
    out.append(save_png(progress(), "ui/UIIconTutorialProgress.png"))
    out.append(save_png(char_outline(), "ui/UICharOutline.png"))
    out.append(save_png(highlight(), "ui/UIHighlight.png"))
    out.append(save_png(watermark(mark_summary), "ui/UIBackdropSummary.png"))
    out.append(save_png(watermark(mark_money), "ui/UIBackdropSpreadsheetMoney.png"))
    out.append(save_png(watermark(mark_time), "ui/UIBackdropTime.png"))
    out.append(save_png(watermark(mark_xp), "ui/UIBackdropXP.png"))
    return out
