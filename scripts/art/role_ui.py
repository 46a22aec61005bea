"""Pictures of the role selection "GHJSJM": a portrait per role of the role table (named by
its id), the list item's frame, marks and the detail panel.
"""

from palette import *  # noqa: F401,F403
from svg import Svg
from icons import rrect
from ui import panel, button
from characters import player
from chapter_ui import padlock

# Backdrop and scarf tint per role, in table order.
ROLE_LOOKS = [("#e0552c", "#5a2a1a"), ("#4a90d9", "#1a2a4a"), ("#5ec46a", "#1a3a22"),
              ("#b06ad9", "#2e1a40"), ("#f3b452", "#4a3210")]


def portrait(i):
    light, dark = ROLE_LOOKS[i % len(ROLE_LOOKS)]
    s = Svg(200, 200)
    s.path(rrect(4, 4, 192, 192, 28), fill=s.radial([(0, light), (1, dark)]))
    hero = player(bob=0, legs=(0, 0), arm=0, scarf=i % 4)
    s.defs.extend(hero.defs)
    s.add('<g transform="translate(200 12) scale(-1.45 1.45)">')
    for part in hero.body:
        s.add(part)
    s.add("</g>")
    s.path(rrect(4, 4, 192, 192, 28), stroke=INK, width=6)
    return s


def item_back():
    s = Svg(220, 220)
    s.path(rrect(4, 8, 212, 208, 30), fill=INK)
    s.path(rrect(4, 4, 212, 208, 30), fill=s.linear([(0, "#3a2d55"), (1, "#151020")]),
           stroke="#8a7aa8", width=3)
    return s


def frame_selected():
    s = Svg(220, 220)
    s.path(rrect(3, 3, 214, 214, 30), stroke=GOLD, width=7)
    s.path(rrect(11, 11, 198, 198, 24), stroke="#fff0a8", width=2, opacity=0.8)
    return s


def battle_mark():
    s = Svg(96, 40)
    s.path(rrect(2, 2, 92, 36, 18), fill=s.linear([(0, "#c8f5a6"), (1, "#2c7a36")]), stroke=INK,
           width=3)
    for flip in (1, -1):
        s.add(f'<g transform="translate(48 20) scale({flip} 1) rotate(45)">')
        s.rect(-2.5, -15, 5, 22, 1.5, fill=WHITE, stroke=INK, width=1.5)
        s.rect(-7, 6, 14, 4, 1.5, fill=GOLD, stroke=INK, width=1.5)
        s.add("</g>")
    return s


def lock_mark():
    s = Svg(80, 80)
    padlock(s, 40, 46, 0.9)
    return s


def role_art(roles):
    """Every picture of the folder assets/Resources/uipk/GHJSJM, by item name."""
    art = {str(r["Id"]): portrait(i) for i, r in enumerate(roles)}
    art.update({
        "item_back": item_back(),
        "item_selected": frame_selected(),
        "battle_mark": battle_mark(),
        "lock_mark": lock_mark(),
        "detail_panel": panel(960, 640, 28),
        "stat_row": panel(300, 56, 16, "#3a2d55", "#151020", rim="#8a7aa8"),
        "btn_fight": button(240, 76, "#c8f5a6", "#4fb04a", "#2c7a36"),
        "btn_unlock": button(240, 76, "#fff0a8", GOLD, "#b86a14"),
        "btn_back": button(200, 70, "#ffb3a0", "#e0402e", "#8a1c16"),
    })
    return art
