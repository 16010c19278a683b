#!/usr/bin/env python3
"""Generates the people's name lists (extraData/namesPeople/*.txt).

Every name is invented here: a beginning and an ending from the tables below,
put together, tidied, and a fixed number of them drawn with a fixed seed, so
that running the script again gives the same files. Each list is written the
way the game's name-list cleaning leaves a list: one name a line, sorted by
byte value, no duplicates, no digits, dots or slashes, one final line break.

Three peoples live in and around Fenholt; each has its own two-letter code
and three lists, <code>FirstNamesM.txt, <code>FirstNamesF.txt and
<code>LastNames.txt, named by the name tags in data/misc/names.xml:
  FH  Fenholt families: the marsh town's old households
  SK  Skerry islanders: fishing folk from the northern skerries
  LW  Lowland traders: merchants and boatmen from the river lowlands

Companies on the share market are named after founders and places: a
city's list (its "companyNames", Fenholt's FHCompanyNames.txt) gives the
first part of the name and the company type its ending. USLastNames.txt is
the list a city without its own falls back on. Those first parts are narrow
(the share market's trade rows leave a name the room before the history
chart button): the widest with the widest ending of data/misc/stockMarket.xml
still reads whole at the size every label has.

Run from the repository root:  python3 scripts/gen-name-lists.py
"""
import os
import random
import re

FOLDER = os.path.join("extraData", "namesPeople")

PEOPLES = {
    "FH": {
        "FirstNamesM": (
            "Al Ald Ash Bar Bel Bran Cal Ced Col Dar Del Ed Eg El Fen Gar Gil Hal Har Jas Kel Lan Mar Mer Nor "
            "Os Per Quill Ran Rol Sel Tam Tor Wal Wen Wil Wyn Yor",
            "ric win mund ard bert den ley ton ford wick ald an en on ias by fred gar mer rick stan vin",
            300,
        ),
        "FirstNamesF": (
            "Ad Al Bel Bri Cel Cor Del Dor El Em Ev Fen Gwen Hel Hild Is Jos Lil Lor Mab Mar Mir Nell Ros Sel "
            "Tam Tes Ver Wil Win Wyn",
            "a ine ette elle ie wyn ora issa ith een ia anne ila ara da etta ona ilde ey ly",
            300,
        ),
        "LastNames": (
            "Reed Marsh Fen Mill Brook Sedge Alder Heron Ash Bram Cress Dun Ferry Gull Hay Kettle Moor Net Pike "
            "Rush Salt Smoke Teal Wade Withy Black Grey Stone Thorn Clay Osier Peat Rook Tench Carr Dyke Holm Eel "
            "Sluice Tide",
            "er well wood ham ley man smith ford holt by croft wright stead ton field more worth bank side ward "
            "wick hurst cote gate",
            400,
        ),
    },
    "SK": {
        "FirstNamesM": (
            "Ar As Bjar Ei Ey Frod Geir Hal Hjal Ing Kol Lei Mag Od Ragn Sig Skar Sten Tor Ulf Ves Yng Ork Bru",
            "var mund ulf stein bjorn geir in e ir vald nar kel rik mod leif gunn",
            250,
        ),
        "FirstNamesF": (
            "Al As Bir Dag Ey Frey Gud Hel Ing Kar Liv Rag Sig Sol Tor Ulf Ves Yr Aud Ast Sun",
            "a dis hild run veig borg frid ny ja e rid unn laug gerd",
            250,
        ),
        "LastNames": (
            "Ask Berg Brek Dal Fjel Grim Haug Holm Kval Lund Myr Nes Ram Sand Skar Stor Strand Tang Vik Ytter "
            "Ost Vest Sol Hav Fisk Rok Skjel",
            "ness vik dal berg sen strand heim lund rud stad holm by gard eng voll skar",
            300,
        ),
    },
    "LW": {
        "FirstNamesM": (
            "Aar Ber Bram Cor Daan Ewo Fre Gijs Har Jo Joos Kees Lau Maar Nol Pie Rut Sie Teun Wou Wil Ot Hen",
            "t ke ren bert ert mer jan ne ard o en dert lof win",
            250,
        ),
        "FirstNamesF": (
            "Aal An Bel Dien Els Fem Gee Hen Ilse Jan Lies Mar Ne Rie Saar Tin Wil Ymk Gre Jet Lot",
            "ke tje ja ne a je ien de ske ina mijn ne ly",
            220,
        ),
        "LastNames": (
            "Brou Dek Haar Hoog Kamp Kolk Laan Meer Molen Ploeg Rijn Stee Veen Vliet Wey Zand Gou Ter Hol Schel "
            "Bosch Damm Eek",
            "ker man stra ens ema inga hout ma veld berg brink dijk horst kamp land ing",
            300,
        ),
    },
}

# The advance of each letter of the interface's font (Quicksand Light, the
# stand-in of fonts/sofiapro-light.otf) at the 48 pixels labels are set at.
LETTER_WIDTHS = {
    "a": 29, "b": 29, "c": 25, "d": 29, "e": 26, "f": 16, "g": 30, "h": 27, "i": 10, "j": 13, "k": 25, "l": 10,
    "m": 44, "n": 27, "o": 28, "p": 29, "q": 29, "r": 18, "s": 22, "t": 15, "u": 27, "v": 25, "w": 36, "x": 23,
    "y": 27, "z": 23, "A": 31, "B": 31, "C": 32, "D": 35, "E": 27, "F": 27, "G": 33, "H": 35, "I": 12, "J": 28,
    "K": 33, "L": 25, "M": 40, "N": 35, "O": 37, "P": 29, "Q": 38, "R": 32, "S": 26, "T": 29, "U": 34, "V": 32,
    "W": 47, "X": 28, "Y": 26, "Z": 31,
}
# A company's first part is at most this wide in those pixels: with a space
# and the widest ending of data/misc/stockMarket.xml it ends before the share
# market's chart button (406 pixels at that size).
COMPANY_NAME_WIDTH = 200

# Lists of the first part of company names: (beginnings, endings, count, widest).
COMPANY_LISTS = {
    "FHCompanyNames": (
        "Quill Heron Eel Reed Fen Tide Gull Sedge Osier Peat Salt Sluice Teal Withy Alder Brack Carr Dyke Holm "
        "Moor Rush Tench Wade Ash Ling Pike Rook Clay Net Coot Crane Smelt Loach Ruff Snipe Creel Tarn Marl Sand Fern",
        "wick gate holt ford bank side well ey mere moor by ton staithe haven water mouth marsh",
        200,
        COMPANY_NAME_WIDTH,
    ),
    "USLastNames": (
        "Ash Bar Bell Black Brook Clay Cole Dun Fair Grey Hart Hay Hill Lang North Oak Pen Ray Rock Stan Ston "
        "Thorn Wal West White Wood",
        "ley ton ford field worth man well wood by ham more wick er ridge stead",
        200,
        COMPANY_NAME_WIDTH,
    ),
}

# Letters that look wrong doubled, and any letter three times in a row.
AWKWARD = re.compile(r"(.)\1\1|ii|jj|yy|uu|ww|hh|vv|kk|aaa")


def join(beginning, ending):
    # A letter shared by the seam is written once: "Bel" + "la" is "Bela".
    if beginning[-1].lower() == ending[0]:
        ending = ending[1:]
    return beginning + ending


def width(name):
    return sum(LETTER_WIDTHS.get(letter, LETTER_WIDTHS["m"]) for letter in name)


def make_list(code, kind, beginnings, endings, count, widest=None):
    names = set()
    for beginning in beginnings.split():
        for ending in endings.split():
            name = join(beginning, ending)
            fits = widest is None or width(name) <= widest
            if 3 <= len(name) <= 12 and fits and not AWKWARD.search(name.lower()):
                names.add(name)
    pool = sorted(names)
    rng = random.Random("quillmarsh-" + code + kind)
    chosen = rng.sample(pool, count) if len(pool) > count else pool
    return sorted(chosen, key=lambda n: n.encode("utf-8"))


def main():
    os.makedirs(FOLDER, exist_ok=True)
    for code, lists in PEOPLES.items():
        for kind, (beginnings, endings, count) in lists.items():
            names = make_list(code, kind, beginnings, endings, count)
            path = os.path.join(FOLDER, code + kind + ".txt")
            with open(path, "w", encoding="utf-8", newline="\n") as out:
                out.write("\n".join(names) + "\n")
            print(path, len(names))
    for name, (beginnings, endings, count, widest) in COMPANY_LISTS.items():
        names = make_list("companies", name, beginnings, endings, count, widest)
        path = os.path.join(FOLDER, name + ".txt")
        with open(path, "w", encoding="utf-8", newline="\n") as out:
            out.write("\n".join(names) + "\n")
        print(path, len(names))


if __name__ == "__main__":
    main()
