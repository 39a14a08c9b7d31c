"""Particle sprites for the short effects: pick-up sparkles, the bullet hit spark, hurt burst,
dust puffs and the loading screen's backdrop."""

import math

from svg import (about, c, circle, document, el, ellipse, fill, g, heart_d, line_stroke, path,
                 rounded_poly_d, silhouette, sparkle_d, star_points, stroke, toon, world_doc)


def sparkle(colour):
    return world_doc(0.4, 0.4, g(fill(path(sparkle_d(20, 20, 17)), colour),
                                 fill(path(sparkle_d(20, 20, 8)), "white")))


def small_star():
    s = path(rounded_poly_d(star_points(15, 16, 13, 6), 2))
    return world_doc(0.3, 0.3, toon(s, "gold_dark", "gold", (8, 6), 0.8, 3,
                                    [fill(circle(11, 12, 2), "white")]))


def hit_spark():
    rays = []
    for k in range(8):
        a = k * 45 + 22.5
        ln = 26 if k % 2 == 0 else 18
        rays.append(g(path(rounded_poly_d([(26, 30 - 3), (30, 30 - ln), (34, 30 - 3)], 1.5)).draw(fill="white"),
                      transform=f"rotate({a} 30 30)"))
    return world_doc(0.6, 0.6, g(fill(circle(30, 30, 17), "gold_light", opacity=0.55), *rays,
                                 fill(circle(30, 30, 9), "white")))


def hurt_burst():
    s = path(rounded_poly_d(star_points(25, 25, 22, 11, 7), 2.5))
    return world_doc(0.5, 0.5, toon(s, "red_dark", "red_light", (10, 8), 0.8, 3.5,
                                    [fill(circle(25, 25, 6), "white", opacity=0.9)]))


def small_heart():
    s = path(heart_d(15, 16, 26, 24))
    return world_doc(0.3, 0.3, toon(s, "red", "pink", (6, 6), 0.8, 3,
                                    [fill(ellipse(10, 11, 3, 2, -35), "white")]))


def dust():
    puffs = [circle(16, 30, 11), circle(30, 22, 14), circle(40, 31, 10)]
    return world_doc(0.5, 0.4, g(silhouette(puffs, 2), *[fill(p, "cloud_shade") for p in puffs],
                                 *[g(fill(p, "white"), transform=about(p.geom["cx"] - 4, p.geom["cy"] - 8, 0.8))
                                   for p in puffs]))


def loading_backdrop():
    defs = ('<linearGradient id="bg" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1080">'
            f'<stop offset="0" stop-color="{c("purple_light")}"/>'
            f'<stop offset="1" stop-color="{c("purple")}"/></linearGradient>')
    paws = []
    for row in range(7):
        for col in range(11):
            x = col * 190 + (95 if row % 2 else 0)
            y = row * 170 + 60
            s = 1.6
            rot = -20 if (row + col) % 2 else 15
            paws.append(g(fill(ellipse(0, 3 * s * 3, 6 * s * 3, 5 * s * 3), "purple_light"),
                          fill(ellipse(-6.5 * s * 3, -3.5 * s * 3, 2.6 * s * 3, 3.2 * s * 3, -20), "purple_light"),
                          fill(ellipse(0, -6 * s * 3, 2.7 * s * 3, 3.3 * s * 3), "purple_light"),
                          fill(ellipse(6.5 * s * 3, -3.5 * s * 3, 2.6 * s * 3, 3.2 * s * 3, 20), "purple_light"),
                          transform=f"translate({x} {y}) rotate({rot})", opacity=0.45))
    return document(1920, 1080, g(el("rect", x=0, y=0, width=1920, height=1080, fill="url(#bg)"), *paws), defs=defs)


def build(m):
    m.add("fx_sparkle", "effects/fx_sparkle.svg", sparkle("gold_light"), (0.4, 0.4))
    m.add("fx_sparkle_white", "effects/fx_sparkle_white.svg", sparkle("white"), (0.4, 0.4))
    m.add("fx_star", "effects/fx_star.svg", small_star(), (0.3, 0.3))
    m.add("fx_hit_spark", "effects/fx_hit_spark.svg", hit_spark(), (0.6, 0.6))
    m.add("fx_hurt", "effects/fx_hurt.svg", hurt_burst(), (0.5, 0.5))
    m.add("fx_heart", "effects/fx_heart.svg", small_heart(), (0.3, 0.3))
    m.add("fx_dust", "effects/fx_dust.svg", dust(), (0.5, 0.4), (0.5, 0))
    m.add("ui_loading_backdrop", "ui/ui_loading_backdrop.svg", loading_backdrop(), (19.2, 10.8), ui=True,
          fill_screen=True)
