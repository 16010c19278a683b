"""The main menu's backdrop: Fenholt's harbour front at dusk, seen across the
water from the marsh, quiet in the middle where the menu sits."""
import random

from PIL import Image, ImageDraw

from . import palette as P
from .common import save_png, seeded

W, H = 1920, 1080
SS = 2

SKY = (226, 206, 168)
SKY_HIGH = (214, 196, 164)
SUN = P.LAMP_GLOW
FAR_TOWN = (120, 118, 112)
NEAR_TOWN = (84, 76, 68)
WINDOW = P.LAMP


def backdrop():
    img = Image.new("RGB", (W * SS, H * SS), SKY)
    d = ImageDraw.Draw(img)

    def box(x0, y0, x1, y1):
        return [x0 * SS, y0 * SS, x1 * SS, y1 * SS]

    def poly(points, fill):
        d.polygon([(x * SS, y * SS) for x, y in points], fill=fill)

    horizon = 700
    # Two-tone sky and a low sun.
    d.rectangle(box(0, 0, W, 300), fill=SKY_HIGH)
    d.ellipse(box(1340, 520, 1520, 700), fill=SUN)
    # Long flat clouds.
    for x, y, w in ((180, 170, 420), (1250, 120, 360), (760, 250, 300), (1500, 330, 260)):
        d.rounded_rectangle(box(x, y, x + w, y + 22), radius=11 * SS, fill=(236, 222, 192))
    # Far shore: marsh line and the town's roofs against the sky.
    rnd = random.Random(seeded(1, 2, 3))
    poly([(0, horizon), (0, horizon - 24), (W, horizon - 30), (W, horizon)], P.MARSH_DARK)
    x = 40
    while x < W - 40:
        w = rnd.randint(40, 90)
        if 700 < x < 1220:  # keep the middle low and calm
            h = rnd.randint(10, 26)
        else:
            h = rnd.randint(30, 80)
        top = horizon - 24 - h
        colour = FAR_TOWN
        poly([(x, horizon - 20), (x, top + 12), (x + w / 2, top - 8), (x + w, top + 12), (x + w, horizon - 20)], colour)
        if rnd.random() < 0.35 and not 700 < x < 1220:
            cx = x + w * 0.7
            d.rectangle(box(cx, top - 12, cx + 8, top + 6), fill=colour)
            d.ellipse(box(cx - 4, top - 34, cx + 18, top - 16), fill=(214, 204, 184))
        if rnd.random() < 0.6:
            wx = x + rnd.randint(8, max(9, w - 16))
            d.rectangle(box(wx, top + 20, wx + 7, top + 28), fill=WINDOW)
        x += w + rnd.randint(-6, 12)
    # A lighthouse on the right and the harbour crane on the left.
    poly([(1690, horizon - 24), (1702, 470), (1730, 470), (1742, horizon - 24)], P.PAPER)
    d.rectangle(box(1700, 520, 1744, 540), fill=P.LANTERN_RED)
    d.rectangle(box(1698, 440, 1734, 470), fill=NEAR_TOWN)
    d.rectangle(box(1706, 446, 1726, 464), fill=P.LAMP)
    poly([(1692, 440), (1716, 420), (1740, 440)], NEAR_TOWN)
    poly([(260, horizon - 24), (270, 520), (282, 520), (292, horizon - 24)], NEAR_TOWN)
    d.line([(276 * SS, 524 * SS), (420 * SS, 470 * SS)], fill=NEAR_TOWN, width=10 * SS)
    d.line([(412 * SS, 474 * SS), (412 * SS, 560 * SS)], fill=NEAR_TOWN, width=3 * SS)
    # Boardwalk on stilts along the shore.
    d.rectangle(box(0, horizon - 8, W, horizon + 2), fill=P.TIMBER)
    for px in range(20, W, 64):
        d.rectangle(box(px, horizon + 2, px + 6, horizon + 26), fill=P.TIMBER_DARK)
    # Water: two tones, with the sun's path and long ripples.
    d.rectangle(box(0, horizon + 2, W, H), fill=P.WATER)
    d.rectangle(box(0, horizon + 120, W, H), fill=P.WATER_DEEP)
    for k in range(12):
        y = horizon + 18 + k * 26
        w = 150 - k * 8
        d.rounded_rectangle(box(1430 - w / 2, y, 1430 + w / 2, y + 6), radius=3 * SS, fill=P.LAMP_GLOW)
    for k in range(60):
        r = random.Random(seeded(k, 9))
        y = r.randint(horizon + 30, H - 20)
        x0 = r.randint(0, W)
        if 1300 < x0 < 1560:
            continue
        d.rounded_rectangle(box(x0, y, x0 + r.randint(40, 140), y + 4), radius=2 * SS,
                            fill=P.WATER_SHALLOW if y < horizon + 120 else P.WATER)
    # A moored boat with a lantern.
    poly([(520, 800), (700, 800), (680, 830), (545, 830)], P.TIMBER_DARK)
    poly([(528, 800), (692, 800), (686, 810), (534, 810)], P.PLANK)
    d.line([(610 * SS, 800 * SS), (610 * SS, 650 * SS)], fill=P.TIMBER_DARK, width=5 * SS)
    poly([(614, 660), (680, 790), (614, 790)], P.PAPER)
    d.ellipse(box(660, 786, 676, 802), fill=P.LAMP)
    # Foreground reeds in both lower corners.
    for side in (0, 1):
        for k in range(70):
            r = random.Random(seeded(side, k, 77))
            base_x = r.randint(0, 380) if side == 0 else W - r.randint(0, 380)
            base_y = H + 10
            height = r.randint(120, 330) * (1 - abs((base_x if side == 0 else W - base_x) / 380) * 0.6)
            lean = r.randint(-30, 30)
            colour = r.choice([P.REED, P.REED_DARK, P.MARSH_DARK, P.MARSH])
            d.line([(base_x * SS, base_y * SS), ((base_x + lean) * SS, (base_y - height) * SS)], fill=colour,
                   width=r.randint(4, 7) * SS)
            if r.random() < 0.3:
                hx, hy = base_x + lean, base_y - height
                d.ellipse(box(hx - 6, hy - 22, hx + 6, hy + 4), fill=P.TIMBER)
    return img.resize((W, H), Image.Resampling.BOX)


def back_bars():
    """Calm bands that sit over the backdrop behind the menu's buttons."""
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, W, 56], fill=P.rgba(P.INK, 150))
    d.rectangle([0, H - 56, W, H], fill=P.rgba(P.INK, 150))
    d.rectangle([0, 56, W, 59], fill=P.rgba(P.LAMP, 200))
    d.rectangle([0, H - 59, W, H - 56], fill=P.rgba(P.LAMP, 200))
    d.rectangle([W // 2 - 300, 59, W // 2 + 300, H - 59], fill=P.rgba(P.INK, 70))
    return img


def generate():
    return [save_png(backdrop(), "ui/UIMainMenuBackBlank.png", quantize=128),
            save_png(back_bars(), "ui/UIMainMenuBackBars.png")]
