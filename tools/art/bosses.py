"""The three bosses, their reward chest and the warning marker of boss 1's called-in enemies.

Bosses are big (two to three tiles) and drawn facing left like the other enemies. Each has the
frames its animator uses: boss 1 flies (wing beat), winces when hit and falls dead; boss 2 idles,
raises its arms to attack and falls dead; boss 3 walks, curls up and spins in its surge, and dies.
"""

from enemies import angry_eyes, x_eyes
from svg import circle, ellipse, fill, g, line_stroke, path, rect, rounded_poly_d, star_points, poly, toon, world_doc

B1_W, B1_H = 2.8, 2.2
B2_W, B2_H = 3.0, 3.2
B3_W, B3_H = 2.6, 2.2

# Wing lift of boss 1 over its beat.
B1_BEAT = [-1.0, 0.0, 1.0, 0.0]


def crown(cx, top, w, h):
    pts = [(cx - w / 2, top + h), (cx - w / 2, top + h * 0.25), (cx - w / 4, top + h * 0.6), (cx, top),
           (cx + w / 4, top + h * 0.6), (cx + w / 2, top + h * 0.25), (cx + w / 2, top + h)]
    shape = path(rounded_poly_d(pts, 3))
    jewel = fill(circle(cx, top + h * 0.7, h * 0.16), "red")
    return toon(shape, "gold_dark", "gold", (cx - w / 2, top), 0.85, 5, [jewel])


# --- boss 1: a crowned storm bat-dragon ---------------------------------------------------------

def b1_wing(e, side):
    """One wing from the shoulder at (140, 105); side -1 draws the far (right) wing."""
    sx, sy = 140, 105
    tip_y = 52 + 40 * e
    d = (f"M{sx} {sy - 10} Q{sx - 50} {tip_y - 20:.1f} {sx - 120} {tip_y:.1f} "
         f"Q{sx - 105} {tip_y + 30:.1f} {sx - 95} {sy + 10 + 20 * e:.1f} "
         f"Q{sx - 70} {sy + 5 + 12 * e:.1f} {sx - 55} {sy + 25 + 8 * e:.1f} "
         f"Q{sx - 35} {sy + 15:.1f} {sx} {sy + 20} Z")
    shape = path(d)
    bones = line_stroke(f"M{sx} {sy} L{sx - 118} {tip_y + 2:.1f} M{sx - 10} {sy + 6} L{sx - 95} {sy + 8 + 20 * e:.1f} "
                        f"M{sx - 12} {sy + 12} L{sx - 55} {sy + 22 + 8 * e:.1f}", 4, "purple_dark")
    wing = toon(shape, "purple_dark", "purple", (sx - 100, tip_y), 0.9, 6, [bones])
    if side < 0:
        return g(wing, transform=f"translate({2 * sx} 0) scale(-1 1)")
    return wing


def boss1_frame(e, hurt=False, dead=False):
    cx, cy = 140, 120
    far = b1_wing(-e * 0.6 if not dead else 1.2, -1)
    near = b1_wing(e if not dead else 1.2, 1)
    body = ellipse(cx, cy, 62, 56)
    belly = fill(ellipse(cx + 6, cy + 20, 36, 26), "purple_light", opacity=0.9)
    shine = fill(ellipse(cx - 28, cy - 30, 16, 8, -30), "purple_light", opacity=0.95)
    horns = [toon(path(rounded_poly_d([(cx - 38, cy - 38), (cx - 60, cy - 78), (cx - 22, cy - 50)], 4)),
                  "stone_dark", "stone_light", (cx - 58, cy - 76), 0.8, 5),
             toon(path(rounded_poly_d([(cx + 22, cy - 50), (cx + 60, cy - 78), (cx + 38, cy - 38)], 4)),
                  "stone_dark", "stone_light", (cx + 40, cy - 76), 0.8, 5)]
    if dead:
        face = [x_eyes(cx - 14, cy - 8, 40, 1.8),
                line_stroke(f"M{cx - 40} {cy + 24} Q{cx - 14} {cy + 14} {cx + 12} {cy + 24}", 6)]
    elif hurt:
        face = [line_stroke(f"M{cx - 44} {cy - 18} L{cx - 26} {cy - 8} L{cx - 44} {cy + 2} "
                            f"M{cx + 16} {cy - 18} L{cx - 2} {cy - 8} L{cx + 16} {cy + 2}", 6),
                fill(ellipse(cx - 14, cy + 26, 20, 12), "outline"),
                fill(ellipse(cx - 14, cy + 31, 12, 5), "red")]
    else:
        face = [angry_eyes(cx - 14, cy - 8, 40, 1.8, look=-1),
                line_stroke(f"M{cx - 46} {cy + 22} Q{cx - 14} {cy + 38} {cx + 16} {cy + 22}", 6),
                fill(path(f"M{cx - 38} {cy + 25} L{cx - 33} {cy + 40} L{cx - 27} {cy + 28} Z"), "white"),
                fill(path(f"M{cx - 2} {cy + 28} L{cx + 3} {cy + 40} L{cx + 8} {cy + 25} Z"), "white"),
                fill(ellipse(cx - 52, cy + 10, 9, 5), "pink", opacity=0.8)]
    tail = toon(path(f"M{cx + 50} {cy + 30} Q{cx + 100} {cy + 60} {cx + 118} {cy + 30} "
                     f"L{cx + 130} {cy + 48} L{cx + 112} {cy + 50} Q{cx + 96} {cy + 76} {cx + 44} {cy + 46} Z"),
                "purple_dark", "purple", (cx + 60, cy + 30), 0.86, 6)
    feet = line_stroke(f"M{cx - 20} {cy + 52} L{cx - 24} {cy + 72} M{cx + 18} {cy + 52} L{cx + 22} {cy + 72}", 8)
    core = toon(body, "purple_dark", "purple", (cx - 50, cy - 50), 0.88, 7, [belly, shine, *face])
    parts = [far, near, tail, feet, core, *horns]
    if not dead:
        parts.append(crown(cx - 4, cy - 98, 64, 44))
    else:
        parts.append(g(crown(0, 0, 64, 44), transform=f"translate({cx + 90} {cy + 20}) rotate(35)"))
    return world_doc(B1_W, B1_H, g(*parts))


# --- boss 2: the bee queen on her throne of honeycomb ----------------------------------------------

def boss2_frame(pose):
    """pose: 'idle0', 'idle1', 'attack', 'dead'."""
    cx = 150
    lift = {"idle0": 0, "idle1": 4, "attack": -6, "dead": 30}[pose]
    parts = []
    # Honeycomb throne.
    for i, (hx, hy) in enumerate([(60, 270), (110, 280), (190, 280), (240, 270), (85, 232), (215, 232)]):
        hexa = poly([(hx + 26 * dx, hy + 26 * dy) for dx, dy in
                     ((-1, 0), (-0.5, -0.87), (0.5, -0.87), (1, 0), (0.5, 0.87), (-0.5, 0.87))])
        parts.append(toon(hexa, "gold_dark", "gold", (hx - 20, hy - 20), 0.82, 5,
                          [fill(circle(hx - 6, hy - 6, 6), "gold_light", opacity=0.9)]))
    cy = 170 + lift
    wing_rot = {"idle0": -20, "idle1": -12, "attack": -40, "dead": 40}[pose]
    for dx, rot in ((-40, wing_rot), (40, -wing_rot)):
        w = ellipse(cx + dx, cy - 60, 30, 56, rot)
        parts.append(g(fill(w, "white", opacity=0.8), w.draw(fill="none", stroke="outline", stroke_width=5)))
    body = ellipse(cx, cy + 20, 70, 64)
    stripes = line_stroke(f"M{cx - 66} {cy + 8} Q{cx} {cy + 26} {cx + 66} {cy + 8} "
                          f"M{cx - 60} {cy + 44} Q{cx} {cy + 62} {cx + 60} {cy + 44}", 14, "outline")
    core = toon(body, "gold_dark", "gold", (cx - 60, cy - 40), 0.88, 7,
                [stripes, fill(ellipse(cx - 30, cy - 14, 18, 9, -25), "gold_light", opacity=0.95)])
    parts.append(core)
    # Arms: down at rest, raised to call the hives.
    if pose == "attack":
        arms = f"M{cx - 58} {cy} Q{cx - 92} {cy - 40} {cx - 96} {cy - 86} M{cx + 58} {cy} Q{cx + 92} {cy - 40} {cx + 96} {cy - 86}"
        hands = [circle(cx - 96, cy - 90, 12), circle(cx + 96, cy - 90, 12)]
    else:
        arms = f"M{cx - 60} {cy + 10} Q{cx - 86} {cy + 40} {cx - 76} {cy + 70} M{cx + 60} {cy + 10} Q{cx + 86} {cy + 40} {cx + 76} {cy + 70}"
        hands = [circle(cx - 76, cy + 74, 11), circle(cx + 76, cy + 74, 11)]
    parts.append(g(line_stroke(arms, 20), line_stroke(arms, 10, "gold_dark")))
    parts += [toon(h, "gold_dark", "gold_light", None, 0.8, 5) for h in hands]
    head = circle(cx, cy - 62, 46)
    if pose == "dead":
        face = [x_eyes(cx, cy - 64, 36, 1.6),
                line_stroke(f"M{cx - 20} {cy - 34} Q{cx} {cy - 44} {cx + 20} {cy - 34}", 6)]
    elif pose == "attack":
        face = [angry_eyes(cx, cy - 66, 36, 1.6, look=0),
                fill(ellipse(cx, cy - 34, 18, 12), "outline"), fill(ellipse(cx, cy - 30, 10, 4), "red")]
    else:
        face = [angry_eyes(cx, cy - 66, 36, 1.6, look=-1),
                line_stroke(f"M{cx - 22} {cy - 38} Q{cx} {cy - 28} {cx + 22} {cy - 38}", 6),
                fill(ellipse(cx - 34, cy - 48, 8, 5), "pink", opacity=0.8),
                fill(ellipse(cx + 34, cy - 48, 8, 5), "pink", opacity=0.8)]
    antennae = line_stroke(f"M{cx - 18} {cy - 102} Q{cx - 30} {cy - 140} {cx - 52} {cy - 146} "
                           f"M{cx + 18} {cy - 102} Q{cx + 30} {cy - 140} {cx + 52} {cy - 146}", 7)
    parts += [antennae, fill(circle(cx - 52, cy - 146, 9), "outline"), fill(circle(cx + 52, cy - 146, 9), "outline")]
    parts.append(toon(head, "gold_dark", "gold_light", (cx - 40, cy - 100), 0.86, 7, face))
    if pose != "dead":
        parts.append(crown(cx, cy - 132, 60, 38))
    return world_doc(B2_W, B2_H, g(*parts))


# --- boss 3: an armoured shell brute ----------------------------------------------------------------

def b3_spikes(cx, cy, r, n, rot=0):
    out = []
    for i in range(n):
        import math
        a = math.radians(rot + 200 + i * 140 / (n - 1))
        bx, by = cx + r * math.cos(a), cy + r * math.sin(a)
        tx, ty = cx + (r + 30) * math.cos(a), cy + (r + 30) * math.sin(a)
        px, py = -math.sin(a) * 13, math.cos(a) * 13
        out.append(toon(path(rounded_poly_d([(bx - px, by - py), (tx, ty), (bx + px, by + py)], 3)),
                        "stone_dark", "stone_light", (tx, ty), 0.8, 5))
    return out


def boss3_frame(pose, i=0):
    """pose: 'walk' (i 0..3), 'curl', 'spin' (i 0..3), 'dead'."""
    cx, cy = 130, 130
    parts = []
    if pose in ("curl", "spin"):
        rot = 45 * i if pose == "spin" else 0
        ball = circle(cx, cy + 10, 78)
        ridges = line_stroke(f"M{cx - 70} {cy} Q{cx} {cy - 40} {cx + 70} {cy} M{cx - 70} {cy + 40} Q{cx} {cy + 4} {cx + 70} {cy + 40}",
                             9, "teal_dark")
        shell = toon(ball, "teal_dark", "teal", (cx - 60, cy - 60), 0.88, 7,
                     [ridges, fill(ellipse(cx - 34, cy - 38, 20, 9, -30), "teal_light", opacity=0.9)])
        spikes = [g(*b3_spikes(cx, cy + 10, 76, 5, a)) for a in (0, 180)]
        body = g(*spikes, shell, transform=f"rotate({rot} {cx} {cy + 10})")
        eyes = angry_eyes(cx - 30, cy + 30, 30, 1.2, look=-1) if pose == "curl" else None
        parts += [body, eyes]
        return world_doc(B3_W, B3_H, g(*parts))
    step = [(-10, 0), (0, -6), (10, 0), (0, -6)][i] if pose == "walk" else (0, 0)
    legs = []
    for lx, phase in ((cx - 50, 1), (cx + 40, -1)):
        dx = step[0] * phase
        leg = rect(lx - 16 + dx, cy + 60, 34, 40, 12)
        legs.append(toon(leg, "soil_dark", "soil", (lx - 12, cy + 62), 0.8, 6))
    parts += legs
    shell = path(f"M{cx - 100} {cy + 66} Q{cx - 104} {cy - 70} {cx + 10} {cy - 78} Q{cx + 112} {cy - 70} {cx + 104} {cy + 66} Z")
    plates = line_stroke(f"M{cx - 60} {cy + 60} Q{cx - 70} {cy - 10} {cx - 20} {cy - 70} "
                         f"M{cx + 30} {cy + 60} Q{cx + 40} {cy - 10} {cx + 60} {cy - 62}", 9, "teal_dark")
    parts += b3_spikes(cx + 4, cy + step[1], 80, 5)
    parts.append(toon(shell, "teal_dark", "teal", (cx - 80, cy - 60), 0.9, 7,
                      [plates, fill(ellipse(cx - 40, cy - 44, 26, 10, -20), "teal_light", opacity=0.9)]))
    head = ellipse(cx - 92, cy + 24 + step[1], 46, 40)
    if pose == "dead":
        face = [x_eyes(cx - 102, cy + 16, 30, 1.3),
                line_stroke(f"M{cx - 122} {cy + 46} Q{cx - 104} {cy + 38} {cx - 86} {cy + 46}", 6)]
    else:
        face = [angry_eyes(cx - 102, cy + 14 + step[1], 30, 1.3, look=-1),
                line_stroke(f"M{cx - 126} {cy + 42} L{cx - 82} {cy + 42}", 6),
                fill(path(f"M{cx - 120} {cy + 42} L{cx - 114} {cy + 54} L{cx - 108} {cy + 42} Z"), "white"),
                fill(path(f"M{cx - 98} {cy + 42} L{cx - 92} {cy + 54} L{cx - 86} {cy + 42} Z"), "white")]
    parts.append(toon(head, "grass_dark", "grass", (cx - 130, cy - 10), 0.86, 7, face))
    doc = g(*parts)
    if pose == "dead":
        doc = g(doc, transform="rotate(180 130 112)")
    return world_doc(B3_W, B3_H, doc)


# --- reward chest and warning marker ------------------------------------------------------------------

def coin_box():
    parts = []
    for i, (x, y) in enumerate([(40, 36), (62, 24), (84, 34), (52, 16), (74, 12)]):
        coin = circle(x, y + 10, 13)
        parts.append(toon(coin, "gold_dark", "gold", (x - 10, y), 0.8, 4,
                          [fill(rect(x - 2, y + 2, 4, 16, 2), "gold_light")]))
    body = rect(14, 46, 92, 56, 10)
    lid = path("M10 50 Q10 22 60 22 Q110 22 110 50 Z")
    bands = [fill(rect(26, 46, 12, 56), "gold_dark"), fill(rect(82, 46, 12, 56), "gold_dark")]
    lock = toon(rect(50, 54, 20, 24, 5), "gold_dark", "gold", (52, 56), 0.8, 4)
    parts.insert(0, toon(lid, "brick_dark", "brick", (20, 24), 0.85, 5))
    parts.append(toon(body, "brick_dark", "brick", (20, 50), 0.88, 6, [*bands, lock]))
    for sx, sy, r in ((18, 14, 9), (104, 20, 7), (96, 4, 5)):
        parts.append(fill(path(f"M{sx} {sy - r} L{sx + r * 0.3} {sy} L{sx} {sy + r} L{sx - r * 0.3} {sy} Z"), "white"))
    return world_doc(1.2, 1.1, g(*parts))


def warning_marker():
    sign = path(rounded_poly_d([(50, 6), (94, 84), (6, 84)], 10))
    mark = [fill(rect(44, 28, 12, 32, 6), "outline"), fill(circle(50, 72, 7), "outline")]
    arrow = toon(path("M38 92 L62 92 L62 100 L74 100 L50 118 L26 100 L38 100 Z"), "red_dark", "red", (36, 94), 0.8, 5)
    return world_doc(1.0, 1.2, g(toon(sign, "gold_dark", "gold", (20, 20), 0.88, 6, mark), arrow))


def build(m):
    for i, e in enumerate(B1_BEAT):
        m.add(f"boss1_fly_{i}", f"bosses/boss1_fly_{i}.svg", boss1_frame(e), (B1_W, B1_H))
    m.add("boss1_hurt_0", "bosses/boss1_hurt_0.svg", boss1_frame(0.3, hurt=True), (B1_W, B1_H))
    m.add("boss1_die_0", "bosses/boss1_die_0.svg", boss1_frame(0, dead=True), (B1_W, B1_H))
    for i, pose in enumerate(("idle0", "idle1")):
        m.add(f"boss2_idle_{i}", f"bosses/boss2_idle_{i}.svg", boss2_frame(pose), (B2_W, B2_H), (0.5, 0.0))
    m.add("boss2_attack_0", "bosses/boss2_attack_0.svg", boss2_frame("attack"), (B2_W, B2_H), (0.5, 0.0))
    m.add("boss2_die_0", "bosses/boss2_die_0.svg", boss2_frame("dead"), (B2_W, B2_H), (0.5, 0.0))
    for i in range(4):
        m.add(f"boss3_walk_{i}", f"bosses/boss3_walk_{i}.svg", boss3_frame("walk", i), (B3_W, B3_H), (0.5, 0.0))
        m.add(f"boss3_spin_{i}", f"bosses/boss3_spin_{i}.svg", boss3_frame("spin", i), (B3_W, B3_H), (0.5, 0.0))
    m.add("boss3_curl_0", "bosses/boss3_curl_0.svg", boss3_frame("curl"), (B3_W, B3_H), (0.5, 0.0))
    m.add("boss3_die_0", "bosses/boss3_die_0.svg", boss3_frame("dead"), (B3_W, B3_H), (0.5, 0.0))
    m.add("boss_coin_box", "bosses/boss_coin_box.svg", coin_box(), (1.2, 1.1))
    m.add("boss_marker", "bosses/boss_marker.svg", warning_marker(), (1.0, 1.2))
