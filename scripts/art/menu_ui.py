"""Pictures of the start scene's screens: the loading screen "JZJM" and the main menu "RWJM".

A dusk sky over the teal battlefield, the hero in front, gold for what can be pressed.
"""

from palette import *  # noqa: F401,F403
from svg import Svg
from icons import rrect
from ui import panel, button, bar_track, bar_fill, coin
from characters import player


def sky(w=1334, h=750):
    """The backdrop of both screens: dusk sky, far hills, the teal field in front."""
    s = Svg(w, h)
    s.rect(0, 0, w, h, fill=s.linear([(0, "#1a1230"), (0.45, DUSK_VIOLET), (0.62, DUSK_ROSE),
                                      (0.7, DUSK_GOLD)]))
    s.circle(w * 0.78, h * 0.56, 90, fill=s.radial([(0, "#fff2c4", 0.95), (1, DUSK_GOLD, 0)]))
    for i, (x, y, r) in enumerate([(120, 80, 2), (260, 140, 1.5), (430, 60, 2.5), (610, 120, 1.5),
                                   (820, 50, 2), (980, 150, 1.5), (1160, 90, 2.5),
                                   (1270, 40, 1.5), (350, 200, 1.2), (700, 210, 1.2)]):
        s.circle(x, y, r, fill=WHITE, opacity=0.8 - 0.05 * i)
    s.path(f"M0 {h*0.66}Q{w*0.15} {h*0.56} {w*0.3} {h*0.64}T{w*0.62} {h*0.6}T{w} {h*0.63}"
           f"L{w} {h}L0 {h}Z", fill="#2b2148")
    s.path(f"M0 {h*0.74}Q{w*0.2} {h*0.68} {w*0.42} {h*0.73}T{w*0.8} {h*0.7}T{w} {h*0.72}"
           f"L{w} {h}L0 {h}Z", fill=TEAL_DEEP)
    s.rect(0, h * 0.8, w, h * 0.2, fill=s.linear([(0, TEAL), (1, TEAL_DEEP)]))
    for x in range(40, w, 120):
        s.path(f"M{x} {h*0.86}l6 -14l6 14M{x+50} {h*0.93}l5 -11l5 11", stroke=MOSS_LIGHT,
               width=3, opacity=0.6)
    return s


def hero_large():
    """The hero at menu size, facing right into the field."""
    s = Svg(256, 256)
    s.ellipse(128, 238, 70, 14, fill=INK, opacity=0.35)
    hero = player(bob=0, legs=(0, 0), arm=0, scarf=3)
    s.defs.extend(hero.defs)  # this picture makes no gradients of its own: no id can clash
    s.add('<g transform="translate(256 0) scale(-2 2)">')
    for part in hero.body:
        s.add(part)
    s.add("</g>")
    return s


def emblem():
    """Crossed blades over a shield: the title's mark."""
    s = Svg(160, 160)
    s.circle(80, 80, 74, fill=s.radial([(0, DUSK_GOLD, 0.6), (1, DUSK_GOLD, 0)]))
    for flip in (1, -1):
        s.add(f'<g transform="translate(80 80) scale({flip} 1) rotate(40)">')
        s.rect(-6, -70, 12, 92, 3, fill=s.linear([(0, WHITE), (1, STEEL_SHADE)]), stroke=INK,
               width=3)
        s.rect(-20, 20, 40, 10, 4, fill=GOLD, stroke=INK, width=3)
        s.rect(-5, 30, 10, 26, 3, fill="#7b3a1f", stroke=INK, width=3)
        s.add("</g>")
    s.path("M80 40L114 54L110 96Q100 122 80 132Q60 122 50 96L46 54Z",
           fill=s.linear([(0, CLOAK), (1, CLOAK_DARK)]), stroke=INK, width=4)
    s.path("M80 58L94 64L92 92Q88 104 80 110Q72 104 68 92L66 64Z", fill=GOLD, stroke=INK,
           width=3)
    return s


def round_button(glyph):
    """A round menu button, 112 x 112, with the glyph drawn in its middle."""
    s = Svg(112, 112)
    s.circle(56, 60, 50, fill=INK)
    s.circle(56, 56, 50, fill=s.linear([(0, "#5a4a86"), (1, "#2a1f44")]), stroke=INK, width=4)
    s.circle(56, 56, 44, stroke=GOLD, width=2.5, opacity=0.9)
    s.path("M22 40Q56 8 90 40", stroke=WHITE, width=4, opacity=0.25)
    glyph(s)
    return s


def g_role(s):
    s.circle(56, 42, 14, fill=SKIN, stroke=INK, width=3)
    s.path("M40 36Q56 18 72 36L70 30Q56 16 42 30Z", fill=HAIR, stroke=INK, width=2)
    s.path("M30 84Q32 60 56 60Q80 60 82 84Z", fill=CLOAK, stroke=INK, width=3)


def g_weapon(s):
    s.add('<g transform="rotate(45 56 56)">')
    s.rect(50, 16, 12, 56, 3, fill=s.linear([(0, WHITE), (1, STEEL_SHADE)]), stroke=INK, width=3)
    s.rect(38, 70, 36, 9, 4, fill=GOLD, stroke=INK, width=3)
    s.rect(51, 79, 10, 20, 3, fill=HAIR, stroke=INK, width=3)
    s.add("</g>")


def g_settings(s):
    teeth = []
    import math
    for i in range(16):
        a = math.pi * 2 * i / 16
        r = 30 if i % 2 == 0 else 22
        teeth.append((56 + r * math.cos(a), 56 + r * math.sin(a)))
    s.poly(teeth, fill=s.linear([(0, WHITE), (1, STEEL_SHADE)]), stroke=INK, width=3)
    s.circle(56, 56, 9, fill="#2a1f44", stroke=INK, width=3)


def g_background(s):
    s.rect(28, 32, 56, 46, 6, fill="#9ad0ff", stroke=INK, width=3)
    s.path("M30 76L48 52L60 66L68 58L82 76Z", fill=MOSS, stroke=INK, width=2.5)
    s.circle(70, 44, 6, fill=DUSK_GOLD, stroke=INK, width=2)


def g_achievement(s):
    s.path("M36 28L76 28L73 56Q56 72 39 56Z", fill=s.linear([(0, "#fff0a8"), (1, GOLD_DARK)]),
           stroke=INK, width=3)
    s.path("M36 34Q24 34 27 46Q30 54 40 54M76 34Q88 34 85 46Q82 54 72 54", stroke=GOLD_DARK,
           width=4)
    s.rect(50, 64, 12, 12, 2, fill=GOLD_DARK, stroke=INK, width=2.5)
    s.rect(40, 76, 32, 10, 3, fill=GOLD, stroke=INK, width=3)


def g_shop(s):
    s.path("M30 44L82 44L78 86L34 86Z", fill=s.linear([(0, CLOAK), (1, CLOAK_DARK)]), stroke=INK,
           width=3)
    s.path("M42 44Q42 24 56 24Q70 24 70 44", stroke=INK, width=4)
    s.circle(56, 64, 8, fill=GOLD, stroke=INK, width=2.5)


def g_task(s):
    s.rect(32, 24, 48, 64, 6, fill="#f4e6c4", stroke=INK, width=3)
    for y in (40, 54, 68):
        s.path(f"M40 {y}l4 4l7 -8", stroke="#3b9a4a", width=3.5)
        s.line(56, y, 72, y, stroke=INK_SOFT, width=3)


def g_sign(s):
    s.rect(28, 32, 56, 52, 6, fill=WHITE, stroke=INK, width=3)
    s.rect(28, 32, 56, 14, 6, fill=CLOAK, stroke=INK, width=3)
    s.line(40, 26, 40, 38, stroke=INK, width=4)
    s.line(72, 26, 72, 38, stroke=INK, width=4)
    s.path("M42 64l8 8l16 -16", stroke="#3b9a4a", width=5)


def g_promote(s):
    s.poly([(56, 22), (84, 54), (68, 54), (68, 88), (44, 88), (44, 54), (28, 54)],
           fill=s.linear([(0, "#b7f59c"), (1, "#3b9a4a")]), stroke=INK, width=3)


def gold_panel():
    s = panel(260, 64, 32)
    return s


def menu_art():
    """Every picture of the folder assets/Resources/uipk/RWJM, by item name."""
    art = {
        "menu_bg": sky(),
        "hero": hero_large(),
        "emblem": emblem(),
        "gold_panel": gold_panel(),
        "coin": coin(),
        "btn_start": button(360, 110, "#fff0a8", GOLD, "#b86a14"),
    }
    for name, glyph in [("role", g_role), ("weapon", g_weapon), ("settings", g_settings),
                        ("background", g_background), ("achievement", g_achievement),
                        ("shop", g_shop), ("task", g_task), ("sign", g_sign),
                        ("promote", g_promote)]:
        art["btn_" + name] = round_button(glyph)
    return art


def loading_art():
    """Every picture of the folder assets/Resources/uipk/JZJM, by item name."""
    return {
        "loading_bg": sky(),
        "hero": hero_large(),
        "emblem": emblem(),
        "bar_track": bar_track(760, 36),
        "bar_fill": bar_fill(760, 36, "#fff0a8", GOLD, GOLD_DARK),
    }
