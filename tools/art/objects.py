"""Level objects: question block, brick and their pieces, checkpoint, goal, spikes, moving
platforms, and a little scenery to dress the levels."""

import math
import random

from svg import (about, circle, ellipse, fill, g, inked_line, line_stroke, path, poly, rect,
                 rounded_poly_d, silhouette, sparkle_d, star_points, stroke, toon, world_doc)

QUESTION_D = "M37 38 Q37 22 51 22 Q65 22 65 36 Q65 45 55 49 Q51 51 51 58"


def rivets(colour_dark, colour_light, inset=14, size=100):
    out = []
    for x in (inset, size - inset):
        for y in (inset, size - inset):
            out += [fill(circle(x, y, 4), colour_dark), fill(circle(x - 1, y - 1, 1.8), colour_light)]
    return g(*out)


def block_base(dark, base, light):
    body = rect(4, 4, 92, 92, 14)
    bevel = path("M10 24 Q10 10 24 10 L76 10 Q84 10 86 14 L20 14 Q14 14 14 22 L14 80 Q10 78 10 70 Z")
    return toon(body, dark, base, (8, 8), 0.9, 7, [fill(bevel, light)])


def question_block(shine):
    glyph = "white" if shine else "cream"
    parts = [block_base("gold_dark", "gold", "gold_light"),
             rivets("gold_dark", "gold_light"),
             g(line_stroke(QUESTION_D, 13, "gold_dark"), fill(circle(51, 75, 7.5), "gold_dark"),
               transform="translate(3 4)"),
             inked_line(QUESTION_D, 12, glyph, 7),
             fill(circle(51, 72, 10), "outline"), fill(circle(51, 72, 6.5), glyph)]
    if shine:
        parts.append(fill(path(sparkle_d(78, 26, 11)), "white"))
    return world_doc(1, 1, g(*parts))


def used_block():
    return world_doc(1, 1, g(block_base("soil_dark", "soil", "soil_light"), rivets("soil_dark", "soil_light"),
                             line_stroke("M30 50 L70 50", 6, "soil_dark")))


BRICK_ROWS = [(8, 36, [50]), (36, 64, [27, 73]), (64, 92, [50])]


def brick():
    parts = [fill(rect(4, 4, 92, 92, 10), "soil_dark")]
    for y0, y1, splits in BRICK_ROWS:
        xs = [8] + splits + [92]
        for a, b in zip(xs, xs[1:]):
            r = rect(a + 2, y0 + 2, b - a - 4, y1 - y0 - 4, 4)
            parts.append(fill(r, "brick_dark"))
            parts.append(fill(rect(a + 2, y0 + 2, b - a - 6, y1 - y0 - 7, 4), "brick"))
            parts.append(fill(rect(a + 4, y0 + 4, b - a - 10, 5, 2.5), "brick_light"))
    parts.append(stroke(rect(4, 4, 92, 92, 10), 7))
    return world_doc(1, 1, g(*parts))


DEBRIS_SHAPES = [
    [(6, 10), (30, 4), (44, 14), (40, 40), (14, 44), (4, 28)],
    [(8, 6), (38, 8), (46, 26), (34, 44), (10, 40), (6, 22)],
    [(10, 4), (36, 10), (44, 34), (24, 46), (6, 36), (4, 16)],
    [(6, 14), (22, 4), (44, 8), (42, 32), (28, 44), (8, 38)],
]


def debris(i, dark, base, light, seam):
    pts = DEBRIS_SHAPES[i]
    s = path(rounded_poly_d(pts, 4))
    extras = [fill(ellipse(17, 17, 6, 3, -30), light)]
    if seam:
        extras.append(line_stroke("M12 30 L38 26", 3, dark))
    return world_doc(0.5, 0.5, toon(s, dark, base, (10, 8), 0.86, 5, extras))


def pole(x, top, bottom, width=10):
    shaft = rect(x - width / 2, top, width, bottom - top, width / 2)
    return toon(shaft, "stone_dark", "stone_light", (x - width, top), 0.8, 5,
                [fill(rect(x - width / 2 + 2, top + 4, 2.5, bottom - top - 8, 1.2), "white", opacity=0.7)])


def pole_base(x, y, w=40, h=16):
    b = path(f"M{x - w / 2} {y} L{x - w / 2 + 5} {y - h} L{x + w / 2 - 5} {y - h} L{x + w / 2} {y} Z")
    return toon(path(rounded_poly_d([(x - w / 2, y), (x - w / 2 + 6, y - h), (x + w / 2 - 6, y - h), (x + w / 2, y)], 4)),
                "stone_dark", "stone", (x - w / 2, y - h), 0.9, 5,
                [fill(rect(x - w / 2 + 9, y - h + 3, w - 18, 4, 2), "stone_light")])


def knob(x, y, r=8):
    return toon(circle(x, y, r), "gold_dark", "gold", (x - r, y - r), 0.8, 5,
                [fill(circle(x - r * 0.3, y - r * 0.3, r * 0.3), "white")])


def flag_cloth(x, y, w, h, dark, base, light, emblem=None, limp=False):
    """Cloth hanging from the pole at its left edge (x, y = top left)."""
    if limp:
        d = (f"M{x} {y} Q{x + w * 0.3} {y + h * 0.1} {x + w * 0.42} {y + h * 0.05} "
             f"Q{x + w * 0.36} {y + h * 0.55} {x + w * 0.3} {y + h} Q{x + w * 0.15} {y + h * 0.9} {x} {y + h * 0.95} Z")
    else:
        d = (f"M{x} {y} Q{x + w * 0.3} {y - h * 0.1} {x + w * 0.55} {y + h * 0.05} Q{x + w * 0.8} {y + h * 0.18} {x + w} {y + h * 0.05} "
             f"Q{x + w * 0.88} {y + h * 0.5} {x + w} {y + h * 0.95} Q{x + w * 0.78} {y + h * 1.08} {x + w * 0.55} {y + h * 0.95} "
             f"Q{x + w * 0.3} {y + h * 0.85} {x} {y + h} Z")
    extras = [line_stroke(f"M{x + 4} {y + h * 0.22} Q{x + w * 0.3} {y + h * 0.12} {x + w * 0.5} {y + h * 0.25}",
                          3, light)] if not limp else []
    if emblem:
        extras.append(emblem)
    return toon(path(d), dark, base, (x, y), 0.88, 5, extras)


def paw_emblem(cx, cy, s, colour):
    return g(fill(ellipse(cx, cy + 3 * s, 6 * s, 5 * s), colour),
             fill(ellipse(cx - 6.5 * s, cy - 3.5 * s, 2.6 * s, 3.2 * s, -20), colour),
             fill(ellipse(cx, cy - 6 * s, 2.7 * s, 3.3 * s), colour),
             fill(ellipse(cx + 6.5 * s, cy - 3.5 * s, 2.6 * s, 3.2 * s, 20), colour))


# Checkpoint: a post 2 units tall; the flag is its own sprite so the game can raise it.
CP_W, CP_H = 0.8, 2.0


def checkpoint_pole_body():
    return g(pole(20, 14, 190, 9), knob(20, 12, 8), pole_base(20, 198, 36, 14))


def checkpoint(state):
    parts = [checkpoint_pole_body()]
    if state == "down":
        parts.insert(0, flag_cloth(24, 140, 44, 40, "stone_dark", "stone", "stone_light", limp=True))
    elif state == "up":
        parts.append(flag_cloth(24, 24, 52, 40, "red_dark", "red", "red_light", paw_emblem(48, 44, 0.9, "white")))
    return world_doc(CP_W, CP_H, g(*parts))


def checkpoint_flag():
    # Pivot at the ring that slides on the pole.
    body = g(flag_cloth(8, 6, 52, 40, "red_dark", "red", "red_light", paw_emblem(32, 26, 0.9, "white")),
             stroke(circle(6, 26, 4.5), 3.5, "stone_dark"))
    return world_doc(0.64, 0.52, body)


# Goal "Target": a tall post with a star on top and a big flag.
GOAL_W, GOAL_H = 2.0, 4.0


def goal_star(cx, cy, r):
    s = path(rounded_poly_d(star_points(cx, cy, r, r * 0.5), r * 0.14))
    return toon(s, "gold_dark", "gold", (cx - r * 0.5, cy - r * 0.6), 0.84, 5,
                [fill(ellipse(cx - r * 0.3, cy - r * 0.35, r * 0.16, r * 0.09, -35), "white")])


def goal_pole_body(x=30):
    return g(pole(x, 40, 380, 14), goal_star(x, 26, 22), pole_base(x, 396, 60, 22),
             fill(path(sparkle_d(x + 30, 10, 7)), "white"), fill(path(sparkle_d(x - 24, 50, 5)), "gold_light"))


def goal_flag_body(x, y):
    w, h = 130, 96
    stripes = g(*[fill(rect(x + 10 + i * 30, y + 16, 14, h - 30, 4), "white", opacity=0.9) for i in range(0)])
    emblem = g(goal_star(x + w * 0.5, y + h * 0.48, 24))
    return g(flag_cloth(x, y, w, h, "purple_dark", "purple", "purple_light", emblem), stripes)


def goal_whole():
    return world_doc(GOAL_W, GOAL_H, g(goal_pole_body(30), goal_flag_body(38, 56)))


def goal_pole():
    return world_doc(0.6, GOAL_H, goal_pole_body(30))


def goal_flag():
    return world_doc(1.5, 1.1, g(goal_flag_body(12, 8), stroke(circle(9, 56, 6), 4, "stone_dark")))


def spikes():
    parts = []
    for i in range(3):
        x0 = 6 + i * 29.3
        tip = (x0 + 14.6, 6)
        sp = path(rounded_poly_d([(x0, 40), tip, (x0 + 29.3, 40)], 2.5))
        parts.append(toon(sp, "stone_dark", "stone_light", (x0, 20), 0.8, 5,
                          [line_stroke(f"M{x0 + 10} {34} L{tip[0] - 1} {14}", 2.5, "white", opacity=0.8)]))
    base = rect(3, 36, 94, 12, 4)
    parts.append(toon(base, "stone_dark", "stone", (3, 36), 0.9, 5,
                      [fill(rect(8, 39, 84, 3, 1.5), "stone_light")]))
    return world_doc(1, 0.5, g(*parts))


def moving_platform(units):
    w = units * 100
    body = rect(4, 8, w - 8, 40, 12)
    parts = [toon(body, "soil_dark", "soil", (6, 8), 0.92, 6,
                  [fill(rect(12, 13, w - 24, 7, 3.5), "soil_light")])]
    for i in range(1, units * 2):
        x = i * 50
        parts.append(line_stroke(f"M{x} 14 L{x} 42", 3, "soil_dark"))
    parts.append(fill(rect(6, 24, w - 12, 10, 4), "gold"))
    parts.append(stroke(rect(6, 24, w - 12, 10, 4), 3, "gold_dark"))
    for x in [18, w - 18] + [i * 100 for i in range(1, units)]:
        parts += [fill(circle(x, 29, 5), "gold_dark"), fill(circle(x - 1, 28, 2), "gold_light")]
    parts.append(stroke(body, 6))
    return world_doc(units, 0.5, g(*parts))


# Scenery: behind the hero, never solid.
def bush():
    blobs = [(40, 62, 32), (78, 48, 38), (118, 60, 30)]
    shapes = [circle(x, y, r) for x, y, r in blobs] + [rect(12, 60, 136, 30, 14)]
    parts = [silhouette(shapes, 3)]
    for s in shapes:
        parts.append(fill(s, "grass_dark"))
    for x, y, r in blobs:
        parts.append(g(fill(circle(x, y, r), "grass"), transform=about(x - r * 0.6, y - r, 0.82)))
    parts.append(fill(rect(18, 64, 124, 22, 10), "grass"))
    parts.append(fill(rect(18, 78, 124, 8, 4), "grass_dark"))
    for x, y, r in blobs:
        parts.append(fill(ellipse(x - r * 0.35, y - r * 0.45, r * 0.28, r * 0.16, -30), "grass_light"))
    return world_doc(1.6, 0.9, g(*parts))


def flower():
    stem = line_stroke("M25 58 Q22 44 26 30", 4, "grass_dark")
    leaf = toon(path("M24 48 Q10 40 8 48 Q16 56 24 48 Z"), "grass_dark", "grass", (10, 42), 0.8, 3)
    petals = [circle(26 + 9 * math.cos(math.radians(a)), 22 + 9 * math.sin(math.radians(a)), 7)
              for a in range(-90, 270, 72)]
    parts = [line_stroke("M25 58 Q22 44 26 30", 8, "outline"), stem, leaf, silhouette(petals, 2.5)]
    parts += [fill(p, "pink") for p in petals]
    parts += [toon(circle(26, 22, 6), "gold_dark", "gold", (22, 18), 0.8, 2.5)]
    return world_doc(0.5, 0.6, g(*parts))


def rock():
    r = path(rounded_poly_d([(6, 46), (14, 18), (36, 6), (62, 10), (76, 30), (74, 46)], 7))
    return world_doc(0.8, 0.5, toon(r, "stone_dark", "stone", (14, 8), 0.84, 5,
                                    [fill(ellipse(30, 18, 10, 4, -15), "stone_light"),
                                     line_stroke("M50 24 Q56 32 54 40", 3, "stone_dark")]))


def sign_arrow():
    post = rect(40, 40, 12, 58, 4)
    board = path(rounded_poly_d([(6, 14), (66, 14), (86, 34), (66, 54), (6, 54)], 6))
    return world_doc(0.9, 1.0, g(
        toon(post, "soil_dark", "soil", (40, 40), 0.8, 5),
        toon(board, "soil_dark", "soil", (8, 14), 0.9, 6,
             [fill(rect(12, 19, 50, 5, 2.5), "soil_light"),
              inked_line("M20 34 L56 34 M46 25 L57 34 L46 43", 6, "cream", 5)])))


def tree():
    trunk = path("M92 318 Q100 260 96 170 L124 170 Q120 260 130 318 Z")
    crowns = [(110, 120, 70), (62, 150, 46), (160, 148, 48), (110, 70, 50)]
    shapes = [circle(x, y, r) for x, y, r in crowns]
    parts = [toon(trunk, "soil_dark", "soil", (96, 170), 0.86, 6,
                  [line_stroke("M104 200 Q102 250 106 300", 3, "soil_light")]),
             silhouette(shapes, 3)]
    parts += [fill(s, "grass_dark") for s in shapes]
    for x, y, r in crowns:
        parts.append(g(fill(circle(x, y, r), "grass"), transform=about(x - r * 0.6, y - r * 0.8, 0.84)))
    for x, y, r in crowns:
        parts.append(fill(ellipse(x - r * 0.38, y - r * 0.42, r * 0.26, r * 0.14, -30), "grass_light"))
    parts += [toon(circle(x, y, 7), "red_dark", "red", (x - 4, y - 4), 0.8, 3)
              for x, y in [(80, 130), (140, 112), (118, 160), (170, 150)]]
    return world_doc(2.2, 3.2, g(*parts))


def build(m):
    m.add("question_block_0", "objects/question_block_0.svg", question_block(False), (1, 1))
    m.add("question_block_1", "objects/question_block_1.svg", question_block(True), (1, 1))
    m.add("question_block_used", "objects/question_block_used.svg", used_block(), (1, 1))
    for i in range(4):
        m.add(f"question_debris_{i}", f"objects/question_debris_{i}.svg",
              debris(i, "gold_dark", "gold", "gold_light", False), (0.5, 0.5))
    m.add("brick", "objects/brick.svg", brick(), (1, 1))
    for i in range(4):
        m.add(f"brick_debris_{i}", f"objects/brick_debris_{i}.svg",
              debris(i, "brick_dark", "brick", "brick_light", True), (0.5, 0.5))
    m.add("checkpoint_down", "objects/checkpoint_down.svg", checkpoint("down"), (CP_W, CP_H), (0.25, 0))
    m.add("checkpoint_up", "objects/checkpoint_up.svg", checkpoint("up"), (CP_W, CP_H), (0.25, 0))
    m.add("checkpoint_pole", "objects/checkpoint_pole.svg", checkpoint("pole"), (CP_W, CP_H), (0.25, 0))
    m.add("checkpoint_flag", "objects/checkpoint_flag.svg", checkpoint_flag(), (0.64, 0.52), (6 / 64, 0.5))
    m.add("goal", "objects/goal.svg", goal_whole(), (GOAL_W, GOAL_H), (0.15, 0))
    m.add("goal_pole", "objects/goal_pole.svg", goal_pole(), (0.6, GOAL_H), (0.5, 0))
    m.add("goal_flag", "objects/goal_flag.svg", goal_flag(), (1.5, 1.1), (0.06, 54 / 110))
    m.add("spikes", "objects/spikes.svg", spikes(), (1, 0.5), (0.5, 0))
    m.add("platform_moving_2", "objects/platform_moving_2.svg", moving_platform(2), (2, 0.5))
    m.add("platform_moving_3", "objects/platform_moving_3.svg", moving_platform(3), (3, 0.5))
    m.add("bush", "scenery/bush.svg", bush(), (1.6, 0.9), (0.5, 0.05))
    m.add("flower", "scenery/flower.svg", flower(), (0.5, 0.6), (0.5, 0.03))
    m.add("rock", "scenery/rock.svg", rock(), (0.8, 0.5), (0.5, 0.06))
    m.add("sign_arrow", "scenery/sign_arrow.svg", sign_arrow(), (0.9, 1.0), (0.51, 0.02))
    m.add("tree", "scenery/tree.svg", tree(), (2.2, 3.2), (0.5, 0.006))
