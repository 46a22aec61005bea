"""Pictures of the weapon gallery "WQJM": frames of the weapon and super weapon slots, the
accessory rows, buttons and the accessory popup.
"""

from palette import *  # noqa: F401,F403
from svg import Svg
from icons import rrect
from ui import panel, button, coin
from chapter_ui import weapon_slot, padlock


def super_empty():
    s = Svg(110, 110)
    s.path(rrect(4, 4, 102, 102, 18), fill=s.linear([(0, "#2a2140"), (1, "#151020")]),
           stroke="#5a4a86", width=3)
    s.path("M55 34L55 76M34 55L76 55", stroke="#5a4a86", width=6)
    return s


def gallery_art():
    """Every picture of the folder assets/Resources/uipk/WQJM, by item name."""
    return {
        "slot": weapon_slot(False),
        "slot_selected": weapon_slot(True),
        "super_empty": super_empty(),
        "left_panel": panel(640, 660, 28),
        "right_panel": panel(620, 660, 28),
        "part_row": panel(580, 118, 20, "#3a2d55", "#151020", rim="#8a7aa8"),
        "coin": coin(),
        "btn_unlock": button(120, 52, "#fff0a8", GOLD, "#b86a14"),
        "btn_use": button(120, 52, "#c8f5a6", "#4fb04a", "#2c7a36"),
        "btn_back": button(200, 70, "#ffb3a0", "#e0402e", "#8a1c16"),
        "btn_ok": button(200, 70, "#c8f5a6", "#4fb04a", "#2c7a36"),
        "btn_cancel": button(200, 70, "#e6dcff", "#7a5cc8", "#3a2a6a"),
        "popup_panel": panel(640, 420, 28),
    }
