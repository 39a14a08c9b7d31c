"""World map art: one ground per world (meadow, desert, ice) with its road drawn through the level
points, the level buttons (open in the world's colour, locked in stone), the boss gates, the boss
chests and the big padlock of the world lock. The road is the same curve the map character walks
(a uniform Catmull-Rom through the points of one world), so LAYOUT here is also what
make_map_scene.py writes into the map scene. Coordinates are px of the 1920 x 1080 layout from the
screen centre, y up; everything the player must reach stays inside the 1440 px of a 4:3 screen."""

import math
import random

from svg import (about, circle, document, ellipse, fill, g, inked_line, line_stroke, path, rect,
                 rounded_poly_d, silhouette, star_points, stroke, toon)

INK = 8
W_PX, H_PX = 1920, 1080

# Fifteen level points then the boss point, per world.
LAYOUT = {
    1: [(-480, 240), (-250, 270), (-10, 245), (230, 270), (470, 235),
        (430, 20), (200, -5), (-30, 25), (-260, 0), (-480, 10),
        (-430, -240), (-200, -215), (30, -245), (250, -220), (420, -300),
        (600, -400)],
    2: [(-470, -260), (-240, -235), (-5, -265), (230, -240), (460, -270),
        (470, -20), (240, 15), (0, -10), (-240, 20), (-470, -5),
        (-430, 240), (-200, 265), (40, 235), (270, 260), (430, 250),
        (600, 160)],
    3: [(-480, 250), (-450, 10), (-490, -230),
        (-250, -250), (-220, -10), (-260, 230),
        (-20, 250), (10, 10), (-30, -235),
        (220, -250), (250, -15), (210, 225),
        (450, 255), (480, 20), (440, -220),
        (570, -410)],
}

# Where each boss's chest stands, near its gate.
CHESTS = {1: (450, -420), 2: (600, -420), 3: (420, -440)}

# Areas the scenery keeps clear: the top bar, the arrows and the button row (px, y up).
UI_ZONES = [(-960, 380, 960, 540), (-720, -90, -580, 90), (580, -90, 720, 90), (-720, -540, -480, -380)]

THEMES = {
    1: {"ground": ("grass_dark", "grass", "grass_light"), "road": ("soil_dark", "soil_light", "cream"),
        "disc": ("fur_dark", "fur", "fur_light")},
    2: {"ground": ("sand_dark", "sand", "sand_light"), "road": ("soil_dark", "soil", "sand_light"),
        "disc": ("teal_dark", "teal", "teal_light")},
    3: {"ground": ("ice_dark", "snow", "white"), "road": ("blue_dark", "ice", "ice_light"),
        "disc": ("purple_dark", "purple", "purple_light")},
}


def sx(x):
    return W_PX / 2 + x


def sy(y):
    return H_PX / 2 - y


def road_d(points):
    """The walking curve as cubic Beziers: uniform Catmull-Rom, ends clamped (the mover's rule)."""
    p = [(sx(x), sy(y)) for x, y in points]
    d = [f"M{p[0][0]:.1f} {p[0][1]:.1f}"]
    for i in range(len(p) - 1):
        p0, p1, p2 = p[max(i - 1, 0)], p[i], p[i + 1]
        p3 = p[min(i + 2, len(p) - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append(f"C{c1[0]:.1f} {c1[1]:.1f} {c2[0]:.1f} {c2[1]:.1f} {p2[0]:.1f} {p2[1]:.1f}")
    return " ".join(d)


def road_samples(points, n=24):
    out = []
    for i in range(len(points) - 1):
        p0, p1, p2 = points[max(i - 1, 0)], points[i], points[i + 1]
        p3 = points[min(i + 2, len(points) - 1)]
        for k in range(n):
            u = k / n
            u2, u3 = u * u, u * u * u
            out.append(tuple(0.5 * (2 * b + (-a + c_) * u + (2 * a - 5 * b + 4 * c_ - d) * u2 + (-a + 3 * b - 3 * c_ + d) * u3)
                             for a, b, c_, d in zip(p0, p1, p2, p3)))
    out.append(points[-1])
    return out


def clear_of(x, y, samples, margin):
    if any(math.hypot(x - px, y - py) < margin for px, py in samples):
        return False
    return not any(x0 - 40 < x < x1 + 40 and y0 - 40 < y < y1 + 40 for x0, y0, x1, y1 in UI_ZONES)


def scatter(rng, samples, count, margin, tries=4000):
    spots = []
    for _ in range(tries):
        if len(spots) >= count:
            break
        x, y = rng.uniform(-930, 930), rng.uniform(-520, 520)
        if clear_of(x, y, samples, margin) and all(math.hypot(x - a, y - b) > margin * 0.8 for a, b in spots):
            spots.append((x, y))
    return spots


# Scenery pieces, drawn at svg coordinates -----------------------------------------------------
def tree(x, y, r):
    return g(fill(ellipse(x, y + r * 0.95, r * 0.9, r * 0.28), "grass_dark", opacity=0.6),
             toon(rect(x - r * 0.16, y, r * 0.32, r * 0.9, 4), "soil_dark", "soil", (x, y), 0.8, 5),
             toon(circle(x, y - r * 0.15, r), "grass_dark", "grass", (x - r * 0.4, y - r * 0.6), 0.82, 5,
                  [fill(ellipse(x - r * 0.35, y - r * 0.5, r * 0.3, r * 0.16, -30), "grass_light")]))


def flower(x, y, colour):
    petals = [fill(circle(x + 7 * math.cos(a), y + 7 * math.sin(a), 5), colour)
              for a in (i * math.pi * 2 / 5 for i in range(5))]
    return g(*petals, fill(circle(x, y, 4), "gold"))


def bush(x, y, r, dark, base):
    blobs = [circle(x - r * 0.7, y, r * 0.7), circle(x, y - r * 0.3, r * 0.85), circle(x + r * 0.7, y, r * 0.7)]
    return g(silhouette(blobs, 5), *(fill(b, dark) for b in blobs),
             *(g(fill(b, base), transform=about(x - r, y - r, 0.85)) for b in blobs))


def cactus(x, y, h):
    body = rect(x - 14, y - h, 28, h, 14)
    arm_l = path(f"M{x - 12} {y - h * 0.45} L{x - 34} {y - h * 0.45} L{x - 34} {y - h * 0.75}")
    arm_r = path(f"M{x + 12} {y - h * 0.6} L{x + 32} {y - h * 0.6} L{x + 32} {y - h * 0.9}")
    return g(fill(ellipse(x, y, 34, 9), "sand_dark", opacity=0.7),
             line_stroke(arm_l.geom["d"], 20, "outline"), line_stroke(arm_r.geom["d"], 20, "outline"),
             line_stroke(arm_l.geom["d"], 11, "grass_dark"), line_stroke(arm_r.geom["d"], 11, "grass_dark"),
             toon(body, "grass_dark", "grass", (x - 10, y - h), 0.8, 5),
             line_stroke(f"M{x} {y - h + 10} L{x} {y - 8}", 3, "grass_light"))


def rock(x, y, r, dark, base, light):
    s = path(rounded_poly_d([(x - r, y), (x - r * 0.6, y - r * 0.8), (x + r * 0.3, y - r), (x + r, y - r * 0.3),
                             (x + r * 0.9, y)], 8))
    return toon(s, dark, base, (x - r, y - r), 0.82, 5,
                [fill(ellipse(x - r * 0.3, y - r * 0.6, r * 0.25, r * 0.1, -20), light)])


def pyramid(x, y, w):
    h = w * 0.62
    left = path(f"M{x - w / 2} {y} L{x} {y - h} L{x} {y} Z")
    right = path(f"M{x} {y} L{x} {y - h} L{x + w / 2} {y} Z")
    whole = path(f"M{x - w / 2} {y} L{x} {y - h} L{x + w / 2} {y} Z")
    steps = [line_stroke(f"M{x - w / 2 * (1 - k)} {y - h * k} L{x + w / 2 * (1 - k)} {y - h * k}", 3, "sand_dark")
             for k in (0.25, 0.5, 0.75)]
    return g(fill(ellipse(x + w * 0.15, y + 6, w * 0.6, 14), "sand_dark", opacity=0.5),
             fill(left, "sand_light"), fill(right, "sand_dark"), *steps, stroke(whole, 6))


def pine(x, y, h):
    tiers = []
    for k, (w, top) in enumerate(((0.62, 0.0), (0.78, 0.28), (0.95, 0.52))):
        t = path(rounded_poly_d([(x, y - h + top * h), (x + w * h * 0.42, y - h + (top + 0.42) * h),
                                 (x - w * h * 0.42, y - h + (top + 0.42) * h)], 6))
        tiers.append(toon(t, "teal_dark", "teal", (x - 10, y - h), 0.84, 5,
                          [fill(path(f"M{x - w * h * 0.3} {y - h + (top + 0.36) * h} "
                                     f"Q{x} {y - h + (top + 0.28) * h} {x + w * h * 0.3} {y - h + (top + 0.36) * h} "
                                     f"L{x + w * h * 0.36} {y - h + (top + 0.41) * h} "
                                     f"L{x - w * h * 0.36} {y - h + (top + 0.41) * h} Z"), "white")]))
    return g(fill(ellipse(x, y + 4, h * 0.4, 10), "ice_dark", opacity=0.5),
             toon(rect(x - 8, y - h * 0.1, 16, h * 0.14, 3), "soil_dark", "soil", (x, y), 0.8, 5), *tiers)


def crystal(x, y, h):
    s = path(rounded_poly_d([(x, y - h), (x + h * 0.3, y - h * 0.55), (x + h * 0.18, y), (x - h * 0.18, y),
                             (x - h * 0.3, y - h * 0.55)], 4))
    return toon(s, "purple_dark", "purple_light", (x - 6, y - h), 0.8, 5,
                [line_stroke(f"M{x} {y - h + 8} L{x} {y - 6}", 3, "white", opacity=0.7)])


def ground_patches(rng, colour, count, rmin, rmax, opacity):
    out = []
    for _ in range(count):
        x, y = rng.uniform(0, W_PX), rng.uniform(0, H_PX)
        r = rng.uniform(rmin, rmax)
        out.append(fill(ellipse(x, y, r, r * rng.uniform(0.45, 0.7), rng.uniform(-20, 20)), colour, opacity=opacity))
    return out


def road(points, theme):
    dark, base, line = theme["road"]
    d = road_d(points)
    return g(line_stroke(d, 78, "outline", opacity=0.9), line_stroke(d, 64, dark), line_stroke(d, 52, base),
             line_stroke(d, 7, line, stroke_dasharray="4 26", opacity=0.9))


def world_ground(w):
    rng = random.Random(40 + w)
    theme = THEMES[w]
    dark, base, light = theme["ground"]
    pts = LAYOUT[w]
    samples = road_samples(pts)
    parts = [fill(rect(0, 0, W_PX, H_PX), base)]
    parts += ground_patches(rng, light, 26, 60, 170, 0.55)
    parts += ground_patches(rng, dark, 18, 40, 120, 0.35)
    decor = []
    if w == 1:
        parts.append(fill(ellipse(sx(-700), sy(-330), 150, 80), "blue_dark"))
        parts.append(fill(ellipse(sx(-700), sy(-326), 138, 70), "blue"))
        parts.append(fill(ellipse(sx(-740), sy(-300), 50, 14), "blue_light", opacity=0.8))
        for x, y in scatter(rng, samples, 18, 110):
            decor.append((y, tree(sx(x), sy(y), rng.uniform(34, 48))))
        for x, y in scatter(rng, samples, 14, 80):
            decor.append((y, bush(sx(x), sy(y), rng.uniform(18, 26), "grass_dark", "grass_light")))
        for x, y in scatter(rng, samples, 40, 60):
            decor.append((y, flower(sx(x), sy(y), rng.choice(["pink", "white", "red_light", "purple_light"]))))
    elif w == 2:
        for x, y in scatter(rng, samples, 3, 220):
            decor.append((y, pyramid(sx(x), sy(y) + 60, rng.uniform(170, 230))))
        for x, y in scatter(rng, samples, 14, 100):
            decor.append((y, cactus(sx(x), sy(y) + 30, rng.uniform(60, 90))))
        for x, y in scatter(rng, samples, 16, 70):
            decor.append((y, rock(sx(x), sy(y), rng.uniform(16, 28), "soil_dark", "soil_light", "sand_light")))
    else:
        parts.append(fill(ellipse(sx(700), sy(330), 170, 80), "ice_dark"))
        parts.append(fill(ellipse(sx(700), sy(334), 158, 70), "ice_light"))
        parts.append(line_stroke(f"M{sx(620)} {sy(340)} L{sx(660)} {sy(320)} M{sx(720)} {sy(360)} L{sx(770)} {sy(330)}",
                                 4, "white", opacity=0.9))
        for x, y in scatter(rng, samples, 18, 105):
            decor.append((y, pine(sx(x), sy(y) + 40, rng.uniform(80, 110))))
        for x, y in scatter(rng, samples, 12, 80):
            decor.append((y, crystal(sx(x), sy(y) + 20, rng.uniform(34, 52))))
        for x, y in scatter(rng, samples, 30, 50):
            decor.append((y, fill(circle(sx(x), sy(y), rng.uniform(3, 6)), "white", opacity=0.9)))
    parts.append(road(pts, theme))
    # Back to front: lower on the screen is nearer.
    parts += [d for _, d in sorted(decor, key=lambda e: -e[0])]
    # A soft frame darkens the corners so the panels and buttons above stand out.
    parts.append(stroke(rect(0, 0, W_PX, H_PX), 60, "outline", opacity=0.18))
    return document(W_PX, H_PX, g(*parts))


# Buttons and icons (px of the layout) ---------------------------------------------------------
def level_disc(w):
    dark, base, light = THEMES[w]["disc"]
    face, side = circle(70, 64, 58), circle(70, 74, 58)
    return document(140, 140, g(
        fill(ellipse(70, 122, 56, 14), "outline", opacity=0.35),
        silhouette([face, side], INK / 2), fill(side, dark), fill(face, base),
        g(fill(face, light), transform=about(70, 64, 0.92)), g(fill(face, base), transform=about(76, 70, 0.86)),
        fill(ellipse(46, 36, 16, 8, -35), "white", opacity=0.8)))


def padlock(cx, cy, k=1.0):
    body = rect(cx - 26 * k, cy - 6 * k, 52 * k, 42 * k, 10 * k)
    shackle = f"M{cx - 16 * k} {cy - 4 * k} L{cx - 16 * k} {cy - 20 * k} A{16 * k} {16 * k} 0 0 1 {cx + 16 * k} {cy - 20 * k} L{cx + 16 * k} {cy - 4 * k}"
    return g(line_stroke(shackle, 10 * k + 8, "outline"), line_stroke(shackle, 10 * k, "stone_light"),
             toon(body, "gold_dark", "gold", (cx - 26 * k, cy - 6 * k), 0.84, 6),
             fill(circle(cx, cy + 12 * k, 6 * k), "outline"), fill(rect(cx - 3 * k, cy + 12 * k, 6 * k, 12 * k, 2), "outline"))


def level_locked():
    face, side = circle(70, 64, 58), circle(70, 74, 58)
    return document(140, 140, g(
        fill(ellipse(70, 122, 56, 14), "outline", opacity=0.35),
        silhouette([face, side], INK / 2), fill(side, "stone_dark"), fill(face, "stone"),
        g(fill(face, "stone_light"), transform=about(70, 64, 0.92)), g(fill(face, "stone"), transform=about(76, 70, 0.86)),
        padlock(70, 62)))


def boss_gate(w):
    dark, base, light = THEMES[w]["disc"]
    tower_l, tower_r = rect(18, 52, 40, 92, 6), rect(122, 52, 40, 92, 6)
    wall = rect(44, 72, 92, 72, 6)
    door = path("M70 144 L70 104 A20 20 0 0 1 110 104 L110 144 Z")
    merlons = [rect(x, y, 16, 16, 3) for x, y in ((16, 40), (42, 40), (120, 40), (146, 40), (50, 60), (82, 60), (114, 60))]
    flag = path("M90 8 L124 18 L90 30 Z")
    return document(180, 170, g(
        fill(ellipse(90, 152, 86, 16), "outline", opacity=0.35),
        line_stroke("M90 62 L90 8", 10, "outline"), line_stroke("M90 62 L90 8", 4, "stone_light"),
        toon(flag, "red_dark", "red", (90, 8), 0.84, 5),
        *(toon(m, "stone_dark", "stone", None, 1, 5) for m in merlons),
        toon(wall, "stone_dark", "stone", (44, 72), 0.88, 6),
        toon(tower_l, "stone_dark", "stone_light", (18, 52), 0.86, 6),
        toon(tower_r, "stone_dark", "stone_light", (122, 52), 0.86, 6),
        toon(door, "outline", dark, (70, 100), 0.86, 6),
        fill(circle(58, 96, 7), light), fill(circle(122, 96, 7), light),
        # A stern face over the gate: this is where the boss waits.
        fill(path("M62 84 L78 90 L62 92 Z"), "red"), fill(path("M118 84 L102 90 L118 92 Z"), "red")))


def chest(opened):
    base = rect(12, 52, 116, 66, 10)
    lid_closed = path("M12 58 L12 40 Q70 8 128 40 L128 58 Z")
    parts = [fill(ellipse(70, 120, 62, 12), "outline", opacity=0.35)]
    if opened:
        lid = path("M16 44 L22 10 Q72 -10 124 10 L124 44 Z")
        parts += [toon(lid, "soil_dark", "soil", (20, 10), 0.86, 6),
                  fill(ellipse(70, 56, 50, 16), "gold_light"),
                  fill(circle(50, 50, 12), "gold"), fill(circle(72, 46, 13), "gold"), fill(circle(92, 52, 11), "gold"),
                  stroke(circle(72, 46, 13), 4, "gold_dark")]
    parts += [toon(base, "soil_dark", "soil", (12, 52), 0.88, 6,
                   [fill(rect(12, 76, 116, 12), "gold_dark"), fill(rect(62, 58, 16, 28, 4), "gold")])]
    if not opened:
        parts += [toon(lid_closed, "soil_dark", "soil_light", (12, 30), 0.86, 6,
                       [fill(rect(62, 30, 16, 28, 4), "gold")])]
    parts.append(stroke(base, 6))
    return document(140, 130, g(*parts))


def big_padlock():
    return document(240, 260, g(fill(ellipse(120, 240, 90, 16), "outline", opacity=0.35),
                                g(padlock(40, 40, 1), transform="translate(-5 -10) scale(3.1)")))


def shop_button():
    """A gold push button with a shopping bag: the map's way into the item shop."""
    from ui import button_body, glyph_shape
    bag = path(rounded_poly_d([(28, 40), (72, 40), (76, 72), (24, 72)], 5))
    handle = "M38 42 L38 34 A12 12 0 0 1 62 34 L62 42"
    glyph = g(line_stroke(handle, 12, "outline"), line_stroke(handle, 5, "white"), glyph_shape(bag),
              fill(circle(50, 56, 7), "gold"), stroke(circle(50, 56, 7), 3, "gold_dark"))
    return document(100, 100, button_body("gold", glyph))


MAP_HERO_FRAMES = ["hero_idle_0", "hero_idle_1", "hero_run_0", "hero_run_1", "hero_run_2", "hero_run_3"]


def mirrored(name):
    """The hand-drawn hero frame turned to face left (the map character walking back)."""
    import os
    import re
    from svg import ART
    with open(os.path.join(ART, "hero", name + ".svg"), encoding="utf-8") as f:
        text = f.read()
    head = re.match(r"\s*(<svg[^>]*>)", text)
    w = float(re.search(r'viewBox="[-\d.]+ [-\d.]+ ([\d.]+)', head.group(1)).group(1))
    body = text[head.end():text.rindex("</svg>")]
    return f'{head.group(1)}<g transform="translate({w:g} 0) scale(-1 1)">{body}</g></svg>\n'


def build(m):
    from ui import ui_add
    for name in MAP_HERO_FRAMES:
        m.add(f"{name}_left", f"map/{name}_left.svg", mirrored(name), size=(1.0, 1.0), pivot=(0.5, 0.0))
    for w in (1, 2, 3):
        ui_add(m, f"map_ground_{w}", f"map/map_ground_{w}.svg", world_ground(w), (W_PX, H_PX))
        ui_add(m, f"map_level_open_{w}", f"map/map_level_open_{w}.svg", level_disc(w), (140, 140))
        ui_add(m, f"map_boss_{w}", f"map/map_boss_{w}.svg", boss_gate(w), (180, 170))
    ui_add(m, "map_level_locked", "map/map_level_locked.svg", level_locked(), (140, 140))
    ui_add(m, "map_chest_closed", "map/map_chest_closed.svg", chest(False), (140, 130))
    ui_add(m, "map_chest_open", "map/map_chest_open.svg", chest(True), (140, 130))
    ui_add(m, "map_btn_shop", "map/map_btn_shop.svg", shop_button(), (150, 150))
    ui_add(m, "map_padlock_big", "map/map_padlock_big.svg", big_padlock(), (240, 260))
