"""Hazards and their companions: the spinning saw, the hanging axe and its mount, the rising
spike pillar, the spring pad, the rope bridge, the help sign and the key caps its panels show."""

import math

from svg import (circle, document, ellipse, fill, g, inked_line, line_stroke, path, rect,
                 rounded_poly_d, stroke, toon, world_doc)


# --- saw -------------------------------------------------------------------------------------
SAW_UNITS = 1.5


def saw_blade():
    s = SAW_UNITS * 100
    cx = cy = s / 2
    teeth, r_out, r_in = 16, s / 2 - 5, s / 2 - 20
    pts = []
    for i in range(teeth):
        a0 = 2 * math.pi * i / teeth
        a1 = a0 + 2 * math.pi / teeth * 0.62   # the leading edge rises to a hooked tip
        a2 = a0 + 2 * math.pi / teeth
        pts += [(cx + r_in * math.cos(a0), cy + r_in * math.sin(a0)),
                (cx + r_out * math.cos(a1), cy + r_out * math.sin(a1)),
                (cx + (r_in + 4) * math.cos(a2 - 0.05), cy + (r_in + 4) * math.sin(a2 - 0.05))]
    blade = path(rounded_poly_d(pts, 2.5))
    disc = circle(cx, cy, r_in - 6)
    parts = [toon(blade, "stone_dark", "stone_light", (cx - 30, cy - 30), 0.9, 6),
             fill(disc, "stone"),
             fill(circle(cx - 6, cy - 6, r_in - 16), "stone_light", opacity=0.5)]
    # Bright arcs sell the spin when the blade turns.
    for k in range(3):
        a = k * 2 * math.pi / 3
        x0, y0 = cx + 34 * math.cos(a), cy + 34 * math.sin(a)
        x1, y1 = cx + 34 * math.cos(a + 1.0), cy + 34 * math.sin(a + 1.0)
        parts.append(line_stroke(f"M{x0:.1f} {y0:.1f} A34 34 0 0 1 {x1:.1f} {y1:.1f}", 6, "white", opacity=0.75))
    parts += [stroke(disc, 4, "stone_dark"),
              toon(circle(cx, cy, 17), "red_dark", "red", (cx - 6, cy - 6), 0.8, 5),
              fill(circle(cx, cy, 6), "outline")]
    for k in range(4):
        a = math.pi / 4 + k * math.pi / 2
        parts.append(fill(circle(cx + 25 * math.cos(a), cy + 25 * math.sin(a), 3.5), "stone_dark"))
    return world_doc(SAW_UNITS, SAW_UNITS, g(*parts))


def saw_mount():
    """The slot a buried saw turns in: a dark gash with bolted plates either side."""
    slot = rect(8, 18, 184, 24, 12)
    parts = [fill(slot, "outline"), fill(rect(16, 24, 168, 10, 5), "stone_dark")]
    for x in (4, 156):
        plate = rect(x, 10, 40, 40, 10)
        parts += [toon(plate, "stone_dark", "stone", (x, 10), 0.9, 5),
                  fill(circle(x + 12, 22, 4), "stone_dark"), fill(circle(x + 28, 38, 4), "stone_dark")]
    return world_doc(2, 0.6, g(*parts))


# --- axe -------------------------------------------------------------------------------------
AXE_W, AXE_H = 1.5, 1.7
AXE_PIVOT_Y = 1 - 45 / 170   # the blade's centre: the object's position


def axe_head():
    """A double crescent blade on a short haft that ends in the rope's ring; it hangs down."""
    cx = 75
    haft = rect(cx - 9, 14, 18, 100, 8)
    ring = circle(cx, 16, 12)
    blade = path(f"M{cx} 92 C{cx - 30} 80 {cx - 62} 84 {cx - 70} 110 C{cx - 68} 140 {cx - 40} 160 {cx} 164 "
                 f"C{cx + 40} 160 {cx + 68} 140 {cx + 70} 110 C{cx + 62} 84 {cx + 30} 80 {cx} 92 Z")
    edge = path(f"M{cx - 70} 110 C{cx - 68} 140 {cx - 40} 160 {cx} 164 C{cx + 40} 160 {cx + 68} 140 {cx + 70} 110 "
                f"C{cx + 58} 132 {cx + 32} 146 {cx} 148 C{cx - 32} 146 {cx - 58} 132 {cx - 70} 110 Z")
    return world_doc(AXE_W, AXE_H, g(
        stroke(ring, 7), line_stroke(f"M{cx - 12} 16 A12 12 0 1 1 {cx + 12} 16", 5, "stone_dark"),
        toon(haft, "soil_dark", "soil", (cx - 9, 14), 0.8, 6,
             [line_stroke(f"M{cx - 2} 30 L{cx - 2} 90", 3, "soil_light")]),
        toon(blade, "stone_dark", "stone", (cx - 40, 90), 0.9, 6,
             [fill(edge, "stone_light"),
              line_stroke(f"M{cx - 60} 116 C{cx - 50} 136 {cx - 28} 148 {cx - 6} 152", 4, "white", opacity=0.9),
              toon(rect(cx - 14, 92, 28, 30, 8), "red_dark", "red", (cx - 14, 92), 0.8, 5),
              fill(circle(cx, 107, 5), "outline")])))


def axe_mount():
    """The ceiling bracket the axe's rope hangs from."""
    plate = rect(8, 4, 64, 26, 10)
    return world_doc(0.8, 0.6, g(
        toon(path("M30 28 L50 28 L46 50 L34 50 Z"), "stone_dark", "stone", (30, 28), 0.85, 5),
        toon(plate, "stone_dark", "stone", (8, 4), 0.9, 6,
             [fill(circle(20, 17, 4), "stone_dark"), fill(circle(60, 17, 4), "stone_dark"),
              fill(rect(14, 8, 52, 5, 2.5), "stone_light")]),
        toon(circle(40, 48, 9), "gold_dark", "gold", (34, 42), 0.8, 5)))


# --- rising spike pillar ------------------------------------------------------------------------
RAMIE_W, RAMIE_H = 1.0, 3.0


def ramie():
    w, h = RAMIE_W * 100, RAMIE_H * 100
    column = rect(10, 34, w - 20, h - 38, 8)
    parts = []
    for i in range(3):
        x0 = 6 + i * 29.3
        tip = (x0 + 14.6, 4)
        sp = path(rounded_poly_d([(x0, 40), tip, (x0 + 29.3, 40)], 2.5))
        parts.append(toon(sp, "red_dark", "red", (x0, 20), 0.8, 5,
                          [line_stroke(f"M{x0 + 10} 34 L{tip[0] - 1} 14", 2.5, "red_light")]))
    stripes = []
    for y in range(60, int(h) - 10, 46):
        stripes.append(fill(rect(14, y, w - 28, 18, 4), "gold"))
        stripes.append(line_stroke(f"M16 {y + 9} L{w - 16} {y + 9}", 3, "gold_dark"))
    parts.append(toon(column, "stone_dark", "stone", (10, 34), 0.9, 6,
                      stripes + [fill(rect(16, 40, 10, h - 56, 5), "stone_light")]))
    parts.append(toon(rect(4, 30, w - 8, 18, 6), "stone_dark", "stone_light", (4, 30), 0.9, 5))
    return world_doc(RAMIE_W, RAMIE_H, g(*parts))


# --- spring ----------------------------------------------------------------------------------
SPRING_W, SPRING_H = 1.0, 0.6


def spring_pad():
    w = 100
    base = rect(8, 46, w - 16, 12, 5)
    top = rect(4, 6, w - 8, 16, 8)
    coil = []
    for k in range(3):
        y = 22 + k * 8
        coil.append(line_stroke(f"M22 {y} Q50 {y + 10} 78 {y + 4}", 7, "outline"))
        coil.append(line_stroke(f"M22 {y} Q50 {y + 10} 78 {y + 4}", 3.5, "stone_light"))
    return world_doc(SPRING_W, SPRING_H, g(
        toon(base, "stone_dark", "stone", (8, 46), 0.9, 5),
        *coil,
        toon(top, "red_dark", "red", (4, 6), 0.9, 6,
             [fill(rect(12, 9, w - 34, 4, 2), "red_light"), fill(circle(w - 16, 12, 3), "white")])))


# --- rope bridge -------------------------------------------------------------------------------
BRIDGE_UNITS = 4


def rope_bridge():
    w = BRIDGE_UNITS * 100
    parts = [line_stroke(f"M0 14 Q{w / 2} 26 {w} 14", 7, "outline"),
             line_stroke(f"M0 14 Q{w / 2} 26 {w} 14", 3.5, "gold_dark")]
    n = 10
    for i in range(n):
        x = 4 + i * (w - 8) / n
        sag = 8 * math.sin(math.pi * (i + 0.5) / n)
        plank = rect(x + 2, 12 + sag, (w - 8) / n - 4, 26, 5)
        parts.append(toon(plank, "soil_dark", "soil", (x, 12), 0.85, 5,
                          [fill(rect(x + 6, 16 + sag, (w - 8) / n - 14, 4, 2), "soil_light")]))
    parts += [line_stroke(f"M0 24 Q{w / 2} 40 {w} 24", 6, "outline"),
              line_stroke(f"M0 24 Q{w / 2} 40 {w} 24", 3, "gold")]
    return world_doc(BRIDGE_UNITS, 0.5, g(*parts))


def rope_post():
    post = rect(8, 8, 24, 112, 8)
    return world_doc(0.4, 1.2, g(
        toon(post, "soil_dark", "soil", (8, 8), 0.8, 6, [line_stroke("M16 24 L16 100", 3, "soil_light")]),
        toon(circle(20, 14, 10), "soil_dark", "soil_light", (14, 8), 0.8, 5)))


# --- help ------------------------------------------------------------------------------------
def help_sign():
    post = rect(40, 52, 14, 56, 4)
    board = rect(6, 6, 82, 58, 12)
    q = "M36 24 Q36 16 47 16 Q58 16 58 25 Q58 31 50 34 Q47 36 47 41"
    return world_doc(0.95, 1.1, g(
        toon(post, "soil_dark", "soil", (40, 52), 0.8, 5),
        toon(board, "soil_dark", "soil", (8, 6), 0.9, 6,
             [fill(rect(12, 11, 62, 5, 2.5), "soil_light"),
              inked_line(q, 7, "gold_light", 5), fill(circle(47, 52, 6), "outline"),
              fill(circle(47, 51, 3.6), "gold_light")])))


def key_cap(width, glyph):
    """A keyboard key seen from the front: cream top, darker skirt, the glyph on the top."""
    w = width
    skirt = rect(4, 10, w - 8, 84, 16)
    top = rect(10, 6, w - 20, 70, 12)
    return document(w, 100, g(fill(skirt, "stone_dark"), stroke(skirt, 6),
                              fill(top, "cream"), stroke(top, 3, "stone"),
                              fill(rect(18, 12, w - 36, 8, 4), "white"), glyph))


def arrow(d):
    return inked_line(d, 9, "blue_dark", 0)


def build(m):
    m.add("saw_blade", "hazards/saw_blade.svg", saw_blade(), (SAW_UNITS, SAW_UNITS))
    m.add("saw_mount", "hazards/saw_mount.svg", saw_mount(), (2, 0.6))
    m.add("axe_head", "hazards/axe_head.svg", axe_head(), (AXE_W, AXE_H), (0.5, AXE_PIVOT_Y))
    m.add("axe_mount", "hazards/axe_mount.svg", axe_mount(), (0.8, 0.6), (0.5, 0.2))
    m.add("ramie", "hazards/ramie.svg", ramie(), (RAMIE_W, RAMIE_H), (0.5, 1.0))
    m.add("spring_pad", "hazards/spring_pad.svg", spring_pad(), (SPRING_W, SPRING_H), (0.5, 0.0))
    m.add("rope_bridge", "hazards/rope_bridge.svg", rope_bridge(), (BRIDGE_UNITS, 0.5), (0.5, 0.5))
    m.add("rope_post", "hazards/rope_post.svg", rope_post(), (0.4, 1.2), (0.5, 0.0))
    m.add("help_sign", "hazards/help_sign.svg", help_sign(), (0.95, 1.1), (0.5, 0.0))
    m.add("help_key_left", "hazards/help_key_left.svg", key_cap(100, arrow("M64 41 L34 41 M48 27 L34 41 L48 55")),
          (1, 1), ui=True)
    m.add("help_key_right", "hazards/help_key_right.svg", key_cap(100, arrow("M36 41 L66 41 M52 27 L66 41 L52 55")),
          (1, 1), ui=True)
    m.add("help_key_up", "hazards/help_key_up.svg", key_cap(100, arrow("M50 58 L50 24 M36 38 L50 24 L64 38")),
          (1, 1), ui=True)
    m.add("help_key_space", "hazards/help_key_space.svg", key_cap(240, line_stroke("M60 50 L60 58 L180 58 L180 50", 7, "blue_dark")),
          (2.4, 1), ui=True)
