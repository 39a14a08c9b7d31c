"""The four ground walkers. Every enemy faces left when drawn unmirrored: they walk along their
own left axis, and the game mirrors them when they turn."""

import math

from svg import (about, circle, ellipse, fill, g, line_stroke, path, poly, rect, rounded_poly_d,
                 silhouette, star_points, stroke, toon, world_doc)


def angry_eyes(cx, cy, gap=17, s=1.0, look=-1, brows=True):
    parts = []
    for side in (-1, 1):
        x = cx + side * gap / 2
        parts.append(toon(ellipse(x, cy, 7 * s, 9 * s), "stone_light", "white", (x - 7 * s, cy - 9 * s), 0.85, 3.5))
        parts.append(fill(ellipse(x + look * 2.5 * s, cy + 1.5 * s, 3.6 * s, 5 * s), "outline"))
        parts.append(fill(circle(x + look * 2.5 * s - 1.2 * s, cy - 1 * s, 1.5 * s), "white"))
        if brows:
            # Brows slope down towards the middle: cross, not sad.
            inner = x - side * 7 * s
            outer = x + side * 8 * s
            parts.append(line_stroke(f"M{outer} {cy - 13 * s} L{inner} {cy - 9 * s}", 4.5 * s))
    return g(*parts)


def x_eyes(cx, cy, gap=17, s=1.0):
    out = []
    for side in (-1, 1):
        x = cx + side * gap / 2
        r = 5 * s
        out.append(line_stroke(f"M{x - r} {cy - r} L{x + r} {cy + r} M{x - r} {cy + r} L{x + r} {cy - r}", 4 * s))
    return g(*out)


def foot(cx, cy, rot=0, dark="soil_dark", base="soil", rx=11, ry=7):
    e = ellipse(cx, cy, rx, ry, rot)
    return toon(e, dark, base, (cx - rx, cy - ry), 0.8, 5)


# Walk cycle: (back foot, front foot) as (x, y, rotation), body lift and tilt.
WALK = [
    dict(feet=[(36, 90, 0), (64, 90, 0)], lift=0, tilt=0),
    dict(feet=[(30, 85, -20), (64, 90, 0)], lift=-3, tilt=-4),
    dict(feet=[(38, 90, 0), (60, 90, 0)], lift=1, tilt=0),
    dict(feet=[(36, 90, 0), (70, 85, 20)], lift=-3, tilt=4),
]


def mushroom_body(cap_dark, cap, cap_light, spot, spiky=False, dead=False):
    stem = path("M28 86 Q24 62 32 50 L68 50 Q76 62 72 86 Q50 94 28 86 Z")
    cap_shape = path("M6 50 Q4 12 50 8 Q96 12 94 50 Q92 60 80 60 Q50 66 20 60 Q8 60 6 50 Z")
    under = path("M18 54 Q50 62 82 54 Q80 60 76 60 Q50 66 24 60 Q20 60 18 54 Z")
    parts = []
    if spiky:
        # Thorns on the rim of the cap: this one hurts when landed on.
        for a in (-150, -120, -90, -60, -30):
            rad = math.radians(a)
            x, y = 50 + 40 * math.cos(rad), 50 + 38 * math.sin(rad)
            sp = path(rounded_poly_d([(x - 7, y + 4), (x, y - 16), (x + 7, y + 4)], 2.5),
                      transform=f"rotate({a + 90} {x:.2f} {y:.2f})")
            parts.append(toon(sp, "stone_dark", "stone_light", (x - 6, y - 12), 0.8, 4.5))
    parts.append(toon(stem, "fur_light", "cream", (30, 50), 0.88, 6,
                      [fill(ellipse(38, 66, 4, 9), "white", opacity=0.8)]))
    spots = [ellipse(30, 28, 9, 7, -20), ellipse(56, 20, 7, 5), ellipse(76, 36, 7, 6, 20), ellipse(16, 44, 4, 3.5)]
    parts.append(toon(cap_shape, cap_dark, cap, (12, 10), 0.88, 6,
                      [fill(under, cap_dark)] + [fill(s, spot) for s in spots] +
                      [fill(ellipse(30, 20, 8, 3.5, -25), cap_light, opacity=0.9)]))
    if dead:
        parts += [x_eyes(46, 70, 18, 0.9),
                  line_stroke("M40 82 Q46 78 52 82", 3.5)]
    else:
        parts += [angry_eyes(44, 70, 18, 0.85),
                  line_stroke("M37 83 Q43 80 49 83", 3.5),
                  fill(path("M40 82 L42 86 L44 82 Z"), "white")]
    if spiky:
        return g(*parts, transform=about(50, 92, 0.86))
    return g(*parts)


def walker_frame(body, i, foot_colours=("soil_dark", "soil")):
    w = WALK[i]
    feet = [foot(x, y, r, *foot_colours) for x, y, r in w["feet"]]
    moved = g(body, transform=f"translate(0 {w['lift']}) rotate({w['tilt']} 50 92)")
    return world_doc(1, 1, g(feet[0], moved, feet[1]))


def dead_frame(body):
    # Knocked flat and dazed: squashed towards the ground, feet splayed.
    squashed = g(body, transform=about(50, 92, 1.12, 0.78))
    return world_doc(1, 1, g(foot(26, 90, -35), squashed, foot(74, 90, 35)))


# Roller: an armadillo that walks in its banded shell and curls into a spiked ball.
def roller_shell(x, y, w, h):
    return path(f"M{x} {y + h} Q{x - 4} {y + h * 0.2} {x + w * 0.5} {y} Q{x + w + 4} {y + h * 0.2} {x + w} {y + h} Z")


def roller_walker(dead=False):
    head = ellipse(24, 64, 19, 17, -10)
    snout = ellipse(8, 72, 9, 7, -10)
    ear = ellipse(32, 44, 6, 9, 20)
    shell = roller_shell(28, 34, 66, 52)
    bands = g(*[line_stroke(f"M{x} {40 + abs(x - 61) * 0.3} Q{x + (x - 61) * 0.15} 62 {x + (x - 61) * 0.1} 84", 3.5, "teal_dark")
                for x in (47, 61, 75)])
    studs = g(*[fill(circle(x, y, 3), "teal_light") for x, y in [(54, 46), (68, 46), (40, 60), (82, 60)]])
    parts = [toon(ear, "pink", "fur_light", (27, 42), 0.8, 4),
             toon(head, "fur_dark", "fur_light", (10, 52), 0.85, 5.5),
             toon(snout, "fur_dark", "fur_light", (3, 66), 0.8, 4.5,
                  [fill(ellipse(4, 70, 3, 2.5), "outline")]),
             toon(shell, "teal_dark", "teal", (34, 36), 0.86, 6,
                  [bands, studs, fill(ellipse(44, 46, 9, 4, -30), "teal_light", opacity=0.9)]),
]
    if dead:
        parts += [line_stroke("M13 56 L22 65 M13 65 L22 56", 3.5)]
    else:
        parts += [toon(ellipse(18, 60, 6, 7.5), "stone_light", "white", (12, 53), 0.85, 3.5),
                  fill(ellipse(15.5, 61, 3.4, 4.6), "outline"), fill(circle(14.5, 59, 1.5), "white"),
                  line_stroke("M10 50 L25 54", 4.5),
                  fill(ellipse(28, 72, 4.5, 2.8), "pink", opacity=0.85)]
    return g(*parts)


def spiky_ball(cx, cy, r, angle, n_spikes=6, spike=14, curl=1.0):
    spikes = []
    for k in range(n_spikes):
        a = angle + k * 360 / n_spikes
        ln = spike * curl
        sp = path(rounded_poly_d([(cx - 7, cy - r + 4), (cx, cy - r - ln), (cx + 7, cy - r + 4)], 2.5),
                  transform=f"rotate({a:.2f} {cx} {cy})")
        spikes.append(toon(sp, "stone_dark", "stone_light", (cx - 6, cy - r - ln), 0.8, 4.5))
    ball = circle(cx, cy, r)
    marks = []
    for k in range(n_spikes):
        a = math.radians(angle + 30 + k * 360 / n_spikes - 90)
        marks.append(fill(circle(cx + r * 0.62 * math.cos(a), cy + r * 0.62 * math.sin(a), 4), "teal_dark"))
    band = g(*[line_stroke(f"M{cx} {cy} L{cx} {cy - r * 0.95}", 3, "teal_dark",
                           transform=f"rotate({angle + k * 360 / n_spikes:.2f} {cx} {cy})") for k in range(n_spikes)])
    core = toon(ball, "teal_dark", "teal", (cx - r, cy - r), 0.86, 6,
                [band, *marks, fill(circle(cx, cy, r * 0.32), "teal_dark"),
                 fill(ellipse(cx - r * 0.45, cy - r * 0.5, r * 0.22, r * 0.12, -35), "teal_light", opacity=0.9)])
    return g(*spikes, core)


def roller_roll(i):
    # Rolling left turns it anticlockwise; six-fold spikes make four 15-degree steps loop cleanly.
    return world_doc(1, 1, spiky_ball(50, 56, 30, -15 * i))


def roller_curl():
    ball = spiky_ball(52, 58, 31, 10, spike=9, curl=1.0)
    snout = toon(ellipse(20, 70, 8, 7, -20), "fur_dark", "fur_light", (12, 64), 0.8, 4.5,
                 [fill(ellipse(14, 70, 2.6, 2.2), "outline"), line_stroke("M20 64 L26 67", 3)])
    return world_doc(1, 1, g(foot(40, 91, 0, "teal_dark", "teal", 9, 6), ball, snout,
                             foot(66, 91, 0, "teal_dark", "teal", 9, 6)))


def roller_walk(i):
    return walker_frame(roller_walker(), i, ("fur_dark", "fur_light"))


def roller_die():
    body = g(roller_walker(dead=True), transform="translate(0 120) scale(1 -1)")
    return world_doc(1, 1, g(body, foot(30, 22, -30, "fur_dark", "fur_light", 9, 6),
                             foot(70, 22, 30, "fur_dark", "fur_light", 9, 6)))


# Ball monster: a floating puffball, thorny all round so it reads as "shoot it, don't jump on it".
def ball_monster(frame, dead=False):
    cx, cy, r = 50, 50, 30
    puff = [1.0, 1.12, 1.0][frame] if not dead else 0.7
    spikes = []
    for k in range(10):
        a = k * 36 + (0 if frame != 1 else 4)
        ln = 13 * puff
        sp = path(rounded_poly_d([(cx - 6, cy - r + 5), (cx, cy - r - ln), (cx + 6, cy - r + 5)], 2.2),
                  transform=f"rotate({a} {cx} {cy})")
        spikes.append(toon(sp, "purple_dark", "purple_light", (cx - 5, cy - r - ln), 0.8, 4))
    body = circle(cx, cy, r)
    face = []
    if dead:
        face += [x_eyes(46, 48, 20, 1.0), line_stroke("M38 64 Q46 60 54 64", 4)]
    else:
        blink = frame == 2
        if blink:
            face += [line_stroke("M30 48 Q36 52 42 48 M50 48 Q56 52 62 48", 4)]
        else:
            face += [angry_eyes(46, 48, 20, 1.0)]
        face += [path("M36 62 Q46 70 56 62 Z").draw(fill="red_dark", stroke="outline", stroke_width=3.5,
                                                   stroke_linejoin="round"),
                 fill(path("M39 63 L42 67 L45 64 Z"), "white"), fill(path("M48 64 L51 67 L54 63 Z"), "white"),
                 fill(ellipse(28, 58, 5, 3), "pink", opacity=0.8), fill(ellipse(66, 58, 5, 3), "pink", opacity=0.8)]
    core = toon(body, "purple_dark", "purple", (cx - r, cy - r), 0.86, 6,
                [fill(ellipse(34, 30, 9, 5, -35), "purple_light", opacity=0.95), *face])
    return world_doc(1, 1, g(*spikes, core))


def build(m):
    red = mushroom_body("red_dark", "red", "red_light", "cream")
    for i in range(4):
        m.add(f"mushroom_walk_{i}", f"enemies/mushroom_walk_{i}.svg", walker_frame(red, i), (1, 1), (0.5, 0.04))
    m.add("mushroom_die_0", "enemies/mushroom_die_0.svg",
          dead_frame(mushroom_body("red_dark", "red", "red_light", "cream", dead=True)), (1, 1), (0.5, 0.04))
    blue = mushroom_body("blue_dark", "blue", "blue_light", "blue_light", spiky=True)
    for i in range(4):
        m.add(f"bule_mushroom_walk_{i}", f"enemies/bule_mushroom_walk_{i}.svg", walker_frame(blue, i), (1, 1),
              (0.5, 0.04))
    m.add("bule_mushroom_die_0", "enemies/bule_mushroom_die_0.svg",
          dead_frame(mushroom_body("blue_dark", "blue", "blue_light", "blue_light", spiky=True, dead=True)),
          (1, 1), (0.5, 0.04))
    for i in range(4):
        m.add(f"roller_walk_{i}", f"enemies/roller_walk_{i}.svg", roller_walk(i), (1, 1), (0.5, 0.04))
    m.add("roller_curl_0", "enemies/roller_curl_0.svg", roller_curl(), (1, 1), (0.5, 0.04))
    for i in range(4):
        m.add(f"roller_roll_{i}", f"enemies/roller_roll_{i}.svg", roller_roll(i), (1, 1), (0.5, 0.04))
    m.add("roller_die_0", "enemies/roller_die_0.svg", roller_die(), (1, 1), (0.5, 0.04))
    for i in range(3):
        m.add(f"ball_monster_move_{i}", f"enemies/ball_monster_move_{i}.svg", ball_monster(i), (1, 1))
    m.add("ball_monster_die_0", "enemies/ball_monster_die_0.svg", ball_monster(0, dead=True), (1, 1))
