"""The game screen's own pictures: the top bar with its cash and date frames,
the notes ticker's slide-out, the speed buttons, the window launchers, the
character selector's card and warning, the priority numbers and desire
arrows of automatic play, and the small icons of the action rows.

Numbers are drawn as pips, never as digits (no text in any picture). The
top bar's frames sit where the game puts its labels: the bar hangs from its
top centre (650, 0), the cash label's middle at x 406, the date's at x 634,
the launchers from x 780, the speed buttons from x 1089.
"""
import math

from . import palette as P
from .common import save_png
from .pen import Pen

ICON = 48
BADGE = 32
FRAME_FILL = P.PAPER
FRAME_EDGE = P.INK_SOFT
FRAME_INNER = P.PLANK
TRAY = P.mix(P.PAPER, P.PLANK, 0.35)
TRAY_EDGE = P.mix(P.PLANK, P.TIMBER, 0.4)
CLEAR = (0, 0, 0, 0)

BAR_W, BAR_H = 1300, 100
SLIDE_W, SLIDE_H = 720, 44
CARD_W, CARD_H = 94, 60  # the check box left of the next card must not cover this one


# ---------------------------------------------------------------- the top bar

def tray(pen, x0, y0, x1, y1):
    """A sunk frame: a darker inset with a shaded top edge."""
    pen.rect(x0, y0, x1, y1, TRAY, TRAY_EDGE, 1.4, radius=7)
    pen.line([(x0 + 6, y0 + 2), (x1 - 6, y0 + 2)], P.mix(TRAY, P.INK, 0.18), 1.2, round_ends=False)


def top_bar():
    pen = Pen(BAR_W, BAR_H)
    pen.rect(4, 4, BAR_W, BAR_H, P.rgba(P.INK, 60), radius=14)  # shadow down-right
    pen.rect(0, 0, BAR_W - 4, BAR_H - 4, FRAME_FILL, FRAME_EDGE, 2, radius=14)
    pen.rect(7, 7, BAR_W - 11, BAR_H - 11, None, FRAME_INNER, 1.5, radius=9)
    tray(pen, 301, 12, 511, 82)     # cash: caption and amount
    tray(pen, 529, 12, 739, 82)     # date and hours left
    tray(pen, 748, 12, 1054, 66)    # the window launchers
    tray(pen, 1066, 44, 1272, 86)   # the speed buttons
    # A reed stroke between the money and the calendar, and lamp studs at the ends.
    pen.line([(520, 22), (520, 72)], P.REED, 2, round_ends=True)
    for x in (18, BAR_W - 22):
        pen.circle(x, 48, 5, P.LAMP, P.INK, 1.4)
    return pen.result()


def slide_out():
    """The ticker's backdrop: it slides down from under the bar."""
    pen = Pen(SLIDE_W, SLIDE_H)
    pen.rect(3, 0, SLIDE_W, SLIDE_H, P.rgba(P.INK, 55), radius=10)
    pen.rect(0, -12, SLIDE_W - 3, SLIDE_H - 3, P.mix(P.PAPER, P.WHITE, 0.35), FRAME_EDGE, 1.8, radius=10)
    pen.line([(14, 8), (SLIDE_W - 17, 8)], P.REED_LIGHT, 1.2, round_ends=False)
    return pen.result()


def clear(width, height):
    return Pen(width, height).result()


# ---------------------------------------------------------------- speed buttons

def speed_button(kind):
    """A round timber-rimmed button; the sign says how fast: bars for the
    pause, one to three arrows, and a stop line after three for the fastest."""
    pen = Pen(ICON, ICON)
    pen.circle(25.5, 25.5, 20, P.rgba(P.INK, 70))
    pen.circle(24, 24, 20, P.PLANK_LIGHT, P.TIMBER_DARK, 2)
    pen.chord(6, 6, 42, 42, 0, 180, P.mix(P.PLANK_LIGHT, P.PLANK, 0.6))  # shaded lower half
    pen.circle(24, 24, 20, None, P.TIMBER_DARK, 2)
    sign = P.WATER_DEEP
    if kind == 0:
        pen.rect(16, 14, 21, 34, sign, radius=1.5)
        pen.rect(27, 14, 32, 34, sign, radius=1.5)
        return pen.result()
    arrows = {2: 1, 6: 2, 24: 3, 72: 3}[kind]
    width = {1: 12, 2: 9, 3: 8}[arrows] if kind != 72 else 7
    start = 25 - arrows * width / 2 - (3 if kind == 72 else 0)
    for k in range(arrows):
        x = start + k * width
        pen.poly([(x, 15), (x + width + 1.5, 24), (x, 33)], sign)
    if kind == 72:
        x = start + arrows * width + 2.5
        pen.rect(x, 15, x + 3, 33, sign, radius=1)
    return pen.result()


# ---------------------------------------------------------------- launchers

def launcher_base(pen, colour):
    pen.rect(5, 6, 45, 46, P.rgba(P.INK, 70), radius=9)
    pen.rect(3, 3, 44, 44, colour, P.INK, 2, radius=9)
    pen.poly([(43, 14), (43, 43), (14, 43)], P.mix(colour, P.INK, 0.15))
    pen.rect(3, 3, 44, 44, None, P.INK, 2, radius=9)


def launcher_lists():
    """The search list: a sheet of lines under a magnifying glass."""
    pen = Pen(ICON, ICON)
    launcher_base(pen, P.WATER_SHALLOW)
    pen.rect(10, 9, 30, 37, P.PAPER, P.INK_SOFT, 1.4, radius=2)
    for y in (15, 20, 25, 30):
        pen.line([(13, y), (27, y)], P.STONE, 1.6, round_ends=False)
    pen.line([(31, 31), (39, 39)], P.TIMBER_DARK, 3.4)
    pen.circle(27, 26, 8, P.rgba(P.WATER_FOAM, 220), P.INK, 2)
    return pen.result()


def launcher_assets():
    """The household's belongings: a timber chest with a lamp-bright clasp."""
    pen = Pen(ICON, ICON)
    launcher_base(pen, P.MEADOW)
    pen.rect(9, 20, 39, 38, P.TIMBER_LIGHT, P.INK, 1.5, radius=2)
    pen.chord(9, 10, 39, 30, 180, 360, P.TIMBER)
    pen.arc(9, 10, 39, 30, 180, 360, P.INK, 1.5)
    pen.line([(9, 20), (39, 20)], P.INK, 1.5, round_ends=False)
    for x in (14, 34):
        pen.line([(x, 14), (x, 38)], P.TIMBER_DARK, 1.6, round_ends=False)
    pen.rect(21, 17, 27, 25, P.LAMP, P.INK, 1.2, radius=1)
    return pen.result()


def launcher_stocks():
    """The harbour exchange: a framed chart with a rising line."""
    pen = Pen(ICON, ICON)
    launcher_base(pen, P.SLATE_ROOF_LIGHT)
    pen.rect(9, 10, 39, 37, P.PAPER, P.INK_SOFT, 1.4, radius=2)
    for y in (17, 24, 31):
        pen.line([(11, y), (37, y)], P.mix(P.PAPER, P.STONE_LIGHT, 0.6), 1, round_ends=False)
    pen.line([(12, 32), (19, 25), (24, 28), (31, 18), (36, 14)], P.MARSH_DARK, 2.4)
    pen.circle(36, 14, 2.2, P.LANTERN_RED)
    return pen.result()


def launcher_summary():
    """The month's summary: a calendar leaf with its rings and a marked day."""
    pen = Pen(ICON, ICON)
    launcher_base(pen, P.REED_LIGHT)
    pen.rect(9, 11, 39, 38, P.PAPER, P.INK_SOFT, 1.4, radius=3)
    pen.rect(9, 11, 39, 18, P.LANTERN_RED, P.INK_SOFT, 1.4, radius=3)
    for x in (16, 32):
        pen.line([(x, 8), (x, 14)], P.INK, 2.2)
    for row in range(3):
        for col in range(4):
            pen.circle(14.5 + col * 6.5, 23 + row * 5.5, 1.3, P.STONE)
    pen.circle(27.5, 28.5, 3.2, None, P.LANTERN_RED, 1.6)
    return pen.result()


def launcher_statement():
    """The household's books: a ledger in a green cover with a coin."""
    pen = Pen(ICON, ICON)
    launcher_base(pen, P.PLANK_LIGHT)
    pen.rect(10, 9, 34, 38, P.MARSH_DARK, P.INK, 1.5, radius=2)
    pen.rect(13, 9, 34, 36, P.PAPER, P.INK_SOFT, 1, radius=1)
    for y in (15, 20, 25, 30):
        pen.line([(16, y), (30, y)], P.STONE_LIGHT, 1.2, round_ends=False)
    pen.circle(33, 32, 7, P.LAMP, P.INK, 1.5)
    pen.circle(32, 31, 3, P.LAMP_GLOW)
    return pen.result()


def launcher_influence():
    """Influence in the town: a hall with columns under a pediment."""
    pen = Pen(ICON, ICON)
    launcher_base(pen, P.WATER_FOAM)
    pen.poly([(8, 17), (24, 8), (40, 17)], P.STONE_LIGHT, P.INK, 1.5)
    pen.rect(9, 17, 39, 20, P.STONE, P.INK, 1.2)
    for x in (12, 19, 26, 33):
        pen.rect(x, 21, x + 3.5, 33, P.PAPER, P.INK_SOFT, 1)
    pen.rect(8, 33, 40, 37, P.STONE, P.INK, 1.2)
    pen.circle(24, 13.5, 1.8, P.LAMP)
    return pen.result()


# ---------------------------------------------------------------- the selector

def char_card():
    """A member's button: a round frame for the portrait on the left and a
    slot for the current action's icon on the right."""
    pen = Pen(CARD_W, CARD_H)
    pen.rect(2, 3, CARD_W, CARD_H, P.rgba(P.INK, 60), radius=10)
    pen.rect(0, 0, CARD_W - 2, CARD_H - 3, FRAME_FILL, FRAME_EDGE, 1.8, radius=10)
    pen.rect(4, 4, CARD_W - 6, CARD_H - 7, None, FRAME_INNER, 1, radius=7)
    pen.circle(28, 28.5, 19, P.mix(P.WATER_FOAM, P.PAPER, 0.4), P.TIMBER, 2)  # the portrait's frame
    pen.circle(70, 28.5, 16, TRAY, TRAY_EDGE, 1.4)                          # the action's slot
    return pen.result()


def char_warning():
    """A ring round the card, white: the game tints it red and flashes it."""
    pen = Pen(CARD_W, CARD_H)
    pen.rect(0, 0, CARD_W - 2, CARD_H - 3, None, P.rgba(P.WHITE, 110), 5, radius=10)
    pen.rect(1.5, 1.5, CARD_W - 3.5, CARD_H - 4.5, None, P.WHITE, 2.4, radius=9)
    return pen.result()


def icon_question():
    """No action queued: a round badge with a question sign."""
    pen = Pen(ICON, ICON)
    pen.circle(25.5, 25.5, 19, P.rgba(P.INK, 60))
    pen.circle(24, 24, 19, P.STONE_LIGHT, P.INK_SOFT, 2)
    pen.arc(17, 11, 31, 25, 180, 400, P.PAPER, 3.8)
    pen.line([(27.5, 22.5), (24, 26), (24, 30)], P.PAPER, 3.8)
    pen.circle(24, 35.5, 2.4, P.PAPER)
    return pen.result()


# ---------------------------------------------------------------- priorities

def number_badge(count):
    """A priority: one to four pips on a plank badge; none is a cross."""
    pen = Pen(BADGE, BADGE)
    pen.rect(3, 3, 31, 31, P.rgba(P.INK, 60), radius=6)
    pen.rect(1, 1, 29, 29, P.PLANK_LIGHT, P.TIMBER, 1.6, radius=6)
    if count == 0:
        pen.line([(9, 9), (21, 21)], P.STONE, 3)
        pen.line([(21, 9), (9, 21)], P.STONE, 3)
        return pen.result()
    places = {1: [(15, 15)], 2: [(10, 10), (20, 20)], 3: [(9, 9), (15, 15), (21, 21)],
              4: [(10, 10), (20, 10), (10, 20), (20, 20)]}[count]
    colour = [P.MARSH_DARK, P.MARSH, P.REED_DARK, P.TIMBER][count - 1]
    for x, y in places:
        pen.circle(x, y, 3.2, colour)
    return pen.result()


def arrow(kind):
    """How much a person wants an action: green chevrons up, red down, a grey
    cross for no priority, a lamp-coloured warning when it cannot be done."""
    pen = Pen(BADGE, BADGE)
    if kind == "cross":
        pen.line([(10, 10), (22, 22)], P.STONE, 3.4)
        pen.line([(22, 10), (10, 22)], P.STONE, 3.4)
        return pen.result()
    if kind == "exclamation":
        pen.poly([(16, 4), (29, 27), (3, 27)], P.LAMP, P.INK, 1.6)
        pen.line([(16, 11), (16, 19)], P.INK, 3)
        pen.circle(16, 23.5, 1.7, P.INK)
        return pen.result()
    up = kind.startswith("up")
    count = 2 if kind.endswith("2") else 1
    colour = P.MARSH if up else P.LANTERN_RED
    edge = P.MARSH_DARK if up else P.mix(P.LANTERN_RED, P.INK, 0.4)
    for k in range(count):
        offset = (k - (count - 1) / 2) * 9
        y = 16 + (offset if up else -offset)
        tip, base = (y - 5, y + 5) if up else (y + 5, y - 5)
        pen.line([(6, base), (16, tip), (26, base)], edge, 6.4)
        pen.line([(6, base), (16, tip), (26, base)], colour, 3.8)
    return pen.result()


# ---------------------------------------------------------------- rows and work

def item_blank():
    """The back of an action row: an empty slot for the action's icon."""
    pen = Pen(64, 64)
    pen.rect(0, 0, 64, 64, P.mix(P.PAPER, P.WHITE, 0.45), P.STONE_LIGHT, 1.6, radius=9)
    return pen.result()


def main_menu_button():
    """A wide timber button; a warning label where a popup needs one."""
    width, height = 256, 44
    pen = Pen(width, height)
    pen.rect(3, 3, width, height, P.rgba(P.INK, 60), radius=10)
    pen.rect(0, 0, width - 3, height - 3, P.LAMP_GLOW, P.TIMBER, 1.8, radius=10)
    pen.rect(3, 3, width - 6, (height - 3) / 2, P.mix(P.LAMP_GLOW, P.WHITE, 0.35), radius=8)
    return pen.result()


def work_time(share):
    """Full time, part time or casual work: a clock face filled that far."""
    pen = Pen(ICON, ICON)
    pen.circle(25.5, 25.5, 19, P.rgba(P.INK, 60))
    pen.circle(24, 24, 19, P.PAPER, P.INK, 2)
    if share >= 1.0:
        pen.circle(24, 24, 15, P.WATER)
    else:
        pen.pie(9, 9, 39, 39, -90, -90 + 360 * share, P.WATER)
    for k in range(12):
        a = math.radians(k * 30)
        pen.line([(24 + 16 * math.sin(a), 24 - 16 * math.cos(a)), (24 + 18 * math.sin(a), 24 - 18 * math.cos(a))],
                 P.INK_SOFT, 1.2, round_ends=False)
    pen.line([(24, 24), (24, 12)], P.INK, 2)
    pen.line([(24, 24), (31, 24)], P.INK, 2)
    return pen.result()


def generate():
    out = []
    out.append(save_png(top_bar(), "ui/UIBackTopBar.png", quantize=128))
    out.append(save_png(slide_out(), "ui/UIBackTopBarSlideout.png"))
    out.append(save_png(clear(SLIDE_W, SLIDE_H), "ui/UIBackTopBarSlideoutInvisible.png"))
    for speed, name in ((0, "Pause"), (2, "Slow"), (6, "Normal"), (24, "Fast"), (72, "Fastest")):
        out.append(save_png(speed_button(speed), "ui/UIIconGameSpeed%s.png" % name))
    out.append(save_png(launcher_lists(), "ui/UIIconLists.png"))
    out.append(save_png(launcher_assets(), "ui/UIIconAssets.png"))
    out.append(save_png(launcher_stocks(), "ui/UIIconStockMarket.png"))
    out.append(save_png(launcher_summary(), "ui/UIIconSummaryMonth.png"))
    out.append(save_png(launcher_statement(), "ui/UIIconIncomeSt.png"))
    out.append(save_png(launcher_influence(), "ui/UIIconInfluenceWindow.png"))
    out.append(save_png(char_card(), "ui/UICharSelect.png"))
    out.append(save_png(char_warning(), "ui/UICharSelectWarning.png"))
    out.append(save_png(icon_question(), "ui/UIIconQuestionMark.png"))
    for count in range(1, 5):
        out.append(save_png(number_badge(count), "ui/UINum%d.png" % count))
    out.append(save_png(number_badge(0), "ui/UINumX.png"))
    for kind, name in (("up2", "Up2"), ("up", "Up"), ("down", "Down"), ("down2", "Down2"), ("cross", "Cross"),
                       ("exclamation", "Exclamation")):
        out.append(save_png(arrow(kind), "ui/UIArrow%s.png" % name))
    out.append(save_png(item_blank(), "ui/UIItemBlank.png"))
    out.append(save_png(main_menu_button(), "ui/UIMainMenuButton.png"))
    for share, name in ((1.0, "FullTime"), (0.5, "PartTime"), (0.25, "Casual")):
        out.append(save_png(work_time(share), "ui/UIIconWork%s.png" % name))
    return out
