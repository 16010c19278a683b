"""The main menu's own pictures: the panel behind the main choice, the
logo (the game's name beside a quill over the marsh), the alert line's back, the falling
banknotes and the household screen's trash icon."""
from PIL import Image, ImageDraw, ImageFont

from . import palette as P
from .common import save_png

SS = 4


def _canvas(w, h):
    img = Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))
    return img, ImageDraw.Draw(img)


def _done(img, w, h):
    return img.resize((w, h), Image.Resampling.BOX)


def choice_back():
    """A tall rounded panel of dark ink behind the seven buttons."""
    w, h = 360, 520
    img, d = _canvas(w, h)
    d.rounded_rectangle([2 * SS, 4 * SS, (w - 2) * SS, h * SS], radius=18 * SS, fill=P.rgba(P.INK, 60))
    d.rounded_rectangle([0, 0, (w - 4) * SS, (h - 4) * SS], radius=18 * SS, fill=P.rgba(P.INK, 170),
                        outline=P.rgba(P.LAMP, 220), width=3 * SS)
    return _done(img, w, h)


def screen_back():
    """The plain ground of every menu screen but the main choice: dark ink, nearly opaque, so the
    screens' white and grey texts never stand on the town picture."""
    w, h = 256, 256
    img, d = _canvas(w, h)
    d.rounded_rectangle([0, 0, (w - 1) * SS, (h - 1) * SS], radius=18 * SS, fill=P.rgba(P.INK, 236),
                        outline=P.rgba(P.LAMP, 220), width=3 * SS)
    return _done(img, w, h)


LOGO_FONT = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"   # fonts-quicksand (scripts/deps.sh)


def logo():
    """The game's name beside a quill leaning over reeds and a line of water."""
    w, h = 420, 140
    img, d = _canvas(w, h)

    def pt(x, y):
        return (x * SS, y * SS)

    # Water line and reeds.
    d.rounded_rectangle([14 * SS, 112 * SS, 406 * SS, 121 * SS], radius=4 * SS, fill=P.WATER)
    for x, top in ((22, 46), (36, 62), (392, 56)):
        d.line([pt(x, 114), pt(x + 5, top)], fill=P.REED_DARK, width=4 * SS)
        d.ellipse([(x + 1) * SS, (top - 15) * SS, (x + 9) * SS, (top + 2) * SS], fill=P.TIMBER)
    # The quill: a feather from lower left to upper right, left of the name.
    feather = [pt(52, 104), pt(74, 74), pt(104, 34), pt(114, 20), pt(112, 40), pt(94, 74), pt(62, 106)]
    d.polygon(feather, fill=P.PAPER, outline=P.INK_SOFT)
    d.polygon([pt(62, 96), pt(86, 66), pt(110, 28), pt(96, 66)], fill=P.SMOKE)
    d.line([pt(48, 114), pt(112, 24)], fill=P.INK_SOFT, width=3 * SS)
    d.polygon([pt(42, 122), pt(50, 108), pt(55, 114)], fill=P.INK)
    # The name, in the interface's own rounded face, paper on an ink edge.
    name = "Quillmarsh"
    size = 62
    while True:   # the largest size that fits between the quill and the right reed
        font = ImageFont.truetype(LOGO_FONT, size * SS)
        box = d.textbbox((0, 0), name, font=font, stroke_width=3 * SS)
        if (box[2] - box[0]) / SS <= 262 or size <= 20:
            break
        size -= 1
    x = (128 + (398 - 128 - (box[2] - box[0]) / SS) / 2) * SS - box[0]
    y = (66 - (box[3] - box[1]) / SS / 2) * SS - box[1]
    d.text((x + 3 * SS, y + 4 * SS), name, font=font, fill=P.rgba(P.INK, 110), stroke_width=3 * SS,
           stroke_fill=P.rgba(P.INK, 110))
    d.text((x, y), name, font=font, fill=P.PAPER, stroke_width=3 * SS, stroke_fill=P.INK)
    return _done(img, w, h)


def alert_back():
    """A small rounded dark plate, stretched behind the alert text."""
    w, h = 64, 32
    img, d = _canvas(w, h)
    d.rounded_rectangle([0, 0, (w - 1) * SS, (h - 1) * SS], radius=8 * SS, fill=P.rgba(P.INK, 210),
                        outline=P.rgba(P.LANTERN_RED, 230), width=2 * SS)
    return _done(img, w, h)


def banknote(value):
    """A banknote: paper green with a round seal; more value, more seals."""
    w, h = 72, 36
    img, d = _canvas(w, h)
    green, green_dark = (150, 176, 120), (104, 132, 86)
    d.rounded_rectangle([2 * SS, 3 * SS, (w - 1) * SS, h * SS], radius=3 * SS, fill=P.rgba(P.INK, 64))
    d.rounded_rectangle([0, 0, (w - 3) * SS, (h - 3) * SS], radius=3 * SS, fill=green, outline=green_dark,
                        width=2 * SS)
    d.rectangle([5 * SS, 5 * SS, (w - 8) * SS, (h - 8) * SS], outline=green_dark, width=1 * SS)
    for k in range(value):
        cx = 18 + k * 14
        d.ellipse([(cx - 6) * SS, 10 * SS, (cx + 6) * SS, 22 * SS], fill=P.PAPER, outline=green_dark, width=SS)
    return _done(img, w, h)


def trash_icon():
    """A bin with a lid, white and greys so the game may tint it."""
    w, h = 48, 48
    img, d = _canvas(w, h)
    d.rounded_rectangle([12 * SS, 16 * SS, 36 * SS, 42 * SS], radius=3 * SS, fill=(222, 222, 222),
                        outline=(128, 128, 128), width=2 * SS)
    for x in (18, 24, 30):
        d.line([(x * SS, 20 * SS), (x * SS, 38 * SS)], fill=(182, 182, 182), width=2 * SS)
    d.rounded_rectangle([9 * SS, 10 * SS, 39 * SS, 15 * SS], radius=2 * SS, fill=(255, 255, 255),
                        outline=(128, 128, 128), width=2 * SS)
    d.rectangle([20 * SS, 6 * SS, 28 * SS, 10 * SS], outline=(128, 128, 128), width=2 * SS)
    return _done(img, w, h)


def generate():
    return [save_png(choice_back(), "ui/UIMainChoiceBack.png"),
            save_png(screen_back(), "ui/UIBackMainMenuScreen.png"),
            save_png(logo(), "ui/UILogoOneLine.png"),
            save_png(alert_back(), "ui/UIBackMainMenuAlert.png"),
            save_png(banknote(1), "ui/UIMainMenuCash1.png"),
            save_png(banknote(2), "ui/UIMainMenuCash2.png"),
            save_png(banknote(3), "ui/UIMainMenuCash4.png"),
            save_png(trash_icon(), "ui/UIIconTrash.png")]

