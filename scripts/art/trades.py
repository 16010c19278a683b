"""Work and places: the jobs' guild crests (a blue shield with the trade's
tool), the firms' and homes' buildings (drawn as themselves, no frame), the
courses' slate tiles and the contracts' order slips (a paper tile with its
seal and the goods ordered). 64 x 64; see badges.py."""
import math

from . import palette as P
from .badges import new_pen, shade_of, shadow_ellipse, shield, tile
from .common import save_png

CREST = P.WATER_DEEP


def crest():
    pen = new_pen()
    shield(pen, CREST)
    return pen


# ---------------------------------------------------------------- small signs (on the crest, about 36 px)


def eel(pen, points, colour=P.REED_DARK, width=4.5):
    pen.line(points, P.INK, width + 2.4)
    pen.line(points, colour, width)


def smoke_puffs(pen, x, y, colour=P.SMOKE):
    for k, (dx, r) in enumerate(((0, 3.5), (3.5, 4.2), (0.5, 5))):
        pen.circle(x + dx, y - k * 5, r, colour, P.STONE, 0.8)


def book(pen, x0, y0, x1, y1, cover, pages=P.PAPER):
    pen.rect(x0, y0, x1, y1, cover, P.INK, 1.4, radius=1.5)
    pen.rect(x0 + 2, y0 + 2, x1 - 2, y1 - 4, pages)


# ---------------------------------------------------------------- jobs


def job_eel_catcher():
    pen = crest()
    pen.poly([(14, 22), (36, 18), (46, 28), (36, 38), (14, 34)], P.REED, P.INK, 1.4)   # a trap
    for x in (20, 27, 33):
        pen.line([(x, 20), (x, 36)], P.REED_DARK, 1.2)
    pen.ellipse(11, 21, 18, 35, P.TIMBER_DARK, P.INK, 1.2)
    eel(pen, [(18, 46), (26, 40), (34, 46), (44, 40), (50, 43)], P.WATER_SHALLOW)
    return pen.result()


def job_eel_smoker():
    pen = crest()
    smoke_puffs(pen, 24, 24)
    smoke_puffs(pen, 38, 24)
    pen.line([(14, 30), (50, 30)], P.TIMBER_LIGHT, 2)                  # a rod with eels
    for x in (22, 32, 42):
        eel(pen, [(x, 30), (x + 2, 38), (x - 1, 46)], P.REED_DARK, 3.6)
    return pen.result()


def job_fish_seller():
    pen = crest()
    pen.line([(32, 14), (32, 22)], P.PLANK_LIGHT, 2)                    # a hand scale
    pen.circle(32, 14, 2.5, None, P.PLANK_LIGHT, 1.4)
    pen.chord(18, 14, 46, 34, 0, 180, P.STONE_LIGHT)
    pen.arc(18, 14, 46, 34, 0, 180, P.INK, 1.4)
    fish = [(14, 42), (22, 36), (36, 36), (44, 42), (36, 48), (22, 48)]
    pen.poly(fish, P.WATER_FOAM, P.INK, 1.4)
    pen.poly([(44, 42), (52, 36), (52, 48)], P.WATER_FOAM, P.INK, 1.4)
    pen.circle(20, 41, 1.4, P.INK)
    return pen.result()


def job_reed_cutter():
    pen = crest()
    for k, x in enumerate((18, 23, 28, 33)):                            # reeds
        pen.line([(x, 50), (x + 1, 16 + (k % 2) * 4)], P.REED_LIGHT, 2)
        pen.ellipse(x - 1, 12 + (k % 2) * 4, x + 3, 20 + (k % 2) * 4, P.TIMBER_LIGHT)
    pen.arc(28, 18, 52, 42, 200, 340, P.STONE_LIGHT, 3.2)                # a sickle
    pen.line([(48, 34), (44, 48)], P.TIMBER_LIGHT, 3.2)
    return pen.result()


def job_reed_weaver():
    pen = crest()
    pen.rect(14, 14, 50, 44, P.REED, P.INK, 1.4)                        # a woven square
    for k in range(5):
        y = 16 + k * 6
        for j in range(6):
            x = 15 + j * 6
            if (j + k) % 2 == 0:
                pen.rect(x, y, x + 6, y + 4, P.REED_DARK)
    pen.rect(14, 14, 50, 44, None, P.INK, 1.4)
    return pen.result()


def job_kiln_stoker():
    pen = crest()
    pen.poly([(20, 46), (26, 30), (32, 40), (38, 26), (44, 46)], P.LANTERN_RED, P.INK, 1.2)   # fire
    pen.poly([(26, 46), (30, 38), (34, 42), (38, 36), (40, 46)], P.LAMP)
    pen.line([(14, 14), (30, 34)], P.TIMBER_LIGHT, 2.6)                   # a shovel
    pen.poly([(28, 32), (36, 30), (38, 38), (32, 42)], P.STONE_LIGHT, P.INK, 1.2)
    return pen.result()


def job_tea_keeper():
    pen = crest()
    pen.ellipse(16, 20, 44, 46, P.WHITE, P.INK, 1.6)                     # a teapot
    pen.rect(26, 16, 34, 21, P.WHITE, P.INK, 1.4, radius=1.5)
    pen.line([(42, 30), (50, 22)], P.WHITE, 3)
    pen.arc(10, 24, 22, 40, 90, 270, P.WHITE, 3)
    pen.rect(18, 30, 42, 34, P.WATER_SHALLOW)
    pen.circle(46, 46, 4, P.LAMP, P.INK, 1.2)                           # the keeper's key
    pen.line([(43, 49), (38, 54)], P.LAMP, 2)
    return pen.result()


def job_tea_server():
    pen = crest()
    pen.ellipse(12, 34, 52, 44, P.STONE_LIGHT, P.INK, 1.6)              # a tray
    for x in (22, 38):                                                   # two cups
        pen.chord(x - 7, 20, x + 7, 38, 0, 180, P.WHITE)
        pen.arc(x - 7, 20, x + 7, 38, 0, 180, P.INK, 1.4)
        pen.line([(x - 7, 29), (x + 7, 29)], P.INK, 1.4)
        pen.line([(x - 1, 14), (x - 2, 17), (x, 20)], P.SMOKE, 1.2)
    return pen.result()


def job_shop_assistant():
    pen = crest()
    pen.poly([(22, 14), (42, 14), (46, 50), (18, 50)], P.WHITE, P.INK, 1.6)   # an apron
    pen.rect(22, 30, 42, 38, P.SMOKE, P.INK, 1.2)                             # its pocket
    pen.line([(22, 14), (16, 22)], P.PAPER, 1.6)
    pen.line([(42, 14), (48, 22)], P.PAPER, 1.6)
    pen.line([(18, 26), (46, 26)], P.LANTERN_RED, 2)
    return pen.result()


def job_runner():
    pen = crest()
    pen.rect(20, 20, 44, 40, P.PLANK, P.INK, 1.6, radius=1.5)          # a parcel on the move
    pen.line([(32, 20), (32, 40)], P.TIMBER_DARK, 1.6)
    pen.line([(20, 30), (44, 30)], P.TIMBER_DARK, 1.6)
    for y in (24, 32, 40):                                              # speed lines
        pen.line([(10, y), (16, y)], P.PAPER, 2)
    pen.poly([(36, 44), (50, 44), (50, 50), (30, 50)], P.TIMBER_DARK, P.INK, 1.2)   # a boot
    return pen.result()


def job_bookkeeper():
    pen = crest()
    book(pen, 14, 20, 44, 46, P.LANTERN_RED)                            # a ledger
    for y in (26, 31, 36):
        pen.line([(18, y), (40, y)], P.INK_SOFT, 1)
    pen.line([(40, 40), (52, 14)], P.PAPER, 2.2)                        # a quill
    pen.poly([(48, 20), (54, 10), (52, 22)], P.PAPER, P.INK_SOFT, 0.8)
    return pen.result()


def job_harbour_clerk():
    pen = crest()
    pen.rect(14, 18, 40, 48, P.PAPER, P.INK, 1.4)                       # a manifest
    for y in (24, 29, 34):
        pen.line([(18, y), (36, y)], P.INK_SOFT, 1)
    pen.rect(34, 30, 46, 36, P.TIMBER, P.INK, 1.2)                     # a rubber stamp
    pen.rect(38, 20, 42, 30, P.TIMBER_LIGHT, P.INK, 1)
    pen.circle(40, 18, 3.5, P.TIMBER_DARK)
    pen.circle(28, 42, 4, None, P.LANTERN_RED, 1.6)
    return pen.result()


def job_harbour_master():
    pen = crest()
    pen.circle(32, 18, 4, None, P.LAMP, 2.2)                            # an anchor
    pen.line([(32, 22), (32, 48)], P.LAMP, 3)
    pen.line([(24, 28), (40, 28)], P.LAMP, 3)
    pen.arc(18, 30, 46, 52, 20, 160, P.LAMP, 3)
    pen.poly([(16, 40), (20, 36), (22, 42)], P.LAMP)
    pen.poly([(48, 40), (44, 36), (42, 42)], P.LAMP)
    return pen.result()


def job_teacher():
    pen = crest()
    pen.rect(12, 16, 52, 42, P.TIMBER_LIGHT, P.INK, 1.6, radius=1.5)    # a slate in its frame
    pen.rect(15, 19, 49, 39, P.TAR_ROOF)
    pen.circle(23, 29, 5, None, P.WHITE, 1.6)                            # chalk shapes
    pen.poly([(34, 34), (39, 23), (44, 34)], None, P.WHITE, 1.6)
    pen.line([(40, 44), (50, 50)], P.WHITE, 2.4)                         # chalk
    return pen.result()


def gear(pen, cx, cy, r, colour):
    teeth = []
    for k in range(16):
        a = math.radians(k * 22.5)
        rr = r if k % 2 == 0 else r * 0.75
        teeth.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    pen.poly(teeth, colour, P.INK, 1.4)
    pen.circle(cx, cy, r * 0.3, CREST, P.INK, 1.2)


def job_chief_engineer():
    pen = crest()
    gear(pen, 26, 28, 14, P.STONE_LIGHT)
    gear(pen, 42, 40, 9, P.LAMP)
    pen.rect(12, 10, 24, 14, P.LAMP)                                      # the chief's stripe
    return pen.result()


def job_marsh_engineer():
    pen = crest()
    pen.rect(14, 34, 50, 48, P.WATER_SHALLOW)                            # water held back
    pen.rect(26, 16, 38, 44, P.TIMBER_LIGHT, P.INK, 1.6)                 # a sluice gate
    pen.line([(22, 14), (42, 14)], P.TIMBER_DARK, 3)
    pen.line([(32, 14), (32, 8)], P.TIMBER_DARK, 2)
    pen.circle(32, 8, 3, None, P.STONE_LIGHT, 1.6)
    pen.line([(14, 40), (24, 40)], P.WATER_FOAM, 1.4)
    pen.line([(40, 44), (50, 44)], P.WATER_FOAM, 1.4)
    return pen.result()


def job_surveyor_assistant():
    pen = crest()
    pen.line([(32, 20), (20, 50)], P.TIMBER_LIGHT, 2.4)                  # a tripod
    pen.line([(32, 20), (44, 50)], P.TIMBER_LIGHT, 2.4)
    pen.line([(32, 20), (32, 50)], P.TIMBER_LIGHT, 2.4)
    pen.rect(22, 12, 42, 20, P.LAMP, P.INK, 1.4, radius=2)              # the level
    pen.circle(42, 16, 3, P.WATER_FOAM, P.INK, 1)
    for y in (24, 30, 36, 42):                                          # a marked staff
        pen.rect(47, y, 51, y + 3, P.LANTERN_RED if y % 12 == 0 else P.WHITE)
    return pen.result()


JOBS = {
    "JobEelCatcher": job_eel_catcher, "JobEelSmoker": job_eel_smoker, "JobFishSeller": job_fish_seller,
    "JobReedCutter": job_reed_cutter, "JobReedWeaver": job_reed_weaver, "JobKilnStoker": job_kiln_stoker,
    "JobTeaKeeper": job_tea_keeper, "JobTeaServer": job_tea_server, "JobShopAssistant": job_shop_assistant,
    "JobRunner": job_runner, "JobBookkeeper": job_bookkeeper, "JobHarbourClerk": job_harbour_clerk,
    "JobHarbourMaster": job_harbour_master, "JobTeacher": job_teacher, "JobChiefEngineer": job_chief_engineer,
    "JobMarshEngineer": job_marsh_engineer, "JobSurveyorAssistant": job_surveyor_assistant,
}

# ---------------------------------------------------------------- buildings


def building(pen, x0, x1, wall, roof, roof_light, top, eave, ground=56):
    """A gable front: walls from eave to ground, a roof up to top."""
    shadow_ellipse(pen, (x0 + x1) / 2, ground, (x1 - x0) / 2 + 2, 3)
    pen.rect(x0, eave, x1, ground, wall, P.INK, 1.8)
    mid = (x0 + x1) / 2
    pen.poly([(x0 - 3, eave + 1), (mid, top), (x1 + 3, eave + 1)], roof, P.INK, 1.8)
    pen.poly([(x0 + 2, eave - 1), (mid, top + 4), (mid, eave - 1)], roof_light)


def window(pen, x, y, w=7, h=8, lit=False):
    pen.rect(x, y, x + w, y + h, P.LAMP_GLOW if lit else P.WATER_SHALLOW, P.INK, 1.2)
    pen.line([(x + w / 2, y), (x + w / 2, y + h)], P.INK_SOFT, 0.8)


def door(pen, x, y, w=8, h=12, colour=P.TIMBER_DARK):
    pen.rect(x, y, x + w, y + h, colour, P.INK, 1.2)


def sign(pen, x0, y0, x1, y1, colour):
    pen.rect(x0, y0, x1, y1, colour, P.INK, 1.4, radius=1.5)


def business_corner_shop():
    pen = new_pen()
    building(pen, 8, 56, P.PLANK_LIGHT, P.TILE_ROOF, P.TILE_ROOF_LIGHT, 8, 28)
    sign(pen, 12, 30, 52, 36, P.MARSH)
    pen.rect(12, 38, 36, 54, P.WATER_SHALLOW, P.INK, 1.2)               # shop window
    for x, c in ((16, P.LANTERN_RED), (22, P.LAMP), (28, P.MARSH_LIGHT)):
        pen.circle(x + 2, 50, 2.5, c)
    pen.poly([(10, 38), (38, 38), (36, 42), (12, 42)], P.LANTERN_RED)   # awning
    door(pen, 42, 42)
    return pen.result()


def business_reed_workshop():
    pen = new_pen()
    building(pen, 6, 58, P.TIMBER_LIGHT, P.THATCH, P.THATCH_LIGHT, 10, 30)
    pen.rect(20, 38, 44, 56, P.TIMBER_DARK, P.INK, 1.2)                  # wide doors
    pen.line([(32, 38), (32, 56)], P.INK, 1.2)
    for k in range(5):                                                   # reed stacked by the wall
        x = 8 + k * 2
        pen.line([(x, 56), (x + 1, 34)], P.REED, 1.6)
    pen.line([(8, 44), (17, 44)], P.TIMBER_DARK, 1.4)
    window(pen, 48, 38)
    return pen.result()


def business_shipping_office():
    pen = new_pen()
    building(pen, 10, 54, P.STONE_LIGHT, P.SLATE_ROOF, P.SLATE_ROOF_LIGHT, 8, 24)
    pen.rect(29, 2, 35, 12, P.TIMBER)                                  # a flagpole
    pen.poly([(35, 2), (46, 5), (35, 8)], P.LANTERN_RED)
    for x in (14, 25, 36, 46):
        window(pen, x, 28, 5, 8)
    door(pen, 27, 42, 10, 14, P.WATER_DEEP)
    pen.circle(20, 48, 4, None, P.LAMP, 1.6)                           # anchor plate
    return pen.result()


def business_smokery():
    pen = new_pen()
    pen.circle(46, 10, 4, P.SMOKE, P.STONE, 1)
    pen.circle(50, 5, 3, P.SMOKE, P.STONE, 1)
    building(pen, 8, 56, P.TIMBER, P.TAR_ROOF, P.TAR_ROOF_LIGHT, 12, 30)
    pen.rect(42, 10, 48, 24, P.TILE_ROOF, P.INK, 1.2)                  # chimney
    door(pen, 14, 40, 12, 16)
    for x in (32, 44):                                                  # slatted vents
        for y in (38, 42, 46):
            pen.line([(x, y), (x + 8, y)], P.TIMBER_DARK, 1.4)
    return pen.result()


def business_tea_house():
    pen = new_pen()
    building(pen, 8, 56, P.PAPER, P.MARSH_DARK, P.MARSH, 8, 28)
    window(pen, 12, 34, 10, 10, True)
    window(pen, 42, 34, 10, 10, True)
    door(pen, 27, 40, 10, 16, P.TILE_ROOF)
    pen.ellipse(24, 14, 40, 24, P.WHITE, P.INK, 1.2)                   # a teacup sign
    pen.rect(28, 24, 36, 26, P.WHITE)
    return pen.result()


BUSINESSES = {
    "BusinessCornerShop": business_corner_shop, "BusinessReedWorkshop": business_reed_workshop,
    "BusinessShippingOffice": business_shipping_office, "BusinessSmokery": business_smokery,
    "BusinessTeaHouse": business_tea_house,
}


def restate_reed_shelter():
    pen = new_pen()
    shadow_ellipse(pen, 32, 54, 26, 4)
    pen.rect(4, 48, 60, 54, P.TIMBER, P.INK, 1.4)                      # on stilts by water
    for x in (10, 30, 52):
        pen.line([(x, 54), (x, 60)], P.TIMBER_DARK, 2)
    pen.chord(8, 14, 56, 82, 180, 360, P.THATCH)                         # a reed hut
    pen.arc(8, 14, 56, 82, 180, 360, P.INK, 1.8)
    for k in range(4):
        pen.arc(12 + k * 2, 20 + k * 6, 52 - k * 2, 82, 200, 340, P.THATCH_LIGHT, 1.2)
    pen.chord(26, 34, 38, 60, 180, 360, P.TIMBER_DARK)
    return pen.result()


def restate_boardwalk_flat():
    pen = new_pen()
    shadow_ellipse(pen, 32, 56, 24, 3)
    pen.rect(12, 14, 52, 56, P.TIMBER_LIGHT, P.INK, 1.8)                # a tall block of flats
    pen.rect(10, 10, 54, 16, P.SLATE_ROOF, P.INK, 1.6)
    for y in (20, 32):
        for x in (17, 29, 41):
            window(pen, x, y, 6, 7, lit=(x == 29 and y == 32))
    door(pen, 28, 44)
    pen.rect(4, 54, 60, 58, P.PLANK, P.INK, 1.2)                        # the boardwalk
    return pen.result()


def restate_harbour_villa():
    pen = new_pen()
    building(pen, 6, 58, P.PAPER, P.TILE_ROOF, P.TILE_ROOF_LIGHT, 6, 26)
    pen.rect(20, 10, 26, 20, P.TILE_ROOF, P.INK, 1.2)                  # chimney
    for x in (10, 22, 36, 48):
        window(pen, x, 30, 6, 8, lit=(x == 22))
    door(pen, 27, 42, 10, 14, P.MARSH_DARK)
    pen.line([(6, 44), (22, 44)], P.TIMBER_DARK, 1.6)                 # a veranda rail
    pen.line([(42, 44), (58, 44)], P.TIMBER_DARK, 1.6)
    return pen.result()


def restate_shopfront():
    pen = new_pen()
    building(pen, 10, 54, P.PLANK_LIGHT, P.SLATE_ROOF, P.SLATE_ROOF_LIGHT, 10, 24)
    pen.rect(10, 24, 54, 30, P.WATER_DEEP, P.INK, 1.2)                 # an empty shop sign
    pen.rect(14, 34, 40, 54, P.WATER_FOAM, P.INK, 1.2)
    pen.line([(18, 38), (26, 46)], P.WHITE, 1.4)
    door(pen, 42, 40, 9, 16)
    pen.poly([(16, 42), (38, 42), (38, 48), (16, 48)], P.LAMP)          # "to let" board
    return pen.result()


def restate_workshop():
    pen = new_pen()
    shadow_ellipse(pen, 32, 56, 27, 3)
    pen.rect(4, 26, 60, 56, P.TIMBER, P.INK, 1.8)                       # a long shed
    pen.poly([(2, 28), (10, 12), (54, 12), (62, 28)], P.TAR_ROOF, P.INK, 1.8)
    pen.poly([(10, 14), (54, 14), (56, 18), (8, 18)], P.TAR_ROOF_LIGHT)
    pen.rect(18, 34, 46, 56, P.TIMBER_DARK, P.INK, 1.4)                # big doors
    pen.line([(32, 34), (32, 56)], P.INK, 1.2)
    pen.line([(18, 34), (32, 56)], P.TIMBER, 1.2)
    pen.line([(46, 34), (32, 56)], P.TIMBER, 1.2)
    window(pen, 6, 32, 8, 6)
    window(pen, 50, 32, 8, 6)
    return pen.result()


HOMES = {
    "RestateReedShelter": restate_reed_shelter, "RestateBoardwalkFlat": restate_boardwalk_flat,
    "RestateHarbourVilla": restate_harbour_villa, "RestateShopfront": restate_shopfront,
    "RestateWorkshop": restate_workshop,
}

# ---------------------------------------------------------------- courses

SLATE = P.SLATE_ROOF


def course_tile():
    pen = new_pen()
    tile(pen, SLATE)
    return pen


def edu_infants():
    pen = course_tile()
    for x, y, c in ((14, 34, P.LANTERN_RED), (30, 34, P.LAMP), (22, 18, P.MARSH_LIGHT)):   # toy blocks
        pen.rect(x, y, x + 16, y + 16, c, P.INK, 1.6, radius=1.5)
        pen.circle(x + 8, y + 8, 3, P.WHITE)
    return pen.result()


def edu_primary():
    pen = course_tile()
    pen.rect(14, 16, 50, 48, P.TIMBER_LIGHT, P.INK, 1.6, radius=1.5)   # a school slate
    pen.rect(17, 19, 47, 45, P.TAR_ROOF)
    for x in (22, 29, 36):                                             # counting strokes
        pen.line([(x, 24), (x, 34)], P.WHITE, 1.6)
    pen.line([(20, 31), (40, 27)], P.WHITE, 1.6)
    pen.circle(42, 39, 3, None, P.WHITE, 1.2)
    return pen.result()


def edu_secondary():
    pen = course_tile()
    book(pen, 14, 36, 50, 44, P.MARSH_DARK)                             # a stack of books
    book(pen, 16, 28, 48, 36, P.LANTERN_RED)
    book(pen, 18, 20, 46, 28, P.WATER)
    return pen.result()


def edu_college():
    pen = course_tile()
    pen.poly([(14, 20), (32, 16), (32, 48), (14, 50)], P.PAPER, P.INK, 1.6)    # an open book
    pen.poly([(50, 20), (32, 16), (32, 48), (50, 50)], P.SMOKE,
             P.INK, 1.6)
    for y in (24, 30, 36):
        pen.line([(18, y + 1), (28, y - 1)], P.INK_SOFT, 1)
        pen.line([(36, y - 1), (46, y + 1)], P.INK_SOFT, 1)
    pen.line([(40, 44), (54, 12)], P.LAMP, 2.2)                        # a quill
    return pen.result()


def edu_university():
    pen = course_tile()
    pen.poly([(8, 26), (32, 16), (56, 26), (32, 36)], P.TAR_ROOF, P.INK, 1.6)   # a mortarboard
    pen.poly([(18, 30), (46, 30), (44, 44), (20, 44)], P.TAR_ROOF_LIGHT, P.INK, 1.6)
    pen.line([(32, 26), (50, 32), (50, 44)], P.LAMP, 1.8)              # tassel
    pen.circle(50, 46, 2.4, P.LAMP)
    return pen.result()


def edu_course():
    pen = course_tile()
    pen.rect(14, 18, 50, 42, P.PAPER, P.INK, 1.6, radius=2)            # a certificate
    for y in (24, 29):
        pen.line([(19, y), (45, y)], P.INK_SOFT, 1)
    pen.circle(40, 40, 6, P.LANTERN_RED, P.INK, 1.2)                    # its seal
    pen.poly([(36, 44), (34, 52), (38, 50), (40, 46)], P.LANTERN_RED)
    pen.poly([(44, 44), (46, 52), (42, 50), (40, 46)], P.LANTERN_RED)
    return pen.result()


COURSES = {
    "EduInfants": edu_infants, "EduPrimary": edu_primary, "EduSecondary": edu_secondary, "EduCollege": edu_college,
    "EduUniversity": edu_university, "EduCourse": edu_course,
}


# ---------------------------------------------------------------- contracts: an order slip with its goods


def order_slip():
    pen = new_pen()
    tile(pen, P.PAPER)
    for y in (13, 18):                                                 # the order's lines
        pen.line([(13, y), (38, y)], P.INK_SOFT, 1.2)
    pen.circle(47, 16, 5, P.LANTERN_RED, P.INK, 1.2)                   # its wax seal
    return pen


def barrel(pen, x0, y0, x1, y1):
    pen.ellipse(x0, y0, x1, y1, P.TIMBER_LIGHT, P.INK, 1.4)
    pen.rect(x0 + 3, y0, x1 - 3, y1, P.TIMBER_LIGHT)
    pen.poly([(x0 + 3, y0 + 1), (x1 - 3, y0 + 1), (x1 - 3, y1 - 1), (x0 + 3, y1 - 1)], None, P.INK, 1.4)
    for y in (y0 + (y1 - y0) * 0.3, y0 + (y1 - y0) * 0.7):               # hoops
        pen.line([(x0 + 1, y), (x1 - 1, y)], P.TIMBER_DARK, 2)


def contract_tea_house_eel():
    pen = order_slip()
    pen.ellipse(14, 40, 50, 52, P.WHITE, P.INK, 1.4)                   # a plate of smoked eel
    eel(pen, [(18, 44), (26, 40), (34, 46), (44, 41)], P.TIMBER_LIGHT, 3.6)
    smoke_puffs(pen, 44, 34)
    return pen.result()


def contract_harbour_mats():
    pen = order_slip()
    pen.rect(14, 26, 50, 52, P.REED_LIGHT, P.INK, 1.4, radius=1.5)     # a woven reed mat
    for x in (20, 26, 32, 38, 44):
        pen.line([(x, 27), (x, 51)], P.REED_DARK, 1.4)
    for y in (32, 39, 46):
        pen.line([(15, y), (49, y)], P.REED, 1.4)
    return pen.result()


def contract_ferry_barrels():
    pen = order_slip()
    barrel(pen, 12, 28, 32, 53)
    barrel(pen, 32, 28, 52, 53)
    return pen.result()


def contract_harbour_fair_tea():
    pen = order_slip()
    pen.ellipse(12, 30, 34, 52, P.WHITE, P.INK, 1.4)                   # a teacup
    pen.arc(30, 36, 40, 46, 270, 90, P.INK, 1.6)
    pen.rect(36, 40, 52, 52, P.LAMP, P.INK, 1.4, radius=2)             # a cake
    pen.rect(36, 37, 52, 42, P.PAPER, P.INK, 1.2, radius=2)
    pen.circle(44, 34, 2.4, P.LANTERN_RED)
    return pen.result()


def contract_market_baskets():
    pen = order_slip()
    pen.arc(18, 22, 46, 48, 180, 360, P.REED_DARK, 2.4)                # the handle
    pen.poly([(12, 34), (52, 34), (46, 54), (18, 54)], P.REED, P.INK, 1.4)
    for y in (40, 46):
        pen.line([(15, y), (49, y)], P.REED_DARK, 1.4)
    pen.ellipse(24, 28, 40, 36, P.WATER_SHALLOW, P.INK, 1.2)           # a fish in it
    return pen.result()


def contract_school_supplies():
    pen = order_slip()
    pen.rect(12, 28, 36, 52, P.TIMBER_LIGHT, P.INK, 1.4, radius=1.5)   # a school slate
    pen.rect(15, 31, 33, 49, P.TAR_ROOF)
    pen.line([(19, 40), (29, 37)], P.WHITE, 1.4)
    book(pen, 36, 38, 54, 46, P.MARSH_DARK)                            # and books
    book(pen, 37, 30, 53, 38, P.WATER)
    return pen.result()


CONTRACTS = {
    "ContractTeaHouseEel": contract_tea_house_eel, "ContractHarbourMats": contract_harbour_mats,
    "ContractFerryBarrels": contract_ferry_barrels, "ContractHarbourFairTea": contract_harbour_fair_tea,
    "ContractMarketBaskets": contract_market_baskets, "ContractSchoolSupplies": contract_school_supplies,
}


def generate():
    written = []
    for folder, table in (("jobs", JOBS), ("places", BUSINESSES), ("places", HOMES), ("courses", COURSES),
                          ("jobs", CONTRACTS)):
        for name, draw in table.items():
            written.append(save_png(draw(), "%s/%s.png" % (folder, name)))
    return written
