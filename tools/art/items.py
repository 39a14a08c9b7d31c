"""Collectibles: coin spin, star, heart, the hero's shot, bullet pickup and the four power-ups."""

from svg import (about, circle, ellipse, el, fill, g, heart_d, inked_line, line_stroke, path, poly,
                 rect, rounded_poly_d, silhouette, sparkle_d, star_points, stroke, toon, world_doc)

COIN_SIZE = 0.6
COIN_SPIN_X = [1.0, 0.62, 0.16, 0.62]


def paw(cx, cy, s, colour):
    return g(fill(ellipse(cx, cy + 3 * s, 6 * s, 5 * s), colour),
             fill(ellipse(cx - 6.5 * s, cy - 3.5 * s, 2.6 * s, 3.2 * s, -20), colour),
             fill(ellipse(cx, cy - 6 * s, 2.7 * s, 3.3 * s), colour),
             fill(ellipse(cx + 6.5 * s, cy - 3.5 * s, 2.6 * s, 3.2 * s, 20), colour))


def coin_face(cx, cy, r, back=False):
    light = (cx + 0.4 * r, cy - 0.5 * r) if back else (cx - 0.4 * r, cy - 0.5 * r)
    hl_x = cx + 0.45 * r if back else cx - 0.45 * r
    return g(
        fill(circle(cx, cy, r), "gold_dark"),
        g(fill(circle(cx, cy, r), "gold"), transform=about(*light, 0.86)),
        stroke(circle(cx, cy, r * 0.68), 3, "gold_dark"),
        paw(cx + 1, cy + 1.5, r / 22, "gold_dark"),
        paw(cx, cy, r / 22, "gold_light"),
        fill(ellipse(hl_x, cy - 0.55 * r, 0.22 * r, 0.12 * r, 40 if back else -40), "white", opacity=0.9),
    )


def coin_frame(i):
    sx = COIN_SPIN_X[i]
    cx, cy, r = 30, 30, 23
    if i == 2:
        rim = rect(cx - 5, cy - r, 10, 2 * r, 5)
        body = g(silhouette([rim], 3),
                 fill(rim, "gold_dark"),
                 fill(rect(cx - 2.5, cy - r + 4, 4, 2 * r - 8, 2), "gold"),
                 fill(rect(cx - 1.5, cy - r + 6, 1.6, 10, 0.8), "gold_light"))
        return world_doc(COIN_SIZE, COIN_SIZE, body)
    back = i == 3
    shift = 0 if sx == 1.0 else 4
    face_x = cx + (shift if back else -shift)
    rim_x = cx + (-shift if back else shift)
    face = ellipse(face_x, cy, r * sx, r)
    rim = ellipse(rim_x, cy, r * sx, r)
    parts = [silhouette([face, rim] if shift else [face], 3)]
    if shift:
        parts.append(fill(rim, "gold_dark"))
    parts.append(g(coin_face(face_x, cy, r, back), transform=f"translate({face_x} 0) scale({sx} 1) translate({-face_x} 0)"))
    return world_doc(COIN_SIZE, COIN_SIZE, g(*parts))


def star_shape(cx, cy, r):
    return path(rounded_poly_d(star_points(cx, cy, r, r * 0.5), r * 0.12))


def star_body(cx, cy, r, face=True):
    s = star_shape(cx, cy, r)
    extras = [fill(ellipse(cx - r * 0.34, cy - r * 0.34, r * 0.16, r * 0.09, -35), "white", opacity=0.9)]
    if face:
        e = r / 34
        extras += [
            fill(ellipse(cx - 7 * e, cy + 1 * e, 3.2 * e, 4.6 * e), "outline"),
            fill(ellipse(cx + 7 * e, cy + 1 * e, 3.2 * e, 4.6 * e), "outline"),
            fill(circle(cx - 6 * e, cy - 1 * e, 1.4 * e), "white"),
            fill(circle(cx + 8 * e, cy - 1 * e, 1.4 * e), "white"),
            fill(ellipse(cx - 13 * e, cy + 7 * e, 3.6 * e, 2.2 * e), "pink", opacity=0.8),
            fill(ellipse(cx + 13 * e, cy + 7 * e, 3.6 * e, 2.2 * e), "pink", opacity=0.8),
            line_stroke(f"M{cx - 3 * e} {cy + 8 * e} Q{cx} {cy + 11 * e} {cx + 3 * e} {cy + 8 * e}", 2.2 * e),
        ]
    return toon(s, "gold_dark", "gold", (cx - r * 0.5, cy - r * 0.6), 0.84, 6 * max(r / 34, 0.6), extras)


def star_item():
    body = g(star_body(40, 42, 34),
             fill(path(sparkle_d(70, 15, 6)), "white"),
             fill(path(sparkle_d(10, 66, 5)), "gold_light"))
    return world_doc(0.8, 0.8, body)


def heart_body(cx, cy, w, h, width=6):
    s = path(heart_d(cx, cy, w, h))
    extras = [fill(ellipse(cx - w * 0.24, cy - h * 0.2, w * 0.11, h * 0.08, -35), "white", opacity=0.9),
              fill(circle(cx - w * 0.34, cy - h * 0.02, w * 0.035), "white", opacity=0.8)]
    return toon(s, "red_dark", "red", (cx - w * 0.35, cy - h * 0.45), 0.82, width, extras)


def heart_item():
    return world_doc(0.7, 0.7, g(heart_body(35, 36, 58, 54)))


def orb(cx, cy, r, width=3.5):
    # The hero's shot is a blue energy ball, so it never reads as a coin.
    o = circle(cx, cy, r)
    return g(fill(circle(cx, cy, r * 1.55), "blue_light", opacity=0.4),
             toon(o, "blue_dark", "blue", (cx - r * 0.5, cy - r * 0.5), 0.8, width,
                  [fill(circle(cx - r * 0.1, cy - r * 0.1, r * 0.5), "blue_light"),
                   fill(circle(cx - r * 0.3, cy - r * 0.35, r * 0.22), "white")]))


def comet_tail(tip_x, cy, head_x, half_h):
    """A flame-shaped trail from tip_x (pointed end) to the ball at head_x."""
    outer = path(f"M{tip_x} {cy} Q{(tip_x + head_x) / 2} {cy - half_h} {head_x} {cy - half_h} "
                 f"L{head_x} {cy + half_h} Q{(tip_x + head_x) / 2} {cy + half_h} {tip_x} {cy} Z")
    inner_tip = tip_x + (head_x - tip_x) * 0.4
    inner = path(f"M{inner_tip} {cy} Q{(inner_tip + head_x) / 2} {cy - half_h * 0.5} {head_x} {cy - half_h * 0.5} "
                 f"L{head_x} {cy + half_h * 0.5} Q{(inner_tip + head_x) / 2} {cy + half_h * 0.5} {inner_tip} {cy} Z")
    return g(fill(outer, "blue", opacity=0.75), fill(inner, "blue_light", opacity=0.9))


def bullet_shot():
    # Flies to the right; the tail trails behind it.
    return world_doc(0.5, 0.4, g(comet_tail(6, 20, 30, 9), orb(33, 20, 9.5, 3)))


def bullet_item():
    # The same blue shot, flying up and to the right inside a ring: the HUD's bullet icon too.
    body = g(stroke(circle(30, 30, 24), 3, "blue_light", opacity=0.8),
             g(comet_tail(4, 30, 33, 9), orb(36, 30, 12, 3.5), transform="rotate(-35 30 30)"),
             fill(path(sparkle_d(50, 11, 6)), "white"),
             fill(path(sparkle_d(9, 47, 4.5)), "blue_light"))
    return world_doc(0.6, 0.6, body)


def boot(cx, cy, s=1.0):
    def p(x, y):
        return f"{cx + x * s:.2f} {cy + y * s:.2f}"
    shoe = path(f"M{p(-22, -18)} L{p(-22, 10)} Q{p(-22, 16)} {p(-15, 16)} L{p(22, 16)} "
                f"Q{p(30, 16)} {p(30, 8)} Q{p(30, -2)} {p(12, -5)} L{p(2, -8)} L{p(0, -18)} "
                f"Q{p(-11, -22)} {p(-22, -18)} Z")
    sole = path(f"M{p(-24, 9)} L{p(31, 9)} Q{p(32, 18)} {p(22, 19)} L{p(-16, 19)} Q{p(-24, 19)} {p(-24, 9)} Z")
    wing = path(f"M{p(-20, -10)} Q{p(-36, -20)} {p(-40, -6)} Q{p(-33, -7)} {p(-34, -1)} "
                f"Q{p(-27, -3)} {p(-28, 3)} Q{p(-22, 1)} {p(-20, 0)} Z")
    return g(
        toon(wing, "stone_light", "white", (cx - 36 * s, cy - 14 * s), 0.86, 5 * s,
             [line_stroke(f"M{p(-34, -10)} Q{p(-28, -9)} {p(-22, -7)}", 2.5 * s, "stone")]),
        toon(shoe, "red_dark", "red", (cx - 20 * s, cy - 18 * s), 0.86, 6 * s,
             [fill(ellipse(cx - 14 * s, cy - 10 * s, 4 * s, 6 * s, 10), "red_light"),
              line_stroke(f"M{p(-4, -6)} L{p(6, -2)} M{p(-8, -1)} L{p(3, 3)}", 3.5 * s, "white"),
              fill(path(f"M{p(-21, -18)} Q{p(-11, -22)} {p(0, -18)} L{p(0, -13)} Q{p(-11, -16)} {p(-21, -13)} Z"),
                   "gold")]),
        toon(sole, "stone_light", "white", (cx - 20 * s, cy + 9 * s), 0.9, 5 * s,
             [line_stroke(f"M{p(-18, 14)} L{p(24, 14)}", 2.5 * s, "gold")]),
    )


def item_boot():
    return world_doc(0.8, 0.8, g(boot(44, 42, 1.0),
                                 line_stroke("M8 58 L22 58 M4 66 L20 66", 4, "gold_light")))


def item_magnet():
    u = "M22 22 L22 44 Q22 66 40 66 Q58 66 58 44 L58 22"
    body = g(
        line_stroke(u, 30, "outline"),
        line_stroke(u, 20, "red_dark"),
        g(line_stroke(u, 20, "red"), transform="translate(-2 -2)"),
        line_stroke("M19 46 Q21 60 33 63", 4, "red_light"),
        toon(rect(9, 12, 26, 16, 4), "stone", "stone_light", (10, 12), 0.86, 5),
        toon(rect(45, 12, 26, 16, 4), "stone", "stone_light", (46, 12), 0.86, 5),
        inked_line("M14 6 L10 0 M40 5 L40 -1 M66 6 L70 0", 3.5, "gold_light", 3),
    )
    return world_doc(0.8, 0.8, g(body, transform="translate(0 6)"))


def shield_badge(cx, cy, r, width=6):
    sh = path(f"M{cx} {cy - r} Q{cx + r * 0.5} {cy - r * 0.72} {cx + r} {cy - r * 0.72} "
              f"Q{cx + r * 1.02} {cy + r * 0.3} {cx} {cy + r} Q{cx - r * 1.02} {cy + r * 0.3} {cx - r} {cy - r * 0.72} "
              f"Q{cx - r * 0.5} {cy - r * 0.72} {cx} {cy - r} Z")
    inner = path(f"M{cx} {cy - r * 0.7} Q{cx + r * 0.36} {cy - r * 0.5} {cx + r * 0.7} {cy - r * 0.5} "
                 f"Q{cx + r * 0.7} {cy + r * 0.2} {cx} {cy + r * 0.68} Q{cx - r * 0.7} {cy + r * 0.2} {cx - r * 0.7} {cy - r * 0.5} "
                 f"Q{cx - r * 0.36} {cy - r * 0.5} {cx} {cy - r * 0.7} Z")
    return toon(sh, "gold_dark", "gold", (cx - r * 0.6, cy - r * 0.8), 0.88, width,
                [toon(inner, "blue_dark", "blue", (cx - r * 0.5, cy - r * 0.5), 0.85, width * 0.5,
                      [fill(ellipse(cx - r * 0.3, cy - r * 0.2, r * 0.12, r * 0.22, 20), "blue_light")]),
                 fill(path(rounded_poly_d(star_points(cx, cy + r * 0.02, r * 0.34, r * 0.15), 1.5)), "white")])


def item_shield():
    bubble = circle(40, 40, 36)
    body = g(fill(bubble, "blue_light", opacity=0.35),
             stroke(bubble, 3, "blue_light", opacity=0.9),
             fill(ellipse(22, 20, 9, 4.5, -40), "white", opacity=0.8),
             shield_badge(40, 42, 24, 5))
    return world_doc(0.8, 0.8, body)


def item_bullets():
    box = rect(12, 40, 56, 32, 5)
    body = g(
        orb(26, 36, 10, 4.5), orb(54, 36, 10, 4.5), orb(40, 30, 11, 4.5),
        toon(box, "soil_dark", "soil", (14, 40), 0.9, 6,
             [fill(rect(17, 44, 46, 6, 3), "soil_light"),
              line_stroke("M14 58 L66 58", 3, "soil_dark"),
              fill(rect(34, 50, 12, 16, 3), "gold"), stroke(rect(34, 50, 12, 16, 3), 3)]),
    )
    return world_doc(0.8, 0.8, body)


def build(m):
    for i in range(4):
        m.add(f"coin_{i}", f"items/coin_{i}.svg", coin_frame(i), (COIN_SIZE, COIN_SIZE))
    m.add("star", "items/star.svg", star_item(), (0.8, 0.8))
    m.add("heart", "items/heart.svg", heart_item(), (0.7, 0.7))
    m.add("bullet", "items/bullet.svg", bullet_shot(), (0.5, 0.4))
    m.add("bullet_item", "items/bullet_item.svg", bullet_item(), (0.6, 0.6))
    m.add("item_boot", "items/item_boot.svg", item_boot(), (0.8, 0.8))
    m.add("item_magnet", "items/item_magnet.svg", item_magnet(), (0.8, 0.8))
    m.add("item_shield", "items/item_shield.svg", item_shield(), (0.8, 0.8))
    m.add("item_bullets", "items/item_bullets.svg", item_bullets(), (0.8, 0.8))
