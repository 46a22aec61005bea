"""Pictures of the settings package "SZJM" (pause and volumes, the leave confirmation) and of
the settlement at the end of a battle (in "YXJM").

Same glass panels and gold rims as the HUD; the sliders fill with gold, leaving is red.
"""

from palette import *  # noqa: F401,F403
from svg import Svg
from icons import rrect
from ui import panel, button, banner, bar_track, bar_fill


def close_button():
    s = Svg(64, 64)
    s.circle(32, 32, 28, fill=s.linear([(0, "#ff8a7a"), (0.5, "#e0402e"), (1, "#8a1c16")]),
             stroke=INK, width=3)
    s.path("M14 22Q32 6 50 22", stroke=WHITE, width=3, opacity=0.35)
    s.path("M22 22L42 42M42 22L22 42", stroke=WHITE, width=6)
    return s


def note_icon():
    s = Svg(48, 48)
    s.path("M18 34L18 10L40 6L40 30", stroke=GOLD, width=4)
    s.path("M18 12L40 8", stroke=GOLD, width=6)
    s.ellipse(13, 35, 7, 5.5, fill=GOLD, stroke=INK, width=2)
    s.ellipse(35, 31, 7, 5.5, fill=GOLD, stroke=INK, width=2)
    return s


def speaker_icon():
    s = Svg(48, 48)
    s.poly([(6, 18), (16, 18), (28, 8), (28, 40), (16, 30), (6, 30)], fill=GOLD, stroke=INK,
           width=2.5)
    s.path("M33 17Q38 24 33 31", stroke=GOLD, width=3.5)
    s.path("M37 12Q46 24 37 36", stroke=GOLD, width=3.5)
    return s


def check_box():
    """The box of a display switch: a dark well with a gold rim."""
    s = Svg(48, 48)
    s.path(rrect(3, 3, 42, 42, 10), fill=s.linear([(0, INK), (1, "#2b2140")]), stroke=GOLD,
           width=3)
    return s


def check_tick():
    """The tick drawn over the box while the switch is on."""
    s = Svg(48, 48)
    s.path("M11 25L20 34L38 13", stroke=INK, width=9)
    s.path("M11 25L20 34L38 13", stroke="#9cf07a", width=5.5)
    return s


def clock_icon():
    s = Svg(40, 40)
    s.circle(20, 20, 16, fill=s.linear([(0, WHITE), (1, STEEL_SHADE)]), stroke=INK, width=3)
    s.path("M20 10L20 20L27 24", stroke=INK, width=3)
    return s


def trophy():
    s = Svg(120, 120)
    s.circle(60, 56, 52, fill=s.radial([(0, GOLD, 0.55), (1, GOLD, 0)]))
    s.path("M34 20L86 20L82 58Q60 80 38 58Z", fill=s.linear([(0, "#fff0a8"), (0.5, GOLD),
                                                            (1, GOLD_DARK)]), stroke=INK, width=3)
    s.path("M34 28Q16 28 20 44Q24 56 40 56M86 28Q104 28 100 44Q96 56 80 56", stroke=GOLD_DARK,
           width=5)
    s.rect(52, 70, 16, 18, 2, fill=GOLD_DARK, stroke=INK, width=2.5)
    s.rect(38, 88, 44, 14, 4, fill=s.linear([(0, "#b06a34"), (1, "#6e3a1c")]), stroke=INK,
           width=3)
    s.path("M44 28L46 50", stroke=WHITE, width=4, opacity=0.5)
    return s


def tombstone():
    s = Svg(120, 120)
    s.circle(60, 60, 52, fill=s.radial([(0, "#ff5a4a", 0.35), (1, "#ff5a4a", 0)]))
    s.path("M30 104L30 44Q30 16 60 16Q90 16 90 44L90 104Z",
           fill=s.linear([(0, "#b8c2d0"), (1, "#5d6b80")]), stroke=INK, width=3)
    s.path("M60 34L60 74M46 48L74 48", stroke=INK, width=6)
    s.rect(20, 100, 80, 10, 4, fill=MOSS, stroke=INK, width=2.5)
    return s


def settlement_art():
    """The settlement's pictures, items of the battle package "YXJM"."""
    return {
        "result_panel": panel(640, 520, 28),
        "stat_row": panel(460, 70, 18, "#3a2d55", "#151020", rim="#8a7aa8"),
        "clock_icon": clock_icon(),
        "btn_collect": button(260, 80, "#c8f5a6", "#4fb04a", "#2c7a36"),
        "btn_double": button(260, 80, "#fff0a8", GOLD, "#b86a14"),
        "btn_close": close_button(),
        "trophy": trophy(),
        "tombstone": tombstone(),
    }


def settings_art():
    """Every picture of the folder assets/Resources/uipk/SZJM, by item name."""
    return {
        "panel": panel(620, 560, 28),
        "confirm_panel": panel(520, 300, 24, "#3a2440", "#151020", rim=GOLD, alpha=1),
        "banner": banner(),
        "row": panel(520, 96, 18, "#3a2d55", "#151020", rim="#8a7aa8"),
        "slider_track": bar_track(300, 24),
        "slider_fill": bar_fill(300, 24, "#fff0a8", GOLD, GOLD_DARK),
        "note": note_icon(),
        "speaker": speaker_icon(),
        "btn_resume": button(240, 76, "#c8f5a6", "#4fb04a", "#2c7a36"),
        "btn_menu": button(240, 76, "#ffb3a0", "#e0402e", "#8a1c16"),
        "btn_plain": button(200, 70, "#e6dcff", "#7a5cc8", "#3a2a6a"),
        "close": close_button(),
        "check_box": check_box(),
        "check_tick": check_tick(),
    }
