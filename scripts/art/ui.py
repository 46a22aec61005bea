"""Pictures of the battle's UI package "YXJM": HUD panels, bars, buttons, arrows and the cards
of the level-up popup.

Panels are deep plum glass with a teal sheen and a thin gold rim, so they sit on the teal
ground without hiding it; what the player must read at a glance (experience, HP, the boss,
selected cards) is bright gold, red or violet.
"""

from palette import *  # noqa: F401,F403
from svg import Svg, num
from icons import rrect

PANEL_TOP = "#2e2340"
PANEL_BOTTOM = "#151020"
RIM = GOLD_DARK


def panel(w, h, r, top=PANEL_TOP, bottom=PANEL_BOTTOM, rim=RIM, alpha=0.92, rim_width=2):
    """A rounded glass panel w x h with a vertical gradient, a sheen and a rim."""
    s = Svg(w, h)
    inset = rim_width / 2 + 1
    body = rrect(inset, inset, w - 2 * inset, h - 2 * inset, r)
    s.path(body, fill=s.linear([(0, top, alpha), (1, bottom, alpha)]))
    s.path(rrect(inset + 3, inset + 3, w - 2 * inset - 6, (h - 2 * inset) * 0.42, max(r - 3, 2)),
           fill=s.linear([(0, WHITE, 0.16), (1, WHITE, 0)]))
    s.path(body, stroke=rim, width=rim_width)
    return s


def bar_fill(w, h, light, mid, dark):
    """The fill of a bar, stretched by the progress bar to its value."""
    s = Svg(w, h)
    r = h / 2
    s.path(rrect(0, 0, w, h, r), fill=s.linear([(0, light), (0.5, mid), (1, dark)]))
    s.path(rrect(2, 1.5, w - 4, h * 0.38, r * 0.6), fill=WHITE, opacity=0.35)
    return s


def bar_track(w, h):
    s = Svg(w, h)
    r = h / 2
    s.path(rrect(1, 1, w - 2, h - 2, r - 1), fill=s.linear([(0, INK), (1, "#2b2140")]),
           stroke=INK, width=2)
    return s


def coin():
    s = Svg(40, 40)
    s.circle(20, 20, 17, fill=s.radial([(0, "#fff3b8"), (0.6, GOLD), (1, GOLD_DARK)]),
             stroke=INK, width=3)
    s.circle(20, 20, 11, stroke=GOLD_DARK, width=2.5)
    s.path("M20 13L20 27M16 16Q20 13 24 16M16 24Q20 27 24 24", stroke="#8a5a14", width=2.5)
    return s


def skull(w=40, color=STEEL, eye=INK):
    s = Svg(w, w)
    k = w / 40
    s.add(f'<g transform="scale({num(k)})">')
    s.path("M20 4C10 4 5 11 5 18C5 23 8 26 11 27L11 33L29 33L29 27C32 26 35 23 35 18"
           "C35 11 30 4 20 4Z", fill=s.linear([(0, WHITE), (1, color)]), stroke=INK, width=3)
    s.ellipse(14, 18, 4.2, 4.6, fill=eye)
    s.ellipse(26, 18, 4.2, 4.6, fill=eye)
    s.path("M20 22L17.5 26L22.5 26Z", fill=eye)
    s.path("M15 33L15 29M20 33L20 29M25 33L25 29", stroke=INK, width=2)
    s.add("</g>")
    return s


def pause_button():
    s = Svg(72, 72)
    s.circle(36, 36, 32, fill=s.linear([(0, "#5b4380"), (1, "#231935")]), stroke=GOLD, width=3)
    s.path("M12 26Q36 6 60 26", stroke=WHITE, width=3, opacity=0.3)
    s.rect(25, 22, 8, 28, 3, fill=WHITE, stroke=INK, width=2)
    s.rect(39, 22, 8, 28, 3, fill=WHITE, stroke=INK, width=2)
    return s


def lv_badge():
    s = Svg(96, 44)
    s.path(rrect(2, 2, 92, 40, 20), fill=s.linear([(0, "#fff0a8"), (0.5, GOLD), (1, GOLD_DARK)]),
           stroke=INK, width=3)
    s.path(rrect(8, 5, 80, 12, 6), fill=WHITE, opacity=0.35)
    return s


def tip_arrow():
    """A ring with a pointer at the top: rotated so the pointer faces the treasure box."""
    s = Svg(120, 120)
    s.circle(60, 62, 40, fill=s.radial([(0, "#5b4380", 0.95), (1, "#1b1426", 0.95)]),
             stroke=GOLD, width=4)
    s.poly([(60, 2), (76, 26), (44, 26)], fill=s.linear([(0, "#fff0a8"), (1, GOLD_DARK)]),
           stroke=INK, width=3)
    return s


def chest():
    s = Svg(56, 56)
    s.rect(6, 22, 44, 26, 4, fill=s.linear([(0, "#b06a34"), (1, "#6e3a1c")]), stroke=INK, width=3)
    s.path("M6 24Q6 8 28 8Q50 8 50 24Z", fill=s.linear([(0, "#c98042"), (1, "#8a4a22")]),
           stroke=INK, width=3)
    s.rect(4, 21, 48, 6, 2, fill=GOLD, stroke=INK, width=2)
    s.rect(23, 24, 10, 12, 2, fill=GOLD, stroke=INK, width=2)
    s.circle(28, 30, 1.8, fill=INK)
    s.path("M10 12L8 6M46 12L48 6M28 4L28 0", stroke="#fff0a8", width=2)
    return s


def card(selected):
    w, h = 250, 330
    s = Svg(w, h)
    if selected:
        s.path(rrect(1, 1, w - 2, h - 2, 24), fill=s.radial([(0.6, GOLD, 0), (1, GOLD, 0.7)]))
        top, bottom, rim = "#6a3fb0", "#2a1846", GOLD
    else:
        top, bottom, rim = "#3a2d55", "#171124", "#8a7aa8"
    body = rrect(6, 6, w - 12, h - 12, 20)
    s.path(body, fill=s.linear([(0, top), (0.55, bottom), (1, "#0f0b18")]))
    s.path(rrect(12, 12, w - 24, 150, 16), fill=s.radial([(0, TEAL_LIGHT, 0.8), (1, TEAL_DEEP, 0)],
                                                          0.5, 0.45, 0.6))
    s.path(rrect(12, 12, w - 24, 60, 14), fill=s.linear([(0, WHITE, 0.18), (1, WHITE, 0)]))
    s.path("M28 176L222 176", stroke=rim, width=2, opacity=0.7)
    s.path(body, stroke=rim, width=5 if selected else 3)
    return s


def tag(color_light, color, color_dark):
    s = Svg(72, 28)
    s.path(rrect(1.5, 1.5, 69, 25, 12), fill=s.linear([(0, color_light), (0.5, color),
                                                        (1, color_dark)]), stroke=INK, width=2.5)
    return s


def not_applicable():
    s = Svg(40, 40)
    s.circle(20, 20, 16, fill="#2b1b2a", stroke="#ff5a4a", width=4)
    s.line(9, 31, 31, 9, "#ff5a4a", width=4)
    return s


def button(w, h, light, mid, dark):
    s = Svg(w, h)
    r = h / 2
    s.path(rrect(2, 4, w - 4, h - 6, r - 2), fill=INK)
    s.path(rrect(2, 2, w - 4, h - 8, r - 2), fill=s.linear([(0, light), (0.5, mid), (1, dark)]),
           stroke=INK, width=3)
    s.path(rrect(10, 6, w - 20, (h - 8) * 0.35, r * 0.5), fill=WHITE, opacity=0.35)
    return s


def banner():
    s = Svg(560, 96)
    s.poly([(0, 30), (60, 22), (60, 80), (0, 88), (22, 58)], fill="#8a4a1c", stroke=INK, width=3)
    s.poly([(560, 30), (500, 22), (500, 80), (560, 88), (538, 58)], fill="#8a4a1c", stroke=INK,
           width=3)
    s.path(rrect(40, 8, 480, 72, 20), fill=s.linear([(0, "#fff0a8"), (0.4, GOLD), (1, "#b86a14")]),
           stroke=INK, width=4)
    s.path(rrect(52, 14, 456, 22, 11), fill=WHITE, opacity=0.35)
    return s


def complete_glow():
    w, h = 134, 100
    s = Svg(w, h)
    s.path(rrect(2, 2, w - 4, h - 4, 14), stroke=GOLD, width=4)
    s.path(rrect(6, 6, w - 12, h - 12, 11), stroke="#fff0a8", width=1.5, opacity=0.8)
    return s


def ui_art():
    """Every picture of the folder assets/Resources/uipk/YXJM, by item name."""
    out = {
        "slot_frame": panel(134, 100, 14),
        "slot_complete": complete_glow(),
        "icon_tile": panel(58, 58, 12, TEAL_MID, TEAL_DEEP, rim=TEAL_LIGHT, rim_width=2),
        "chip": panel(20, 20, 10, "#3a2d55", INK, rim="#8a7aa8", rim_width=1.5, alpha=1),
        "acc_tile": panel(20, 20, 5, "#2a2040", INK, rim="#5d6b80", rim_width=1, alpha=0.9),
        "pill": panel(180, 44, 20),
        "clock_panel": panel(170, 56, 26),
        "lv_badge": lv_badge(),
        "exp_track": bar_track(400, 22),
        "exp_fill": bar_fill(400, 22, "#e6dcff", ARCANE, "#5a3fc8"),
        "hp_track": bar_track(100, 14),
        "hp_fill": bar_fill(100, 14, "#ffb3a0", "#ff4a3a", "#a81c1c"),
        "boss_track": bar_track(480, 26),
        "boss_fill": bar_fill(480, 26, "#ffa0e0", "#d03080", "#6a1048"),
        "coin": coin(),
        "skull": skull(),
        "boss_skull": skull(48, "#e8c6ff", "#c0209a"),
        "pause": pause_button(),
        "tip_arrow": tip_arrow(),
        "chest": chest(),
        "card": card(False),
        "card_selected": card(True),
        "tag_accessory": tag("#e6fbff", "#7fb0d8", "#3a5a80"),
        "tag_part": tag("#ffe0b0", "#f08a30", "#a34a17"),
        "not_applicable": not_applicable(),
        "btn_change": button(240, 70, "#c8f5a6", "#4fb04a", "#2c7a36"),
        "banner": banner(),
        "weapon_frame": panel(110, 110, 22, "#5b4380", "#1b1426", rim=GOLD, rim_width=4),
        "part_slot": panel(170, 56, 14, "#3a2d55", "#151020", rim="#8a7aa8"),
    }
    import settle_ui  # its pictures build on this module's
    out.update(settle_ui.settlement_art())
    import box_ui  # the treasure reward screen's pictures
    out.update(box_ui.treasure_art())
    return out
