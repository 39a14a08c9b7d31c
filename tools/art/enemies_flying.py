"""The flying enemies. Like the walkers they face left when drawn
unmirrored; the game mirrors them when they turn."""

from enemies import angry_eyes, x_eyes
from svg import ellipse, fill, g, line_stroke, path, rounded_poly_d, toon, world_doc

BAT_W, BAT_H = 1.3, 1.0
# Pivot low in the body: the stomp probe sits one unit above the position, so a low position puts
# the probe just over the drawn ears.
BAT_PIVOT = (0.5, 0.05)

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


def build(m):
    for i, e in enumerate(BAT_BEAT):
        m.add(f"bat_fly_{i}", f"enemies/bat_fly_{i}.svg", bat_frame(e), (BAT_W, BAT_H), BAT_PIVOT)
    m.add("bat_die_0", "enemies/bat_die_0.svg", bat_frame(1.25, dead=True), (BAT_W, BAT_H), BAT_PIVOT)
