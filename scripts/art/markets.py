"""The pictures of the stock market window, the shopping panel's backdrop and
the influence window's votes: the three trade tabs (a coin going in, a coin
going out, a ledger), the harbour-crane backdrop of the market, the market
stalls behind the shop list, and the support, abstain and oppose marks with
the badge of a policy in force, and the badges of the market's company
types.

They are badges in the manner of the detail boxes (scripts/art/infobox.py);
the backdrops are faint line drawings that the panels show at low opacity.
"""
from . import palette as P
from .common import save_png
from .infobox import BAD, GOODS, PERSON, RULE, SIGN, badge, coin
from .pen import Pen


def trade_buy():
    """Buying shares: a coin with an arrow pointing into a certificate."""
    pen = badge(GOODS)
    pen.rect(20, 13, 36, 35, SIGN, P.INK, 1.3)
    pen.line([(24, 20), (32, 20)], P.INK_SOFT, 1.4)
    pen.line([(24, 25), (32, 25)], P.INK_SOFT, 1.4)
    coin(pen, 15, 31, 6)
    pen.line([(11, 20), (19, 20)], P.MARSH_DARK, 2.6)
    pen.poly([(18, 16), (23, 20), (18, 24)], P.MARSH_DARK)
    return pen.result()


def trade_sell():
    """Selling shares: a certificate with an arrow pointing out to a coin."""
    pen = badge(GOODS)
    pen.rect(12, 13, 28, 35, SIGN, P.INK, 1.3)
    pen.line([(16, 20), (24, 20)], P.INK_SOFT, 1.4)
    pen.line([(16, 25), (24, 25)], P.INK_SOFT, 1.4)
    coin(pen, 34, 31, 6)
    pen.line([(28, 18), (36, 18)], P.LANTERN_RED, 2.6)
    pen.poly([(35, 14), (40, 18), (35, 22)], P.LANTERN_RED)
    return pen.result()


def trade_history():
    """What was paid: an open ledger with rows."""
    pen = badge(RULE)
    pen.poly([(10, 15), (24, 18), (24, 36), (10, 33)], SIGN, P.INK, 1.2)
    pen.poly([(38, 15), (24, 18), (24, 36), (38, 33)], SIGN, P.INK, 1.2)
    for y in (22, 26, 30):
        pen.line([(13, y), (21, y + 1)], P.INK_SOFT, 1.2)
        pen.line([(27, y + 1), (35, y)], P.INK_SOFT, 1.2)
    return pen.result()


def support():
    """Speaking for a proposal: a raised hand's tick."""
    pen = badge(PERSON)
    pen.line([(14, 25), (21, 32), (34, 16)], SIGN, 4)
    return pen.result()


def abstain():
    """Staying out of it: a level bar."""
    pen = badge(RULE)
    pen.line([(14, 24), (34, 24)], SIGN, 4)
    return pen.result()


def oppose():
    """Speaking against it: a cross."""
    pen = badge(BAD)
    pen.line([(16, 16), (32, 32)], SIGN, 4)
    pen.line([(32, 16), (16, 32)], SIGN, 4)
    return pen.result()


def policy_active():
    """A policy in force: a sealed scroll."""
    pen = badge(RULE)
    pen.rect(13, 13, 35, 33, SIGN, P.INK, 1.3, radius=2)
    for y in (18, 22, 26):
        pen.line([(16, y), (31, y)], P.INK_SOFT, 1.2)
    pen.circle(31, 32, 5, P.LANTERN_RED, P.INK, 1.2)
    return pen.result()


def company_fishery():
    """A smokehouse and fishery: a fish."""
    pen = badge(GOODS)
    pen.ellipse(11, 18, 33, 30, SIGN, P.INK, 1.3)
    pen.poly([(32, 24), (39, 17), (39, 31)], SIGN, P.INK, 1.3)
    pen.circle(16, 23, 1.5, P.INK)
    return pen.result()


def company_craft():
    """Reed and craft works: a bundle of reeds."""
    pen = badge(GOODS)
    for x in (18, 22, 26, 30):
        pen.line([(24, 36), (x, 12)], SIGN, 2.2)
    pen.line([(17, 28), (31, 28)], P.TIMBER_DARK, 2.6)
    return pen.result()


def company_shipping():
    """A shipping line: a hull with a sail."""
    pen = badge(RULE)
    pen.poly([(10, 28), (38, 28), (33, 35), (15, 35)], SIGN, P.INK, 1.3)
    pen.line([(24, 28), (24, 11)], P.INK, 1.8)
    pen.poly([(25, 12), (35, 25), (25, 25)], SIGN, P.INK, 1.2)
    return pen.result()


def company_trading():
    """A trading house: a pair of scales."""
    pen = badge(GOODS)
    pen.line([(24, 12), (24, 35)], SIGN, 2.2)
    pen.line([(13, 17), (35, 17)], SIGN, 2.2)
    pen.chord(9, 18, 19, 30, 0, 180, SIGN)
    pen.chord(29, 18, 39, 30, 0, 180, SIGN)
    pen.line([(18, 36), (30, 36)], SIGN, 2.6)
    return pen.result()


def company_finance():
    """Services and finance: a stack of coins."""
    pen = badge(RULE)
    for y in (33, 28, 23):
        pen.ellipse(14, y - 4, 34, y + 4, P.LAMP, P.INK, 1.2)
    coin(pen, 24, 16, 6)
    return pen.result()


def company_building():
    """Peat and building: a wall of bricks."""
    pen = badge(BAD)
    for row, y in enumerate((15, 22, 29)):
        offset = 0 if row % 2 == 0 else 5
        for x in range(11 + offset, 33, 10):
            pen.rect(x, y, x + 9, y + 6, SIGN, P.INK, 1)
    return pen.result()


def market_backdrop():
    """The harbour behind the market: a crane over crates and a rising line."""
    pen = Pen(420, 300)
    ink = P.rgba(P.INK, 255)
    pen.line([(60, 280), (60, 60), (220, 60)], ink, 8)
    pen.line([(60, 110), (120, 60)], ink, 6)
    pen.line([(200, 60), (200, 140)], ink, 3)
    pen.rect(180, 140, 220, 175, None, ink, 5)
    for x in (240, 300):
        pen.rect(x, 220, x + 55, 280, None, ink, 5)
    pen.rect(268, 165, 323, 220, None, ink, 5)
    pen.line([(20, 290), (400, 290)], ink, 6)
    pen.line([(250, 140), (300, 110), (340, 125), (395, 40)], ink, 7)
    pen.poly([(380, 40), (400, 30), (398, 55)], ink)
    return pen.result()


def mall_backdrop():
    """The market stalls behind the shop list: awnings over tables."""
    pen = Pen(420, 300)
    ink = P.rgba(P.INK, 255)
    for x in (30, 160, 290):
        pen.poly([(x, 120), (x + 110, 120), (x + 100, 80), (x + 10, 80)], None, ink, 5)
        for stripe in range(1, 4):
            sx = x + 10 + stripe * 22
            pen.line([(sx, 82), (sx + 2, 118)], ink, 3)
        pen.line([(x + 8, 120), (x + 8, 260)], ink, 5)
        pen.line([(x + 102, 120), (x + 102, 260)], ink, 5)
        pen.rect(x, 200, x + 110, 215, None, ink, 4)
    pen.line([(10, 270), (410, 270)], ink, 6)
    return pen.result()


def generate():
    images = [
        ("UIIconTradeBuy", trade_buy()), ("UIIconTradeSell", trade_sell()),
        ("UIIconTradeHistory", trade_history()), ("UIIconSupport", support()), ("UIIconAbstain", abstain()),
        ("UIIconOppose", oppose()), ("UIIconPolicyActive", policy_active()),
        ("UIBackdropStocks", market_backdrop()), ("SiteBackdropMall", mall_backdrop()),
        ("CompanyFishery", company_fishery()), ("CompanyCraft", company_craft()),
        ("CompanyShipping", company_shipping()), ("CompanyTrading", company_trading()),
        ("CompanyFinance", company_finance()), ("CompanyBuilding", company_building()),
    ]
    return [save_png(image, "ui/%s.png" % name) for name, image in images]
