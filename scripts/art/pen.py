"""Small-picture drawing: shapes in final-pixel coordinates (x right, y down,
origin at the top left), drawn 4x larger and reduced, so edges come out
smooth and outlines soft."""
import math

from PIL import Image, ImageDraw

from . import palette as P

SS = 4


class Pen:
    def __init__(self, width, height):
        self.w, self.h = width, height
        self.image = Image.new("RGBA", (width * SS, height * SS), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def _c(colour, alpha=255):
        # Shapes replace the pixels under them (no blending): draw
        # translucent shapes (shadows) first, on empty canvas.
        if colour is None or (len(colour) == 4 and colour[3] == 0):
            return None
        return colour if len(colour) == 4 else P.rgba(colour, alpha)

    def _p(self, points):
        return [(x * SS, y * SS) for x, y in points]

    def _box(self, x0, y0, x1, y1):
        return [x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1]

    def poly(self, points, fill, outline=None, width=1.0):
        if outline is not None:
            self.draw.polygon(self._p(points), fill=self._c(fill), outline=self._c(outline),
                              width=max(1, int(round(width * SS))))
        else:
            self.draw.polygon(self._p(points), fill=self._c(fill))

    def rect(self, x0, y0, x1, y1, fill, outline=None, width=1.0, radius=0.0):
        kw = {"fill": self._c(fill)}
        if outline is not None:
            kw.update(outline=self._c(outline), width=max(1, int(round(width * SS))))
        if radius:
            self.draw.rounded_rectangle(self._box(x0, y0, x1, y1), radius=radius * SS, **kw)
        else:
            self.draw.rectangle(self._box(x0, y0, x1, y1), **kw)

    def ellipse(self, x0, y0, x1, y1, fill, outline=None, width=1.0):
        kw = {"fill": self._c(fill) if fill is not None else None}
        if outline is not None:
            kw.update(outline=self._c(outline), width=max(1, int(round(width * SS))))
        self.draw.ellipse(self._box(x0, y0, x1, y1), **kw)

    def circle(self, x, y, r, fill, outline=None, width=1.0):
        self.ellipse(x - r, y - r, x + r, y + r, fill, outline, width)

    def pie(self, x0, y0, x1, y1, start, end, fill):
        self.draw.pieslice(self._box(x0, y0, x1, y1), start, end, fill=self._c(fill))

    def chord(self, x0, y0, x1, y1, start, end, fill):
        self.draw.chord(self._box(x0, y0, x1, y1), start, end, fill=self._c(fill))

    def line(self, points, colour, width=1.0, round_ends=True):
        pts = self._p(points)
        self.draw.line(pts, fill=self._c(colour), width=max(1, int(round(width * SS))), joint="curve")
        if round_ends:
            r = width * SS / 2
            for x, y in (pts[0], pts[-1]):
                self.draw.ellipse([x - r, y - r, x + r, y + r], fill=self._c(colour))

    def arc(self, x0, y0, x1, y1, start, end, colour, width=1.0):
        self.draw.arc(self._box(x0, y0, x1, y1), start, end, fill=self._c(colour),
                      width=max(1, int(round(width * SS))))

    def result(self):
        return self.image.resize((self.w, self.h), Image.Resampling.BOX)


def rotated(points, cx, cy, degrees):
    a = math.radians(degrees)
    ca, sa = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in points]


def hexagon(cx, cy, half_w, half_h):
    return [(cx, cy - half_h), (cx + half_w, cy - half_h / 2), (cx + half_w, cy + half_h / 2), (cx, cy + half_h),
            (cx - half_w, cy + half_h / 2), (cx - half_w, cy - half_h / 2)]
