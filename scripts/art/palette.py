"""The game's palette: a dusk battlefield on deep teal ground, a warm hero, readable foes.

docs/art.md shows the same table; change both together.
"""

# Outline of every character and object: a dark plum that reads on teal and on bright fills.
INK = "#1b1426"
INK_SOFT = "#2e2340"
WHITE = "#ffffff"

# Ground
TEAL_DEEP = "#0d2c33"
TEAL = "#143f47"
TEAL_MID = "#1b4f57"
TEAL_LIGHT = "#2a6767"
MOSS = "#3b7a5f"
MOSS_LIGHT = "#5e9a6a"

# Dusk sky accents (glows, magic, dusk-lit edges)
DUSK_VIOLET = "#4b3768"
DUSK_ROSE = "#d2767e"
DUSK_GOLD = "#f3b452"

# Hero
SKIN = "#f6c9a3"
SKIN_SHADE = "#e0a27c"
HAIR = "#7b3a1f"
HAIR_LIGHT = "#a9532b"
CLOAK = "#e0552c"
CLOAK_DARK = "#a8361f"
TUNIC = "#f2a93b"
TUNIC_DARK = "#c7802a"
STEEL = "#e4ebf2"
STEEL_SHADE = "#9fb0c2"
LEATHER = "#5b3726"
GOLD = "#ffcf4a"
GOLD_DARK = "#c98f1e"

# Part attributes, in attribute order: gold, wood, water, fire, soil
ATTR = ["#f6c443", "#5fc45a", "#41a6ea", "#f05a30", "#b57b46"]
ATTR_DARK = ["#a7741a", "#2c7a36", "#1d5f9e", "#a32a17", "#6e4423"]
ATTR_LIGHT = ["#fff0a8", "#c8f5a6", "#bfe8ff", "#ffc58a", "#e6c49a"]

# Magic families of the weapons
ARCANE = "#8f7bff"
ARCANE_LIGHT = "#d8d0ff"
HOLY = "#ffd86b"
HOLY_LIGHT = "#fff6cf"
FLAME = "#ff7a2e"
FLAME_LIGHT = "#ffd27a"
FLAME_DEEP = "#d0331c"
FROST = "#7fdcff"
FROST_LIGHT = "#e6fbff"
FROST_DEEP = "#2f86c9"
LEAF = "#6fdc6a"
LEAF_LIGHT = "#d7ffc0"
LEAF_DEEP = "#2f8f45"
POISON = "#9be04a"
POISON_DEEP = "#5b2f86"
VOID = "#1a0f2e"
