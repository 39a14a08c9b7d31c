"""Platforms that move or give way: the swinging slab, the sinking plank bridge and the fading
red bridge (the plain moving platform lives with the other level objects)."""

from svg import circle, fill, g, line_stroke, path, rect, rounded_poly_d, stroke, toon, world_doc

H_UNITS = 0.5


def sinking_bridge(units):
    """Loose planks on two ropes: it reads as something that will not hold for long."""
    w = units * 100
    parts = []
    plank_w = 50
    for i in range(units * 2):
        x = i * plank_w + 3
        tilt = (-1.5, 1, -0.5, 1.5, -1, 0.5)[i % 6]
        top = 12 + tilt
        plank = path(rounded_poly_d([(x, top), (x + plank_w - 6, top - tilt), (x + plank_w - 6, 44), (x, 44 + tilt * 0.4)], 5))
        grain = [line_stroke(f"M{x + 8} {top + 10} Q{x + 22} {top + 7} {x + plank_w - 14} {top + 12}", 2.5, "soil_dark"),
                 fill(circle(x + 9, top + 21, 2.6), "soil_dark"), fill(circle(x + plank_w - 15, top + 21, 2.6), "soil_dark")]
        parts.append(toon(plank, "soil_dark", "soil", (x + 4, top + 2), 0.88, 5,
                          [fill(rect(x + 5, top + 4, plank_w - 18, 4, 2), "soil_light")] + grain))
    rope = f"M2 20 Q{w / 4} 25 {w / 2} 20 Q{w * 3 / 4} 25 {w - 2} 20"
    parts.append(line_stroke(rope, 7, "outline"))
    parts.append(line_stroke(rope, 3.5, "gold_light"))
    return world_doc(units, H_UNITS, g(*parts))


def fading_bridge(units):
    """A slab of red glass: bright facets and a light edge, so it still reads when half faded."""
    w = units * 100
    body = rect(4, 6, w - 8, 40, 14)
    facets = []
    for i in range(units * 2):
        x = i * 50 + 10
        facets.append(fill(path(rounded_poly_d([(x, 38), (x + 14, 14), (x + 30, 14), (x + 16, 38)], 3)), "red_light",
                           opacity=0.7))
    parts = [toon(body, "red_dark", "red", (8, 8), 0.9, 6,
                  [fill(rect(12, 11, w - 24, 6, 3), "red_light"), *facets,
                   fill(rect(14, 36, w - 28, 4, 2), "red_dark")])]
    for x in (14, w - 14):
        parts.append(fill(circle(x, 26, 4.5), "white", opacity=0.85))
    return world_doc(units, H_UNITS, g(*parts))


def swing_platform(units):
    """A stone slab with a teal band and a ring at each end, as if it hung from chains."""
    w = units * 100
    body = rect(4, 14, w - 8, 32, 12)
    parts = []
    for x in (22, w - 22):
        ring = circle(x, 12, 6)
        parts.append(stroke(ring, 9))
        parts.append(stroke(ring, 4, "gold"))
    parts.append(toon(body, "stone_dark", "stone", (8, 14), 0.9, 6,
                      [fill(rect(12, 17, w - 24, 5, 2.5), "stone_light"),
                       fill(rect(8, 27, w - 16, 9, 3), "teal"),
                       stroke(rect(8, 27, w - 16, 9, 3), 3, "teal_dark")]))
    for x in range(50, w, 100):
        parts += [fill(circle(x, 31.5, 4.5), "teal_dark"), fill(circle(x - 1, 30.5, 1.8), "teal_light")]
    return world_doc(units, H_UNITS, g(*parts))


def build(m):
    for units in (2, 3):
        m.add(f"bridge_sinking_{units}", f"objects/bridge_sinking_{units}.svg", sinking_bridge(units), (units, H_UNITS))
        m.add(f"bridge_fading_{units}", f"objects/bridge_fading_{units}.svg", fading_bridge(units), (units, H_UNITS))
    m.add("platform_swing_3", "objects/platform_swing_3.svg", swing_platform(3), (3, H_UNITS))
