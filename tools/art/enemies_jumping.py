"""The jumping and shooting enemies and their projectiles: frog, chicken and egg, monkey and
banana. Like every enemy they face left when drawn unmirrored."""

from svg import about, circle, document, ellipse, fill, g, line_stroke, path, toon, world_doc

from enemies import angry_eyes, foot, x_eyes


# ---- frog: a round green hopper with bulging eyes --------------------------------------------
def frog_eye(cx, cy, r=12, closed=False, look=-1):
    dome = toon(circle(cx, cy, r), "grass_dark", "grass", (cx - r, cy - r), 0.84, 5.5)
    if closed:
        return g(dome, line_stroke(f"M{cx - 7} {cy + 1} Q{cx} {cy + 6} {cx + 7} {cy + 1}", 4))
    white = toon(circle(cx, cy + 1, r * 0.68), "stone_light", "white", (cx - 6, cy - 6), 0.85, 3.5)
    pupil = fill(ellipse(cx + look * 2.5, cy + 2, 3.6, 5), "outline")
    shine = fill(circle(cx + look * 2.5 - 1.2, cy - 0.5, 1.5), "white")
    brow = line_stroke(f"M{cx - 9} {cy - 10} L{cx + 8} {cy - 6}" if look < 0 else
                       f"M{cx - 8} {cy - 6} L{cx + 9} {cy - 10}", 4.5)
    return g(dome, white, pupil, shine, brow)


def frog_body(squash=1.0, puff=0.0, dead=False, eyes_closed=False):
    """Sitting frog, feet at y = 94; squash < 1 crouches it down towards the feet."""
    body = path("M14 74 Q12 44 44 40 Q78 38 88 62 Q94 80 84 90 Q52 98 22 90 Q12 84 14 74 Z")
    belly = path("M20 78 Q24 62 42 62 Q56 64 58 80 Q52 90 36 90 Q22 88 20 78 Z")
    haunch = ellipse(74, 78, 16, 13, -20)
    throat = ellipse(28, 76, 11 + puff * 4, 7 + puff * 4)
    parts = [
        toon(haunch, "grass_dark", "grass", (62, 66), 0.84, 5.5,
             [fill(ellipse(70, 72, 6, 3, -30), "grass_light", opacity=0.9)]),
        toon(body, "grass_dark", "grass", (20, 40), 0.88, 6,
             [fill(belly, "cream"), fill(throat, "white", opacity=0.85 if puff else 0.0),
              fill(ellipse(60, 52, 5, 3.5), "grass_dark"), fill(ellipse(72, 58, 3.5, 2.5), "grass_dark"),
              fill(ellipse(40, 47, 10, 4, -10), "grass_light", opacity=0.9)]),
        # Front foot under the chin, back foot under the haunch.
        toon(ellipse(24, 92, 10, 4.5), "grass_dark", "grass_light", (15, 88), 0.8, 4.5),
        toon(ellipse(80, 92, 13, 4.5), "grass_dark", "grass_light", (68, 88), 0.8, 4.5),
    ]
    if dead:
        parts += [toon(circle(30, 38, 11), "grass_dark", "grass", (20, 28), 0.84, 5.5, [x_eyes(30, 38, 0, 0.8)]),
                  toon(circle(54, 36, 11), "grass_dark", "grass", (44, 26), 0.84, 5.5, [x_eyes(54, 36, 0, 0.8)]),
                  line_stroke("M16 64 Q26 60 36 64", 4)]
    else:
        parts += [frog_eye(30, 38, closed=eyes_closed), frog_eye(55, 35, closed=eyes_closed),
                  line_stroke("M12 62 Q24 70 44 64", 4),
                  fill(ellipse(20, 56, 4, 2.5), "pink", opacity=0.85)]
    return g(*parts, transform=about(50, 94, 1.0, squash))


def frog_leap():
    """In the air: stretched forward (left) and up, hind legs trailing to the right."""
    leg_upper = path("M56 62 Q78 60 90 76 Q84 82 72 76 Q62 72 56 70 Z")
    leg_lower = path("M84 70 Q96 80 98 92 Q92 94 88 88 Q84 80 80 76 Z")
    body = path("M8 50 Q10 26 40 26 Q70 28 74 54 Q74 72 52 76 Q24 78 12 66 Q6 60 8 50 Z")
    belly = path("M14 58 Q22 48 40 50 Q54 54 54 68 Q40 76 24 72 Q14 66 14 58 Z")
    parts = [
        toon(leg_upper, "grass_dark", "grass", (58, 62), 0.84, 5.5),
        toon(leg_lower, "grass_dark", "grass_light", (82, 72), 0.8, 5),
        toon(body, "grass_dark", "grass", (14, 28), 0.88, 6,
             [fill(belly, "cream"), fill(ellipse(50, 40, 5, 3.5), "grass_dark"),
              fill(ellipse(32, 32, 10, 4, -10), "grass_light", opacity=0.9)]),
        # Front legs reaching ahead.
        toon(ellipse(10, 72, 10, 4.5, 30), "grass_dark", "grass_light", (2, 68), 0.8, 4.5),
        frog_eye(26, 26, 11), frog_eye(48, 24, 11),
        path("M8 50 Q20 60 36 54 Q24 66 10 58 Z").draw(fill="red_dark", stroke="outline", stroke_width=3.5,
                                                       stroke_linejoin="round"),
    ]
    return world_doc(1, 1, g(*parts))


def frog_sit(i):
    return world_doc(1, 1, frog_body(puff=1.0 if i == 1 else 0.0, squash=1.0 if i == 0 else 0.97))


def frog_crouch():
    return world_doc(1, 1, frog_body(squash=0.82, eyes_closed=False))


def frog_die():
    flat = g(frog_body(dead=True), transform=about(50, 94, 1.1, 0.8))
    return world_doc(1, 1, flat)


# ---- chicken: a plump hen that lays eggs straight ahead ---------------------------------------
def chicken_leg(x, lift=0, swing=0):
    """A gold leg from the body down to a three-toed foot resting on y = 95 (lift raises it)."""
    fx, fy = x + swing, 95 - lift
    leg = line_stroke(f"M{x} 78 L{fx} {fy - 3}", 9)
    leg_fill = line_stroke(f"M{x} 78 L{fx} {fy - 3}", 4.5, "gold")
    toes = f"M{fx} {fy - 3} L{fx - 9} {fy} M{fx} {fy - 3} L{fx - 3} {fy + 1} M{fx} {fy - 3} L{fx + 6} {fy}"
    return g(leg, leg_fill, line_stroke(toes, 7), line_stroke(toes, 3, "gold"))


def chicken_body(lean=0.0, puff=1.0, beak_open=False, dead=False, blink=False):
    body = path("M20 50 Q22 30 44 30 Q72 28 84 44 Q96 40 98 52 Q96 66 86 70 Q78 84 54 84 Q26 84 20 66 Q18 58 20 50 Z")
    tail = path("M80 46 Q88 24 98 30 Q96 40 92 46 Q100 44 98 54 Q90 56 82 56 Z")
    head = circle(30, 32, 17)
    comb = path("M20 18 Q18 6 27 10 Q30 0 37 8 Q44 4 43 14 Q42 20 34 18 Z")
    wattle = ellipse(17, 45, 4, 6)
    wing = path("M46 52 Q60 44 76 52 Q78 66 64 70 Q50 70 46 62 Z")
    parts = [
        toon(tail, "stone", "white", (84, 30), 0.82, 5.5),
        toon(body, "stone", "white", (26, 32), 0.88, 6,
             [fill(ellipse(40, 40, 12, 5, -15), "cream", opacity=0.9)]),
        toon(wing, "stone_light", "cream", (50, 48), 0.84, 5,
             [line_stroke("M54 60 Q62 58 70 60 M56 65 Q63 63 69 65", 3, "stone")]),
        toon(comb, "red_dark", "red", (24, 6), 0.84, 5),
        toon(head, "stone", "white", (16, 18), 0.86, 5.5),
        toon(wattle, "red_dark", "red", (14, 40), 0.8, 4),
    ]
    if beak_open:
        parts += [path("M16 30 L2 27 L14 35 Z").draw(fill="gold", stroke="outline", stroke_width=4, stroke_linejoin="round"),
                  path("M16 38 L4 42 L15 41 Z").draw(fill="gold_dark", stroke="outline", stroke_width=4, stroke_linejoin="round")]
    else:
        parts += [path("M16 29 L3 35 L16 40 Z").draw(fill="gold", stroke="outline", stroke_width=4, stroke_linejoin="round"),
                  line_stroke("M5 35 L15 35", 2.5, "gold_dark")]
    if dead:
        parts += [x_eyes(27, 28, 0, 0.8)]
    elif blink:
        parts += [line_stroke("M21 28 Q27 33 33 28", 4), line_stroke("M19 19 L34 24", 4.5)]
    else:
        parts += [toon(ellipse(27, 28, 6, 7.5), "stone_light", "white", (21, 21), 0.85, 3.5),
                  fill(ellipse(24.5, 29, 3.2, 4.6), "outline"), fill(circle(23.5, 27, 1.4), "white"),
                  line_stroke("M19 19 L34 23", 4.5),
                  fill(ellipse(36, 38, 4, 2.5), "pink", opacity=0.8)]
    return g(*parts, transform=f"rotate({lean} 54 84) " + about(54, 84, 1.0 / puff, puff))


CHICKEN_STEPS = [(0, 0, 0, 0), (6, -6, 0, 2), (0, 0, 0, 0), (0, 0, 6, -6)]


def chicken_walk(i):
    l_lift, l_swing, r_lift, r_swing = CHICKEN_STEPS[i]
    bob = -2 if i % 2 else 0
    return world_doc(1, 1, g(chicken_leg(60, r_lift, r_swing), g(chicken_body(), transform=f"translate(0 {bob})"),
                             chicken_leg(44, l_lift, l_swing)))


def chicken_fire(i):
    # Winding up (fluffed, eyes shut), then the egg pops out ahead with the beak open.
    body = chicken_body(lean=4, puff=1.08, blink=True) if i == 0 else chicken_body(lean=-6, beak_open=True)
    return world_doc(1, 1, g(chicken_leg(60), body, chicken_leg(44)))


def chicken_die():
    body = g(chicken_body(dead=True), transform=about(54, 92, 1.08, 0.8))
    feathers = g(*[toon(ellipse(x, y, 5, 2.5, r), "stone", "white", (x - 4, y - 2), 0.8, 3)
                   for x, y, r in [(14, 12, -30), (84, 8, 25), (60, 4, 0)]])
    return world_doc(1, 1, g(line_stroke("M40 92 L30 97 M64 92 L74 97", 7), body, feathers))


def chicken_egg():
    # Drawn in a 100 x 100 box and squeezed into the egg's 0.34 x 0.4 units.
    egg = ellipse(50, 50, 40, 44)
    speckles = [fill(ellipse(x, y, 5, 4, r), "soil_light", opacity=0.9)
                for x, y, r in [(34, 36, 20), (62, 28, -10), (64, 62, 30), (38, 68, 0), (52, 48, 10)]]
    body = toon(egg, "soil_light", "cream", (22, 10), 0.84, 8,
                [*speckles, fill(ellipse(34, 24, 10, 6, -30), "white", opacity=0.95)])
    return document(34, 40, g(body, transform="scale(0.34 0.4)"), vb=(0, 0, 34, 40))


# ---- monkey and banana -------------------------------------------------------------------------
def banana_shape(cx, cy, k=1.0, rot=0):
    """A banana crescent centred at (cx, cy), about 60 x 28 at k = 1."""
    d = "M-32 -8 Q-24 22 2 22 Q26 20 32 -8 Q28 -13 23 -7 Q12 4 0 4 Q-14 4 -23 -13 Q-29 -13 -32 -8 Z"
    body = path(d, transform=f"translate({cx} {cy}) rotate({rot}) scale({k})")
    stem = path("M24 -6 L30 -14 L34 -10 L28 -4 Z", transform=f"translate({cx} {cy}) rotate({rot}) scale({k})")
    # Stroke widths are in the banana's own units: its transform scales them with it.
    return g(toon(stem, "soil_dark", "soil", (cx, cy), 0.8, 4),
             toon(body, "gold_dark", "gold", (cx - 20 * k, cy - 8 * k), 0.84, 5,
                  [path("M-18 8 Q0 16 18 8", transform=f"translate({cx} {cy}) rotate({rot}) scale({k})")
                   .draw(fill="none", stroke="gold_light", stroke_width=4, stroke_linecap="round")]))


def monkey_body(arm="rest", dead=False):
    """Sitting monkey facing left, feet at y = 95, head top near y = 8."""
    tail = path("M70 80 Q94 82 94 62 Q94 46 82 46 Q74 48 78 56 Q86 56 86 64 Q84 74 68 72 Z")
    body = path("M28 60 Q28 42 50 42 Q72 42 74 62 Q76 86 64 92 Q50 96 36 92 Q26 86 28 60 Z")
    belly = ellipse(48, 72, 14, 16)
    head = circle(44, 28, 22)
    face = path("M26 30 Q26 16 38 18 Q44 12 50 18 Q62 16 60 30 Q60 46 43 46 Q26 46 26 30 Z")
    ear_l, ear_r = circle(21, 26, 8), circle(66, 24, 8)
    parts = [toon(tail, "soil_dark", "soil", (76, 50), 0.84, 5.5),
             toon(ear_r, "soil_dark", "soil", (60, 18), 0.8, 5, [fill(circle(66, 24, 4), "pink")]),
             toon(body, "soil_dark", "soil", (32, 44), 0.88, 6, [fill(belly, "soil_light")]),
             # Feet
             toon(ellipse(38, 93, 10, 5), "soil_dark", "soil_light", (30, 89), 0.8, 4.5),
             toon(ellipse(62, 93, 10, 5), "soil_dark", "soil_light", (54, 89), 0.8, 4.5),
             toon(ear_l, "soil_dark", "soil", (15, 20), 0.8, 5, [fill(circle(21, 26, 4), "pink")]),
             toon(head, "soil_dark", "soil", (26, 8), 0.86, 6,
                  [fill(face, "cream"), fill(ellipse(36, 12, 8, 3.5, -20), "soil_light", opacity=0.9)])]
    if dead:
        parts += [x_eyes(43, 28, 14, 0.75), line_stroke("M34 40 Q41 36 48 40", 3.5)]
    else:
        parts += [angry_eyes(42, 28, 14, 0.7),
                  path("M32 37 Q40 45 50 37 Z").draw(fill="red_dark", stroke="outline", stroke_width=3.5,
                                                    stroke_linejoin="round"),
                  fill(path("M36 38 L38 41 L40 38 Z"), "white")]
    # The near arm (drawn last): the throwing arm.
    if arm == "forward":      # just let go, reaching towards the hero
        arm_d = "M40 56 Q24 54 8 50"
        hand = (8, 50)
    elif arm == "up":         # winding up with the next banana over its head
        arm_d = "M46 56 Q50 30 60 10"
        hand = (60, 10)
    else:                     # holding the banana at its belly
        arm_d = "M44 58 Q32 70 40 78"
        hand = (40, 78)
    parts += [line_stroke(arm_d, 13), line_stroke(arm_d, 6.5, "soil")]
    if arm == "up":
        parts.append(banana_shape(hand[0] + 6, hand[1] + 2, 0.5, -30))
    elif arm == "rest" and not dead:
        parts.append(banana_shape(hand[0] + 4, hand[1] - 2, 0.5, 10))
    parts.append(toon(circle(*hand, 6), "soil_dark", "soil_light", (hand[0] - 5, hand[1] - 5), 0.8, 4))
    return g(*parts)


def monkey_throw(i):
    return world_doc(1, 1, monkey_body(["forward", "rest", "up"][i]))


def monkey_die():
    return world_doc(1, 1, g(monkey_body("rest", dead=True), transform=about(50, 95, 1.08, 0.84)))


def banana():
    return document(40, 40, g(banana_shape(50, 50, 1.2), transform="scale(0.4)"), vb=(0, 0, 40, 40))


def build(m):
    pivot = (0.5, 0.04)
    for i in range(2):
        m.add(f"frog_sit_{i}", f"enemies/frog_sit_{i}.svg", frog_sit(i), (1, 1), pivot)
    m.add("frog_jump_0", "enemies/frog_jump_0.svg", frog_crouch(), (1, 1), pivot)
    m.add("frog_jump_1", "enemies/frog_jump_1.svg", frog_leap(), (1, 1), pivot)
    m.add("frog_die_0", "enemies/frog_die_0.svg", frog_die(), (1, 1), pivot)
    for i in range(4):
        m.add(f"chicken_walk_{i}", f"enemies/chicken_walk_{i}.svg", chicken_walk(i), (1, 1), pivot)
    for i in range(2):
        m.add(f"chicken_fire_{i}", f"enemies/chicken_fire_{i}.svg", chicken_fire(i), (1, 1), pivot)
    m.add("chicken_die_0", "enemies/chicken_die_0.svg", chicken_die(), (1, 1), pivot)
    m.add("chicken_egg", "enemies/chicken_egg.svg", chicken_egg(), (0.34, 0.4), (0.5, 0.5))
    for i in range(3):
        m.add(f"monkey_throw_{i}", f"enemies/monkey_throw_{i}.svg", monkey_throw(i), (1, 1), pivot)
    m.add("monkey_die_0", "enemies/monkey_die_0.svg", monkey_die(), (1, 1), pivot)
    m.add("banana", "enemies/banana.svg", banana(), (0.4, 0.4), (0.5, 0.5))
