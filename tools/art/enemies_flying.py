"""The flying enemies: bat, bee and beehive. Like the walkers they face left when drawn
unmirrored; the game mirrors them when they turn."""

from enemies import angry_eyes, x_eyes
from svg import circle, ellipse, fill, g, line_stroke, path, rect, rounded_poly_d, stroke, toon, world_doc

BAT_W, BAT_H = 1.3, 1.0
BEE_W, BEE_H = 0.8, 0.7
# Pivots low in the body: the stomp probe sits a fixed height above the position (1 for the bat,
# 0.65 for the bee), so a low position puts the probe just over the drawn head.
BAT_PIVOT = (0.5, 0.05)
BEE_PIVOT = (0.5, 0.1)
HIVE_W, HIVE_H = 1.0, 1.2

# Wing beat of the bat, as the lift of the wing tips: up, level, down, level.
BAT_BEAT = [-1.0, 0.0, 1.0, 0.0]


def bat_wing(e):
    """Left wing, shoulder at the body, tip lifted (e < 0) or lowered (e > 0)."""
    tip = (8, 40 + 30 * e)
    s1 = (20, 64 + 17 * e)
    s2 = (35, 70 + 8 * e)
    d = (f"M48 42 Q26 {28 + 20 * e:.1f} {tip[0]} {tip[1]:.1f} "
         f"Q8 {56 + 24 * e:.1f} {s1[0]} {s1[1]:.1f} Q30 {62 + 13 * e:.1f} {s2[0]} {s2[1]:.1f} "
         f"Q44 {70 + 4 * e:.1f} 50 64 Z")
    shape = path(d)
    fingers = line_stroke(f"M48 46 L{tip[0] + 4} {tip[1] + 1:.1f} M48 50 L{s1[0]} {s1[1] - 1:.1f} "
                          f"M48 54 L{s2[0]} {s2[1] - 1:.1f}", 3, "purple_dark")
    return toon(shape, "purple_dark", "purple", (30, 30), 0.88, 5.5, [fingers])


def bat_frame(e, dead=False):
    cx, cy = 65, 52
    left = bat_wing(e)
    right = g(bat_wing(e), transform=f"translate({2 * cx} 0) scale(-1 1)")
    ears = [path(rounded_poly_d([(46, 40), (50, 16), (62, 34)], 3)),
            path(rounded_poly_d([(68, 34), (82, 17), (84, 42)], 3))]
    ear_parts = [toon(ears[0], "purple_dark", "purple", (48, 20), 0.8, 5,
                      [fill(path("M51 35 L52 24 L57 33 Z"), "pink")]),
                 toon(ears[1], "purple_dark", "purple", (74, 20), 0.8, 5,
                      [fill(path("M73 34 L80 25 L80 37 Z"), "pink")])]
    body = ellipse(cx, cy, 24, 22)
    belly = fill(ellipse(cx + 2, cy + 9, 13, 10), "purple_light", opacity=0.9)
    shine = fill(ellipse(cx - 11, cy - 12, 7, 3.5, -30), "purple_light", opacity=0.95)
    if dead:
        face = [x_eyes(cx - 5, cy - 3, 18, 0.9), line_stroke(f"M{cx - 12} {cy + 12} Q{cx - 5} {cy + 8} {cx + 2} {cy + 12}", 3.5)]
    else:
        face = [angry_eyes(cx - 5, cy - 3, 18, 0.8, look=-1),
                line_stroke(f"M{cx - 13} {cy + 10} Q{cx - 5} {cy + 15} {cx + 3} {cy + 10}", 3.5),
                fill(path(f"M{cx - 11} {cy + 11} L{cx - 9} {cy + 17} L{cx - 7} {cy + 12} Z"), "white"),
                fill(path(f"M{cx - 1} {cy + 12} L{cx + 1} {cy + 17} L{cx + 3} {cy + 11} Z"), "white"),
                fill(ellipse(cx - 20, cy + 5, 4.5, 2.8), "pink", opacity=0.8)]
    feet = [line_stroke(f"M{cx - 7} {cy + 20} L{cx - 9} {cy + 27} M{cx + 7} {cy + 20} L{cx + 9} {cy + 27}", 4)]
    core = toon(body, "purple_dark", "purple", (cx - 20, cy - 20), 0.86, 6, [belly, shine, *face])
    return world_doc(BAT_W, BAT_H, g(*feet, left, right, *ear_parts, core))


def bee_frame(i):
    # Wings up (0) and down (1); a head on the left, the sting on the right.
    cx, cy = 44, 44
    wing_rot = [-30, 40][i]
    wings = []
    for dx, extra in ((-2, 0), (10, 14)):
        w = ellipse(cx + dx, cy - 20, 9, 14, wing_rot + extra)
        wings.append(g(fill(w, "white", opacity=0.85), stroke(w, 3.5),
                       line_stroke(f"M{cx + dx} {cy - 10} L{cx + dx + 2} {cy - 26}", 2, "stone",
                                   transform=f"rotate({wing_rot + extra} {cx + dx} {cy - 20})")))
    sting = path(rounded_poly_d([(cx + 20, cy - 6), (cx + 34, cy + 2), (cx + 20, cy + 9)], 2))
    body = ellipse(cx, cy, 22, 17)
    stripes = line_stroke(f"M{cx - 4} {cy - 16} Q{cx - 8} {cy} {cx - 4} {cy + 16} "
                          f"M{cx + 9} {cy - 14} Q{cx + 5} {cy} {cx + 9} {cy + 14}", 6.5, "outline")
    core = toon(body, "gold_dark", "gold", (cx - 18, cy - 14), 0.86, 5.5,
                [stripes, fill(ellipse(cx - 6, cy - 10, 6, 3, -20), "gold_light", opacity=0.95)])
    head = circle(cx - 24, cy + 1, 13)
    face = [angry_eyes(cx - 27, cy - 1, 11, 0.62, look=-1),
            line_stroke(f"M{cx - 33} {cy + 8} Q{cx - 28} {cy + 11} {cx - 23} {cy + 8}", 3)]
    antennae = line_stroke(f"M{cx - 26} {cy - 11} Q{cx - 30} {cy - 22} {cx - 36} {cy - 24} "
                           f"M{cx - 19} {cy - 11} Q{cx - 18} {cy - 22} {cx - 22} {cy - 27}", 3.5)
    tips = [fill(circle(cx - 36, cy - 24, 3.5), "outline"), fill(circle(cx - 22, cy - 27, 3.5), "outline")]
    head_part = toon(head, "gold_dark", "gold_light", (cx - 34, cy - 9), 0.86, 5, face)
    return world_doc(BEE_W, BEE_H, g(wings[1], toon(sting, "stone_dark", "stone", (cx + 22, cy - 4), 0.8, 4),
                                     core, antennae, *tips, head_part, wings[0]))


def hive():
    # A coiled skep hanging from a twig: upper coils first, so each lower coil's rim overlaps.
    stem = rect(45, 0, 10, 24, 4)
    leaf = path("M55 10 Q70 2 80 10 Q70 18 55 12 Z")
    coils = [(24, 44, 48), (40, 64, 68), (58, 86, 84), (78, 110, 80)]
    parts = [toon(stem, "soil_dark", "soil", (46, 0), 0.8, 4.5),
             toon(leaf, "grass_dark", "grass", (58, 6), 0.8, 4)]
    for top, bottom, w in coils:
        shape = rect(50 - w / 2, top, w, bottom - top, (bottom - top) / 2)
        parts.append(toon(shape, "gold_dark", "gold", (50 - w / 2 + 4, top), 0.9, 5.5,
                          [fill(ellipse(50 - w * 0.22, top + 6, w * 0.14, 3, -8), "gold_light", opacity=0.9)]))
    door = ellipse(50, 96, 11, 7.5)
    parts.append(g(fill(door, "outline"), fill(ellipse(48, 94, 5, 2.5), "soil_dark")))
    drip = path("M74 84 Q78 92 76 98 Q74 103 71 98 Q70 92 74 84 Z")
    parts.append(toon(drip, "gold", "gold_light", (72, 86), 0.8, 3.5))
    return world_doc(HIVE_W, HIVE_H, g(*parts))


def build(m):
    for i, e in enumerate(BAT_BEAT):
        m.add(f"bat_fly_{i}", f"enemies/bat_fly_{i}.svg", bat_frame(e), (BAT_W, BAT_H), BAT_PIVOT)
    m.add("bat_die_0", "enemies/bat_die_0.svg", bat_frame(1.25, dead=True), (BAT_W, BAT_H), BAT_PIVOT)
    for i in range(2):
        m.add(f"bee_fly_{i}", f"enemies/bee_fly_{i}.svg", bee_frame(i), (BEE_W, BEE_H), BEE_PIVOT)
    m.add("beehive", "enemies/beehive.svg", hive(), (HIVE_W, HIVE_H))
