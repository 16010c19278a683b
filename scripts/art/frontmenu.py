"""The main menu's own pictures: the panel behind the main choice, the
wordless logo (a quill over the marsh), the alert line's back, the falling
banknotes and the household screen's trash icon."""
from PIL import Image, ImageDraw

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


def logo():
    """A quill pen leaning over three reeds and a line of water."""
    w, h = 420, 140
    img, d = _canvas(w, h)

    def pt(x, y):
        return (x * SS, y * SS)

    # Water line and reeds.
    d.rounded_rectangle([40 * SS, 112 * SS, 380 * SS, 122 * SS], radius=5 * SS, fill=P.WATER)
    for x, top in ((120, 40), (140, 58), (300, 50)):
        d.line([pt(x, 114), pt(x + 6, top)], fill=P.REED_DARK, width=5 * SS)
        d.ellipse([(x + 1) * SS, (top - 18) * SS, (x + 11) * SS, (top + 2) * SS], fill=P.TIMBER)
    # The quill: a long feather from lower left to upper right.
    feather = [pt(170, 108), pt(210, 70), pt(280, 24), pt(300, 14), pt(292, 34), pt(246, 76), pt(186, 110)]
    d.polygon(feather, fill=P.PAPER, outline=P.INK_SOFT)
    d.polygon([pt(186, 96), pt(236, 62), pt(290, 22), pt(246, 70)], fill=P.SMOKE)
    d.line([pt(162, 118), pt(296, 18)], fill=P.INK_SOFT, width=3 * SS)
    d.polygon([pt(156, 126), pt(170, 108), pt(176, 116)], fill=P.INK)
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

