"""Character body parts: a head-and-shoulders portrait stacked from layers.

Every layer is a 64 x 64 picture with the head's centre at the picture's
centre (32, 32), so all layers of one body share one anchor (the middle) and
one position; the game scales hair and face features about that middle by
the face's extra scale. The face, hair, back hair and beard are drawn in
white and greys: the game multiplies them by the skin or hair colour. Eyes,
nose, brows and clothes keep their own colours (they get no colour, which
reads as white); nose and stubble are translucent, so they darken any skin.
"""
import math

from PIL import Image, ImageChops, ImageDraw

from . import palette as P
from .common import save_png
from .pen import Pen

SIZE = 64
C = SIZE / 2

# Tint-ready greys: white takes the colour as it is, greys darken it.
LIT = (255, 255, 255)
SHADE = (222, 222, 222)
DEEP = (182, 182, 182)
LINE = (128, 128, 128)

# Head outlines (width, height, chin taper) matching the faces' extra scales
# of the data: hair drawn for the base head of 28 x 34 fits each after scaling.
FACES = {
    "CharFaceRound": (30, 32, 0.0),
    "CharFaceLong": (26.5, 37, 0.15),
    "CharFaceBroad": (31, 34, -0.2),
    "CharFaceHeart": (29, 34, 0.45),
}


def head_shape(w, h, taper, steps=48):
    """Points of a head outline: an ellipse whose lower half narrows to the
    chin by `taper` (negative: a squarer jaw)."""
    pts = []
    for i in range(steps):
        a = 2 * math.pi * i / steps
        x, y = math.cos(a) * w / 2, math.sin(a) * h / 2
        if y > 0:  # lower half (y down)
            t = y / (h / 2)
            if taper >= 0:
                x *= 1 - taper * t * t
            else:
                x = math.copysign(min(abs(x) * (1 - taper * t * t), w / 2), x) if t < 0.85 else x * 1.08
        pts.append((C + x, C + y))
    return pts


def face(name):
    w, h, taper = FACES[name]
    pen = Pen(SIZE, SIZE)
    # Neck.
    pen.rect(C - 5.5, C + h / 2 - 8, C + 5.5, C + 22, LIT, LINE, 1.2)
    pen.rect(C - 5, C + h / 2 - 7, C + 5, C + h / 2, DEEP)
    # Ears.
    for side in (-1, 1):
        ex = C + side * (w / 2 - 0.5)
        pen.ellipse(ex - 3, C - 4, ex + 3, C + 5, LIT, LINE, 1.2)
    shape = head_shape(w, h, taper)
    pen.poly(shape, LIT, LINE, 1.4)
    # Shade on the right cheek and under the jaw.
    shade = [(x, y) for x, y in shape if x >= C + w * 0.12 or y >= C + h * 0.36]
    inner = [(C + (x - C) * 0.78 + 2.5, C + (y - C) * 0.8 + 1.5) for x, y in reversed(shade)]
    pen.poly(shade + inner, SHADE)
    pen.poly(shape, None, LINE, 1.4)
    # Mouth and cheeks.
    mouth_y = C + h * 0.3
    pen.line([(C - 3.5, mouth_y), (C, mouth_y + 1), (C + 3.5, mouth_y)], DEEP, 1.4)
    return pen.result()


EYE_Y = C - 1
EYE_DX = 6.5


def eyes(kind):
    pen = Pen(SIZE, SIZE)
    for side in (-1, 1):
        x = C + side * EYE_DX
        if kind == "Wide":
            pen.ellipse(x - 3, EYE_Y - 2.4, x + 3, EYE_Y + 2.4, P.PAPER, P.INK_SOFT, 0.9)
            pen.circle(x + 0.4, EYE_Y + 0.3, 1.6, P.INK)
            pen.circle(x + 0.9, EYE_Y - 0.4, 0.5, P.WHITE)
        elif kind == "Narrow":
            pen.poly([(x - 3.2, EYE_Y), (x, EYE_Y - 1.3), (x + 3.2, EYE_Y), (x, EYE_Y + 1.1)], P.PAPER, P.INK, 0.9)
            pen.ellipse(x - 1.2, EYE_Y - 1.1, x + 1.6, EYE_Y + 1, P.INK)
        else:  # heavy-lidded
            pen.ellipse(x - 3, EYE_Y - 1.8, x + 3, EYE_Y + 2.2, P.PAPER, P.INK_SOFT, 0.9)
            pen.circle(x + 0.3, EYE_Y + 0.6, 1.5, P.INK)
            pen.chord(x - 3.2, EYE_Y - 2.4, x + 3.2, EYE_Y + 2.4, 180, 360, P.rgba(P.TIMBER, 255))
            pen.line([(x - 3.4, EYE_Y), (x + 3.4, EYE_Y)], P.INK, 1.1)
    return pen.result()


NOSE_INK = P.rgba(P.TIMBER_DARK, 120)


def nose(kind):
    pen = Pen(SIZE, SIZE)
    y0 = C + 1
    if kind == "Straight":
        pen.line([(C + 0.5, y0), (C + 1.3, y0 + 6)], NOSE_INK, 1.3)
        pen.line([(C - 1.8, y0 + 7), (C + 0.3, y0 + 7.8), (C + 2.4, y0 + 6.6)], NOSE_INK, 1.3)
    elif kind == "Snub":
        pen.line([(C - 2.2, y0 + 5), (C - 0.6, y0 + 6.6), (C + 1.2, y0 + 6.6), (C + 2.4, y0 + 5)], NOSE_INK, 1.4)
        pen.circle(C + 0.2, y0 + 4.6, 1.0, P.rgba(P.WHITE, 110))
    else:  # hooked
        pen.line([(C - 0.2, y0 - 1), (C + 2.2, y0 + 3), (C + 2.8, y0 + 6), (C + 0.6, y0 + 7.8)], NOSE_INK, 1.4)
        pen.line([(C - 1.8, y0 + 7.2), (C - 0.4, y0 + 7.9)], NOSE_INK, 1.2)
    return pen.result()


BROW = P.rgba(P.TIMBER_DARK, 225)


def brows(kind):
    pen = Pen(SIZE, SIZE)
    y = EYE_Y - 4.6
    for side in (-1, 1):
        x = C + side * EYE_DX
        inner, outer = x - side * 3.4, x + side * 3.6
        if kind == "Thick":
            pen.line([(inner, y + 0.3), (x, y - 0.5), (outer, y + 0.2)], BROW, 2.3)
        elif kind == "Fine":
            pen.line([(inner, y + 0.4), (x, y - 0.3), (outer, y + 0.5)], BROW, 1.0)
        else:  # arched
            pen.line([(inner, y + 0.8), (x - side * 0.6, y - 1.3), (outer, y + 0.6)], BROW, 1.4)
    return pen.result()


def clip_to_portrait(image):
    """Keeps the part of the picture inside the portrait's round frame."""
    mask = Image.new("L", (SIZE * 4, SIZE * 4), 0)
    ImageDraw.Draw(mask).ellipse([4, 4, SIZE * 4 - 5, SIZE * 4 - 5], fill=255)
    mask = mask.resize((SIZE, SIZE), Image.Resampling.BOX)
    out = image.copy()
    out.putalpha(ImageChops.multiply(out.getchannel("A"), mask))
    return out


def torso(pen, colour, outline=P.INK_SOFT):
    """Shoulders from under the chin to the frame's bottom."""
    shape = [(C - 8, C + 16), (C - 20, C + 19), (C - 27, C + 25), (C - 30, C + 34), (C + 30, C + 34), (C + 27, C + 25),
             (C + 20, C + 19), (C + 8, C + 16)]
    pen.poly(shape, colour, outline, 1.4)


def clothes(kind):
    pen = Pen(SIZE, SIZE)
    if kind == "Oilskin":
        torso(pen, P.REED)
        pen.poly([(C + 6, C + 17), (C + 20, C + 19), (C + 27, C + 25), (C + 30, C + 34), (C + 4, C + 34)], P.REED_DARK)
        torso(pen, None)
        # High collar turned up, and the front closure with toggles.
        pen.poly([(C - 9, C + 13), (C - 3, C + 20), (C, C + 17), (C + 3, C + 20), (C + 9, C + 13), (C + 11, C + 18),
                  (C + 3, C + 23), (C, C + 21), (C - 3, C + 23), (C - 11, C + 18)], P.REED_LIGHT, P.INK_SOFT, 1.2)
        pen.line([(C, C + 22), (C, C + 34)], P.INK_SOFT, 1.2)
        for y in (C + 25, C + 29):
            pen.rect(C - 2.5, y, C + 2.5, y + 1.6, P.TIMBER_DARK)
    elif kind == "Jumper":
        torso(pen, P.SLATE_ROOF_LIGHT)
        pen.poly([(C + 6, C + 17), (C + 20, C + 19), (C + 27, C + 25), (C + 30, C + 34), (C + 4, C + 34)], P.SLATE_ROOF)
        torso(pen, None)
        # Rolled neck and knit ribs.
        pen.ellipse(C - 8.5, C + 13.5, C + 8.5, C + 20.5, P.STONE_LIGHT, P.INK_SOFT, 1.2)
        pen.ellipse(C - 5.5, C + 14.5, C + 5.5, C + 18, P.STONE)
        for x in (-16, -10, 10, 16):
            pen.line([(C + x, C + 24), (C + x, C + 33)], P.mix(P.SLATE_ROOF, P.INK, 0.2), 1)
    elif kind == "Apron":
        torso(pen, P.TILE_ROOF)
        pen.poly([(C + 6, C + 17), (C + 20, C + 19), (C + 27, C + 25), (C + 30, C + 34), (C + 4, C + 34)], P.mix(P.TILE_ROOF, P.INK, 0.2))
        torso(pen, None)
        # Round neckline, apron bib with straps.
        pen.rect(C - 8, C + 22, C + 8, C + 34, P.PAPER, P.INK_SOFT, 1.2)
        pen.line([(C - 7, C + 22), (C - 11, C + 17)], P.PAPER, 2)
        pen.line([(C + 7, C + 22), (C + 11, C + 17)], P.PAPER, 2)
        pen.rect(C - 4, C + 26, C + 4, C + 30, P.STONE_LIGHT)
    else:  # waistcoat
        torso(pen, P.PAPER)
        pen.poly([(C - 8, C + 16), (C - 20, C + 19), (C - 27, C + 25), (C - 30, C + 34), (C - 5, C + 34), (C - 2, C + 24)],
                 P.TIMBER, P.INK_SOFT, 1.2)
        pen.poly([(C + 8, C + 16), (C + 20, C + 19), (C + 27, C + 25), (C + 30, C + 34), (C + 5, C + 34), (C + 2, C + 24)],
                 P.TIMBER_DARK, P.INK_SOFT, 1.2)
        pen.poly([(C - 5, C + 14), (C, C + 19), (C + 5, C + 14), (C + 3, C + 21), (C, C + 20), (C - 3, C + 21)],
                 P.PAPER, P.INK_SOFT, 1)
        pen.line([(C - 2, C + 20), (C + 2, C + 20)], P.LANTERN_RED, 1.8)
        for y in (C + 27, C + 31):
            pen.circle(C - 3.5, y, 1, P.LAMP)
    return clip_to_portrait(pen.result())


# Hair: drawn for the base head (28 x 34 around the centre).
HW, HH = 14, 17  # half width and half height of the base head


def hair(kind):
    pen = Pen(SIZE, SIZE)
    top = C - HH
    if kind == "Crop":
        cap = [(C - HW - 1, C + 1), (C - HW - 1.5, C - 8), (C - 10, top - 1), (C, top - 2.5), (C + 10, top - 1),
               (C + HW + 1.5, C - 8), (C + HW + 1, C + 1), (C + HW - 2, C - 4), (C + 6, C - 8), (C - 4, C - 9),
               (C - HW + 2, C - 4)]
        pen.poly(cap, LIT, LINE, 1.3)
        pen.poly([(C + 4, top - 1.5), (C + 10, top - 0.5), (C + HW + 1.5, C - 8), (C + HW + 1, C + 1),
                  (C + HW - 2, C - 4), (C + 6, C - 8)], SHADE)
        pen.poly(cap, None, LINE, 1.3)
    elif kind == "Braid":
        cap = [(C - HW - 1.5, C + 4), (C - HW - 2, C - 7), (C - 9, top - 1), (C, top - 2), (C + 9, top - 1),
               (C + HW + 2, C - 7), (C + HW + 1.5, C + 4), (C + HW - 1.5, C - 3), (C + 3, C - 10), (C, C - 12),
               (C - 3, C - 10), (C - HW + 1.5, C - 3)]
        pen.poly(cap, LIT, LINE, 1.3)
        pen.poly([(C, top - 2), (C + 9, top - 1), (C + HW + 2, C - 7), (C + HW + 1.5, C + 4), (C + HW - 1.5, C - 3),
                  (C + 3, C - 10), (C, C - 12)], SHADE)
        pen.poly(cap, None, LINE, 1.3)
        pen.line([(C, top - 1.5), (C, C - 11.5)], DEEP, 1.2)
    elif kind == "Bun":
        pen.circle(C, top - 3, 6.5, LIT, LINE, 1.3)
        pen.chord(C - 6.5, top - 9.5, C + 6.5, top + 3.5, 300, 90, SHADE)
        pen.circle(C, top - 3, 6.5, None, LINE, 1.3)
        cap = [(C - HW - 1, C + 2), (C - HW - 1.5, C - 7), (C - 9, top), (C, top - 1.5), (C + 9, top),
               (C + HW + 1.5, C - 7), (C + HW + 1, C + 2), (C + HW - 2, C - 5), (C + 7, C - 10), (C - 7, C - 10),
               (C - HW + 2, C - 5)]
        pen.poly(cap, LIT, LINE, 1.3)
        pen.poly([(C + 2, top - 1), (C + 9, top), (C + HW + 1.5, C - 7), (C + HW + 1, C + 2), (C + HW - 2, C - 5),
                  (C + 7, C - 10)], SHADE)
        pen.poly(cap, None, LINE, 1.3)
        for x in (-6, 0, 6):
            pen.line([(C + x * 0.4, top + 1), (C + x, C - 9.5)], DEEP, 0.9)
    else:  # shaggy
        fringe = [(C - HW - 3, C + 8), (C - HW - 3, C - 6), (C - 11, top - 2), (C - 3, top - 3.5), (C + 6, top - 3),
                  (C + 12, top - 1), (C + HW + 3, C - 6), (C + HW + 3, C + 8), (C + HW, C + 3), (C + HW - 1, C - 4),
                  (C + 9, C - 5), (C + 7, C - 8), (C + 4, C - 4.5), (C + 1, C - 8), (C - 2, C - 4.5), (C - 5, C - 8),
                  (C - 8, C - 4.5), (C - 10, C - 7), (C - HW + 1, C - 3), (C - HW, C + 3)]
        pen.poly(fringe, LIT, LINE, 1.3)
        pen.poly([(C + 4, top - 3.2), (C + 12, top - 1), (C + HW + 3, C - 6), (C + HW + 3, C + 8), (C + HW, C + 3),
                  (C + HW - 1, C - 4), (C + 9, C - 5), (C + 7, C - 8), (C + 4, C - 4.5)], SHADE)
        pen.poly(fringe, None, LINE, 1.3)
        for x in (-7, -1, 5):
            pen.line([(C + x, top + 1), (C + x + 1.5, C - 8)], DEEP, 0.9)
    return pen.result()


def hair_back(kind):
    pen = Pen(SIZE, SIZE)
    if kind == "Braid":
        # A braid over the left shoulder, tied with a ribbon.
        pen.poly([(C - HW + 1, C - 6), (C - HW - 4, C + 4), (C - HW - 4, C + 14), (C - HW + 3, C + 8)], SHADE, LINE, 1.2)
        for i in range(4):
            y = C + 12 + i * 4.6
            pen.ellipse(C - HW - 6, y - 3, C - HW + 1, y + 3, LIT if i % 2 == 0 else SHADE, LINE, 1.1)
        pen.rect(C - HW - 5.5, C + 29, C - HW + 0.5, C + 31, P.LANTERN_RED)
        pen.poly([(C - HW - 4, C + 31), (C - HW - 1.5, C + 31), (C - HW - 1, C + 32)], LIT)
    else:  # shaggy, falling to the collar
        pen.poly([(C - HW - 3, C - 6), (C - HW - 5, C + 8), (C - HW - 3, C + 15), (C - 6, C + 19), (C + 6, C + 19),
                  (C + HW + 3, C + 15), (C + HW + 5, C + 8), (C + HW + 3, C - 6), (C, C - HH - 2)], SHADE, LINE, 1.3)
        pen.poly([(C + 2, C - HH), (C + HW + 3, C - 6), (C + HW + 5, C + 8), (C + HW + 3, C + 15), (C + 6, C + 19),
                  (C + 2, C + 19)], DEEP)
    return pen.result()


def beard(kind):
    pen = Pen(SIZE, SIZE)
    jaw_y = C + HH
    if kind == "Stubble":
        shape = [(C - HW + 0.5, C + 3), (C - HW + 2, C + 10), (C - 6, jaw_y - 1), (C, jaw_y + 0.5), (C + 6, jaw_y - 1),
                 (C + HW - 2, C + 10), (C + HW - 0.5, C + 3), (C + 7, C + 8.5), (C + 3, C + 7.5), (C - 3, C + 7.5),
                 (C - 7, C + 8.5)]
        pen.poly(shape, P.rgba(DEEP, 120))
    elif kind == "Full":
        shape = [(C - HW - 0.5, C + 1), (C - HW, C + 10), (C - 8, jaw_y + 3), (C, jaw_y + 6), (C + 8, jaw_y + 3),
                 (C + HW, C + 10), (C + HW + 0.5, C + 1), (C + HW - 2.5, C + 4), (C + 7, C + 9), (C + 3, C + 7),
                 (C - 3, C + 7), (C - 7, C + 9), (C - HW + 2.5, C + 4)]
        pen.poly(shape, LIT, LINE, 1.3)
        pen.poly([(C + 2, C + 12), (C + 7, C + 9), (C + HW - 2.5, C + 4), (C + HW + 0.5, C + 1), (C + HW, C + 10),
                  (C + 8, jaw_y + 3), (C + 1, jaw_y + 5.5)], SHADE)
        pen.poly(shape, None, LINE, 1.3)
        pen.ellipse(C - 3.5, C + 9.5, C + 3.5, C + 12, DEEP)
    else:  # moustache
        shape = [(C - 7, C + 10), (C - 5, C + 7.2), (C - 1.5, C + 6.6), (C, C + 7.4), (C + 1.5, C + 6.6), (C + 5, C + 7.2),
                 (C + 7, C + 10), (C + 4, C + 9), (C, C + 9.3), (C - 4, C + 9)]
        pen.poly(shape, LIT, LINE, 1.1)
    return pen.result()


def char_back():
    """The person's token on the map; the body layers sit on its middle (50, 50)."""
    pen = Pen(100, 100)
    pen.circle(51.5, 53, 46, P.rgba(P.INK, 70))
    pen.circle(50, 50, 46, P.REED_LIGHT, P.TIMBER_DARK, 2.5)
    pen.circle(50, 50, 41, P.PAPER)
    pen.chord(9, 9, 91, 91, 20, 160, P.mix(P.PAPER, P.REED_LIGHT, 0.45))
    pen.circle(50, 50, 41, None, P.REED, 1.5)
    return pen.result()


PARTS = {}
for _name in FACES:
    PARTS[_name] = (lambda n: lambda: face(n))(_name)
for _kind in ("Wide", "Narrow", "Heavy"):
    PARTS["CharEyes" + _kind] = (lambda k: lambda: eyes(k))(_kind)
for _kind in ("Straight", "Snub", "Hooked"):
    PARTS["CharNose" + _kind] = (lambda k: lambda: nose(k))(_kind)
for _kind in ("Thick", "Fine", "Arched"):
    PARTS["CharBrows" + _kind] = (lambda k: lambda: brows(k))(_kind)
for _kind in ("Oilskin", "Jumper", "Apron", "Waistcoat"):
    PARTS["CharClothes" + _kind] = (lambda k: lambda: clothes(k))(_kind)
for _kind in ("Crop", "Braid", "Bun", "Shaggy"):
    PARTS["CharHair" + _kind] = (lambda k: lambda: hair(k))(_kind)
for _kind in ("Braid", "Shaggy"):
    PARTS["CharHair%sBack" % _kind] = (lambda k: lambda: hair_back(k))(_kind)
for _kind in ("Stubble", "Full", "Moustache"):
    PARTS["CharBeard" + _kind] = (lambda k: lambda: beard(k))(_kind)
PARTS["CharHairBlank"] = lambda: Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))


def generate():
    out = [save_png(make(), "chars/%s.png" % name) for name, make in PARTS.items()]
    out.append(save_png(char_back(), "chars/CharBack.png"))
    return out


def tint(image, colour):
    """What the game's colour does: multiplies every channel."""
    r, g, b, a = image.split()
    r = r.point(lambda v: v * colour[0] // 255)
    g = g.point(lambda v: v * colour[1] // 255)
    b = b.point(lambda v: v * colour[2] // 255)
    return Image.merge("RGBA", (r, g, b, a))


def scaled_about_centre(image, sx, sy):
    w, h = image.size
    nw, nh = max(1, int(round(w * sx))), max(1, int(round(h * sy)))
    big = image.resize((nw, nh), Image.Resampling.BILINEAR)
    out = Image.new("RGBA", (max(w, nw), max(h, nh)), (0, 0, 0, 0))
    out.alpha_composite(big, ((out.width - nw) // 2, (out.height - nh) // 2))
    if out.size != (w, h):
        left, top = (out.width - w) // 2, (out.height - h) // 2
        out = out.crop((left, top, left + w, top + h))
    return out


def compose(parts, skin, hair_colour, face_scale=(1.0, 1.0), y_offsets=None):
    """A portrait as the game stacks it (for previews): parts maps the body
    part's drawing layer to its picture name."""
    y_offsets = y_offsets or {}
    canvas = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
    tinted = {"face": skin, "hair": hair_colour, "back": hair_colour, "beard": hair_colour}
    scaled = {"eyes", "nose", "brows", "hair", "back", "beard"}
    for role in ("back", "face", "clothes", "eyes", "nose", "brows", "hair", "beard"):
        name = parts.get(role)
        if not name:
            continue
        image = PARTS[name]()
        if role in tinted:
            image = tint(image, tinted[role])
        if role in scaled:
            image = scaled_about_centre(image, *face_scale)
        dy = -int(round(y_offsets.get(role, 0)))
        layer = Image.new("RGBA", (SIZE, SIZE), (0, 0, 0, 0))
        layer.alpha_composite(image, (0, dy) if dy >= 0 else (0, 0), (0, 0) if dy >= 0 else (0, -dy))
        canvas.alpha_composite(layer)
    return canvas
