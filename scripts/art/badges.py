"""The shapes behind the data's record icons (64 x 64, the size of a list
row's slot). Each family has its own shape, so a need never looks like a
status and a job never like a ware:

- needs: a solid disc of the need's own colour with a light sign;
- statuses: a paper disc in a coloured ring (green good, red illness,
  slate low spirits, blue a life event);
- jobs: a guild crest (a shield) of harbour blue with the trade's tool;
- courses: a rounded slate tile with a chalk-white sign;
- passions, services and likes: a round plank badge, a rounded ochre tile
  and a small paper disc;
- wares, firms and homes: the thing itself on a soft shadow, no frame.

Drawn at 64 x 64 with the sign inside a 56 px circle, so it still reads when
a row shows it at two thirds of that."""
from . import palette as P
from .pen import Pen

ICON = 64
MID = 32


def shade_of(colour, t=0.22):
    return P.mix(colour, P.INK, t)


def light_of(colour, t=0.3):
    return P.mix(colour, P.WHITE, t)


def new_pen(size=ICON):
    return Pen(size, size)


def shadow_ellipse(pen, cx, cy, rx, ry, alpha=60):
    """The soft ground shadow under a drawn thing (offset down-right)."""
    pen.ellipse(cx - rx + 2, cy - ry + 2, cx + rx + 2, cy + ry + 2, P.rgba(P.INK, alpha))


def disc(pen, fill, r=27.5):
    """A disc with its shadow, shaded lower right and a soft ink rim."""
    pen.circle(MID + 2, MID + 2.5, r, P.rgba(P.INK, 70))
    pen.circle(MID, MID, r, shade_of(fill))
    pen.circle(MID - 1.2, MID - 1.2, r - 2.2, fill)
    pen.circle(MID, MID, r, None, P.INK, 2)


def ringed_disc(pen, ring, inner=P.PAPER, r=27.5, width=5):
    """A paper disc in a thick coloured ring."""
    disc(pen, ring, r)
    pen.circle(MID, MID, r - width, shade_of(inner, 0.08), shade_of(ring, 0.35), 1.2)
    pen.circle(MID - 0.8, MID - 0.8, r - width - 1.5, inner)


def shield(pen, fill, rim=P.PLANK_LIGHT):
    """A guild crest: straight top, rounded sides ending in a point."""
    top, bottom, left, right = 6, 60, 8, 56
    outline = [(left, top), (right, top), (right, 34), (MID + 13, 50), (MID, bottom), (MID - 13, 50), (left, 34)]
    pen.poly([(x + 2, y + 2.5) for x, y in outline], P.rgba(P.INK, 70))
    pen.poly(outline, shade_of(fill))
    inner = [(left + 3, top + 3), (right - 5, top + 3), (right - 5, 33), (MID + 10, 47.5), (MID - 1, 55),
             (MID - 12, 47.5), (left + 3, 33)]
    pen.poly(inner, fill)
    pen.poly(outline, None, P.INK, 2)
    pen.line([(left + 3, top + 2.5), (right - 3, top + 2.5)], rim, 1.4, round_ends=False)


def tile(pen, fill, inset=5, radius=10):
    """A rounded square tile with its shadow and shaded lower right."""
    a, b = inset, ICON - inset
    pen.rect(a + 2, a + 2.5, b + 2, b + 2.5, P.rgba(P.INK, 70), radius=radius)
    pen.rect(a, a, b, b, shade_of(fill), radius=radius)
    pen.rect(a + 1, a + 1, b - 2.5, b - 2.5, fill, radius=radius - 1)
    pen.rect(a, a, b, b, None, P.INK, 2, radius=radius)


class ZoomPen(Pen):
    """A pen that draws every shape `k` times larger about (cx, cy), lines
    and outlines thicker alike: a sign drawn for a roomy frame, filled out
    for a tight one."""

    def __init__(self, width, height, cx, cy, k):
        super().__init__(width, height)
        self.cx, self.cy, self.k = cx, cy, k

    def _z(self, x, y):
        return (self.cx + (x - self.cx) * self.k, self.cy + (y - self.cy) * self.k)

    def _p(self, points):
        return super()._p([self._z(x, y) for x, y in points])

    def _box(self, x0, y0, x1, y1):
        (a, b), (c, d) = self._z(x0, y0), self._z(x1, y1)
        return super()._box(a, b, c, d)

    def poly(self, points, fill, outline=None, width=1.0):
        super().poly(points, fill, outline, width * self.k)

    def rect(self, x0, y0, x1, y1, fill, outline=None, width=1.0, radius=0.0):
        super().rect(x0, y0, x1, y1, fill, outline, width * self.k, radius * self.k)

    def ellipse(self, x0, y0, x1, y1, fill, outline=None, width=1.0):
        super().ellipse(x0, y0, x1, y1, fill, outline, width * self.k)

    def line(self, points, colour, width=1.0, round_ends=True):
        super().line(points, colour, width * self.k, round_ends)

    def arc(self, x0, y0, x1, y1, start, end, colour, width=1.0):
        super().arc(x0, y0, x1, y1, start, end, colour, width * self.k)
