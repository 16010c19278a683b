"""The firm panel's own pictures: the open sign, the section titles' icons
(staff, contracts, fittings, brand, address), the row buttons (hire, cancel a
contract, a default job), the empty-jobs plate, the pie of the contracts
window and the glow that marks a job's workers.
"""
from . import palette as P
from .common import save_png
from .pen import Pen

ICON = 48
SLOT = 64


def shadowed_badge(fill, edge=P.INK_SOFT):
    pen = Pen(ICON, ICON)
    pen.circle(25.5, 25.5, 19, P.rgba(P.INK, 60))
    pen.circle(24, 24, 19, fill, edge, 2)
    return pen


def person(pen, cx, cy, scale, coat):
    """A head and shoulders."""
    pen.ellipse(cx - 9 * scale, cy + 2 * scale, cx + 9 * scale, cy + 16 * scale, coat, P.INK, 1.4)
    pen.circle(cx, cy - 3 * scale, 5.5 * scale, P.PLANK_LIGHT, P.INK, 1.4)


def sign_blank():
    """A hanging shop sign: a timber board on two chains; the game writes
    open or closed on it."""
    width, height = 128, 72
    pen = Pen(width, height)
    pen.line([(30, 2), (30, 16)], P.INK_SOFT, 2)
    pen.line([(98, 2), (98, 16)], P.INK_SOFT, 2)
    pen.rect(8, 18, width - 4, height - 2, P.rgba(P.INK, 60), radius=8)
    pen.rect(4, 14, width - 8, height - 6, P.PLANK_LIGHT, P.TIMBER_DARK, 2.4, radius=8)
    pen.rect(10, 20, width - 14, height - 12, None, P.PLANK, 1.5, radius=5)
    return pen.result()


def icon_staff():
    """Two workers side by side."""
    pen = Pen(ICON, ICON)
    person(pen, 17, 20, 1.0, P.WATER)
    person(pen, 31, 22, 1.0, P.MARSH)
    return pen.result()


def icon_contract():
    """A rolled order with a lamp-coloured seal."""
    pen = Pen(ICON, ICON)
    pen.rect(11, 7, 37, 41, P.rgba(P.INK, 60), radius=3)
    pen.rect(9, 5, 35, 39, P.PAPER, P.INK_SOFT, 1.6, radius=3)
    for y in (13, 19, 25):
        pen.line([(14, y), (30, y)], P.STONE, 1.6)
    pen.circle(30, 33, 6, P.LANTERN_RED, P.INK, 1.4)
    return pen.result()


def icon_contract_cancel():
    """The order under a red cross."""
    pen = Pen(ICON, ICON)
    pen.rect(12, 8, 34, 40, P.PAPER, P.INK_SOFT, 1.6, radius=3)
    pen.line([(10, 10), (38, 38)], P.LANTERN_RED, 4.5)
    pen.line([(38, 10), (10, 38)], P.LANTERN_RED, 4.5)
    return pen.result()


def icon_hire():
    """A worker with a green plus: take someone on."""
    pen = Pen(ICON, ICON)
    person(pen, 19, 21, 1.1, P.WATER)
    pen.circle(35, 33, 9, P.MARSH_LIGHT, P.INK, 1.5)
    pen.line([(35, 28), (35, 38)], P.PAPER, 2.6)
    pen.line([(30, 33), (40, 33)], P.PAPER, 2.6)
    return pen.result()


def icon_job_default():
    """A workbench with a lamp above it: the job a business is run around."""
    pen = Pen(ICON, ICON)
    pen.rect(7, 26, 41, 32, P.TIMBER_LIGHT, P.INK, 1.5)
    pen.line([(11, 32), (11, 42)], P.TIMBER_DARK, 2.4)
    pen.line([(37, 32), (37, 42)], P.TIMBER_DARK, 2.4)
    pen.line([(24, 4), (24, 12)], P.INK_SOFT, 1.6)
    pen.poly([(16, 18), (32, 18), (28, 12), (20, 12)], P.LAMP, P.INK, 1.4)
    pen.circle(24, 20, 3, P.LAMP_GLOW)
    return pen.result()


def no_jobs_plate():
    """A faded plank the message of an empty jobs list is written on."""
    width, height = 64, 48
    pen = Pen(width, height)
    pen.rect(2, 8, width - 2, height - 8, P.mix(P.PAPER, P.STONE_LIGHT, 0.4), P.STONE, 1.4, radius=5)
    pen.line([(14, 24), (50, 24)], P.STONE, 2.4)
    return pen.result()


def icon_furnishings():
    """A chair and a shelf: the fittings of the premises."""
    pen = Pen(ICON, ICON)
    pen.rect(6, 8, 24, 12, P.TIMBER, P.INK, 1.2)
    pen.rect(6, 18, 24, 22, P.TIMBER, P.INK, 1.2)
    pen.rect(28, 12, 32, 40, P.TIMBER_LIGHT, P.INK, 1.2)
    pen.rect(28, 24, 42, 28, P.PLANK, P.INK, 1.2)
    pen.line([(40, 28), (40, 40)], P.TIMBER_DARK, 2.4)
    return pen.result()


def icon_brand():
    """A megaphone over a heart: how well known and how well liked."""
    pen = shadowed_badge(P.REED_DARK)
    pen.poly([(13, 20), (23, 20), (34, 12), (34, 36), (23, 28), (13, 28)], P.PAPER, P.INK, 1.4)
    pen.circle(37, 16, 2, P.LAMP)
    return pen.result()


def icon_pie():
    """A pie with a slice taken out: a share."""
    pen = Pen(ICON, ICON)
    pen.circle(25, 25, 18, P.rgba(P.INK, 60))
    pen.pie(6, 6, 42, 42, -90, 200, P.WATER)
    pen.pie(6, 6, 42, 42, 200, 270, P.LAMP)
    pen.circle(24, 24, 18, None, P.INK, 1.6)
    return pen.result()


def item_glow():
    """A staff slot lit up: the worker of the job under the mouse."""
    pen = Pen(SLOT, SLOT)
    pen.rect(0, 0, SLOT, SLOT, P.rgba(P.LAMP_GLOW, 200), P.LAMP, 3, radius=9)
    return pen.result()


def generate():
    out = []
    out.append(save_png(sign_blank(), "ui/UIIconFirmSignBlank.png"))
    out.append(save_png(icon_staff(), "ui/UIIconStaff.png"))
    out.append(save_png(icon_contract(), "ui/UIIconFirmContract.png"))
    out.append(save_png(icon_contract_cancel(), "ui/UIIconContractCancel.png"))
    out.append(save_png(icon_hire(), "ui/UIIconJobHireWorkers.png"))
    out.append(save_png(icon_job_default(), "ui/UIIconJobDefault.png"))
    out.append(save_png(no_jobs_plate(), "ui/UIIconNoJobs.png"))
    out.append(save_png(icon_furnishings(), "ui/UIIconFurnishings.png"))
    out.append(save_png(icon_brand(), "ui/UIIconBrandAware.png"))
    out.append(save_png(icon_pie(), "ui/UIIconPieChart.png"))
    out.append(save_png(item_glow(), "ui/UIItemGlow.png"))
    return out
