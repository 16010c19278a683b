"""The pictures of the popups of life and work: the yearly review's
"compliment the boss" choice, two figures and a small heart of lamp light
between them.

48 x 48 in the one flat style: a soft ink outline, two-tone fills, a faint
shadow down-right. No text or digits.

"""
from . import palette as P
from .charpanels import ICON, badge, person
from .common import save_png
from .pen import Pen


def compliment_boss():
    """The worker (left) turned to the boss (right, taller, in a dark coat),
    a warm spark between them."""
    pen = Pen(ICON, ICON)
    badge(pen, P.REED_LIGHT)
    person(pen, 16, 27, P.MARSH)
    person(pen, 32, 25, P.SLATE_ROOF)
    pen.circle(22.5, 16.5, 2.4, P.LAMP)
    pen.circle(26.5, 16.5, 2.4, P.LAMP)
    pen.poly([(20.4, 17.3), (28.6, 17.3), (24.5, 22)], P.LAMP)
    return pen.result()


def generate():
    return [save_png(compliment_boss(), "ui/UIChoiceComplimentBoss.png")]


if __name__ == "__main__":
    for path in generate():
        print("wrote", path)
