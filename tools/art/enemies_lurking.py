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


def build(m):
    for i in range(2):
        m.add(f"spider_move_{i}", f"enemies/spider_move_{i}.svg", spider(i), (1, 1), (0.5, 0.45))
    m.add("spider_die_0", "enemies/spider_die_0.svg", spider(0, dead=True), (1, 1), (0.5, 0.45))
    m.add("spider_anchor", "enemies/spider_anchor.svg", web_anchor(), (0.5, 0.5), (0.5, 0.5))
