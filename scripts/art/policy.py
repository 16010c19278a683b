"""The town's policies: the icon of a policy notice and of the policy tab, a
sealed council charter (ruled lines for its words, no text)."""
from . import palette as P
from .common import save_png
from .pen import Pen

ICON = 48


def icon_policy():
    """A charter unrolled between two rods, sealed with red wax and a ribbon."""
    pen = Pen(ICON, ICON)
    pen.rect(11, 9, 40, 42, P.rgba(P.INK, 60), radius=2)                    # shadow down-right
    pen.rect(9, 7, 38, 40, P.PAPER, P.INK_SOFT, 1.5, radius=2)              # the sheet
    pen.rect(31, 7, 38, 40, P.mix(P.PAPER, P.PLANK_LIGHT, 0.45))            # its shaded side
    pen.rect(9, 7, 38, 40, None, P.INK_SOFT, 1.5, radius=2)
    for y in (14, 18.5, 23, 27.5):
        pen.line([(14, y), (33, y)], P.STONE, 1.4, round_ends=False)        # ruled lines for the words
    for y in (6, 39):                                                       # the rods
        pen.rect(6, y - 1.5, 41, y + 2.5, P.TIMBER_LIGHT, P.TIMBER_DARK, 1.2, radius=2)
    pen.poly([(27, 34), (25, 44), (28.5, 41.5), (31, 44.5), (31.5, 35)], P.LANTERN_RED, P.INK_SOFT, 1)  # ribbon
    pen.circle(29, 32, 5.5, P.LANTERN_RED, P.mix(P.LANTERN_RED, P.INK, 0.5), 1.5)  # the wax seal
    pen.circle(27.5, 30.5, 1.6, P.mix(P.LANTERN_RED, P.WHITE, 0.35))
    return pen.result()


def generate():
    return [save_png(icon_policy(), "ui/UIIconPolicy.png")]
