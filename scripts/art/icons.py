"""Icons of the shared UI package: weapons, accessories, part attributes and parts.

Every icon is the same 128 x 128 badge: a dark inner plate with the glyph, and a framed rim
drawn over it (so a glyph's glow never spills onto the rim). The rim tells the kind apart:
gold for weapons (with a gem on top for super weapons), silver for accessories, the
attribute's own colour for attributes and parts.
"""

import math

from palette import *  # noqa: F401,F403
from svg import Svg, num, star_points
import weapons


def rrect(x, y, w, h, r):
    return (f"M{num(x + r)} {num(y)}L{num(x + w - r)} {num(y)}Q{num(x + w)} {num(y)} {num(x + w)} "
            f"{num(y + r)}L{num(x + w)} {num(y + h - r)}Q{num(x + w)} {num(y + h)} "
            f"{num(x + w - r)} {num(y + h)}L{num(x + r)} {num(y + h)}Q{num(x)} {num(y + h)} "
            f"{num(x)} {num(y + h - r)}L{num(x)} {num(y + r)}Q{num(x)} {num(y)} {num(x + r)} "
            f"{num(y)}Z")


OUTER = (4, 4, 120, 120, 24)
INNER = (14, 14, 100, 100, 16)

FRAMES = {
    "weapon": ("#fff0a8", "#e0a93a", "#8a5a14", "#2a6767", "#0d2c33"),
    "super": ("#fff0a8", "#e0a93a", "#8a5a14", "#6a3fb0", "#1a0f2e"),
    "accessory": ("#ffffff", "#c3cedb", "#5d6b80", "#5b4380", "#1b1426"),
}


def attr_frame(a):
    return (ATTR_LIGHT[a], ATTR[a], ATTR_DARK[a], ATTR_DARK[a], INK)


def badge(glyph, frame, gem=None):
    """glyph(s) draws inside the plate; frame = (rim light, rim, rim dark, plate, plate edge)."""
    light, mid, dark, plate, plate_edge = frame
    s = Svg(128, 128)
    s.path(rrect(*INNER), fill=s.radial([(0, plate), (1, plate_edge)], 0.5, 0.4, 0.75))
    s.path(rrect(22, 22, 84, 84, 12), fill=s.radial([(0, WHITE, 0.14), (1, WHITE, 0)]))
    glyph(s)
    rim = rrect(*OUTER) + rrect(*INNER)
    s.add(f'<path d="{rim}" fill-rule="evenodd" '
          f'fill="{s.linear([(0, light), (0.45, mid), (1, dark)])}" stroke="{INK}" '
          f'stroke-width="4" stroke-linejoin="round"/>')
    s.path(rrect(*INNER), stroke=INK, width=2.5)
    s.path("M16 12Q64 4 112 12", stroke=WHITE, width=3, opacity=0.55)
    for x, y in ((12, 12), (116, 12), (12, 116), (116, 116)):
        s.circle(x, y, 3.2, fill=light, stroke=dark, width=1.5)
    if gem:
        s.poly([(64, 0), (76, 9), (64, 18), (52, 9)], fill=s.linear([(0, WHITE), (1, gem)]),
               stroke=INK, width=2.5)
    return s


# ---- weapons --------------------------------------------------------------------------------

def weapon_glyph(name):
    w, h, draw, kind = weapons.WEAPONS[name]

    def glyph(s):
        if kind == "shot":
            k = 118 / w
            s.group(f"translate(64 64) rotate(-35) scale({num(k)}) translate({num(-w / 2)} "
                    f"{num(-h / 2)})")
        else:
            k = 96 / max(w, h)
            s.group(f"translate(64 64) scale({num(k)}) translate({num(-w / 2)} {num(-h / 2)})")
        draw(s)
        s.end()
    return glyph


DEFAULT_BASE_WEAPONS = {"300", "305", "310", "315"}


def weapon_icons(base_weapons=None):
    """One badge per weapon 300..319; base_weapons (ids of Type 0) get the plain gold rim,
    the super weapons the violet plate and the gem."""
    base = DEFAULT_BASE_WEAPONS if base_weapons is None else base_weapons
    out = {}
    for i in range(300, 320):
        wid = str(i)
        frame = FRAMES["weapon" if wid in base else "super"]
        out[wid] = badge(weapon_glyph(f"weapon_{wid}"), frame,
                         gem=None if wid in base else "#ff4fd8")
    return out


# ---- accessories ----------------------------------------------------------------------------

def glyph_power(s):
    s.poly(star_points(64, 66, 44, 20, 8, -90), fill=s.radial([(0, FLAME_LIGHT, 0.9),
                                                                (1, FLAME, 0.2)]))
    s.poly([(58, 92), (58, 30), (64, 18), (70, 30), (70, 92)],
           fill=s.linear([(0, WHITE), (1, STEEL_SHADE)], 0, 0, 1, 0), stroke=INK, width=3.5)
    s.line(64, 28, 64, 88, stroke=WHITE, width=2)
    s.path("M42 92L86 92L84 100L44 100Z", fill=GOLD, stroke=INK, width=3)
    s.rect(59, 100, 10, 12, rx=2, fill=LEATHER, stroke=INK, width=3)
    for x in (34, 94):
        for y in (52, 66):
            d = f"M{x - 10} {y + 8}L{x} {y - 2}L{x + 10} {y + 8}"
            s.path(d, stroke=INK, width=8)
            s.path(d, stroke=FLAME_LIGHT, width=4)


def glyph_number(s):
    for a, col in ((-62, ARCANE_LIGHT), (-90, WHITE), (-118, ARCANE_LIGHT)):
        rad = math.radians(a)
        x0, y0 = 64, 98
        x1, y1 = 64 + 50 * math.cos(rad), 98 + 50 * math.sin(rad)
        s.line(x0, y0, x1, y1, stroke=INK, width=8)
        s.line(x0, y0, x1, y1, stroke=col, width=4)
        tip = (64 + 68 * math.cos(rad), 98 + 68 * math.sin(rad))
        left = (x1 + 9 * math.cos(rad + math.pi / 2), y1 + 9 * math.sin(rad + math.pi / 2))
        right = (x1 - 9 * math.cos(rad + math.pi / 2), y1 - 9 * math.sin(rad + math.pi / 2))
        s.poly([left, tip, right], fill=GOLD, stroke=INK, width=3)
    s.circle(64, 98, 9, fill=ARCANE, stroke=INK, width=3)


def glyph_range(s):
    s.circle(88, 40, 18, fill="#d2767e", stroke=INK, width=3)
    s.circle(88, 40, 11, fill=WHITE, stroke=INK, width=2.5)
    s.circle(88, 40, 4.5, fill="#d2767e", stroke=INK, width=2)
    for i in range(5):
        k = (i + 1) / 6
        x = 50 + 28 * k - 14 * k * (1 - k)
        y = 78 - 28 * k - 14 * k * (1 - k)
        s.circle(x, y, 4.2 - i * 0.4, fill=HOLY_LIGHT, stroke=INK, width=1.8)
    s.path("M20 108L44 84", stroke=INK, width=8)
    s.path("M20 108L44 84", stroke=STEEL, width=4)
    s.poly([(40, 74), (54, 74), (54, 88)], fill=GOLD, stroke=INK, width=3)


def glyph_size(s):
    s.circle(64, 64, 24, fill=s.radial([(0, WHITE), (0.5, LEAF_LIGHT), (1, LEAF)], 0.4, 0.35,
                                       0.7), stroke=INK, width=3)
    for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
        cx, cy = 64 + sx * 34, 64 + sy * 34
        d = f"M{cx - sx * 16} {cy}L{cx} {cy}L{cx} {cy - sy * 16}"
        s.path(d, stroke=INK, width=9)
        s.path(d, stroke=GOLD, width=5)
        s.line(cx - sx * 12, cy - sy * 12, cx - sx * 3, cy - sy * 3, stroke=INK, width=8)
        s.line(cx - sx * 12, cy - sy * 12, cx - sx * 3, cy - sy * 3, stroke=GOLD, width=4)


def glyph_cdreduce(s):
    s.path("M40 24L88 24L88 28C88 48 70 56 70 64C70 72 88 80 88 100L88 104L40 104L40 100C40 80 "
           "58 72 58 64C58 56 40 48 40 28Z", fill=s.linear([(0, "#e6fbff", 0.9),
                                                            (1, "#9fd8ee", 0.7)]),
           stroke=INK, width=3.5)
    s.path("M48 40L80 40C78 50 68 54 64 60C60 54 50 50 48 40Z", fill=FROST)
    s.path("M64 70C66 80 80 88 82 100L46 100C48 88 62 80 64 70Z", fill=FROST)
    s.rect(32, 16, 64, 10, rx=3, fill=GOLD, stroke=INK, width=3)
    s.rect(32, 102, 64, 10, rx=3, fill=GOLD, stroke=INK, width=3)
    s.path("M96 40L84 62L94 62L82 86", stroke=INK, width=8)
    s.path("M96 40L84 62L94 62L82 86", stroke="#fff27a", width=4)


def glyph_bleeding(s):
    s.path("M60 20C60 20 32 56 32 76C32 94 46 106 60 106C74 106 88 94 88 76C88 56 60 20 60 20Z",
           fill=s.radial([(0, "#ff8a7a"), (0.6, "#d0231c"), (1, "#7a0e10")], 0.4, 0.4, 0.7),
           stroke=INK, width=3.5)
    s.path("M46 76C46 68 50 60 54 54", stroke=WHITE, width=4, opacity=0.8)
    s.path("M84 26L108 50", stroke=INK, width=9)
    s.path("M84 26L108 50", stroke=STEEL, width=5)
    s.circle(100, 90, 7, fill="#d0231c", stroke=INK, width=2.5)


def glyph_decelerate(s):
    # a snail: the very picture of slow
    s.path("M22 96C22 88 30 84 40 84L92 84C100 84 108 90 108 98L22 98Z",
           fill=s.linear([(0, "#d8f3ff"), (1, "#8fc7de")]), stroke=INK, width=3.5)
    s.path("M30 86C24 78 24 66 28 60", stroke=INK, width=5)
    s.path("M38 86C38 76 40 68 44 62", stroke=INK, width=5)
    s.circle(28, 58, 4, fill=INK)
    s.circle(44, 60, 4, fill=INK)
    s.circle(72, 62, 28, fill=s.radial([(0, FROST_LIGHT), (0.6, FROST), (1, FROST_DEEP)], 0.4,
                                       0.35, 0.7), stroke=INK, width=3.5)
    s.path("M72 62C72 56 80 56 80 62C80 72 64 72 64 62C64 50 88 50 88 62C88 80 56 80 56 62",
           stroke=INK, width=3)


def glyph_repel(s):
    s.path("M44 24L76 32L76 64C76 84 60 98 44 104C28 98 12 84 12 64L12 32Z",
           fill=s.linear([(0, "#e9eef5"), (1, "#7f8ea3")]), stroke=INK, width=3.5)
    s.path("M44 34L66 40L66 64C66 78 56 88 44 94Z", fill=GOLD, stroke=INK, width=2.5)
    for r, op in ((26, 1), (38, 0.8), (50, 0.6)):
        s.path(f"M{44 + r * 0.9} {64 - r}Q{44 + r * 1.35} 64 {44 + r * 0.9} {64 + r}",
               stroke=INK, width=7, opacity=op)
        s.path(f"M{44 + r * 0.9} {64 - r}Q{44 + r * 1.35} 64 {44 + r * 0.9} {64 + r}",
               stroke=FROST_LIGHT, width=3.5, opacity=op)


ACCESSORIES = {"1000": glyph_power, "1001": glyph_number, "1002": glyph_range,
               "1003": glyph_size, "1004": glyph_cdreduce, "1005": glyph_bleeding,
               "1006": glyph_decelerate, "1007": glyph_repel}


def accessory_icons():
    return {aid: badge(fn, FRAMES["accessory"]) for aid, fn in ACCESSORIES.items()}


# ---- attributes -----------------------------------------------------------------------------

def element(s, a, cx=64, cy=64, k=1.0):
    """The emblem of attribute a, centred on (cx, cy), k = 1 for a full-size badge."""
    s.group(f"translate({num(cx)} {num(cy)}) scale({num(k)})")
    light, mid, dark = ATTR_LIGHT[a], ATTR[a], ATTR_DARK[a]
    fill = s.linear([(0, light), (0.5, mid), (1, dark)], 0, 0, 1, 1)
    if a == 0:  # gold: a shining ingot
        s.path("M-36 16L-24 -12L24 -12L36 16Z", fill=fill, stroke=INK, width=4)
        s.path("M-24 -12L-16 -26L16 -26L24 -12Z", fill=light, stroke=INK, width=4)
        s.path("M-20 6L20 6", stroke=WHITE, width=3, opacity=0.8)
        s.poly(star_points(26, -30, 10, 3, 4), fill=WHITE)
    elif a == 1:  # wood: a leaf
        s.path("M-30 30C-36 -4 -8 -30 32 -32C32 8 8 32 -30 30Z", fill=fill, stroke=INK, width=4)
        s.path("M-30 30C-10 10 6 -6 24 -24M-12 12L-12 -6M2 0L14 0", stroke=dark, width=3)
    elif a == 2:  # water: a drop
        s.path("M0 -36C0 -36 -28 0 -28 14C-28 30 -14 38 0 38C14 38 28 30 28 14C28 0 0 -36 0 "
               "-36Z", fill=fill, stroke=INK, width=4)
        s.path("M-14 14C-14 6 -10 0 -6 -6", stroke=WHITE, width=4, opacity=0.8)
    elif a == 3:  # fire: a flame
        s.path("M0 -38C8 -20 30 -8 30 14C30 30 16 38 0 38C-16 38 -30 30 -30 14C-30 0 -20 -10 "
               "-14 -20C-12 -8 -6 -4 -2 -4C-6 -16 -6 -28 0 -38Z", fill=fill, stroke=INK, width=4)
        s.path("M0 4C6 12 14 16 14 24C14 32 8 36 0 36C-8 36 -14 32 -14 24C-14 16 -6 12 0 4Z",
               fill=light)
    elif a == 4:  # soil: a mountain of rock
        s.path("M-38 28L-14 -20L0 0L12 -30L38 28Z", fill=fill, stroke=INK, width=4)
        s.path("M12 -30L4 -14L12 -10L18 -18Z", fill=WHITE, opacity=0.85)
        s.path("M-14 -20L-20 -6L-12 -8Z", fill=WHITE, opacity=0.85)
        s.path("M-26 20L26 20", stroke=dark, width=3)
    s.end()


def attribute_icons():
    out = {}
    for a in range(5):
        out[f"attr_{a}"] = badge(lambda s, a=a: element(s, a), attr_frame(a))

    def mixed(s):
        for a in range(5):
            ang = math.radians(-90 + a * 72)
            element(s, a, 64 + 26 * math.cos(ang), 64 + 26 * math.sin(ang), 0.42)
    out["attr_5"] = badge(mixed, ("#ffffff", "#c3cedb", "#5d6b80", DUSK_VIOLET, INK))
    return out


# ---- parts ----------------------------------------------------------------------------------

def part_shape(s, a, kind):
    """The part's own shape by what it strengthens, painted in its attribute's colours."""
    light, mid, dark = ATTR_LIGHT[a], ATTR[a], ATTR_DARK[a]
    fill = s.linear([(0, light), (0.5, mid), (1, dark)], 0, 0, 1, 1)
    if kind == 1:  # hpadd: a heart gem
        s.path("M60 96C30 76 22 60 22 48C22 34 32 26 42 26C50 26 56 30 60 38C64 30 70 26 78 26"
               "C88 26 98 34 98 48C98 60 90 76 60 96Z", fill=fill, stroke=INK, width=4)
        s.path("M34 46C34 40 38 36 44 36", stroke=WHITE, width=4, opacity=0.8)
    elif kind == 2:  # defendadd: a shield
        s.path("M60 20L96 30L96 58C96 80 80 94 60 102C40 94 24 80 24 58L24 30Z", fill=fill,
               stroke=INK, width=4)
        s.path("M60 30L86 37L86 58C86 74 74 85 60 91Z", fill=WHITE, opacity=0.25)
        s.path("M60 30L60 92M34 52L86 52", stroke=dark, width=3)
    elif kind == 3:  # movespeedadd: a wing
        s.path("M24 86C28 56 52 30 98 24C92 36 96 40 98 44C86 46 84 52 90 56C76 58 74 64 80 70"
               "C64 72 58 78 60 84C46 84 34 86 24 86Z", fill=fill, stroke=INK, width=4)
        s.path("M30 80C44 62 62 48 88 34", stroke=light, width=3)
    elif kind == 4:  # recoveryhpadd: a healing cross
        s.path("M48 22L72 22L72 48L98 48L98 72L72 72L72 98L48 98L48 72L22 72L22 48L48 48Z",
               fill=fill, stroke=INK, width=4)
        s.path("M54 28L66 28L66 54", stroke=WHITE, width=3.5, opacity=0.7)
    else:  # attackadd (and anything else): a blade shard
        s.path("M60 16L78 40L70 96L60 106L50 96L42 40Z", fill=fill, stroke=INK, width=4)
        s.path("M60 16L60 104", stroke=dark, width=2.5)
        s.path("M50 42L60 24", stroke=WHITE, width=3.5, opacity=0.8)


def part_icon(a, kind, pips):
    def glyph(s):
        s.group("translate(4 2)")
        part_shape(s, a, kind)
        s.end()
        s.circle(98, 98, 15, fill=INK)
        element(s, a, 98, 98, 0.34)
        for i in range(pips):
            s.circle(26 + i * 9, 104, 3.5, fill=ATTR_LIGHT[a], stroke=INK, width=1.5)
    a = a if 0 <= a < 5 else 0
    return badge(glyph, attr_frame(a))


def part_icons(parts):
    """parts: the records of WeaponPart.json (dicts with Id, Attribute, StrengthenType).
    Parts that share attribute and strengthen type are told apart by pips (1, 2, 3...)."""
    out = {}
    seen = {}
    for rec in sorted(parts, key=lambda r: int(r.get("Id", 0))):
        a = int(rec.get("Attribute", 0))
        kind = int(rec.get("StrengthenType", 0))
        key = (a, kind)
        seen[key] = seen.get(key, 0) + 1
        out[str(int(rec["Id"]))] = (a, kind, seen[key])
    return {pid: part_icon(a, kind, pips if seen[(a, kind)] > 1 else 0)
            for pid, (a, kind, pips) in out.items()}
