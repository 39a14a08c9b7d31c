#!/usr/bin/env python3
"""Writes the game's SVG art and assets/art/sprites.json.

Run from anywhere: python3 tools/art/make_art.py. Every drawing lives in the modules next to this
file; the hero frames under assets/art/hero/ were drawn by hand and are only listed here.
Check the result with tools/svgpreview.cpp (--check, a contact sheet and --scene).
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import svg  # noqa: E402
import items  # noqa: E402
import objects  # noqa: E402
import platforms  # noqa: E402
import enemies  # noqa: E402
import enemies_jumping  # noqa: E402
import enemies_flying  # noqa: E402
import enemies_lurking  # noqa: E402
import hero_extras  # noqa: E402
import tiles  # noqa: E402
import backgrounds  # noqa: E402
import ui  # noqa: E402
import effects  # noqa: E402
import home_art  # noqa: E402
import hazards  # noqa: E402
import map_art  # noqa: E402
import settings_art  # noqa: E402
import bosses  # noqa: E402

HAND_DRAWN_HERO = ["hero_idle_0", "hero_idle_1", "hero_run_0", "hero_run_1", "hero_run_2", "hero_run_3",
                   "hero_jump_0", "hero_fall_0", "hero_cling_0", "hero_fire_0", "hero_hurt_0", "hero_die_0"]


class Manifest:
    def __init__(self):
        self.sprites = {}
        self.written = set()

    def add(self, name, file, text=None, size=(1.0, 1.0), pivot=(0.5, 0.5), **extra):
        """Registers a sprite; text, when given, is written to assets/art/<file>."""
        if name in self.sprites:
            raise SystemExit(f"sprite {name} defined twice")
        if text is not None and file not in self.written:
            full = os.path.join(svg.ART, file)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as f:
                f.write(svg.pretty(text))
            self.written.add(file)
        entry = {"file": file, "size": [round(float(v), 4) for v in size],
                 "pivot": [round(float(v), 4) for v in pivot]}
        entry.update(extra)
        self.sprites[name] = entry

    def save(self):
        lines = ['{', '  "version": 1,', '  "sprites": {']
        names = list(self.sprites)
        for i, n in enumerate(names):
            comma = "," if i + 1 < len(names) else ""
            lines.append(f'    {json.dumps(n)}: {json.dumps(self.sprites[n], ensure_ascii=False)}{comma}')
        lines += ['  }', '}']
        with open(os.path.join(svg.ART, "sprites.json"), "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")


def main():
    m = Manifest()
    for name in HAND_DRAWN_HERO:
        m.add(name, f"hero/{name}.svg", size=(1.0, 1.0), pivot=(0.5, 0.0))
    for module in (hero_extras, items, objects, platforms, enemies, enemies_jumping, enemies_flying, enemies_lurking, tiles, backgrounds, ui, effects, hazards, map_art, home_art, settings_art, bosses):
        module.build(m)
    for name, e in m.sprites.items():
        if not os.path.exists(os.path.join(svg.ART, e["file"])):
            raise SystemExit(f"sprite {name}: missing {e['file']}")
    m.save()
    print(f"{len(m.sprites)} sprites, {len(m.written)} files written")


if __name__ == "__main__":
    main()
