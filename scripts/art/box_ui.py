"""Pictures of the treasure box opening (component "box" of "Assembly") and of the treasure
reward screen (in "YXJM").

The chest is the field box's wood and gold at screen size; light pours from under its lid.
"""

from palette import *  # noqa: F401,F403
from svg import Svg
from icons import rrect
from ui import panel


def big_chest():
    """The closed chest, 300 x 260, lid and body in one picture."""
    s = Svg(300, 260)
    s.ellipse(150, 246, 130, 12, fill=INK, opacity=0.45)
    wood = s.linear([(0, "#c27a3e"), (0.6, "#8a4a22"), (1, "#5e2f14")])
    s.rect(24, 112, 252, 130, 16, fill=wood, stroke=INK, width=6)
    for x in (90, 210):
        s.rect(x - 9, 112, 18, 130, 3, fill=GOLD_DARK, stroke=INK, width=3)
    s.path("M24 120Q24 26 150 26Q276 26 276 120Z",
           fill=s.linear([(0, "#d88c4a"), (1, "#9a5628")]), stroke=INK, width=6)
    s.path("M44 104Q50 46 150 44Q250 46 256 104", stroke=WHITE, width=4, opacity=0.25)
    s.rect(16, 104, 268, 22, 8, fill=s.linear([(0, "#fff0a8"), (0.5, GOLD), (1, GOLD_DARK)]),
           stroke=INK, width=5)
    s.rect(122, 112, 56, 66, 10, fill=s.linear([(0, "#fff0a8"), (1, GOLD_DARK)]), stroke=INK,
           width=5)
    s.circle(150, 140, 8, fill=INK)
    s.rect(146, 142, 8, 20, 3, fill=INK)
    return s


def rays():
    """A burst of soft gold rays, 600 x 600, turned by the opening."""
    s = Svg(600, 600)
    s.circle(300, 300, 290, fill=s.radial([(0, HOLY_LIGHT, 0.9), (0.35, GOLD, 0.45),
                                            (1, GOLD, 0)]))
    for i in range(12):
        s.group(transform=f"rotate({i * 30} 300 300)", opacity=0.55)
        s.poly([(300, 300), (282, 10), (318, 10)], fill=HOLY_LIGHT)
        s.end()
    return s


def sparkle():
    s = Svg(48, 48)
    s.path("M24 0Q27 21 48 24Q27 27 24 48Q21 27 0 24Q21 21 24 0Z", fill=HOLY_LIGHT)
    s.circle(24, 24, 5, fill=WHITE)
    return s


def box_art():
    """The pictures of the opening, added to the folder assets/Resources/uipk/Assembly."""
    return {"box_chest": big_chest(), "box_rays": rays(), "box_sparkle": sparkle()}


def check_box():
    s = Svg(40, 40)
    s.path(rrect(2, 2, 36, 36, 8), fill=s.linear([(0, "#3a2d55"), (1, INK)]), stroke=GOLD,
           width=3)
    return s


def check_mark():
    s = Svg(40, 40)
    s.path("M9 21L17 29L32 11", stroke=LEAF, width=6)
    return s


def treasure_art():
    """The treasure reward screen's own pictures, added to assets/Resources/uipk/YXJM."""
    return {
        "reward_panel": panel(560, 460, 28, "#3b2a5e", "#140f22", rim=GOLD, rim_width=4),
        "check_box": check_box(),
        "check_mark": check_mark(),
    }
