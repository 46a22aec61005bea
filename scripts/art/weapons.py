"""Weapon objects of the field: shots point along +x, areas are round and soft.

Every drawing function takes an Svg and draws inside the box given in WEAPONS, so the icon
badges can place the same drawing inside a frame.
"""

import math

from palette import *  # noqa: F401,F403
from svg import num, poly_path, smooth_path, star_points


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def soft(s, cx, cy, r, color, alpha=0.6, mid=0.35):
    s.circle(cx, cy, r, fill=s.radial([(0, color, alpha), (0.55, color, alpha * mid),
                                       (1, color, 0)]))


def soft_ellipse(s, cx, cy, rx, ry, color, alpha=0.6):
    s.ellipse(cx, cy, rx, ry, fill=s.radial([(0, color, alpha), (0.6, color, alpha * 0.35),
                                             (1, color, 0)]))


def trail(s, x0, x1, cy, half, color, alpha=0.9):
    """A tapered streak from a point at x0 widening to half-height `half` at x1."""
    s.path(f"M{num(x0)} {num(cy)}L{num(x1)} {num(cy - half)}Q{num(x1 + half)} {num(cy)} "
           f"{num(x1)} {num(cy + half)}Z",
           fill=s.linear([(0, color, 0), (1, color, alpha)], 0, 0, 1, 0))


def flame(s, cx, cy, h, w, outer, inner, lean=0.0, ink=False):
    """A flame tongue standing on (cx, cy), tip h above, leaning by lean (px at the tip)."""
    tip = (cx + lean, cy - h)
    d = (f"M{num(cx - w)} {num(cy)}C{num(cx - w * 1.2)} {num(cy - h * 0.5)} "
         f"{num(tip[0] - w * 0.3)} {num(tip[1] + h * 0.3)} {num(tip[0])} {num(tip[1])}"
         f"C{num(tip[0] + w * 0.4)} {num(tip[1] + h * 0.35)} {num(cx + w * 1.2)} "
         f"{num(cy - h * 0.45)} {num(cx + w)} {num(cy)}"
         f"Q{num(cx)} {num(cy + w * 0.8)} {num(cx - w)} {num(cy)}Z")
    if ink:
        s.path(d, fill=outer, stroke=INK, width=2.5)
    else:
        s.path(d, fill=outer)
    s.path(f"M{num(cx - w * 0.5)} {num(cy)}C{num(cx - w * 0.6)} {num(cy - h * 0.35)} "
           f"{num(cx + lean * 0.5)} {num(cy - h * 0.5)} {num(cx + lean * 0.6)} {num(cy - h * 0.62)}"
           f"C{num(cx + w * 0.6)} {num(cy - h * 0.3)} {num(cx + w * 0.6)} {num(cy - h * 0.1)} "
           f"{num(cx + w * 0.5)} {num(cy)}Z", fill=inner)


def sparkle(s, cx, cy, r, color=WHITE, opacity=1.0):
    s.poly(star_points(cx, cy, r, r * 0.28, 4), fill=color, opacity=opacity)


def rotated(s, angle, cx, cy):
    s.group(f"rotate({num(angle)} {num(cx)} {num(cy)})")


# ---------------------------------------------------------------------------------------------
# Shots (128 x 64, flying to +x, the head on the right)

def flame_feather(s):
    soft_ellipse(s, 72, 32, 54, 22, FLAME, 0.5)
    trail(s, 2, 60, 32, 9, FLAME_DEEP)
    s.path("M30 32C50 20 90 16 124 32C90 48 50 44 30 32Z",
           fill=s.linear([(0, FLAME_DEEP), (0.5, FLAME), (1, FLAME_LIGHT)], 0, 0, 1, 0),
           stroke=INK, width=3)
    s.line(30, 32, 118, 32, stroke=FLAME_LIGHT, width=2.5)
    for x in (52, 68, 84, 100):
        s.line(x, 32, x - 8, 24 + (x - 52) * 0.05, stroke=FLAME_DEEP, width=1.8)
        s.line(x, 32, x - 8, 40 - (x - 52) * 0.05, stroke=FLAME_DEEP, width=1.8)


def frost_shell(s):
    soft_ellipse(s, 82, 32, 46, 28, FROST, 0.55)
    trail(s, 4, 80, 32, 14, FROST)
    for x, y, r in ((40, 22, 3), (30, 42, 2.5), (56, 46, 2.5), (60, 16, 2)):
        sparkle(s, x, y, r * 2, FROST_LIGHT, 0.9)
    s.circle(92, 32, 20, fill=s.radial([(0, FROST_LIGHT), (0.6, FROST), (1, FROST_DEEP)],
                                       0.35, 0.35, 0.7), stroke=INK, width=3)
    s.poly([(92, 16), (98, 32), (92, 48), (86, 32)], fill=WHITE, opacity=0.7)
    s.poly([(76, 32), (92, 27), (108, 32), (92, 37)], fill=WHITE, opacity=0.7)
    s.circle(86, 25, 4, fill=WHITE, opacity=0.9)


def wind_blade(s):
    soft_ellipse(s, 76, 32, 50, 30, LEAF, 0.45)
    for y, x0 in ((14, 20), (50, 24), (32, 4)):
        s.path(f"M{x0} {y}L{x0 + 50} {y}", stroke=LEAF_LIGHT, width=2.5, opacity=0.7)
    s.path("M78 4C104 10 120 22 124 32C120 42 104 54 78 60C94 48 100 40 100 32C100 24 94 16 "
           "78 4Z", fill=s.linear([(0, LEAF_DEEP), (0.6, LEAF), (1, LEAF_LIGHT)], 0, 0, 1, 0),
           stroke=INK, width=3)
    s.path("M86 12C106 20 114 28 116 32C114 36 106 44 86 52", stroke=LEAF_LIGHT, width=2.5)
    # a leaf riding the gust
    s.path("M40 32C48 22 62 22 70 32C62 42 48 42 40 32Z", fill=LEAF, stroke=INK, width=2.5)
    s.line(40, 32, 70, 32, stroke=LEAF_DEEP, width=1.8)


# ---------------------------------------------------------------------------------------------
# Blasts, strikes and areas (128 x 128 unless said otherwise, centred)

def slow_field(s):
    s.circle(64, 64, 62, fill=s.radial([(0, FROST_DEEP, 0.15), (0.75, FROST_DEEP, 0.35),
                                        (1, FROST_DEEP, 0)]))
    s.circle(64, 64, 54, stroke=FROST, width=3.5, opacity=0.9)
    s.circle(64, 64, 44, stroke=FROST_LIGHT, width=1.5, opacity=0.7)
    for i in range(12):
        a = i * 30
        p0, p1 = polar(64, 64, 45, a), polar(64, 64, 53, a)
        s.line(p0[0], p0[1], p1[0], p1[1], stroke=FROST, width=2.5)
    # ripples
    for r, op in ((32, 0.8), (22, 0.6), (12, 0.45)):
        s.circle(64, 64, r, stroke=FROST_LIGHT, width=2.5, opacity=op)
    s.poly(star_points(64, 64, 28, 14, 6, -90), stroke=FROST, width=1.5, opacity=0.6)


def black_hole(s):
    s.circle(64, 64, 62, fill=s.radial([(0, VOID, 0.9), (0.5, DUSK_VIOLET, 0.55),
                                        (1, DUSK_VIOLET, 0)]))
    for i in range(4):
        rotated(s, i * 90, 64, 64)
        s.path("M64 64C64 40 84 24 110 30C92 30 76 42 72 62Z",
               fill=s.linear([(0, "#c79bff", 0.9), (1, "#6a3fb0", 0.2)], 0, 0, 1, 0))
        s.end()
    s.circle(64, 64, 22, stroke="#e2c8ff", width=3, opacity=0.9)
    s.circle(64, 64, 19, fill=VOID)
    s.circle(64, 64, 10, fill="#000000")


def frost_area(s):
    s.circle(64, 64, 62, fill=s.radial([(0, FROST_LIGHT, 0.5), (0.7, FROST, 0.4),
                                        (1, FROST, 0)]))
    s.circle(64, 64, 50, stroke=FROST_LIGHT, width=3, opacity=0.85)
    # snowflake
    for i in range(6):
        a = i * 60 - 90
        p1 = polar(64, 64, 34, a)
        s.line(64, 64, p1[0], p1[1], stroke=WHITE, width=4)
        for t, L in ((0.55, 10), (0.8, 7)):
            q = polar(64, 64, 34 * t, a)
            for side in (-40, 40):
                e = polar(q[0], q[1], L, a + side)
                s.line(q[0], q[1], e[0], e[1], stroke=WHITE, width=3)
    # shards round the rim
    for i in range(8):
        a = i * 45 + 22
        base = polar(64, 64, 48, a)
        tip = polar(64, 64, 60, a)
        left, right = polar(base[0], base[1], 5, a - 90), polar(base[0], base[1], 5, a + 90)
        s.poly([left, tip, right], fill=FROST_LIGHT, stroke=FROST_DEEP, width=2)


def whirlwind_cone(s):
    """An aimed gust (160 x 96) that starts at the left and widens towards +x."""
    s.path("M4 48L150 6Q162 48 150 90Z", fill=s.linear([(0, LEAF, 0.1), (1, LEAF, 0.5)],
                                                        0, 0, 1, 0))
    for k, op in ((0, 0.9), (1, 0.7), (2, 0.55)):
        y0, y1 = 48 - 10 - k * 12, 48 + 10 + k * 12
        s.path(f"M{20 + k * 30} 48C{60 + k * 26} {y0} {110 + k * 10} {y0 - 6} 152 {y0 + 4}",
               stroke=LEAF_LIGHT, width=3, opacity=op)
        s.path(f"M{20 + k * 30} 48C{60 + k * 26} {y1} {110 + k * 10} {y1 + 6} 152 {y1 - 4}",
               stroke=LEAF_LIGHT, width=3, opacity=op)
    for x, y, a in ((70, 30, -20), (100, 64, 30), (130, 36, -40), (120, 80, 50)):
        rotated(s, a, x, y)
        s.path(f"M{x - 9} {y}C{x - 4} {y - 6} {x + 4} {y - 6} {x + 9} {y}C{x + 4} {y + 6} "
               f"{x - 4} {y + 6} {x - 9} {y}Z", fill=LEAF, stroke=INK, width=2)
        s.end()


def poison_area(s):
    s.path(smooth_path([(10, 66), (20, 38), (50, 24), (84, 26), (112, 42), (120, 70),
                        (104, 98), (70, 106), (34, 100), (14, 86)]),
           fill=s.radial([(0, POISON, 0.7), (0.7, "#4f8a2a", 0.55), (1, POISON_DEEP, 0.4)]),
           stroke=POISON_DEEP, width=3, opacity=0.9)
    for x, y, r in ((40, 56, 9), (66, 46, 7), (88, 66, 10), (56, 80, 6), (80, 88, 5),
                    (28, 78, 4), (100, 48, 4)):
        s.circle(x, y, r, fill="#c9ff7a", stroke=POISON_DEEP, width=2, opacity=0.85)
        s.circle(x - r * 0.35, y - r * 0.35, r * 0.3, fill=WHITE, opacity=0.8)
    s.ellipse(64, 62, 40, 28, stroke="#c9ff7a", width=2, opacity=0.5)


# ---------------------------------------------------------------------------------------------
# Standing effects: a spirit bird hovering beside the player over a faint ring on the ground.

def spirit_bird(s, body, light, deep, ring):
    s.ellipse(64, 92, 52, 18, stroke=ring, width=3, opacity=0.55)
    s.ellipse(64, 92, 40, 12, stroke=ring, width=1.5, opacity=0.4)
    cx, cy = 90, 36
    soft(s, cx, cy, 36, body, 0.55)
    s.group(f"translate({cx} {cy}) scale(1.25) translate({-cx} {-cy})")
    for dy, length in ((-5, 22), (5, 20), (0, 28)):
        s.path(f"M{cx + 4} {cy + dy * 0.3}C{cx + 14} {cy + dy} {cx + 22} {cy + dy * 2} "
               f"{cx + length} {cy + dy * 1.8 + 8}C{cx + 16} {cy + dy + 4} {cx + 10} {cy + 4} "
               f"{cx} {cy + 2}Z", fill=deep, stroke=INK, width=2)
    s.path(f"M{cx - 14} {cy}C{cx - 12} {cy - 8} {cx} {cy - 10} {cx + 8} {cy - 4}C{cx + 10} "
           f"{cy + 4} {cx + 2} {cy + 10} {cx - 8} {cy + 8}Z",
           fill=s.linear([(0, light), (1, body)]), stroke=INK, width=2.5)
    s.path(f"M{cx - 2} {cy - 4}C{cx - 6} {cy - 18} {cx + 4} {cy - 26} {cx + 16} {cy - 26}"
           f"C{cx + 10} {cy - 18} {cx + 10} {cy - 10} {cx + 8} {cy - 4}Z",
           fill=s.linear([(0, light), (1, deep)]), stroke=INK, width=2.5)
    s.poly([(cx - 14, cy - 2), (cx - 22, cy + 1), (cx - 14, cy + 3)], fill=GOLD, stroke=INK,
           width=1.5)
    s.circle(cx - 8, cy - 1, 1.8, fill=INK)
    s.end()
    for a in (200, 250, 300):
        p = polar(64, 92, 46, a)
        sparkle(s, p[0], p[1], 4, light, 0.9)


def zhuque_vermilion(s):
    spirit_bird(s, FLAME, FLAME_LIGHT, FLAME_DEEP, FLAME)


def zhuque_golden(s):
    spirit_bird(s, GOLD, HOLY_LIGHT, GOLD_DARK, HOLY)


def zhuque_azure(s):
    spirit_bird(s, FROST, FROST_LIGHT, FROST_DEEP, FROST)


# ---------------------------------------------------------------------------------------------
# Markers and patches

def slow_marker(s):
    """The slow marker (64 x 64) that rides on an enemy: blue ripples and a falling chevron."""
    soft(s, 32, 32, 30, FROST, 0.45)
    for r, op in ((26, 0.9), (18, 0.75)):
        s.path(f"M{32 - r} 36A{r} {r * 0.45} 0 0 0 {32 + r} 36", stroke=FROST_LIGHT, width=3,
               opacity=op)
    s.path("M20 16L32 28L44 16", stroke=INK, width=8)
    s.path("M20 16L32 28L44 16", stroke=FROST, width=4.5)
    s.path("M22 28L32 38L42 28", stroke=INK, width=7)
    s.path("M22 28L32 38L42 28", stroke=FROST_LIGHT, width=3.5)


def ice_patch(s):
    outline = [(12, 64), (22, 40), (44, 28), (70, 24), (98, 32), (116, 52), (118, 78),
               (100, 98), (72, 106), (42, 102), (20, 88)]
    s.smooth(outline, fill=s.radial([(0, FROST_LIGHT, 0.75), (0.7, FROST, 0.55),
                                     (1, FROST_DEEP, 0.45)]), stroke=FROST_LIGHT, width=2.5,
             opacity=0.95)
    s.path("M34 52L58 44M70 80L96 70M44 84L58 78", stroke=WHITE, width=3, opacity=0.8)
    for x, y, h in ((36, 66, 20), (84, 50, 26), (92, 84, 16), (58, 92, 14)):
        s.poly([(x - 6, y), (x - 2, y - h), (x + 3, y - h * 0.6), (x + 6, y)],
               fill=s.linear([(0, WHITE), (1, FROST)]), stroke=FROST_DEEP, width=2)



def zhuque_green(s):
    spirit_bird(s, LEAF, LEAF_LIGHT, LEAF_DEEP, LEAF)


# ---------------------------------------------------------------------------------------------
# Knives, darts and talismans (128 x 64, flying to +x)

def knife(s, blade_light, blade, blade_dark, grip, streak):
    for y, x0, w, op in ((22, 4, 44, 0.55), (32, 0, 52, 0.8), (42, 8, 40, 0.55)):
        s.path(f"M{x0} {y}L{x0 + w} {y}", stroke=streak, width=3, opacity=op)
    s.rect(30, 27, 26, 10, rx=4, fill=grip, stroke=INK, width=3)
    s.path("M36 27L36 37M44 27L44 37", stroke=INK, width=1.8, opacity=0.7)
    s.circle(28, 32, 5, fill=GOLD, stroke=INK, width=2.5)
    s.path("M62 32L70 20C90 22 112 26 126 32C112 38 90 42 70 44Z",
           fill=s.linear([(0, blade_light), (0.5, blade), (1, blade_dark)]), stroke=INK, width=3)
    s.path("M72 30C90 28 108 29 120 32", stroke=WHITE, width=2, opacity=0.9)
    s.rect(55, 18, 9, 28, rx=3, fill=GOLD, stroke=INK, width=3)


def throwing_knife(s):
    soft_ellipse(s, 80, 32, 48, 20, STEEL, 0.35)
    knife(s, WHITE, STEEL, STEEL_SHADE, LEATHER, STEEL)


def soul_blade(s):
    # the golden blade that hunts: a ghostly wisp follows it
    soft_ellipse(s, 78, 32, 50, 26, GOLD, 0.5)
    s.path("M2 22C20 12 34 34 56 24C40 40 22 26 2 40C14 32 14 28 2 22Z",
           fill=s.linear([(0, ARCANE_LIGHT, 0), (1, ARCANE_LIGHT, 0.85)], 0, 0, 1, 0))
    knife(s, "#fff6c8", GOLD, GOLD_DARK, "#5b2f86", HOLY_LIGHT)
    sparkle(s, 100, 12, 6, HOLY_LIGHT)


def dart(s, light, mid, deep, fin, streak):
    for y, x0, w in ((20, 6, 40), (44, 10, 36)):
        s.path(f"M{x0} {y}L{x0 + w} {y}", stroke=streak, width=3, opacity=0.6)
    s.poly([(22, 18), (46, 28), (46, 36), (22, 46), (32, 32)], fill=fin, stroke=INK, width=3)
    s.rect(40, 28, 42, 8, rx=3, fill=s.linear([(0, light), (1, deep)]), stroke=INK, width=3)
    s.path("M80 22L126 32L80 42L86 32Z", fill=s.linear([(0, light), (0.5, mid), (1, deep)]),
           stroke=INK, width=3)
    s.path("M88 28L118 32", stroke=WHITE, width=2, opacity=0.85)


def gold_dart(s):
    soft_ellipse(s, 82, 32, 46, 26, GOLD, 0.5)
    dart(s, "#fff3b0", GOLD, GOLD_DARK, CLOAK, GOLD)
    s.circle(60, 52, 7, fill=GOLD, stroke=INK, width=2.5)
    s.circle(60, 52, 3.5, stroke=GOLD_DARK, width=1.5)
    sparkle(s, 110, 12, 6)


def poison_dart(s):
    soft_ellipse(s, 82, 32, 46, 26, POISON, 0.5)
    dart(s, "#e6ffb0", POISON, "#3f7a2a", POISON_DEEP, POISON)
    for x, y, r in ((96, 46, 3.5), (84, 52, 2.5), (70, 48, 2)):
        s.path(f"M{x} {y - r * 2}C{x + r} {y - r * 0.5} {x + r} {y + r} {x} {y + r}C{x - r} "
               f"{y + r} {x - r} {y - r * 0.5} {x} {y - r * 2}Z", fill=POISON, stroke=INK,
               width=1.5)


def talisman(s):
    """A paper spirit talisman with a red seal, trailing wisps of fire."""
    soft_ellipse(s, 78, 32, 50, 26, FLAME, 0.45)
    for dy in (-8, 8):
        s.path(f"M60 {32 + dy * 0.5}C44 {32 + dy * 2} 24 {32 - dy} 4 {32 + dy * 1.4}",
               stroke=FLAME, width=4, opacity=0.75)
    s.path("M60 32C40 34 26 28 10 32", stroke=FLAME_LIGHT, width=3, opacity=0.9)
    s.path("M54 18L118 16L124 46L60 48C62 38 58 28 54 18Z",
           fill=s.linear([(0, "#fff4c8"), (1, "#f0c96a")]), stroke=INK, width=3)
    s.path("M66 24L112 22M68 42L116 40", stroke="#c23a22", width=2.5)
    s.path("M78 28L96 28M86 28L86 38M78 36C84 34 92 36 98 34", stroke="#c23a22", width=3)
    s.circle(108, 31, 5, fill="#c23a22", stroke=INK, width=1.8)


def flame_jet(s):
    """The shot that follows the flame charge: a jet of fire."""
    soft_ellipse(s, 72, 32, 56, 24, FLAME, 0.55)
    s.path("M4 32C20 18 60 14 92 18C110 20 122 26 126 32C122 38 110 44 92 46C60 50 20 46 4 32Z",
           fill=s.linear([(0, FLAME_DEEP, 0), (0.4, FLAME_DEEP), (1, FLAME)], 0, 0, 1, 0))
    s.path("M30 32C44 24 70 22 96 24C110 26 118 29 122 32C118 35 110 38 96 40C70 42 44 40 30 32Z",
           fill=s.linear([(0, FLAME, 0), (1, FLAME_LIGHT)], 0, 0, 1, 0))
    s.path("M60 32C76 28 96 28 116 32C96 36 76 36 60 32Z", fill=WHITE, opacity=0.85)
    for x, y in ((40, 16), (64, 48), (90, 12)):
        s.circle(x, y, 3, fill=FLAME_LIGHT)


def water_dragon(s):
    """An aimed slash (160 x 64) of a water dragon rushing from the left towards +x."""
    soft_ellipse(s, 90, 32, 72, 28, FROST_DEEP, 0.5)
    body = [(4 + i * 10, 32 + 12 * math.sin(i * 0.8)) for i in range(13)]
    s.path(smooth_path(body, close=False), stroke=INK, width=20)
    s.path(smooth_path(body, close=False), stroke=FROST_DEEP, width=15)
    s.path(smooth_path(body, close=False), stroke=FROST, width=8)
    for x, y in body[1:12:2]:
        s.path(f"M{num(x - 4)} {num(y - 8)}Q{num(x)} {num(y - 16)} {num(x + 6)} {num(y - 10)}",
               stroke=FROST_LIGHT, width=3)
    hx, hy = body[-1]
    s.path(f"M{num(hx - 6)} {num(hy - 12)}C{num(hx + 10)} {num(hy - 16)} {num(hx + 26)} "
           f"{num(hy - 8)} {num(hx + 34)} {num(hy)}C{num(hx + 24)} {num(hy + 6)} {num(hx + 10)} "
           f"{num(hy + 14)} {num(hx - 6)} {num(hy + 12)}Z",
           fill=s.linear([(0, FROST_LIGHT), (1, FROST_DEEP)]), stroke=INK, width=3)
    s.path(f"M{num(hx + 4)} {num(hy - 12)}L{num(hx - 6)} {num(hy - 26)}L{num(hx + 12)} "
           f"{num(hy - 13)}", fill=FROST_LIGHT, stroke=INK, width=2.5)
    s.circle(hx + 14, hy - 4, 2.8, fill=GOLD, stroke=INK, width=1.5)
    s.path(f"M{num(hx + 28)} {num(hy + 2)}C{num(hx + 24)} {num(hy + 12)} {num(hx + 10)} "
           f"{num(hy + 16)} {num(hx)} {num(hy + 22)}", stroke=WHITE, width=2)


# ---------------------------------------------------------------------------------------------
# Blasts, charges and strikes (128 x 128, centred)

def sky_slash(s):
    """Two crossing slashes that split the air round the player."""
    soft(s, 64, 64, 62, ARCANE, 0.55)
    s.circle(64, 64, 50, stroke=ARCANE_LIGHT, width=2, opacity=0.5)
    for a in (-40, 40, 90):
        rotated(s, a, 64, 64)
        s.path("M6 64Q64 26 122 64Q64 48 6 64Z",
               fill=s.linear([(0, ARCANE, 0.2), (0.5, WHITE), (1, ARCANE, 0.2)], 0, 0, 1, 0),
               stroke=ARCANE, width=2)
        s.end()
    sparkle(s, 64, 58, 14, WHITE)


def thorn_burst(s):
    soft(s, 64, 64, 62, LEAF, 0.45)
    for i in range(8):
        a = i * 45 + 12
        base_l, base_r = polar(64, 64, 14, a - 24), polar(64, 64, 14, a + 24)
        tip = polar(64, 64, 58 - (i % 2) * 10, a)
        s.poly([base_l, tip, base_r], fill=s.linear([(0, "#f4ecc0"), (1, LEAF)]),
               stroke=INK, width=2.5)
        bud = polar(64, 64, 34, a + 10)
        s.poly([bud, polar(bud[0], bud[1], 9, a + 70), polar(bud[0], bud[1], 4, a)],
               fill="#e8dca0", stroke=INK, width=1.5)
    s.circle(64, 64, 16, stroke=INK, width=9)
    s.circle(64, 64, 16, stroke=LEAF_DEEP, width=5)
    s.circle(64, 64, 16, stroke=LEAF, width=2)


def flame_burst(s):
    soft(s, 64, 64, 62, FLAME, 0.4)
    s.circle(64, 64, 46, stroke=FLAME_LIGHT, width=3, opacity=0.6)
    for i in range(10):
        rotated(s, i * 36, 64, 64)
        flame(s, 64, 34, 30 + (i % 2) * 8, 10, FLAME_DEEP if i % 2 else FLAME, FLAME_LIGHT)
        s.end()
    # a see-through core: the hero stands in the middle of this blast
    s.circle(64, 64, 26, fill=s.radial([(0, WHITE, 0.5), (0.5, FLAME_LIGHT, 0.35),
                                        (1, FLAME, 0)]))


def leaf_whirl(s):
    """A spinning trio of leaves: round, so it reads the same in every direction."""
    soft(s, 64, 64, 60, LEAF, 0.45)
    s.circle(64, 64, 44, stroke=LEAF_LIGHT, width=2.5, opacity=0.5)
    for i in range(3):
        rotated(s, i * 120, 64, 64)
        s.path("M64 64C58 44 66 22 92 14C96 38 84 58 64 64Z",
               fill=s.linear([(0, LEAF_LIGHT), (0.5, LEAF), (1, LEAF_DEEP)], 0, 0, 1, 1),
               stroke=INK, width=3)
        s.path("M64 64C72 48 80 32 90 18", stroke=LEAF_DEEP, width=2)
        s.end()
    s.circle(64, 64, 7, fill=LEAF_DEEP, stroke=INK, width=2.5)


def flame_charge(s):
    soft(s, 64, 64, 62, FLAME, 0.5)
    for i in range(12):
        a = i * 30 + 8
        p0, p1 = polar(64, 64, 58 - (i % 3) * 6, a), polar(64, 64, 28, a)
        s.line(p0[0], p0[1], p1[0], p1[1], stroke=FLAME_LIGHT, width=2.5, opacity=0.85)
    s.circle(64, 64, 26, stroke=FLAME, width=3, opacity=0.8)
    s.circle(64, 64, 20, fill=s.radial([(0, WHITE), (0.5, FLAME_LIGHT), (1, FLAME)]))
    flame(s, 64, 74, 30, 10, FLAME, FLAME_LIGHT)


def lightning(s, core, glow_col, deep):
    soft_ellipse(s, 64, 92, 56, 26, glow_col, 0.6)
    s.ellipse(64, 94, 36, 12, stroke=core, width=3, opacity=0.85)
    bolt = [(74, 0), (56, 34), (70, 36), (52, 66), (66, 68), (58, 94), (86, 56), (72, 54),
            (88, 28), (76, 26), (90, 0)]
    s.path(poly_path(bolt), fill=s.radial([(0, glow_col, 0.6), (1, glow_col, 0)]))
    s.poly(bolt, fill=s.linear([(0, WHITE), (1, core)]), stroke=deep, width=3)
    for a in (200, 240, 300, 340, 20):
        p = polar(64, 94, 44, a)
        q = polar(64, 94, 54, a)
        s.line(p[0], p[1], q[0], q[1], stroke=core, width=3)


def heaven_thunder(s):
    lightning(s, "#fff27a", "#7fc8ff", "#2f5fbf")


def gold_thunder(s):
    lightning(s, GOLD, HOLY, GOLD_DARK)
    s.group("translate(92 8) rotate(14) scale(0.3)")
    s.path("M0 0L64 0L64 96L0 96Z", fill="#fff4c8", stroke=INK, width=8)
    s.path("M16 20L48 20M32 20L32 80M16 50L48 50", stroke="#c23a22", width=8)
    s.end()


def falling_wood(s):
    """Logs called down by the wood talisman, crashing in a ring of leaves."""
    soft_ellipse(s, 64, 92, 56, 26, LEAF, 0.55)
    s.ellipse(64, 96, 38, 12, fill="#3a2a1a", opacity=0.45)
    for x, a, top in ((50, -14, 26), (78, 10, 18)):
        rotated(s, a, x, 80)
        s.rect(x - 9, top, 18, 80 - top, rx=3, fill=s.linear([(0, "#a26a3a"), (1, "#5a3620")],
                                                             0, 0, 1, 0), stroke=INK, width=3)
        s.ellipse(x, 80, 9, 4, fill="#d9ad72", stroke=INK, width=2.5)
        s.path(f"M{x - 3} {top + 8}L{x - 3} {top + 26}", stroke="#5a3620", width=2)
        for k in (-6, 6):
            s.line(x + k, top - 16, x + k, top - 4, stroke=LEAF_LIGHT, width=2.5, opacity=0.8)
        s.end()
    for i in range(6):
        a = 180 + i * 36
        p = polar(64, 94, 46, a)
        rotated(s, a + 90, p[0], p[1])
        s.path(f"M{num(p[0] - 8)} {num(p[1])}C{num(p[0] - 3)} {num(p[1] - 5)} {num(p[0] + 3)} "
               f"{num(p[1] - 5)} {num(p[0] + 8)} {num(p[1])}C{num(p[0] + 3)} {num(p[1] + 5)} "
               f"{num(p[0] - 3)} {num(p[1] + 5)} {num(p[0] - 8)} {num(p[1])}Z", fill=LEAF,
               stroke=INK, width=1.8)
        s.end()


# name: (width, height, drawing, kind) where kind is "shot" (points along +x) or "area"
WEAPONS = {
    "weapon_300": (128, 64, throwing_knife, "shot"),
    "weapon_301": (128, 128, sky_slash, "area"),
    "weapon_302": (128, 64, soul_blade, "shot"),
    "weapon_303": (128, 128, thorn_burst, "area"),
    "weapon_304": (128, 128, slow_field, "area"),
    "weapon_305": (128, 128, flame_burst, "area"),
    "weapon_306": (128, 128, leaf_whirl, "area"),
    "weapon_307": (128, 128, flame_charge, "area"),
    "weapon_307_dg": (128, 64, flame_jet, "shot"),
    "weapon_308": (128, 128, black_hole, "area"),
    "weapon_309": (128, 128, heaven_thunder, "area"),
    "weapon_310": (128, 64, talisman, "shot"),
    "weapon_310_zhuque": (128, 128, zhuque_vermilion, "area"),
    "weapon_311": (128, 64, flame_feather, "shot"),
    "weapon_312": (128, 128, gold_thunder, "area"),
    "weapon_312_zhuque": (128, 128, zhuque_golden, "area"),
    "weapon_313": (128, 128, falling_wood, "area"),
    "weapon_313_zhuque": (128, 128, zhuque_green, "area"),
    "weapon_314": (128, 64, frost_shell, "shot"),
    "weapon_314_freeze": (128, 128, frost_area, "area"),
    "weapon_314_zhuque": (128, 128, zhuque_azure, "area"),
    "weapon_315": (128, 64, wind_blade, "shot"),
    "weapon_316": (160, 96, whirlwind_cone, "shot"),
    "weapon_317": (128, 64, gold_dart, "shot"),
    "weapon_318": (128, 64, poison_dart, "shot"),
    "weapon_318_du": (128, 128, poison_area, "area"),
    "weapon_319": (160, 64, water_dragon, "shot"),
    "buff_304_bowen": (64, 64, slow_marker, "area"),
    "ice_patch": (128, 128, ice_patch, "area"),
}
