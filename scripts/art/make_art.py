#!/usr/bin/env python3
"""Writes every SVG of the field art and the shared icons.

    python3 scripts/art/make_art.py            # write into the repository's assets/
    python3 scripts/art/make_art.py --check    # exit 1 if a written file would change

The output depends only on this script and on two data files: WeaponPart.json (one icon per
part id) and Weapon.json (which weapons are super weapons, whose badges carry a gem), so
running it twice gives the same bytes. Edit the drawings here, not the
SVG files. See docs/art.md.
"""

import argparse
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True  # keep the source folder free of caches

import characters  # noqa: E402
import field  # noqa: E402
import icons  # noqa: E402
import ui  # noqa: E402
import settle_ui  # noqa: E402
import menu_ui  # noqa: E402
import chapter_ui  # noqa: E402
import role_ui  # noqa: E402
import gallery_ui  # noqa: E402
import box_ui  # noqa: E402
import weapons  # noqa: E402
from svg import Svg  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def field_art():
    out = {}
    out.update(characters.player_frames())
    out.update(characters.ordinary_frames())
    out.update(characters.elite_boss_frames())
    for name, (w, h, draw, _kind) in weapons.WEAPONS.items():
        s = Svg(w, h)
        draw(s)
        out[name] = s
    out.update(field.field_art())
    return out


def read_table(path, fields):
    """The records of an object-shaped data file keyed by decimal ids, or None when the file
    is not there. Each named field must be an integer where present."""
    if not os.path.exists(path):
        return None
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, ValueError) as e:
        raise SystemExit(f"{path}: cannot read the table: {e}")
    if not isinstance(data, dict):
        raise SystemExit(f"{path}: expected an object of records keyed by id")
    records = []
    for key, rec in data.items():
        if not key.isdigit() or not isinstance(rec, dict):
            raise SystemExit(f"{path}: {key}: expected a decimal key and a record")
        for field_name in fields:
            value = rec.get(field_name, 0)
            if not isinstance(value, int) or isinstance(value, bool):
                raise SystemExit(f"{path}: {key}: {field_name}: expected an integer")
        rec = dict(rec)
        rec["Id"] = int(key)  # the key names the icon, as the screens look records up by it
        records.append(rec)
    return records


def icon_art(parts, weapon_records):
    base = None
    if weapon_records is not None:
        base = {str(r["Id"]) for r in weapon_records if r.get("Type", 0) == 0}
    out = {}
    out.update(icons.weapon_icons(base))
    out.update(icons.accessory_icons())
    out.update(icons.attribute_icons())
    if parts is not None:
        out.update(icons.part_icons(parts))
    return out


def write_all(folder, art, check):
    changed = []
    os.makedirs(folder, exist_ok=True)
    for name, svg in sorted(art.items()):
        path = os.path.join(folder, name + ".svg")
        text = svg.text()
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                old = f.read()
        if old != text:
            changed.append(path)
            if not check:
                with open(path, "w", encoding="utf-8", newline="\n") as f:
                    f.write(text)
    return changed


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=ROOT, help="repository root (default: this checkout)")
    parser.add_argument("--check", action="store_true",
                        help="write nothing; exit 1 when a file is missing or differs")
    args = parser.parse_args()

    assets = os.path.join(args.root, "assets")
    data = os.path.join(assets, "StreamingAssets")
    parts = read_table(os.path.join(data, "WeaponPart.json"), ("Attribute", "StrengthenType"))
    weapon_records = read_table(os.path.join(data, "Weapon.json"), ("Type",))
    changed = write_all(os.path.join(assets, "art"), field_art(), args.check)
    assembly = icon_art(parts, weapon_records)
    assembly.update(box_ui.box_art())
    changed += write_all(os.path.join(assets, "Resources", "uipk", "Assembly"), assembly,
                         args.check)
    changed += write_all(os.path.join(assets, "Resources", "uipk", "YXJM"), ui.ui_art(), args.check)
    changed += write_all(os.path.join(assets, "Resources", "uipk", "SZJM"), settle_ui.settings_art(),
                         args.check)
    changed += write_all(os.path.join(assets, "Resources", "uipk", "RWJM"), menu_ui.menu_art(),
                         args.check)
    changed += write_all(os.path.join(assets, "Resources", "uipk", "JZJM"), menu_ui.loading_art(),
                         args.check)
    chapters = json.load(open(os.path.join(data, "Chapter.json"), encoding="utf-8"))
    changed += write_all(os.path.join(assets, "Resources", "uipk", "XZJM"),
                         chapter_ui.chapter_art(chapters), args.check)
    roles = json.load(open(os.path.join(data, "Role.json"), encoding="utf-8"))
    changed += write_all(os.path.join(assets, "Resources", "uipk", "GHJSJM"), role_ui.role_art(roles),
                         args.check)
    changed += write_all(os.path.join(assets, "Resources", "uipk", "WQJM"), gallery_ui.gallery_art(),
                         args.check)
    if parts is None:
        print("note: no WeaponPart.json yet, part icons were not made", file=sys.stderr)
    verb = "differ" if args.check else "written"
    print(f"{len(changed)} file(s) {verb}")
    for path in changed:
        print("  " + os.path.relpath(path, args.root))
    return 1 if args.check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
