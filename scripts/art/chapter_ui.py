"""Pictures of the chapter and level screens "XZJM": a card and a title banner per chapter of
the chapter table (open and locked), the level map with its path, level points, arrows and the
level entry popup.
"""

import math

from palette import *  # noqa: F401,F403
from svg import Svg, num
from icons import rrect
from ui import panel, button, banner

# One theme per chapter, in table order: sky top, sky bottom, ground, silhouette kind.
THEMES = [
    ("#1f3a2a", "#4f8a5a", "#1b4f37", "forest"),
    ("#3a1414", "#d2552c", "#4a1a10", "volcano"),
    ("#1c3050", "#a9d6f0", "#d8ecf8", "mountains"),
    ("#1a1230", "#6a4a8c", "#2a1f3a", "castle"),
]


def silhouette(s, kind, w, h, color):
    if kind == "forest":
        for i, x in enumerate(range(17, w - 50, 46)):  # eight trees, all inside the frame
            t = 60 + (i * 37) % 50
            s.poly([(x, h * 0.78), (x + 22, h * 0.78 - t), (x + 44, h * 0.78)], fill=color)
    elif kind == "volcano":
        s.poly([(w * 0.2, h * 0.8), (w * 0.45, h * 0.3), (w * 0.55, h * 0.3), (w * 0.8, h * 0.8)],
               fill=color)
        s.path(f"M{w*0.47} {h*0.3}Q{w*0.5} {h*0.12} {w*0.56} {h*0.05}", stroke="#ffb347", width=6,
               opacity=0.8)
        s.path(f"M{w*0.48} {h*0.32}L{w*0.42} {h*0.6}M{w*0.53} {h*0.32}L{w*0.6} {h*0.62}",
               stroke="#ff7a2e", width=5)
    elif kind == "mountains":
        s.poly([(6, h * 0.8), (w * 0.25, h * 0.35), (w * 0.45, h * 0.8)], fill=color)
        s.poly([(w * 0.3, h * 0.8), (w * 0.62, h * 0.25), (w - 6, h * 0.8)], fill=color)
        s.poly([(w * 0.56, h * 0.34), (w * 0.62, h * 0.25), (w * 0.68, h * 0.34)], fill=WHITE)
    else:
        s.rect(w * 0.3, h * 0.4, w * 0.4, h * 0.4, fill=color)
        for x in (0.3, 0.42, 0.54, 0.66):
            s.rect(w * x, h * 0.34, w * 0.04, h * 0.06, fill=color)
        s.rect(w * 0.22, h * 0.28, w * 0.1, h * 0.52, fill=color)
        s.rect(w * 0.68, h * 0.28, w * 0.1, h * 0.52, fill=color)
        s.poly([(w * 0.21, h * 0.28), (w * 0.27, h * 0.14), (w * 0.33, h * 0.28)], fill=color)
        s.poly([(w * 0.67, h * 0.28), (w * 0.73, h * 0.14), (w * 0.79, h * 0.28)], fill=color)
        s.rect(w * 0.46, h * 0.6, w * 0.08, h * 0.2, fill="#ffcf4a", opacity=0.7)


def bottom_band(x, top, w, bottom, r):
    """The lower part of the card's rounded rectangle from `top` down: its two bottom corners
    rounded like the card's, so the ground stays inside the frame."""
    return (f"M{num(x)} {num(top)}L{num(x + w)} {num(top)}L{num(x + w)} {num(bottom - r)}"
            f"Q{num(x + w)} {num(bottom)} {num(x + w - r)} {num(bottom)}L{num(x + r)} {num(bottom)}"
            f"Q{num(x)} {num(bottom)} {num(x)} {num(bottom - r)}Z")


def padlock(s, cx, cy, k=1.0):
    s.path(f"M{cx-18*k} {cy}L{cx-18*k} {cy-14*k}Q{cx-18*k} {cy-36*k} {cx} {cy-36*k}"
           f"Q{cx+18*k} {cy-36*k} {cx+18*k} {cy-14*k}L{cx+18*k} {cy}", stroke=INK, width=10 * k)
    s.path(f"M{cx-18*k} {cy}L{cx-18*k} {cy-14*k}Q{cx-18*k} {cy-36*k} {cx} {cy-36*k}"
           f"Q{cx+18*k} {cy-36*k} {cx+18*k} {cy-14*k}L{cx+18*k} {cy}", stroke=STEEL_SHADE,
           width=6 * k)
    s.rect(cx - 28 * k, cy - 4 * k, 56 * k, 44 * k, 8 * k,
           fill=s.linear([(0, "#fff0a8"), (1, GOLD_DARK)]), stroke=INK, width=4 * k)
    s.circle(cx, cy + 14 * k, 6 * k, fill=INK)


def card(theme, locked):
    top, bottom, ground, kind = theme
    w, h = 400, 280
    s = Svg(w, h)
    s.path(rrect(6, 10, w - 12, h - 14, 26), fill=INK)
    s.path(rrect(6, 6, w - 12, h - 14, 26), fill=s.linear([(0, top), (0.7, bottom)]))
    silhouette(s, kind, w, h - 8, ground if kind != "mountains" else "#5a7aa0")
    s.path(bottom_band(6, h * 0.76, w - 12, 6 + h - 14, 26), fill=ground, opacity=0.9)
    if locked:
        s.path(rrect(6, 6, w - 12, h - 14, 26), fill=INK, opacity=0.6)
        padlock(s, w / 2, h / 2, 1.3)
    s.path(rrect(6, 6, w - 12, h - 14, 26), stroke=GOLD if not locked else STEEL_SHADE, width=6)
    return s


def title(theme):
    top, bottom, ground, kind = theme
    s = banner()
    s.circle(90, 47, 18, fill=bottom, stroke=INK, width=3)
    s.circle(470, 47, 18, fill=bottom, stroke=INK, width=3)
    return s


def level_map():
    w, h = 2500, 1000
    s = Svg(w, h)
    s.rect(0, 0, w, h, fill=s.linear([(0, TEAL_LIGHT), (1, TEAL_DEEP)]))
    for i in range(60):
        x = (i * 397) % w
        y = (i * 173) % h
        s.circle(x, y, 30 + (i * 7) % 30, fill=MOSS, opacity=0.35)
    for i in range(24):
        x = 60 + (i * 211) % (w - 120)
        y = 80 + (i * 331) % (h - 160)
        s.poly([(x, y + 40), (x + 20, y), (x + 40, y + 40)], fill="#1b4f37", opacity=0.8)
    pts = level_points()
    d = f"M{pts[0][0]} {pts[0][1]}"
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        mx = (x0 + x1) / 2
        d += f"C{mx} {y0} {mx} {y1} {x1} {y1}"
    s.path(d, stroke=INK, width=34)
    s.path(d, stroke="#e8d2a0", width=24)
    s.path(d, stroke="#c9a86a", width=4, opacity=0.8)
    return s


def level_points():
    """Centres of the ten level points along the map, left to right."""
    return [(160 + i * 240, 380 + 190 * math.sin(i * 1.1)) for i in range(10)]


def point(open_):
    s = Svg(120, 120)
    s.ellipse(60, 100, 40, 12, fill=INK, opacity=0.4)
    fill = s.radial([(0, "#fff3b8"), (0.6, GOLD), (1, GOLD_DARK)]) if open_ else \
        s.radial([(0, "#d8d8e0"), (1, "#6a6a80")])
    s.circle(60, 56, 44, fill=fill, stroke=INK, width=5)
    if open_:
        star = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            r = 26 if i % 2 == 0 else 11
            star.append((60 + r * math.cos(a), 56 + r * math.sin(a)))
        s.poly(star, fill=WHITE, stroke=INK, width=3)
    else:
        padlock(s, 60, 60, 0.7)
    return s


def arrow(left):
    s = Svg(96, 96)
    s.circle(48, 50, 42, fill=INK)
    s.circle(48, 48, 42, fill=s.linear([(0, "#5a4a86"), (1, "#2a1f44")]), stroke=GOLD, width=4)
    pts = [(58, 26), (34, 48), (58, 70)] if left else [(38, 26), (62, 48), (38, 70)]
    s.poly(pts, fill=GOLD, stroke=INK, width=3)
    return s


def weapon_slot(selected):
    s = Svg(180, 180)
    s.path(rrect(6, 6, 168, 168, 24), fill=s.linear([(0, "#3a2d55"), (1, "#151020")]),
           stroke=GOLD if selected else "#8a7aa8", width=6 if selected else 3)
    if selected:
        s.path(rrect(14, 14, 152, 152, 18), stroke="#fff0a8", width=2, opacity=0.8)
    return s


def chapter_art(chapters):
    """Every picture of the folder assets/Resources/uipk/XZJM, by item name."""
    art = {}
    for i, ch in enumerate(chapters):
        theme = THEMES[i % len(THEMES)]
        art[ch["OpenIcon"]] = card(theme, False)
        art[ch["LockIcon"]] = card(theme, True)
        art[ch["TitleIcon"]] = title(theme)
    art.update({
        "level_map": level_map(),
        "point_open": point(True),
        "point_lock": point(False),
        "arrow_left": arrow(True),
        "arrow_right": arrow(False),
        "popup_panel": panel(760, 520, 28),
        "slot": weapon_slot(False),
        "slot_selected": weapon_slot(True),
        "btn_enter": button(240, 76, "#c8f5a6", "#4fb04a", "#2c7a36"),
        "btn_ad": button(240, 76, "#e6dcff", "#7a5cc8", "#3a2a6a"),
        "btn_back": button(200, 70, "#ffb3a0", "#e0402e", "#8a1c16"),
    })
    return art
