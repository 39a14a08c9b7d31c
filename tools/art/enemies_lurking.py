"""The lurking enemies, those that guard one spot or wait for the hero. Drawn facing left, as
every enemy is."""

import math

from svg import (about, circle, ellipse, fill, g, line_stroke, path, rounded_poly_d, stroke, toon, world_doc)
from enemies import angry_eyes, x_eyes


# --- spider ----------------------------------------------------------------------------------
# Hangs head down from its thread: the thread meets the body at the top, legs reach out sideways.
def spider_legs(frame, dead=False):
    out = []
    for side in (-1, 1):
        for k, (ang, ln) in enumerate([(-40, 30), (-10, 34), (20, 32), (48, 26)]):
            wiggle = (6 if (k + frame) % 2 == 0 else -6) if not dead else 25
            a = math.radians(ang + wiggle)
            x0, y0 = 50 + side * 14, 54 + k * 5 - 8
            kx, ky = x0 + side * ln * 0.6 * math.cos(a), y0 - ln * 0.5 * math.sin(a) - 10
            x1, y1 = kx + side * ln * 0.45, ky + 18 + k * 3
            d = f"M{x0:.1f} {y0:.1f} Q{kx:.1f} {ky:.1f} {x1:.1f} {y1:.1f}"
            out.append(line_stroke(d, 9))
            out.append(line_stroke(d, 4, "purple_dark"))
    return g(*out)


def spider(frame, dead=False):
    body = ellipse(50, 60, 24, 22)
    head_d = ellipse(50, 34, 14, 11)
    parts = [spider_legs(frame, dead),
             toon(head_d, "purple_dark", "purple", (40, 26), 0.82, 5),
             toon(body, "purple_dark", "purple", (32, 42), 0.86, 6,
                  [fill(ellipse(38, 48, 7, 4, -30), "purple_light", opacity=0.95),
                   fill(path("M50 66 L44 74 L50 80 L56 74 Z"), "red", opacity=0.9)])]
    if dead:
        parts += [x_eyes(50, 58, 18, 0.85), line_stroke("M43 70 Q50 66 57 70", 3.5)]
    else:
        parts += [angry_eyes(48, 58, 18, 0.8),
                  line_stroke("M42 71 Q48 74 54 71", 3.5),
                  fill(path("M43 71 L45 76 L47 72 Z"), "white"), fill(path("M50 72 L52 76 L54 71 Z"), "white")]
    return world_doc(1, 1, g(*parts))


def web_anchor():
    # A knot of web on the ceiling or branch the thread hangs from.
    spokes = "".join(f"M50 50 L{50 + 34 * math.cos(math.radians(a)):.1f} {50 + 34 * math.sin(math.radians(a)):.1f} "
                     for a in range(0, 360, 45))
    ring = path("M26 50 Q38 38 50 26 Q62 38 74 50 Q62 62 50 74 Q38 62 26 50 Z")
    return world_doc(1, 1, g(line_stroke(spokes, 6), line_stroke(spokes, 2.5, "white"),
                             stroke(ring, 6), stroke(ring, 2.5, "white"),
                             toon(circle(50, 50, 8), "stone", "white", (45, 45), 0.8, 4)))


# --- tree creature ----------------------------------------------------------------------------
def tree(frame, dead=False):
    sway = [0, 3][frame] if not dead else 0
    trunk = path("M34 150 Q36 112 40 92 L60 92 Q64 112 66 150 Z")
    roots = path("M24 150 Q30 140 36 138 L64 138 Q70 140 76 150 Z")
    crown = [ellipse(50 + sway, 56, 40, 34), ellipse(26 + sway, 74, 20, 16), ellipse(74 + sway, 72, 20, 16),
             ellipse(50 + sway, 28, 26, 20)]
    parts = [toon(roots, "soil_dark", "soil", (28, 140), 0.8, 5),
             toon(trunk, "soil_dark", "soil", (38, 96), 0.84, 6,
                  [line_stroke("M44 104 Q46 120 44 134", 3, "soil_dark"),
                   line_stroke("M56 110 Q54 124 57 140", 3, "soil_dark")])]
    # The crown: one shape per clump, the outline drawn under all the fills so it reads as one.
    parts += [c.draw(fill="outline", stroke="outline", stroke_width=12) for c in crown]
    parts += [g(fill(c, "grass_dark"), g(fill(c, "grass"), transform=about(30, 30, 0.86))) for c in crown]
    parts += [fill(ellipse(34 + sway, 30, 10, 5, -30), "grass_light", opacity=0.9),
              fill(circle(70 + sway, 40, 4), "red"), fill(circle(28 + sway, 62, 4), "red"),
              fill(circle(60 + sway, 20, 3.5), "red")]
    if dead:
        parts += [x_eyes(48, 112, 14, 0.8), line_stroke("M42 126 Q48 122 54 126", 3.5)]
    else:
        parts += [angry_eyes(48, 112, 16, 0.8), path("M40 124 Q48 132 56 124 Z").draw(
            fill="red_dark", stroke="outline", stroke_width=3.5, stroke_linejoin="round")]
    return world_doc(1, 1.5, g(*parts))


# --- mud crawler ------------------------------------------------------------------------------
def mud(frame, dead=False):
    # A slug of mud with little stubby feet, head on the left.
    bob = [0, -3, 0][frame]
    squash = [1.0, 1.06, 0.96][frame]
    blob = path("M10 52 Q8 22 34 18 Q60 10 80 24 Q96 34 92 52 Z")
    parts = []
    for i, x in enumerate((24, 44, 64, 82)):
        lift = -4 if (i + frame) % 2 == 0 and not dead else 0
        parts.append(toon(ellipse(x, 52 + lift, 8, 5), "soil_dark", "soil", (x - 6, 48), 0.8, 4))
    inner = [fill(ellipse(54, 30, 6, 4), "soil_light", opacity=0.9), fill(ellipse(72, 36, 4, 3), "soil_light"),
             fill(circle(40, 40, 2.5), "soil_dark"), fill(circle(78, 44, 3), "soil_dark")]
    body = toon(blob, "soil_dark", "soil", (20, 18), 0.86, 6, inner)
    parts.append(g(body, transform=f"translate(0 {bob}) " + about(50, 52, squash, 2 - squash)))
    if dead:
        parts += [x_eyes(28, 32, 14, 0.7), line_stroke("M20 44 Q26 40 32 44", 3)]
    else:
        parts += [angry_eyes(28, 31 + bob, 17, 0.85), line_stroke(f"M18 {44 + bob} Q24 {48 + bob} 32 {44 + bob}", 3)]
    return world_doc(1, 0.6, g(*parts, transform="translate(0 4)"))


# --- flower -----------------------------------------------------------------------------------
def flower(frame, attack=False, dead=False):
    # A snapping flower on a stalk: open jaws face left. attack frames open wide and lunge.
    lunge = (-8 if frame == 1 else -3) if attack else 0
    stalk = line_stroke(f"M50 140 Q{56 + lunge * 0.3} 110 {50 + lunge} 74", 9, "grass_dark")
    stalk_in = line_stroke(f"M50 140 Q{56 + lunge * 0.3} 110 {50 + lunge} 74", 4, "grass")
    leaves = [path("M50 128 Q30 112 16 122 Q30 136 50 130 Z"), path("M52 118 Q72 100 86 110 Q72 126 52 120 Z")]
    parts = [line_stroke(f"M50 140 Q{56 + lunge * 0.3} 110 {50 + lunge} 74", 15), stalk, stalk_in]
    parts += [toon(lf, "grass_dark", "grass", (30, 112), 0.84, 5) for lf in leaves]
    cx, cy = 48 + lunge, 56
    petals = []
    for k in range(6):
        a = k * 60 + 30
        rad = math.radians(a)
        px, py = cx + 26 * math.cos(rad), cy + 26 * math.sin(rad)
        petals.append(toon(ellipse(px, py, 14, 10, a), "gold_dark", "gold", (px - 10, py - 8), 0.8, 5))
    parts += petals
    head = circle(cx, cy, 24)
    gape = {False: 10, True: 18 if frame == 1 else 14}[attack] if not dead else 4
    jaw = path(f"M{cx - 24} {cy} Q{cx - 10} {cy - gape} {cx + 8} {cy - 2} Q{cx - 10} {cy + gape} {cx - 24} {cy} Z")
    teeth = [fill(path(f"M{cx - 18 + 7 * i} {cy - gape * 0.55 + i * 0.8} l3 6 l3 -6 Z"), "white") for i in range(3)]
    face = [fill(jaw, "red_dark"), *teeth, stroke(jaw, 3.5)]
    if dead:
        face += [x_eyes(cx + 8, cy - 12, 12, 0.6)]
    else:
        face += [angry_eyes(cx + 6, cy - 13, 14, 0.6)]
    parts.append(toon(head, "red_dark", "red", (cx - 18, cy - 18), 0.86, 6,
                      [fill(ellipse(cx - 8, cy - 14, 7, 4, -30), "red_light", opacity=0.9), *face]))
    return world_doc(1, 1.5, g(*parts))


# --- amazing monster --------------------------------------------------------------------------
def amazing(frame):
    # A horned boulder beast charging left, dust behind it.
    lift = [0, -4, 0, -2][frame]
    body = path("M14 78 Q8 40 40 28 Q78 16 106 40 Q118 60 110 84 Q70 96 14 78 Z")
    horn = path(rounded_poly_d([(22, 40), (4, 18), (34, 32)], 3))
    horn2 = path(rounded_poly_d([(52, 26), (50, 4), (66, 26)], 3))
    legs = []
    for i, x in enumerate((30, 54, 78, 98)):
        step = 6 * math.sin(math.radians(frame * 90 + i * 90))
        legs.append(toon(ellipse(x + step, 86, 10, 8), "stone_dark", "stone", (x - 6, 80), 0.8, 5))
    dust = [fill(circle(122 - 6 * frame % 12, 84 - 2 * i, 6 - i), "cloud_shade", opacity=0.8) for i in range(3)]
    parts = [*dust, *legs[:2],
             toon(horn, "cream", "white", (10, 24), 0.8, 5), toon(horn2, "cream", "white", (54, 10), 0.8, 5),
             toon(body, "stone_dark", "stone", (24, 30), 0.86, 6,
                  [fill(ellipse(50, 40, 14, 6, -15), "stone_light", opacity=0.9),
                   line_stroke("M70 50 Q78 58 74 70", 3.5, "stone_dark"),
                   line_stroke("M90 44 Q96 54 92 62", 3.5, "stone_dark")]),
             *legs[2:],
             angry_eyes(36, 52, 18, 0.85),
             path("M18 66 Q30 76 44 68 Z").draw(fill="red_dark", stroke="outline", stroke_width=3.5,
                                                stroke_linejoin="round"),
             fill(path("M24 68 L27 73 L30 69 Z"), "white"), fill(path("M34 69 L37 73 L40 68 Z"), "white")]
    return world_doc(1.25, 1, g(*parts, transform=f"translate(0 {lift + 4})"))


def build(m):
    for i in range(2):
        m.add(f"spider_move_{i}", f"enemies/spider_move_{i}.svg", spider(i), (1, 1), (0.5, 0.45))
    m.add("spider_die_0", "enemies/spider_die_0.svg", spider(0, dead=True), (1, 1), (0.5, 0.45))
    m.add("spider_anchor", "enemies/spider_anchor.svg", web_anchor(), (0.5, 0.5), (0.5, 0.5))
    for i in range(2):
        m.add(f"tree_monster_move_{i}", f"enemies/tree_monster_move_{i}.svg", tree(i), (1, 1.5), (0.5, 0.0))
    m.add("tree_monster_die_0", "enemies/tree_monster_die_0.svg", tree(0, dead=True), (1, 1.5), (0.5, 0.0))
    for i in range(3):
        m.add(f"mud_monster_move_{i}", f"enemies/mud_monster_move_{i}.svg", mud(i), (1, 0.6), (0.5, 0.5))
    m.add("mud_monster_die_0", "enemies/mud_monster_die_0.svg", mud(0, dead=True), (1, 0.6), (0.5, 0.5))
    for i in range(2):
        m.add(f"flower_enemy_idle_{i}", f"enemies/flower_enemy_idle_{i}.svg", flower(i), (1, 1.5), (0.5, 0.0))
        m.add(f"flower_enemy_attack_{i}", f"enemies/flower_enemy_attack_{i}.svg", flower(i, attack=True), (1, 1.5), (0.5, 0.0))
    m.add("flower_enemy_die_0", "enemies/flower_enemy_die_0.svg", flower(0, dead=True), (1, 1.5), (0.5, 0.0))
    for i in range(4):
        m.add(f"amazing_monster_run_{i}", f"enemies/amazing_monster_run_{i}.svg", amazing(i), (1.25, 1), (0.5, 0.04))
