"""The icons of the money windows: the assets window's tabs and rows, the
loan windows' figures and rate types, and the transfer panel's arrows.

They are badges in the manner of the detail boxes (scripts/art/infobox.py):
ochre for money and goods, grey for rules and time, red for what is owed;
the arrows are plain blue squares.
"""
from . import palette as P
from .common import save_png
from .infobox import BAD, GOODS, ICON, RULE, SIGN, badge, coin, house
from .pen import Pen


def bag(pen, cx, cy, r, fill):
    pen.circle(cx, cy + 3, r, fill, P.INK, 1.6)
    pen.poly([(cx - r * 0.45, cy - r * 0.6), (cx + r * 0.45, cy - r * 0.6), (cx, cy - r * 0.1)], fill, P.INK, 1.2)
    pen.line([(cx - r * 0.4, cy - r * 0.45), (cx + r * 0.4, cy - r * 0.45)], P.INK, 1.6)


def debt_symbol(fill):
    """What is owed: a coin with a minus under it."""
    pen = badge(fill)
    coin(pen, 24, 20, 9)
    pen.line([(16, 35), (32, 35)], SIGN, 3.4)
    return pen.result()


def invest_symbol():
    """What is put away: a coin with an arrow rising beside it."""
    pen = badge(GOODS)
    coin(pen, 19, 28, 8)
    pen.line([(32, 34), (32, 14)], SIGN, 3)
    pen.poly([(26, 18), (32, 10), (38, 18)], SIGN)
    return pen.result()


def stock_holdings():
    """Shares held: a certificate with a rising line."""
    pen = badge(GOODS)
    pen.rect(13, 12, 35, 36, SIGN, P.INK, 1.3)
    pen.line([(16, 31), (22, 25), (26, 28), (32, 17)], P.MARSH_DARK, 2.4)
    return pen.result()


def investment_row():
    """An investment: a locked chest."""
    pen = badge(GOODS)
    pen.rect(12, 19, 36, 35, P.TIMBER_LIGHT, P.INK, 1.4)
    pen.line([(12, 24), (36, 24)], P.TIMBER_DARK, 1.6)
    pen.rect(21, 22, 27, 29, P.LAMP, P.INK, 1)
    return pen.result()


def savings():
    """The savings account: a jar of coins."""
    pen = badge(GOODS)
    pen.rect(15, 16, 33, 37, P.rgba(P.WATER_FOAM, 255), P.INK, 1.4, radius=4)
    for y in (33, 29, 25):
        pen.ellipse(18, y - 2, 30, y + 2, P.LAMP, P.INK, 1)
    pen.rect(17, 12, 31, 16, P.TIMBER_LIGHT, P.INK, 1.2)
    return pen.result()


def monthly_payment():
    """A monthly payment: a calendar page with a coin."""
    pen = badge(RULE)
    pen.rect(12, 13, 32, 35, SIGN, P.INK, 1.3)
    pen.rect(12, 13, 32, 18, P.LANTERN_RED)
    coin(pen, 32, 31, 6.5)
    return pen.result()


def money_bag():
    """A loan: a money bag."""
    pen = badge(GOODS)
    bag(pen, 24, 25, 10, P.PLANK)
    return pen.result()


def max_value():
    """The most a property may cost: a house under a ceiling line."""
    pen = badge(GOODS)
    pen.line([(10, 13), (38, 13)], SIGN, 3)
    house(pen, 24, 29, 16, SIGN, P.TILE_ROOF, P.INK)
    return pen.result()


def rate_variable():
    """A floating rate: a wave."""
    pen = badge(GOODS)
    pen.line([(10, 26), (15, 19), (20, 26), (25, 33), (30, 26), (35, 19), (38, 23)], SIGN, 3.2)
    return pen.result()


def rate_fixed():
    """A fixed rate: a straight line held by two pins."""
    pen = badge(GOODS)
    pen.line([(10, 24), (38, 24)], SIGN, 3.2)
    for x in (13, 35):
        pen.circle(x, 24, 3.2, P.LANTERN_RED, P.INK, 1)
    return pen.result()


def interest_fixed():
    """Fixed interest: a coin with a padlock."""
    pen = badge(GOODS)
    coin(pen, 20, 27, 9)
    pen.arc(28, 9, 38, 21, 180, 360, SIGN, 2.2)
    pen.rect(27, 15, 39, 25, P.STONE_LIGHT, P.INK, 1.1)
    return pen.result()


def arrow_square(pointing_left):
    """A blue square with a white arrow: steps through the members."""
    pen = Pen(ICON, ICON)
    pen.rect(7, 7, 41, 41, P.WATER, P.INK, 2, radius=5)
    if pointing_left:
        pen.poly([(15, 24), (28, 13), (28, 35)], SIGN)
    else:
        pen.poly([(33, 24), (20, 13), (20, 35)], SIGN)
    return pen.result()


def generate():
    icons = [
        ("UISymbolDebt", debt_symbol(BAD)), ("UIIconDebt", debt_symbol(GOODS)), ("UISymbolInvest", invest_symbol()),
        ("UIIconStockHoldings", stock_holdings()), ("UIIconInvestment", investment_row()),
        ("UIIconSavingsAccount", savings()), ("UIIconPaymentMonthly", monthly_payment()),
        ("UIIconLoanMoneyBag", money_bag()), ("UIIconLoanMaxValue", max_value()),
        ("UILoanMortgageVariable", rate_variable()), ("UILoanMortgageFixed", rate_fixed()),
        ("UIIconInterestFixed", interest_fixed()), ("UIArrowLeftSquareBlue", arrow_square(True)),
        ("UIArrowRightSquareBlue", arrow_square(False)),
    ]
    return [save_png(image, "ui/%s.png" % name) for name, image in icons]
