"""Overlays for the hand-drawn hero: the running-boots frames (drawn over the hero's feet of the
matching hero frame, so the boots object can copy the hero's animation), the shield bubble and the
magnet aura."""

from svg import (circle, ellipse, fill, g, line_stroke, path, sparkle_d, stroke, toon, world_doc)

# Feet of each hero frame: (x, y, rotation) of the back and the front foot, in the frame's 100-box.
HERO_FEET = {
    "idle_0": [(36, 91, 0), (60, 91, 0)],
    "idle_1": [(36, 91, 0), (60, 91, 0)],
    "run_0": [(26, 84, -25), (70, 89, 15)],
    "run_1": [(40, 86, -10), (56, 91, 0)],
    "run_2": [(68, 89, 15), (28, 84, -25)],
    "run_3": [(56, 91, 0), (42, 86, -10)],
    "jump_0": [(36, 86, -30), (62, 90, 35)],
    "fall_0": [(34, 93, 20), (62, 93, -20)],
    "cling_0": [(9, 74, 95), (13, 93, 60)],
}
MIRRORED = {"cling_0"}

BOOT_D = ("M-13 3 Q-14 -8 -7 -10 L1 -10 Q5 -5 11 -4 Q16 -2 15 3 Q14 8 7 8 L-8 8 Q-13 8 -13 3 Z")


def boot_on(x, y, rot):
    shape = path(BOOT_D)
    body = g(
        fill(ellipse(0, 0, 19, 12), "gold_light", opacity=0.45),
        toon(shape, "red_dark", "red", (-12, -10), 0.84, 4.5,
             [fill(path("M-13 3 L15 3 Q14 8 7 8 L-8 8 Q-13 8 -13 3 Z"), "white"),
              fill(path("M-8 -10 L1 -10 Q3 -7 2 -5 L-9 -5 Q-11 -8 -8 -10 Z"), "gold"),
              line_stroke("M-2 -3 L5 -1", 2.2, "white")]),
        stroke(path("M-13 3 L15 3"), 2.5),
        transform=f"translate({x} {y}) rotate({rot})")
    return body


def boots_frame(key):
    back, front = HERO_FEET[key]
    body = g(boot_on(*back), boot_on(*front),
             fill(path(sparkle_d(back[0] - 14, back[1] - 10, 5)), "white"),
             fill(path(sparkle_d(front[0] + 12, front[1] - 12, 4)), "gold_light"))
    if key in MIRRORED:
        body = g(body, transform="translate(100 0) scale(-1 1)")
    return world_doc(1, 1, body)


# Bubble and aura are centred on the hero's body, 0.42 units above its feet.
BUBBLE = 1.4


def shield_bubble(frame):
    c, r = 70, 62
    hl = [(-30, -34, -40), (-36, -24, -55)][frame]
    body = g(
        fill(circle(c, c, r), "blue_light", opacity=0.22),
        stroke(circle(c, c, r), 6, "blue", opacity=0.55),
        stroke(circle(c, c, r - 5), 3, "white", opacity=0.5),
        fill(ellipse(c + hl[0], c + hl[1], 15, 6.5, hl[2]), "white", opacity=0.85),
        fill(circle(c + hl[0] + 18, c + hl[1] - 12, 3.5), "white", opacity=0.8),
        line_stroke(f"M{c + 30} {c + 42} Q{c + 44} {c + 30} {c + 48} {c + 14}", 4, "white", opacity=0.6),
        fill(path(sparkle_d(c + 50 - frame * 96, c - 44 + frame * 8, 8)), "white"),
    )
    return world_doc(BUBBLE, BUBBLE, body)


AURA = 1.6


def magnet_aura(frame):
    c = 80
    rot = frame * 22
    sparks = []
    for k in range(6):
        a = rot + k * 60
        sparks.append(g(fill(path(sparkle_d(c, c - 66, 7 if k % 2 else 5)), "gold_light"),
                        transform=f"rotate({a} {c} {c})"))
    body = g(stroke(circle(c, c, 60), 5, "gold_light", opacity=0.5, stroke_dasharray="18 14",
                    transform=f"rotate({rot} {c} {c})"),
             stroke(circle(c, c, 70), 3, "red_light", opacity=0.45, stroke_dasharray="10 20",
                    transform=f"rotate({-rot} {c} {c})"),
             *sparks)
    return world_doc(AURA, AURA, body)


def build(m):
    for key in HERO_FEET:
        m.add(f"hero_boots_{key}", f"hero/hero_boots_{key}.svg", boots_frame(key), (1, 1), (0.5, 0))
    for i in range(2):
        m.add(f"hero_shield_{i}", f"hero/hero_shield_{i}.svg", shield_bubble(i), (BUBBLE, BUBBLE),
              (0.5, (0.7 - 0.42) / BUBBLE))
        m.add(f"hero_magnet_{i}", f"hero/hero_magnet_{i}.svg", magnet_aura(i), (AURA, AURA),
              (0.5, (0.8 - 0.42) / AURA))
