"""The battle field: the endless ground, its map items, the treasure box and small effects."""

import math
import random

from palette import *  # noqa: F401,F403
from svg import Svg, num, smooth_path, star_points

TILE = 512


def wrapped(x, y, reach):
    """Positions at which an element of radius `reach` must be drawn for a seamless tile."""
    out = []
    for dx in (-TILE, 0, TILE):
        for dy in (-TILE, 0, TILE):
            px, py = x + dx, y + dy
            if -reach < px < TILE + reach and -reach < py < TILE + reach:
                out.append((px, py))
    return out


def ground_tile():
    """A 512 x 512 tile of dusk grassland that repeats without seams."""
    rng = random.Random(20240607)
    s = Svg(TILE, TILE)
    s.rect(0, 0, TILE, TILE, fill=TEAL)
    light = s.radial([(0, TEAL_MID, 0.9), (1, TEAL_MID, 0)])
    dark = s.radial([(0, TEAL_DEEP, 0.8), (1, TEAL_DEEP, 0)])
    moss = s.radial([(0, MOSS, 0.35), (1, MOSS, 0)])
    for fill, count, rmin, rmax in ((dark, 9, 60, 110), (light, 12, 50, 100), (moss, 7, 30, 60)):
        for _ in range(count):
            x, y = rng.uniform(0, TILE), rng.uniform(0, TILE)
            rx, ry = rng.uniform(rmin, rmax), rng.uniform(rmin, rmax) * 0.7
            for px, py in wrapped(x, y, rx):
                s.ellipse(px, py, rx, ry, fill=fill)
    # pebbles
    for _ in range(26):
        x, y = rng.uniform(0, TILE), rng.uniform(0, TILE)
        r = rng.uniform(2.5, 5.5)
        for px, py in wrapped(x, y, r + 2):
            s.ellipse(px, py + 1.2, r * 1.2, r * 0.7, fill=TEAL_DEEP, opacity=0.8)
            s.ellipse(px, py, r, r * 0.65, fill=TEAL_LIGHT, opacity=0.8)
    # grass blades in small tufts
    for _ in range(46):
        x, y = rng.uniform(0, TILE), rng.uniform(0, TILE)
        blades = []
        for _ in range(rng.randint(3, 5)):
            lean = rng.uniform(-5, 5)
            h = rng.uniform(6, 12)
            bx = rng.uniform(-4, 4)
            blades.append((bx, lean, h))
        color = MOSS if rng.random() < 0.6 else TEAL_LIGHT
        for px, py in wrapped(x, y, 16):
            d = "".join(f"M{num(px + bx)} {num(py)}Q{num(px + bx + lean * 0.3)} "
                        f"{num(py - h * 0.6)} {num(px + bx + lean)} {num(py - h)}"
                        for bx, lean, h in blades)
            s.path(d, stroke=color, width=2, opacity=0.85)
    # rare dusk flowers
    for _ in range(10):
        x, y = rng.uniform(0, TILE), rng.uniform(0, TILE)
        color = DUSK_ROSE if rng.random() < 0.5 else DUSK_GOLD
        for px, py in wrapped(x, y, 5):
            s.circle(px, py, 2.2, fill=color, opacity=0.75)
    return s


def treasure_box():
    s = Svg(128, 128)
    s.circle(64, 70, 62, fill=s.radial([(0, GOLD, 0.6), (0.5, GOLD, 0.25), (1, GOLD, 0)]))
    for i in range(8):
        a = math.radians(i * 45 + 22)
        x0, y0 = 64 + 34 * math.cos(a), 70 + 30 * math.sin(a)
        x1, y1 = 64 + 58 * math.cos(a), 70 + 54 * math.sin(a)
        s.line(x0, y0, x1, y1, stroke=HOLY_LIGHT, width=3, opacity=0.45)
    s.ellipse(64, 108, 44, 8, fill="#000000", opacity=0.3)
    wood, wood_dark = "#9b5a2e", "#5e331a"
    # body
    s.rect(22, 62, 84, 44, rx=5, fill=s.linear([(0, wood), (1, wood_dark)]), stroke=INK, width=4)
    s.path("M26 78L102 78M26 92L102 92", stroke=wood_dark, width=2)
    # lid
    s.path("M20 64L20 50C20 30 108 30 108 50L108 64Z",
           fill=s.linear([(0, "#c07238"), (1, wood)]), stroke=INK, width=4)
    s.path("M26 46C34 38 94 38 102 46", stroke="#e09a5a", width=3, opacity=0.8)
    # gold bands and rim
    for x in (34, 86):
        s.rect(x - 5, 34, 10, 72, rx=2, fill=s.linear([(0, "#fff0a0"), (1, GOLD_DARK)]),
               stroke=INK, width=3)
    s.rect(18, 60, 92, 8, rx=2, fill=s.linear([(0, "#fff0a0"), (1, GOLD_DARK)]), stroke=INK,
           width=3)
    # lock
    s.path("M54 58L74 58L74 78C74 84 54 84 54 78Z", fill=s.linear([(0, "#fff0a0"), (1, GOLD)]),
           stroke=INK, width=3)
    s.circle(64, 68, 3.5, fill=INK)
    s.path("M64 70L64 76", stroke=INK, width=3)
    for x, y, r in ((22, 30, 6), (104, 26, 7), (112, 80, 4.5), (14, 88, 4)):
        s.poly(star_points(x, y, r, r * 0.28, 4), fill=WHITE)
    return s


# ---- map items ------------------------------------------------------------------------------

def rock_big():
    s = Svg(96, 72)
    s.ellipse(48, 64, 40, 6, fill="#000000", opacity=0.25)
    s.path(smooth_path([(8, 62), (10, 38), (26, 16), (52, 10), (76, 18), (90, 40), (88, 62)],
                       tension=0.4), fill=s.linear([(0, "#6f8f94"), (1, "#3a5258")]),
           stroke=INK, width=3)
    s.path("M30 22C40 14 60 12 72 20C62 20 46 24 36 32Z", fill="#9cb7b4", opacity=0.7)
    s.path(smooth_path([(22, 24), (36, 12), (58, 10), (76, 18), (60, 22), (40, 22)],
                       tension=0.4), fill=MOSS, stroke=INK, width=2.5)
    s.path("M58 40L66 50L62 60M30 44L36 54", stroke="#2b3f44", width=2.5)
    return s


def rock_small():
    s = Svg(80, 56)
    s.ellipse(40, 50, 34, 5, fill="#000000", opacity=0.25)
    s.path(smooth_path([(6, 50), (10, 30), (26, 20), (42, 26), (46, 50)], tension=0.4),
           fill=s.linear([(0, "#7a9a9c"), (1, "#40585e")]), stroke=INK, width=3)
    s.path(smooth_path([(40, 50), (44, 36), (58, 30), (72, 38), (74, 50)], tension=0.4),
           fill=s.linear([(0, "#6a888c"), (1, "#364c52")]), stroke=INK, width=3)
    s.path("M16 30C22 24 30 22 36 26", stroke="#a8c2bf", width=2.5, opacity=0.8)
    s.path("M50 36C56 32 62 32 66 36", stroke="#a8c2bf", width=2.5, opacity=0.8)
    return s


def grass_tuft():
    s = Svg(64, 48)
    blades = [(-16, -4, 26), (-10, -8, 34), (-4, 2, 40), (2, 6, 36), (8, 10, 30), (14, 14, 22),
              (-20, -12, 18)]
    for bx, lean, h in blades:
        x = 32 + bx
        d = f"M{x - 5} 44Q{x + lean * 0.3 - 2} {44 - h * 0.6} {x + lean} {44 - h}" \
            f"Q{x + lean * 0.2 + 4} {44 - h * 0.5} {x + 5} 44Z"
        s.path(d, fill=s.linear([(0, "#8cc27a"), (1, MOSS)]), stroke=INK, width=1.8)
    return s


def reeds():
    s = Svg(80, 64)
    for i, (bx, lean, h) in enumerate([(-22, -6, 36), (-12, -2, 50), (-2, 4, 56), (8, 8, 46),
                                        (18, 12, 34), (26, 16, 24)]):
        x = 40 + bx
        s.path(f"M{x} 60Q{x + lean * 0.4} {60 - h * 0.5} {x + lean} {60 - h}", stroke=INK,
               width=5)
        s.path(f"M{x} 60Q{x + lean * 0.4} {60 - h * 0.5} {x + lean} {60 - h}", stroke=MOSS_LIGHT,
               width=2.5)
        if i in (1, 2, 3):
            s.ellipse(x + lean, 60 - h + 4, 3.5, 8, fill="#8a5a3a", stroke=INK, width=2)
    return s


def bones():
    s = Svg(80, 48)
    bone = "#d9d0b8"
    s.ellipse(40, 42, 34, 5, fill="#000000", opacity=0.22)
    for (x0, y0, x1, y1) in ((8, 40, 44, 30), (36, 42, 70, 38)):
        s.line(x0, y0, x1, y1, stroke=INK, width=7)
        s.line(x0, y0, x1, y1, stroke=bone, width=4)
        for x, y in ((x0, y0), (x1, y1)):
            s.circle(x - 1.5, y - 1.5, 3.5, fill=bone, stroke=INK, width=2)
            s.circle(x + 1.5, y + 1.5, 3.5, fill=bone, stroke=INK, width=2)
    s.path("M44 30C44 16 68 14 70 28C70 34 66 38 62 38L62 42L50 42L50 38C46 37 44 34 44 30Z",
           fill=bone, stroke=INK, width=2.5)
    s.circle(52, 29, 3.5, fill=INK)
    s.circle(62, 29, 3.2, fill=INK)
    return s


def flowers():
    s = Svg(64, 48)
    for x, y, h in ((14, 24, 18), (32, 14, 28), (48, 22, 20), (24, 32, 12)):
        s.path(f"M{x} 46Q{x + 2} {46 - h * 0.5} {x} {y}", stroke="#2e5e48", width=2.5)
    s.path("M20 46Q26 38 30 40M40 46Q38 38 44 36", stroke=MOSS_LIGHT, width=2.5)
    for x, y, col in ((14, 24, DUSK_ROSE), (32, 14, DUSK_GOLD), (48, 22, DUSK_ROSE),
                      (24, 32, "#b9a6ff")):
        for k in range(5):
            a = math.radians(k * 72 - 90)
            s.circle(x + 5 * math.cos(a), y + 5 * math.sin(a), 3.6, fill=col, stroke=INK,
                     width=1.5)
        s.circle(x, y, 2.6, fill="#fff3c0", stroke=INK, width=1.2)
    return s


def crystal():
    s = Svg(64, 80)
    s.circle(32, 48, 30, fill=s.radial([(0, "#53e6ff", 0.45), (1, "#53e6ff", 0)]))
    s.ellipse(32, 74, 22, 4, fill="#000000", opacity=0.25)
    for x, h, w, lean in ((20, 34, 7, -6), (44, 30, 7, 7), (32, 56, 9, 1)):
        pts = [(x - w, 74), (x - w + lean * 0.4, 74 - h * 0.7), (x + lean, 74 - h),
               (x + w + lean * 0.4, 74 - h * 0.7), (x + w, 74)]
        s.poly(pts, fill=s.linear([(0, "#e0fdff"), (0.5, "#53e6ff"), (1, "#2a7fa8")], 0, 0, 1,
                                  1), stroke=INK, width=2.5)
        s.line(x + lean * 0.8, 74 - h + 4, x, 72, stroke=WHITE, width=1.5, opacity=0.7)
    s.path(smooth_path([(8, 76), (14, 70), (50, 70), (58, 76)], close=False), stroke=INK,
           width=3)
    return s


def stump():
    s = Svg(80, 64)
    s.ellipse(40, 58, 36, 5, fill="#000000", opacity=0.25)
    s.path("M14 24L14 52C14 60 66 60 66 52L66 24Z", fill=s.linear([(0, "#6e4a32"),
                                                                    (1, "#4a2f20")], 0, 0, 1, 0),
           stroke=INK, width=3)
    s.path("M14 52L6 60M66 52L76 58M30 57L28 62", stroke=INK, width=5)
    s.path("M14 52L6 60M66 52L76 58M30 57L28 62", stroke="#5a3a26", width=2.5)
    s.ellipse(40, 24, 26, 9, fill="#c9a070", stroke=INK, width=3)
    s.ellipse(40, 24, 16, 5, stroke="#8a6442", width=1.8)
    s.ellipse(40, 24, 7, 2.2, stroke="#8a6442", width=1.5)
    s.path("M24 34L24 48M52 32L52 44", stroke="#3a2418", width=2)
    s.path(smooth_path([(50, 18), (56, 12), (62, 16), (58, 22)]), fill=MOSS, stroke=INK, width=2)
    return s


MAP_ITEMS = {"map_rock_0": rock_big, "map_rock_1": rock_small, "map_grass_0": grass_tuft,
             "map_grass_1": reeds, "map_bones": bones, "map_flowers": flowers,
             "map_crystal": crystal, "map_stump": stump}


# ---- small effects (white, to be tinted by the renderer) ------------------------------------

def particle():
    s = Svg(32, 32)
    s.circle(16, 16, 16, fill=s.radial([(0, WHITE, 1), (0.45, WHITE, 0.7), (1, WHITE, 0)]))
    return s


def spark():
    s = Svg(32, 32)
    s.circle(16, 16, 12, fill=s.radial([(0, WHITE, 0.7), (1, WHITE, 0)]))
    s.poly(star_points(16, 16, 16, 3, 4), fill=WHITE)
    return s


def shadow():
    s = Svg(64, 32)
    s.ellipse(32, 16, 32, 16, fill=s.radial([(0, "#000000", 0.5), (0.6, "#000000", 0.35),
                                             (1, "#000000", 0)]))
    return s


def hero_ring():
    """The ring on the ground at the hero's feet, white to be tinted: a bright rim over a soft
    glow, so the hero stays findable inside a crowd and under its own effects."""
    s = Svg(128, 64)
    s.ellipse(64, 32, 62, 30, fill=s.radial([(0, WHITE, 0), (0.7, WHITE, 0.05), (0.88, WHITE, 0.3),
                                             (1, WHITE, 0)]))
    s.ellipse(64, 32, 54, 24, stroke=WHITE, width=5, opacity=0.95)
    return s


# The hurt warning's glow along the view's edges, in frames that fade out: a one-shot animation
# that ends on the empty frame, so the warning shows once each time it is switched on.
HURT_GLOW_STEPS = (1.0, 0.7, 0.45, 0.2, 0.0)


def hurt_glow(strength):
    s = Svg(32, 32)
    if strength > 0:
        s.circle(16, 16, 16, fill=s.radial([(0, WHITE, strength), (0.45, WHITE, 0.7 * strength),
                                            (1, WHITE, 0)]))
    return s


def field_art():
    out = {"treasure_box": treasure_box(), "ground_tile": ground_tile(), "particle": particle(),
           "spark": spark(), "shadow": shadow(), "hero_ring": hero_ring()}
    for i, strength in enumerate(HURT_GLOW_STEPS):
        out["hurt_glow_%d" % i] = hurt_glow(strength)
    for name, fn in MAP_ITEMS.items():
        out[name] = fn()
    return out
