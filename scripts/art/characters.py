"""The hero and the enemies. Every character looks LEFT at its authored (positive) scale."""

import math

from palette import *  # noqa: F401,F403  (colour names read like a paint box)
from svg import Svg, num, smooth_path, star_points


def limb(s, points, color, width, ink_extra=5):
    """An outlined limb: a wide ink stroke under the coloured stroke."""
    d = "M" + "L".join(f"{num(x)} {num(y)}" for x, y in points)
    s.path(d, stroke=INK, width=width + ink_extra)
    s.path(d, stroke=color, width=width)


def eye(s, x, y, r=4.2, color=INK, glint=True):
    s.ellipse(x, y, r * 0.8, r, fill=color)
    if glint:
        s.circle(x - r * 0.25, y - r * 0.4, r * 0.32, fill=WHITE)


def glow(s, cx, cy, r, color, strength=0.55):
    s.circle(cx, cy, r, fill=s.radial([(0, color, strength), (0.6, color, strength * 0.35),
                                       (1, color, 0)]))


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


# ---------------------------------------------------------------------------------------------
# The hero: a young swordsman with a flame-red scarf. 128 x 128, feet on y = 120.

def player(bob=0.0, legs=(0.0, 0.0), arm=0.0, scarf=0.0):
    """bob lifts the body (px, up is negative); legs are the swing angles (degrees) of the
    front and back leg; arm swings the sword arm; scarf waves the scarf's tail."""
    s = Svg(128, 128)
    hip_y = 92 + bob
    # scarf tail, behind everything
    tail = [(66, 62 + bob), (84, 60 + bob - scarf), (100, 66 + bob - scarf * 1.4),
            (112, 62 + bob - scarf * 2), (104, 74 + bob - scarf), (88, 74 + bob), (70, 72 + bob)]
    s.smooth(tail, fill=CLOAK, stroke=INK, width=3.5)
    s.path(smooth_path([(72, 70 + bob), (88, 70 + bob - scarf * 0.5),
                        (102, 70 + bob - scarf)], close=False), stroke=CLOAK_DARK, width=3)
    # back leg (darker), then the back arm
    for i, (hx, color, boot) in enumerate(((66, TUNIC_DARK, INK_SOFT), (54, LEATHER, LEATHER))):
        ang = legs[1] if i == 0 else legs[0]
        knee = polar(hx, hip_y, 13, 90 + ang)
        foot = polar(knee[0], knee[1], 12, 90 + ang * 0.4)
        limb(s, [(hx, hip_y), knee, foot], "#3c2a3a" if i == 0 else "#4a3340", 8)
        s.ellipse(foot[0] - 3, foot[1] + 1.5, 7.5, 5, fill=boot if i else "#2e1f2a",
                  stroke=INK, width=3)
    # body: tunic with belt
    body = [(46, 66 + bob), (74, 66 + bob), (78, 92 + bob), (42, 92 + bob)]
    s.smooth(body, fill=s.linear([(0, TUNIC), (1, TUNIC_DARK)]), stroke=INK, width=3.5,
             tension=0.25)
    s.rect(43, 84 + bob, 34, 6, rx=2, fill=LEATHER, stroke=INK, width=2.5)
    s.rect(53, 83.5 + bob, 7, 7, rx=1.5, fill=GOLD, stroke=INK, width=2)
    # tunic trim
    s.path(f"M47 {num(70 + bob)}L73 {num(70 + bob)}", stroke=TUNIC_DARK, width=2)
    # scarf knot at the neck
    s.smooth([(44, 60 + bob), (76, 60 + bob), (74, 70 + bob), (46, 70 + bob)],
             fill=CLOAK, stroke=INK, width=3, tension=0.3)
    # head
    hx, hy = 60, 38 + bob
    s.circle(hx, hy, 24, fill=SKIN, stroke=INK, width=3.5)
    s.path(f"M{num(hx + 2)} {num(hy + 8)}C{num(hx + 14)} {num(hy + 20)} {num(hx + 22)} "
           f"{num(hy + 6)} {num(hx + 22)} {num(hy)}", fill=SKIN_SHADE, opacity=0.6)
    # hair: cap over the back and top, spiky fringe falling forward (left)
    hair = [(hx + 24, hy + 6), (hx + 26, hy - 10), (hx + 14, hy - 26), (hx - 6, hy - 28),
            (hx - 22, hy - 20), (hx - 28, hy - 8), (hx - 18, hy - 10), (hx - 20, hy - 2),
            (hx - 8, hy - 10), (hx - 6, hy - 2), (hx + 4, hy - 10), (hx + 10, hy + 4),
            (hx + 16, hy + 2), (hx + 18, hy + 14)]
    s.smooth(hair, fill=s.linear([(0, HAIR_LIGHT), (1, HAIR)]), stroke=INK, width=3.5,
             tension=0.35)
    s.path(f"M{num(hx - 4)} {num(hy - 22)}C{num(hx + 6)} {num(hy - 24)} {num(hx + 14)} "
           f"{num(hy - 18)} {num(hx + 18)} {num(hy - 10)}", stroke="#c8703f", width=3)
    # face: one eye looking left, brow, blush, small mouth
    eye(s, hx - 12, hy + 4, 4.6)
    s.path(f"M{num(hx - 18)} {num(hy - 4)}L{num(hx - 7)} {num(hy - 5)}", stroke=INK, width=2.5)
    s.ellipse(hx - 6, hy + 12, 4, 2.4, fill=DUSK_ROSE, opacity=0.7)
    s.path(f"M{num(hx - 20)} {num(hy + 14)}Q{num(hx - 16)} {num(hy + 17)} {num(hx - 13)} "
           f"{num(hy + 14)}", stroke=INK, width=2)
    # sword arm: shoulder to hand, sword held up and forward
    sh = (50, 70 + bob)
    hand = polar(sh[0], sh[1], 16, 150 + arm)
    limb(s, [sh, hand], SKIN, 7)
    ang = -125 + arm * 0.8  # blade direction (degrees, screen)
    tip = polar(hand[0], hand[1], 40, ang)
    base = polar(hand[0], hand[1], 6, ang)
    nx, ny = math.cos(math.radians(ang + 90)), math.sin(math.radians(ang + 90))
    blade = [(base[0] + nx * 4, base[1] + ny * 4), (tip[0] + nx * 1.5, tip[1] + ny * 1.5),
             polar(tip[0], tip[1], 5, ang), (tip[0] - nx * 1.5, tip[1] - ny * 1.5),
             (base[0] - nx * 4, base[1] - ny * 4)]
    s.poly(blade, fill=s.linear([(0, WHITE), (1, STEEL_SHADE)], 0, 0, 1, 1), stroke=INK,
           width=3)
    s.line(base[0], base[1], tip[0], tip[1], stroke=WHITE, width=1.5, opacity=0.8)
    g1 = (base[0] + nx * 9, base[1] + ny * 9)
    g2 = (base[0] - nx * 9, base[1] - ny * 9)
    limb(s, [g1, g2], GOLD, 4.5, 4)
    pommel = polar(hand[0], hand[1], -7, ang)
    limb(s, [base, pommel], LEATHER, 4.5, 4)
    s.circle(pommel[0], pommel[1], 3.2, fill=GOLD, stroke=INK, width=2.5)
    s.circle(hand[0], hand[1], 5, fill=SKIN, stroke=INK, width=3)
    return s


def player_frames():
    return {
        "player_idle_0": player(bob=0, legs=(0, 0), arm=0, scarf=0),
        "player_idle_1": player(bob=2.5, legs=(0, 0), arm=4, scarf=3),
        "player_run_0": player(bob=-1, legs=(28, -26), arm=-8, scarf=5),
        "player_run_1": player(bob=-4, legs=(8, -6), arm=-2, scarf=8),
        "player_run_2": player(bob=-1, legs=(-26, 28), arm=6, scarf=5),
        "player_run_3": player(bob=-4, legs=(-6, 8), arm=0, scarf=2),
    }


# ---------------------------------------------------------------------------------------------
# Ordinary enemies, 128 x 128, standing on y = 118 (flyers hover a little higher).

def slime(frame):
    s = Svg(128, 128)
    squash = 1 if frame else 0
    w, h = 42 + squash * 6, 58 - squash * 9
    base = 116
    body = [(64 - w, base), (64 - w + 2, base - h * 0.55), (64 - w * 0.55, base - h * 0.95),
            (64 - 4, base - h - 4), (64 + w * 0.5, base - h * 0.9), (64 + w - 2, base - h * 0.5),
            (64 + w, base), (64, base + 3)]
    s.ellipse(64, base - h * 0.45, w + 10, h * 0.9, fill=s.radial([(0, POISON, 0.35),
                                                                   (1, POISON, 0)]))
    s.smooth(body, fill=s.radial([(0, "#d8ff8a"), (0.55, "#8fd14f"), (1, "#4f9a2f")],
                                 0.4, 0.3, 0.75), stroke=INK, width=3.5, tension=0.45)
    s.ellipse(52, base - h * 0.72, 10, 6, fill=WHITE, opacity=0.55)
    for x, y, r in ((72, 0.3, 5), (82, 0.55, 3.2), (62, 0.12, 2.6)):
        s.circle(x, base - h * y, r, fill=POISON_DEEP, opacity=0.75)
    for x, y, r in ((30, 14 + squash * 4, 4), (96, 22 - squash * 3, 3)):
        s.circle(x, base - h - y + 20, r, fill=POISON, stroke=INK, width=2)
    ey = base - h * 0.45
    for ex in (44, 60):
        s.ellipse(ex, ey, 6, 7.5, fill=WHITE, stroke=INK, width=2.5)
        s.circle(ex - 2, ey + 1, 3.4, fill=INK)
        s.circle(ex - 3, ey - 0.5, 1.2, fill=WHITE)
    s.path(f"M46 {num(ey + 12)}Q52 {num(ey + 17)} 58 {num(ey + 12)}", stroke=INK, width=2.5)
    return s


def bat(frame):
    s = Svg(128, 128)
    cy = 56 + (4 if frame else 0)
    up = -14 if frame else 10  # wing tips up or down
    body_col = "#6b4a9e"
    for side in (-1, 1):
        tip = (64 + side * 60, cy - 6 + up)
        wing = [(64 + side * 10, cy - 8), (64 + side * 30, cy - 20 + up * 0.6), tip,
                (64 + side * 50, cy + 10 + up * 0.5), (64 + side * 40, cy + 4 + up * 0.4),
                (64 + side * 30, cy + 16 + up * 0.3), (64 + side * 20, cy + 8), (64 + side * 10,
                                                                                cy + 12)]
        s.poly(wing, fill="#4a2f74" if side > 0 else body_col, stroke=INK, width=3.5)
        s.line(64 + side * 14, cy - 6, tip[0] - side * 4, tip[1] + 2, stroke="#8e6cc6", width=2)
    s.circle(64, cy + 4, 20, fill=s.radial([(0, "#9272c8"), (1, body_col)], 0.4, 0.35, 0.7),
             stroke=INK, width=3.5)
    for ex in (-1, 1):
        ear = [(56 + ex * 8, cy - 10), (52 + ex * 12, cy - 30), (64 + ex * 6, cy - 14)]
        s.poly(ear, fill=body_col, stroke=INK, width=3)
        s.poly([(56 + ex * 8.5, cy - 13), (54 + ex * 11, cy - 25), (61 + ex * 6, cy - 15)],
               fill=DUSK_ROSE)
    for ex in (50, 64):
        s.ellipse(ex, cy + 2, 4.5, 5.5, fill="#ff5a4a", stroke=INK, width=2)
        s.ellipse(ex - 1, cy + 3, 1.8, 3, fill=INK)
    s.path(f"M49 {num(cy + 13)}L53 {num(cy + 19)}L56 {num(cy + 13)}M58 {num(cy + 13)}L61 "
           f"{num(cy + 18)}L63 {num(cy + 13)}", fill=WHITE, stroke=INK, width=1.8)
    return s


def skeleton(frame):
    s = Svg(128, 128)
    step = 10 if frame else -10
    bone, shade = "#ece5cf", "#b8ad94"
    # legs
    for hx, ang in ((70, -step), (58, step)):
        knee = polar(hx, 92, 13, 90 + ang)
        foot = polar(knee[0], knee[1], 12, 90 + ang * 0.3)
        limb(s, [(hx, 92), knee, foot], bone, 5)
        s.ellipse(foot[0] - 3, foot[1] + 1, 6, 3.5, fill=bone, stroke=INK, width=2.5)
    # pelvis and spine
    s.path("M52 88Q64 98 76 88L74 94Q64 100 54 94Z", fill=bone, stroke=INK, width=3)
    limb(s, [(64, 88), (64, 62)], bone, 5)
    # ribs
    for i, y in enumerate((66, 73, 80)):
        w = 15 - i * 2
        s.path(f"M{64 - w} {y}Q64 {y - 5} {64 + w} {y}", stroke=INK, width=7)
        s.path(f"M{64 - w} {y}Q64 {y - 5} {64 + w} {y}", stroke=bone, width=3.5)
    # back arm
    limb(s, [(72, 64), (80, 78), (78, 90)], shade, 4.5)
    # skull
    s.path("M40 36C40 14 84 12 86 34C88 46 82 52 78 54L78 60L50 60L50 54C44 52 40 46 40 36Z",
           fill=s.linear([(0, WHITE), (1, bone)]), stroke=INK, width=3.5)
    s.path("M74 20C82 24 84 32 82 40", stroke=shade, width=3)
    s.ellipse(50, 38, 7, 8, fill=INK)
    s.ellipse(66, 38, 6, 7.5, fill=INK)
    s.circle(50, 39, 2.4, fill="#ff5a4a")
    s.circle(66, 39, 2.2, fill="#ff5a4a")
    s.poly([(57, 46), (54, 52), (60, 52)], fill=INK)
    for x in (52, 57, 62, 67, 72):
        s.line(x, 56, x, 61, stroke=INK, width=1.8)
    # front arm with a rusty blade pointing forward
    hand = (38, 74 + (2 if frame else 0))
    limb(s, [(56, 64), (46, 72), hand], bone, 4.5)
    tip = (12, 58 + (2 if frame else 0))
    s.poly([(hand[0] + 2, hand[1] - 4), (tip[0] + 4, tip[1] - 3), tip, (tip[0] + 2, tip[1] + 3),
            (hand[0] - 1, hand[1] + 3)], fill="#b7a58c", stroke=INK, width=3)
    s.line(hand[0] + 4, hand[1] - 8, hand[0] - 3, hand[1] + 6, stroke="#7b5634", width=4)
    s.circle(hand[0], hand[1], 4, fill=bone, stroke=INK, width=2.5)
    return s


def ghoul(frame):
    s = Svg(128, 128)
    dy = -4 if frame else 0
    w = 8 if frame else 0
    glow(s, 64, 62 + dy, 58, "#b6ffcf", 0.35)
    body = [(36, 60 + dy), (42, 30 + dy), (64, 20 + dy), (86, 28 + dy), (92, 56 + dy),
            (104 + w, 80 + dy), (118, 96 + dy + w * 0.5), (100, 96 + dy), (96, 106 + dy - w),
            (84, 98 + dy), (72, 110 + dy), (60, 98 + dy + w * 0.3), (48, 104 + dy),
            (40, 86 + dy)]
    s.smooth(body, fill=s.linear([(0, "#f0fff4"), (1, "#9fd0b4")]), stroke=INK, width=3.5,
             tension=0.5, opacity=0.95)
    # clawed arm reaching forward (left)
    s.smooth([(42, 72 + dy), (28, 74 + dy - w * 0.4), (24, 66 + dy), (40, 62 + dy)],
             fill="#dff5e6", stroke=INK, width=3)
    for k in (-5, 0, 5):
        s.path(f"M26 {68 + dy + k - w * 0.2}L{14 - abs(k) * 0.4} {66 + dy + k * 1.6 - w * 0.3}",
               stroke=INK, width=3)
    s.ellipse(50, 46 + dy, 6, 9, fill="#1f2a4a")
    s.ellipse(68, 46 + dy, 5.5, 8.5, fill="#1f2a4a")
    s.circle(49, 44 + dy, 2.2, fill="#ff5a4a")
    s.circle(67, 44 + dy, 2.2, fill="#ff5a4a")
    m = 2 if frame else 0
    s.path(f"M46 {60 + dy}Q58 {56 + dy} 70 {60 + dy}L68 {70 + dy + m}Q58 {74 + dy + m} 48 "
           f"{70 + dy + m}Z", fill="#1f2a4a", stroke=INK, width=2)
    s.path(f"M49 {61 + dy}L52 {66 + dy}L55 {60.5 + dy}L58 {66 + dy}L61 {60.5 + dy}L64 "
           f"{66 + dy}L67 {61 + dy}Z", fill=WHITE)
    return s


def wolf(frame):
    s = Svg(128, 128)
    st = 12 if frame else -12
    fur, back, belly = "#8d8598", "#5f566d", "#c9c0d2"
    # far legs
    for lx, off in ((44, -st), (88, st)):
        limb(s, [(lx, 84), (lx - 2 + off * 0.5, 100), (lx - 4 + off, 116)], back, 6)
    # tail
    s.smooth([(96, 70), (110, 58), (122, 50 - (4 if frame else 0)), (116, 64), (104, 78)],
             fill=back, stroke=INK, width=3)
    # body
    s.path("M32 72C36 58 62 56 88 60C104 62 106 82 96 90C80 96 52 96 40 90C32 86 30 80 32 72Z",
           fill=s.linear([(0, back), (0.5, fur), (1, belly)]), stroke=INK, width=3.5)
    # near legs
    for lx, off in ((52, st), (94, -st)):
        limb(s, [(lx, 86), (lx - 2 + off * 0.5, 102), (lx - 4 + off, 116)], fur, 7)
        s.ellipse(lx - 6 + off, 116, 5.5, 3.2, fill=belly, stroke=INK, width=2.5)
    # head, snout to the left
    s.path("M46 60C40 44 28 42 18 50L6 56C4 60 6 64 12 66L26 70C34 74 44 72 48 66Z",
           fill=s.linear([(0, fur), (1, back)]), stroke=INK, width=3.5)
    s.poly([(34, 46), (38, 28), (46, 48)], fill=back, stroke=INK, width=3)
    s.poly([(36, 44), (38.5, 33), (43, 46)], fill=DUSK_ROSE)
    s.circle(7, 57, 3.2, fill=INK)
    s.ellipse(26, 53, 4.2, 3, fill="#ffd24a", stroke=INK, width=1.8)
    s.circle(25, 53, 1.4, fill=INK)
    s.path("M22 48L32 50", stroke=INK, width=2.5)
    s.path("M10 66L14 70L17 66L20 71L23 67", stroke=WHITE, width=2)
    # mane
    s.path("M46 58C52 52 58 60 56 66C62 66 62 76 56 80", stroke=back, width=4)
    return s


def gargoyle(frame):
    s = Svg(128, 128)
    dy = -4 if frame else 0
    red, dark = "#8c93a3", "#555b6e"
    # wings
    for side, tipy in ((1, 30), (-0.4, 40)):
        ty = tipy + (10 if frame else 0)
        wing = [(70, 60 + dy), (70 + 30 * side, ty + dy), (70 + 40 * side, ty + 14 + dy),
                (70 + 28 * side, ty + 16 + dy), (70 + 22 * side, ty + 28 + dy), (72, 72 + dy)]
        s.poly(wing, fill="#4a4f60" if side > 0 else "#6a7082", stroke=INK, width=3)
    # tail with arrow tip
    s.path(f"M76 {96 + dy}C96 {104 + dy} 104 {92 + dy} 108 {80 + dy}", stroke=INK, width=7)
    s.path(f"M76 {96 + dy}C96 {104 + dy} 104 {92 + dy} 108 {80 + dy}", stroke=dark, width=3.5)
    s.poly([(102, 80 + dy), (110, 70 + dy), (114, 84 + dy)], fill=dark, stroke=INK, width=2.5)
    # legs
    for lx in (58, 72):
        limb(s, [(lx, 96 + dy), (lx - 2, 114)], dark, 6)
        s.ellipse(lx - 5, 115, 5, 3, fill=INK)
    # body and head (one round chibi shape)
    s.path(f"M44 {86 + dy}C44 {70 + dy} 84 {70 + dy} 84 {86 + dy}C84 {100 + dy} 44 {100 + dy} "
           f"44 {86 + dy}Z", fill=s.linear([(0, red), (1, dark)]), stroke=INK, width=3.5)
    s.circle(62, 52 + dy, 22, fill=s.radial([(0, "#b8bfcc"), (1, red)], 0.4, 0.35, 0.7),
             stroke=INK, width=3.5)
    # horns
    for hx, d in ((48, -1), (70, 1)):
        s.path(f"M{hx} {38 + dy}C{hx + d * 2} {24 + dy} {hx + d * 8} {18 + dy} {hx + d * 14} "
               f"{16 + dy}C{hx + d * 10} {24 + dy} {hx + d * 10} {32 + dy} {hx + d * 10} "
               f"{40 + dy}Z", fill="#5c6172", stroke=INK, width=3)
    # eyes (yellow, mean) and grin
    for ex in (50, 64):
        s.ellipse(ex, 52 + dy, 4.5, 4, fill="#ff9a2e", stroke=INK, width=2)
        s.circle(ex - 1.5, 52.5 + dy, 1.8, fill=INK)
    s.path(f"M44 {44 + dy}L55 {48 + dy}M59 {48 + dy}L69 {45 + dy}", stroke=INK, width=2.5)
    s.path(f"M46 {62 + dy}Q56 {70 + dy} 66 {62 + dy}", fill=WHITE, stroke=INK, width=2.5)
    # stone cracks and a clawed arm raised forward
    s.path(f"M70 {38 + dy}L74 {46 + dy}L70 {50 + dy}M54 {80 + dy}L60 {86 + dy}", stroke=INK,
           width=2)
    claw = (22, 70 + dy - (6 if frame else 0))
    limb(s, [(48, 82 + dy), (34, 80 + dy), claw], red, 6)
    for k in (-6, 0, 6):
        s.path(f"M{claw[0]} {claw[1] + k * 0.5}L{claw[0] - 10} {claw[1] + k * 1.4 - 4}",
               stroke=INK, width=3.5)
        s.path(f"M{claw[0]} {claw[1] + k * 0.5}L{claw[0] - 10} {claw[1] + k * 1.4 - 4}",
               stroke="#e8e2d0", width=1.5)
    return s


def zombie(frame):
    """The rotting corpse: shambling, arms out, in rags."""
    s = Svg(128, 128)
    step = 10 if frame else -10
    skin, skin_dark, rag, rag_dark = "#9db784", "#6a8a5a", "#7a6a9a", "#4e4266"
    for hx, ang, col in ((70, -step, "#4a3a2e"), (58, step, "#5e4a3a")):
        knee = polar(hx, 90, 13, 90 + ang)
        foot = polar(knee[0], knee[1], 13, 90 + ang * 0.3)
        limb(s, [(hx, 90), knee, foot], col, 8)
        s.ellipse(foot[0] - 3, foot[1] + 1, 7, 4, fill=skin_dark, stroke=INK, width=2.5)
    limb(s, [(70, 62), (56, 66 + (2 if frame else 0)), (36, 64 + (2 if frame else 0))],
         skin_dark, 7)
    # hunched torso in a torn shirt
    s.path("M48 58C50 48 80 46 84 58L82 92L76 88L70 94L62 88L54 94L48 88Z",
           fill=s.linear([(0, rag), (1, rag_dark)]), stroke=INK, width=3.5)
    s.path("M60 62L66 70M72 60L70 74", stroke=rag_dark, width=2.5)
    s.rect(50, 80, 32, 5, fill="#5a3a26", stroke=INK, width=2)
    # head, tilted forward
    s.path("M40 40C38 24 54 16 66 18C80 20 84 34 80 46C76 56 62 60 52 58C44 56 40 50 40 40Z",
           fill=s.radial([(0, "#b9d3a0"), (1, skin)], 0.4, 0.35, 0.7), stroke=INK, width=3.5)
    s.path("M52 18C58 12 70 12 74 18L68 22L62 16L58 22Z", fill="#4a3a2e", stroke=INK, width=2)
    s.circle(50, 38, 6, fill="#f4f0c8", stroke=INK, width=2)
    s.circle(49, 39, 2.4, fill=INK)
    s.circle(64, 38, 3.6, fill="#f4f0c8", stroke=INK, width=2)
    s.circle(63.5, 38.5, 1.4, fill=INK)
    s.path("M46 50L60 49", stroke=INK, width=3)
    s.path("M50 47L50 52M55 47L55 52", stroke=INK, width=1.8)
    s.path("M70 26L76 32M72 32L76 26", stroke=skin_dark, width=2)
    # near arm stretched out
    hand = (28, 70 + (4 if frame else 0))
    limb(s, [(58, 62), (42, 68), hand], skin, 7)
    for k in (-4, 0, 4):
        s.line(hand[0], hand[1] + k * 0.5, hand[0] - 7, hand[1] + k * 1.2, stroke=INK, width=4)
    s.path("M48 70L52 74", stroke=rag_dark, width=4)
    return s


def death_knight(frame):
    """A dark knight risen again: black armour, a hollow glowing visor, a cursed blade."""
    s = Svg(128, 128)
    step = 8 if frame else -8
    plate, plate_dark, plate_light = "#3e4458", "#23273a", "#6a7290"
    soul = "#8ff0ff"
    # tattered cape behind
    s.path("M70 50C92 56 104 84 108 112L96 106L90 114L82 104L76 110C74 86 70 70 64 58Z",
           fill=s.linear([(0, "#4a2a5e"), (1, "#231634")]), stroke=INK, width=3)
    for hx, ang, col in ((72, -step, plate_dark), (58, step, plate)):
        knee = polar(hx, 88, 13, 90 + ang)
        foot = polar(knee[0], knee[1], 13, 90 + ang * 0.3)
        limb(s, [(hx, 88), knee, foot], col, 9)
        s.ellipse(foot[0] - 3, foot[1] + 1, 8, 4.5, fill=plate_dark, stroke=INK, width=2.5)
    # breastplate
    s.path("M46 56C46 46 82 46 82 56L78 90C70 96 56 96 50 90Z",
           fill=s.linear([(0, plate_light), (0.5, plate), (1, plate_dark)], 0, 0, 1, 1),
           stroke=INK, width=3.5)
    s.path("M50 62C58 58 72 58 78 62", stroke="#9aa0b8", width=2.5)
    s.poly([(64, 66), (70, 74), (64, 82), (58, 74)], fill=soul, stroke=INK, width=2)
    # helm with a skull visor
    s.path("M42 34C42 14 82 14 82 34L80 50C72 58 52 58 44 50Z",
           fill=s.linear([(0, plate_light), (1, plate_dark)]), stroke=INK, width=3.5)
    s.path("M44 36L78 36L74 44L48 44Z", fill="#0d0a14", stroke=INK, width=2)
    s.circle(53, 40, 3, fill=soul)
    s.circle(66, 40, 2.6, fill=soul)
    s.circle(53, 40, 7, fill=s.radial([(0, soul, 0.6), (1, soul, 0)]))
    s.path("M62 14C66 6 74 4 80 8C74 10 70 14 70 20Z", fill="#7a2a4a", stroke=INK, width=2.5)
    # pauldron and sword arm
    s.circle(68, 56, 10, fill=plate, stroke=INK, width=3)
    hand = (36, 76)
    limb(s, [(62, 60), (48, 70), hand], plate, 7)
    tip = (6, 36 + (3 if frame else 0))
    s.poly([(hand[0] + 2, hand[1] - 5), (tip[0] + 3, tip[1] - 2), tip, (tip[0] + 1, tip[1] + 4),
            (hand[0] - 3, hand[1] + 2)],
           fill=s.linear([(0, "#e6e0ff"), (1, ARCANE)], 0, 0, 1, 1), stroke=INK, width=3)
    s.line(hand[0] + 6, hand[1] - 10, hand[0] - 4, hand[1] + 6, stroke=INK, width=6)
    s.line(hand[0] + 6, hand[1] - 10, hand[0] - 4, hand[1] + 6, stroke="#9a8ab8", width=3)
    s.circle(hand[0], hand[1], 5, fill=plate_dark, stroke=INK, width=2.5)
    return s


ORDINARY = {"1001": skeleton, "1002": bat, "1003": zombie, "1004": slime, "1005": ghoul,
            "1006": gargoyle, "1007": wolf, "1008": death_knight}


def ordinary_frames():
    out = {}
    for eid, fn in ORDINARY.items():
        out[f"enemy_{eid}"] = fn(0)
        out[f"enemy_{eid}_1"] = fn(1)
    return out


# ---------------------------------------------------------------------------------------------
# Elites (160 x 160, feet on y = 150): armoured, with glowing gold trim and an aura.

def skeleton_general(frame):
    s = Svg(160, 160)
    dy = 2 if frame else 0
    steel, steel_dark, bone = "#6b7488", "#3c4256", "#ece5cf"
    glow(s, 82, 84, 78, GOLD, 0.42 if frame else 0.32)
    # cape
    s.path(f"M90 {50 + dy}C120 {56 + dy} 136 {96 + dy} 142 {140}L104 {134}C100 {110 + dy} 96 "
           f"{86 + dy} 84 {70 + dy}Z", fill=s.linear([(0, "#8e2333"), (1, "#4e1020")]),
           stroke=INK, width=4)
    # legs: armoured greaves
    for lx, col in ((96, steel_dark), (72, steel)):
        s.path(f"M{lx - 9} {112 + dy}L{lx + 9} {112 + dy}L{lx + 8} 144L{lx - 10} 144Z",
               fill=col, stroke=INK, width=3.5)
        s.path(f"M{lx - 16} 152C{lx - 16} 140 {lx + 10} 140 {lx + 12} 152Z", fill=steel_dark,
               stroke=INK, width=3.5)
        s.line(lx - 9, 124 + dy, lx + 9, 124 + dy, stroke=GOLD, width=2.5)
    # torso: breastplate with gold trim
    s.path(f"M52 {66 + dy}C52 {52 + dy} 112 {52 + dy} 112 {66 + dy}L106 {112 + dy}C96 "
           f"{120 + dy} 66 {120 + dy} 58 {112 + dy}Z",
           fill=s.linear([(0, "#9aa4ba"), (0.5, steel), (1, steel_dark)], 0, 0, 1, 1),
           stroke=INK, width=4)
    s.path(f"M60 {70 + dy}C70 {64 + dy} 96 {64 + dy} 104 {70 + dy}M62 {96 + dy}C74 {102 + dy} "
           f"92 {102 + dy} 102 {96 + dy}", stroke=GOLD, width=3.5)
    s.path(f"M82 {70 + dy}L82 {110 + dy}", stroke=steel_dark, width=3)
    s.circle(82, 84 + dy, 6, fill=GOLD, stroke=INK, width=2.5)
    s.circle(82, 84 + dy, 2.5, fill=WHITE)
    # far pauldron
    s.circle(106, 64 + dy, 14, fill=steel_dark, stroke=INK, width=3.5)
    # head: a skull under a horned helm
    s.path(f"M52 {44 + dy}C52 {26 + dy} 92 {24 + dy} 94 {44 + dy}L88 {58 + dy}L86 {68 + dy}"
           f"L58 {68 + dy}L54 {60 + dy}Z", fill=s.linear([(0, WHITE), (1, bone)]), stroke=INK,
           width=3.5)
    s.path(f"M48 {40 + dy}C48 {16 + dy} 96 {14 + dy} 98 {40 + dy}L92 {46 + dy}L76 {42 + dy}"
           f"L62 {48 + dy}L52 {46 + dy}Z", fill=s.linear([(0, "#a8b2c8"), (1, steel_dark)]),
           stroke=INK, width=3.5)
    s.path(f"M50 {38 + dy}C56 {30 + dy} 86 {28 + dy} 96 {36 + dy}", stroke=GOLD, width=3)
    for hx, d in ((58, -1), (90, 1)):
        s.path(f"M{hx} {28 + dy}C{hx + d * 6} {14 + dy} {hx + d * 16} {8 + dy} {hx + d * 24} "
               f"{10 + dy}C{hx + d * 16} {16 + dy} {hx + d * 12} {24 + dy} {hx + d * 10} "
               f"{34 + dy}Z", fill="#efe1bf", stroke=INK, width=3)
    s.ellipse(62, 52 + dy, 7, 6, fill=INK)
    s.ellipse(80, 52 + dy, 5, 5.5, fill=INK)
    s.circle(62, 52 + dy, 7, fill=s.radial([(0, GOLD, 0.9), (1, GOLD, 0)]))
    s.circle(62, 52 + dy, 2.4, fill="#fff3b0")
    s.circle(80, 52 + dy, 2, fill="#fff3b0")
    for x in (62, 67, 72, 77, 82):
        s.line(x, 62 + dy, x, 68 + dy, stroke=INK, width=1.8)
    # near pauldron and arm with the great axe
    hand = (50, 96 + dy)
    s.line(76, 142, 30, 26 + dy, stroke=INK, width=9)
    s.line(76, 142, 30, 26 + dy, stroke="#7a4a2a", width=5)
    s.path(f"M30 {30 + dy}C10 {30 + dy} 2 {50 + dy} 6 {66 + dy}C16 {60 + dy} 28 {58 + dy} 38 "
           f"{56 + dy}Z", fill=s.linear([(0, "#e9eef5"), (1, "#8f9bb3")]), stroke=INK, width=3.5)
    s.path(f"M8 {62 + dy}C6 {48 + dy} 14 {36 + dy} 28 {33 + dy}", stroke=GOLD, width=3)
    s.path(f"M40 {24 + dy}C52 {22 + dy} 58 {34 + dy} 54 {46 + dy}L38 {40 + dy}Z",
           fill="#8f9bb3", stroke=INK, width=3)
    limb(s, [(72, 80 + dy), (58, 90 + dy), hand], steel, 9)
    s.circle(hand[0], hand[1], 7, fill=steel_dark, stroke=INK, width=3)
    s.path(f"M62 {72 + dy}C62 {60 + dy} 90 {60 + dy} 92 {74 + dy}C92 {86 + dy} 66 {90 + dy} 62 "
           f"{72 + dy}Z", fill=s.radial([(0, "#b9c2d6"), (1, steel)], 0.35, 0.3, 0.7),
           stroke=INK, width=3.5)
    s.path(f"M64 {74 + dy}C68 {84 + dy} 86 {84 + dy} 90 {76 + dy}", stroke=GOLD, width=3)
    return s


def troll(frame):
    s = Svg(160, 160)
    dy = 2 if frame else 0
    rock, rock_dark, rock_light = "#6f8f52", "#3f5a2c", "#9cbc74"
    crystal, crystal_light = "#b59a74", "#f7ead0"
    eye_col = "#ff6a3a"
    glow(s, 84, 86, 78, "#ffb347", 0.4 if frame else 0.3)
    # bone spikes along the back
    for cx, cy, h, a in ((100, 38, 30, 20), (116, 52, 24, 40), (86, 32, 22, -5)):
        tip = polar(cx, cy + dy, h, -90 + a)
        left = polar(cx, cy + dy, 8, 180 + a)
        right = polar(cx, cy + dy, 8, a)
        s.poly([left, tip, right, polar(cx, cy + dy, 6, 90 + a)],
               fill=s.linear([(0, crystal_light), (1, crystal)]), stroke=INK, width=3)
    # legs
    for lx, col in ((110, rock_dark), (78, rock)):
        s.path(f"M{lx - 14} {108 + dy}L{lx + 12} {108 + dy}L{lx + 14} 150L{lx - 16} 150Z",
               fill=col, stroke=INK, width=4)
    # hunched body
    s.path(f"M44 {70 + dy}C44 {42 + dy} 70 {34 + dy} 100 {38 + dy}C126 {42 + dy} 138 {64 + dy} "
           f"134 {92 + dy}C130 {112 + dy} 110 {120 + dy} 84 {118 + dy}C60 {116 + dy} 44 "
           f"{100 + dy} 44 {70 + dy}Z",
           fill=s.radial([(0, rock_light), (0.6, rock), (1, rock_dark)], 0.4, 0.35, 0.7),
           stroke=INK, width=4)
    s.path(f"M92 {60 + dy}L104 {70 + dy}L98 {84 + dy}M118 {74 + dy}L124 {90 + dy}", stroke=INK,
           width=2.5)
    # gold-trimmed chest plate
    s.path(f"M58 {78 + dy}L100 {78 + dy}L96 {104 + dy}C86 {112 + dy} 70 {112 + dy} 62 "
           f"{104 + dy}Z", fill=s.linear([(0, "#8b93a8"), (1, "#4a5064")]), stroke=GOLD,
           width=3.5)
    s.poly([(79, 84 + dy), (86, 93 + dy), (79, 102 + dy), (72, 93 + dy)], fill=eye_col,
           stroke=INK, width=2.5)
    # head, low and forward
    s.path(f"M30 {58 + dy}C28 {42 + dy} 40 {34 + dy} 56 {36 + dy}C68 {38 + dy} 72 {50 + dy} 70 "
           f"{62 + dy}C66 {72 + dy} 40 {74 + dy} 30 {58 + dy}Z", fill=rock, stroke=INK, width=3.5)
    s.path(f"M30 {50 + dy}L70 {50 + dy}", stroke=GOLD, width=3)
    s.ellipse(40, 58 + dy, 5, 3.5, fill=eye_col, stroke=INK, width=1.5)
    s.ellipse(54, 58 + dy, 4.5, 3.2, fill=eye_col, stroke=INK, width=1.5)
    s.path(f"M36 {66 + dy}L60 {66 + dy}", stroke=INK, width=3)
    for x in (38, 56):
        s.poly([(x - 3, 66 + dy), (x, 56 + dy), (x + 3, 66 + dy)], fill=crystal_light,
               stroke=INK, width=2)
    # big fist forward, raised on the second frame
    fy = dy - (6 if frame else 0)
    s.path(f"M60 {76 + dy}C48 {86 + fy} 40 {98 + fy} 36 {112 + fy}", stroke=INK, width=20)
    s.path(f"M60 {76 + dy}C48 {86 + fy} 40 {98 + fy} 36 {112 + fy}", stroke=rock, width=14)
    s.path(f"M20 {112 + fy}C20 {100 + fy} 50 {100 + fy} 52 {114 + fy}C52 {128 + fy} 20 "
           f"{128 + fy} 20 {112 + fy}Z", fill=s.radial([(0, rock_light), (1, rock_dark)]),
           stroke=INK, width=4)
    s.path(f"M24 {108 + fy}C32 {104 + fy} 42 {104 + fy} 48 {108 + fy}", stroke=GOLD, width=3)
    s.path(f"M64 {74 + dy}C58 {60 + dy} 72 {52 + dy} 82 {58 + dy}C90 {64 + dy} 84 {82 + dy} 72 "
           f"{84 + dy}C66 {84 + dy} 64 {80 + dy} 64 {74 + dy}Z", fill=rock_light, stroke=INK,
           width=3.5)
    s.path(f"M64 {72 + dy}C66 {62 + dy} 78 {58 + dy} 84 {64 + dy}", stroke=GOLD, width=3)
    return s


ELITES = {"2001": skeleton_general, "2002": troll}


# ---------------------------------------------------------------------------------------------
# The boss (256 x 256, feet on y = 244): the Undead Lord, a crowned and horned lich.

def boss(frame):
    s = Svg(256, 256)
    dy = 3 if frame else 0
    skin, skin_dark, skin_light = "#55506a", "#2c2a3c", "#8a84a2"
    bone, bone_dark = "#efe6cf", "#b9ab8c"
    eye_col = "#ff4fd8"
    s.circle(128, 130, 124, fill=s.radial([(0, FLAME_DEEP, 0.55), (0.6, "#8a1f4a", 0.3),
                                           (1, "#8a1f4a", 0)]))
    flames = star_points(128, 128, 120 if frame else 112, 84, 13, -90 + (7 if frame else 0))
    s.smooth(flames, fill=s.radial([(0, FLAME, 0), (0.7, FLAME, 0.2), (1, FLAME_LIGHT, 0.45)]),
             tension=0.3)
    # wings
    for side, col in ((1, "#3a1a4a"), (-1, "#4a2260")):
        bx = 128 + side * 20
        wing = [(bx, 96 + dy), (bx + side * 50, 30 + dy), (bx + side * 100, 40 + dy),
                (bx + side * 92, 70 + dy), (bx + side * 104, 92 + dy), (bx + side * 80, 100 + dy),
                (bx + side * 86, 124 + dy), (bx + side * 56, 116 + dy), (bx + side * 30, 130 + dy)]
        s.poly(wing, fill=col, stroke=INK, width=5)
        for k in (1, 2, 3):
            tip = wing[2 * k]
            s.line(bx + side * 8, 92 + dy, tip[0], tip[1], stroke="#7a3a8a", width=3)
    # cape
    s.path(f"M100 {84 + dy}C70 {120 + dy} 72 {200} 60 {240}L196 {240}C184 {200} 186 {120 + dy} "
           f"156 {84 + dy}Z", fill=s.linear([(0, "#9b1d3a"), (1, "#4a0c22")]), stroke=INK,
           width=5)
    # legs with hooves
    for lx, col in ((146, skin_dark), (110, skin)):
        s.path(f"M{lx - 14} {170 + dy}L{lx + 14} {170 + dy}L{lx + 10} 232L{lx - 12} 232Z",
               fill=col, stroke=INK, width=5)
        s.path(f"M{lx - 20} 246L{lx - 16} 228L{lx + 14} 228L{lx + 16} 246Z", fill="#1d1422",
               stroke=INK, width=4)
        s.path(f"M{lx - 14} {196 + dy}L{lx + 12} {196 + dy}", stroke=GOLD, width=4)
    # torso
    s.path(f"M86 {100 + dy}C88 {80 + dy} 168 {80 + dy} 170 {100 + dy}L160 {176 + dy}C150 "
           f"{186 + dy} 106 {186 + dy} 96 {176 + dy}Z",
           fill=s.radial([(0, skin_light), (0.6, skin), (1, skin_dark)], 0.4, 0.35, 0.7),
           stroke=INK, width=5)
    s.path(f"M110 {118 + dy}Q128 {126 + dy} 146 {118 + dy}M112 {140 + dy}Q128 {146 + dy} 144 "
           f"{140 + dy}", stroke=skin_dark, width=4)
    # gold belt with a skull buckle
    s.path(f"M94 {160 + dy}L162 {160 + dy}L160 {176 + dy}L96 {176 + dy}Z", fill=GOLD_DARK,
           stroke=INK, width=4)
    s.circle(128, 168 + dy, 10, fill="#efe1bf", stroke=INK, width=3)
    s.circle(124, 167 + dy, 2.5, fill=INK)
    s.circle(132, 167 + dy, 2.5, fill=INK)
    # chest gem
    s.circle(128, 104 + dy, 16, fill=s.radial([(0, eye_col, 0.7), (1, eye_col, 0)]))
    s.poly([(128, 92 + dy), (138, 104 + dy), (128, 116 + dy), (118, 104 + dy)],
           fill=s.linear([(0, "#ffd0f4"), (1, eye_col)]), stroke=INK, width=3)
    # far arm
    limb(s, [(160, 100 + dy), (180, 130 + dy), (174, 160 + dy)], skin_dark, 14, 7)
    s.circle(174, 162 + dy, 11, fill=skin_dark, stroke=INK, width=4)
    # shoulders: gold-trimmed spiked pauldrons
    for px, col in ((162, "#5a3a2a"), (92, "#6e4a36")):
        s.path(f"M{px - 24} {100 + dy}C{px - 24} {74 + dy} {px + 24} {74 + dy} {px + 24} "
               f"{100 + dy}Z", fill=s.linear([(0, "#3a3046"), (1, "#221a2e")]), stroke=INK,
               width=4)
        s.path(f"M{px - 22} {96 + dy}C{px - 18} {80 + dy} {px + 18} {80 + dy} {px + 22} "
               f"{96 + dy}", stroke=GOLD, width=3.5)
        for k in (-12, 0, 12):
            s.poly([(px + k - 5, 84 + dy + abs(k) * 0.4), (px + k, 64 + dy + abs(k) * 0.6),
                    (px + k + 5, 84 + dy + abs(k) * 0.4)], fill="#efe1bf", stroke=INK, width=2.5)
    # head
    hx, hy = 118, 62 + dy
    s.path(f"M{hx - 26} {hy - 6}C{hx - 26} {hy - 34} {hx + 26} {hy - 34} {hx + 26} {hy - 6}"
           f"L{hx + 20} {hy + 16}C{hx + 10} {hy + 28} {hx - 14} {hy + 28} {hx - 24} {hy + 14}Z",
           fill=s.radial([(0, WHITE), (0.6, bone), (1, bone_dark)], 0.35, 0.3, 0.8), stroke=INK,
           width=5)
    # great horns
    for d, base_x in ((-1, hx - 18), (1, hx + 18)):
        s.path(f"M{base_x} {hy - 22}C{base_x + d * 10} {hy - 50} {base_x + d * 40} {hy - 58} "
               f"{base_x + d * 54} {hy - 40}C{base_x + d * 40} {hy - 44} {base_x + d * 26} "
               f"{hy - 36} {base_x + d * 16} {hy - 12}Z",
               fill=s.linear([(0, "#f7ead0"), (1, "#b59a74")]), stroke=INK, width=4)
    # crown
    crown = [(hx - 22, hy - 24), (hx - 18, hy - 42), (hx - 8, hy - 30), (hx, hy - 48),
             (hx + 8, hy - 30), (hx + 18, hy - 42), (hx + 22, hy - 24)]
    s.poly(crown, fill=s.linear([(0, "#fff0a0"), (1, GOLD_DARK)]), stroke=INK, width=3.5)
    s.circle(hx, hy - 30, 4, fill=eye_col, stroke=INK, width=2)
    # hollow eye sockets burning magenta, a grin of teeth
    for ex, r in ((hx - 12, 8), (hx + 7, 7)):
        s.ellipse(ex, hy - 2, r, r * 0.85, fill="#1a0f1e", stroke=INK, width=2)
        s.circle(ex, hy - 2, r + 7, fill=s.radial([(0, eye_col, 0.85), (1, eye_col, 0)]))
        s.circle(ex - 1, hy - 2, r * 0.35, fill="#ffe0fa")
    s.poly([(hx - 3, hy + 6), (hx - 7, hy + 13), (hx + 1, hy + 13)], fill="#1a0f1e")
    s.path(f"M{hx - 18} {hy + 16}L{hx + 14} {hy + 16}L{hx + 12} {hy + 24}L{hx - 16} {hy + 24}Z",
           fill="#f7f0dc", stroke=INK, width=2.5)
    for x in range(hx - 12, hx + 12, 6):
        s.line(x, hy + 16, x, hy + 24, stroke=INK, width=2)
    # near arm and the rift blade
    hand = (70, 150 + dy)
    blade_base = (64, 142 + dy)
    tip = (20, 20 + dy)
    s.circle(42, 80 + dy, 40, fill=s.radial([(0, eye_col, 0.35), (1, eye_col, 0)]))
    s.poly([(blade_base[0] + 10, blade_base[1]), (44, 92 + dy), (50, 80 + dy), (34, 60 + dy),
            (38, 48 + dy), tip, (22, 52 + dy), (16, 64 + dy), (26, 84 + dy), (20, 98 + dy),
            (blade_base[0] - 10, blade_base[1] + 2)],
           fill=s.linear([(0, "#ffe0fa"), (0.5, "#c04fb8"), (1, "#4a1a5a")], 0, 0, 1, 1),
           stroke=INK, width=4)
    s.line(30, 40 + dy, 60, 136 + dy, stroke="#ffe0fa", width=2.5, opacity=0.8)
    limb(s, [(94, 104 + dy), (84, 132 + dy), hand], skin, 14, 7)
    s.line(48, 142 + dy, 88, 134 + dy, stroke=INK, width=12)
    s.line(48, 142 + dy, 88, 134 + dy, stroke=GOLD, width=7)
    s.circle(hand[0], hand[1], 11, fill=skin, stroke=INK, width=4)
    s.line(70, 150 + dy, 78, 178 + dy, stroke=INK, width=10)
    s.line(70, 150 + dy, 78, 178 + dy, stroke="#3a2a4a", width=5)
    s.circle(79, 182 + dy, 6, fill=GOLD, stroke=INK, width=3)
    return s


def elite_boss_frames():
    out = {}
    for eid, fn in list(ELITES.items()) + [("3001", boss)]:
        out[f"enemy_{eid}"] = fn(0)
        out[f"enemy_{eid}_1"] = fn(1)
    return out
