#!/usr/bin/env python3
# Makes the colours of the chart's lines (kSeriesInks in ui/framework/UIChart.cpp):
# four chosen hues first (blue, orange, green and purple, each darkened in its
# own hue until it has a contrast of 3 to 1 against the chart's paper and the
# legend's column), then, again and again, the colour of a grid of the sRGB
# cube that keeps that contrast and lies farthest (CIEDE2000) from the axes'
# blue and from every colour taken, so that each first few of the list are
# as far apart as they can be. Prints the C++ table.
#   scripts/gen-chart-palette.py > /tmp/palette.txt
import math

SEEDS = ["#0072b2", "#d55e00", "#009e73", "#aa3377"]
COUNT = 20
GRID_STEP = 15
LEAST_LIGHTNESS = 30
LEAST_CONTRAST = 3.0
PAPER = (249, 245, 237); COLUMN = (230, 216, 190); AXIS = (132, 164, 206)
def lin(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
def lum(rgb): r, g, b = map(lin, rgb); return 0.2126*r + 0.7152*g + 0.0722*b
def contrast(a, b):
    la, lb = lum(a), lum(b)
    if la < lb: la, lb = lb, la
    return (la + 0.05) / (lb + 0.05)
def lab(rgb):
    r, g, b = map(lin, rgb)
    x = (0.4124*r + 0.3576*g + 0.1805*b) / 0.95047
    y = (0.2126*r + 0.7152*g + 0.0722*b)
    z = (0.0193*r + 0.1192*g + 0.9505*b) / 1.08883
    f = lambda t: t ** (1/3) if t > 216/24389 else (24389/27*t + 16) / 116
    fx, fy, fz = f(x), f(y), f(z)
    return (116*fy - 16, 500*(fx - fy), 200*(fy - fz))
def de2000(l1, l2):
    L1, a1, b1 = l1; L2, a2, b2 = l2
    C1 = math.hypot(a1, b1); C2 = math.hypot(a2, b2); Cb = (C1 + C2) / 2
    G = 0.5 * (1 - math.sqrt(Cb**7 / (Cb**7 + 25**7)))
    a1p, a2p = (1+G)*a1, (1+G)*a2
    C1p, C2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1p = math.degrees(math.atan2(b1, a1p)) % 360 if C1p else 0
    h2p = math.degrees(math.atan2(b2, a2p)) % 360 if C2p else 0
    dL = L2 - L1; dC = C2p - C1p
    if C1p*C2p == 0: dh = 0
    else:
        dh = h2p - h1p
        if dh > 180: dh -= 360
        elif dh < -180: dh += 360
    dH = 2*math.sqrt(C1p*C2p)*math.sin(math.radians(dh/2))
    Lbp = (L1+L2)/2; Cbp = (C1p+C2p)/2
    if C1p*C2p == 0: hbp = h1p + h2p
    elif abs(h1p-h2p) <= 180: hbp = (h1p+h2p)/2
    elif h1p + h2p < 360: hbp = (h1p+h2p+360)/2
    else: hbp = (h1p+h2p-360)/2
    T = 1 - 0.17*math.cos(math.radians(hbp-30)) + 0.24*math.cos(math.radians(2*hbp)) + 0.32*math.cos(math.radians(3*hbp+6)) - 0.20*math.cos(math.radians(4*hbp-63))
    dth = 30*math.exp(-((hbp-275)/25)**2)
    Rc = 2*math.sqrt(Cbp**7/(Cbp**7+25**7))
    Sl = 1 + 0.015*(Lbp-50)**2/math.sqrt(20+(Lbp-50)**2)
    Sc = 1 + 0.045*Cbp; Sh = 1 + 0.015*Cbp*T
    Rt = -math.sin(math.radians(2*dth))*Rc
    return math.sqrt((dL/Sl)**2 + (dC/Sc)**2 + (dH/Sh)**2 + Rt*(dC/Sc)*(dH/Sh))


def from_hex(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def gamma(x):
    return 12.92 * x if x <= 0.0031308 else 1.055 * x ** (1 / 2.4) - 0.055


def darkened(rgb):
    """The colour darkened in its own hue until it keeps the least contrast on the paper and the column."""
    k = 1.0
    while True:
        c = tuple(max(0, min(255, round(255 * gamma(lin(v) * k)))) for v in rgb)
        if contrast(c, COLUMN) >= LEAST_CONTRAST and contrast(c, PAPER) >= LEAST_CONTRAST:
            return c
        k *= 0.98


def filled(palette):
    levels = range(0, 256, GRID_STEP)
    candidates = [(r, g, b) for r in levels for g in levels for b in levels
                  if contrast((r, g, b), PAPER) >= LEAST_CONTRAST and contrast((r, g, b), COLUMN) >= LEAST_CONTRAST
                  and lab((r, g, b))[0] >= LEAST_LIGHTNESS]
    labs = {c: lab(c) for c in candidates}
    taken = [lab(AXIS)] + [lab(c) for c in palette]
    distance = {c: min(de2000(labs[c], t) for t in taken) for c in candidates}
    palette = list(palette)
    while len(palette) < COUNT:
        best = max(candidates, key=lambda c: distance[c])
        palette.append(best)
        for c in candidates:
            distance[c] = min(distance[c], de2000(labs[c], labs[best]))
    return palette


if __name__ == "__main__":
    colours = filled([darkened(from_hex(seed)) for seed in SEEDS])
    cells = ["{0x%02x, 0x%02x, 0x%02x}" % c for c in colours]
    print("const engine::Color3B kSeriesInks[] = {")
    for i in range(0, len(cells), 5):
        print("    " + ", ".join(cells[i:i + 5]) + ",")
    print("};")
