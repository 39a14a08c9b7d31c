"""Home screen art: the backdrop and splash, the logo plate, the menu's big icon buttons (play, gift
boxes, wheel, shop), pill buttons and cards of the panels, coin piles, and the lucky wheel's rim,
disc, hub and pointer. Drawn in px of the 1920 x 1080 layout; no text (the game's Text draws it)."""

import math

from svg import (about, c, circle, el, ellipse, fill, g, inked_line, line_stroke, path, rect,
                 rounded_poly_d, silhouette, sparkle_d, star_points, stroke, toon, document)
import items
import ui

INK = 8
BG_W, BG_H = 2560, 1080


def ui_add(m, name, file, text, px, border_px=None):
    ui.ui_add(m, name, file, text, px, border_px)


# Backdrops -----------------------------------------------------------------------------------------
def rays(cx, cy, n, r, colour, opacity):
    parts = []
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n
        pts = [(cx, cy), (cx + r * math.cos(a0), cy + r * math.sin(a0)), (cx + r * math.cos(a1), cy + r * math.sin(a1))]
        parts.append(path("M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + " Z").draw(fill=colour, opacity=opacity))
    return g(*parts)


def hill_path(base, amp, waves, phase, bottom):
    pts = []
    for x in range(0, BG_W + 40, 40):
        y = base - amp * math.sin(2 * math.pi * waves * x / BG_W + phase)
        pts.append((x, y))
    d = "M" + " L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + f" L{BG_W} {bottom} L0 {bottom} Z"
    return path(d)


def cloud(x, y, s):
    parts = [circle(x, y, 46 * s), circle(x + 55 * s, y - 22 * s, 58 * s), circle(x + 120 * s, y, 44 * s),
             rect(x - 10 * s, y, 140 * s, 40 * s, 20 * s)]
    return g(silhouette(parts, 5), *(fill(p, "white") for p in parts),
             fill(ellipse(x + 60 * s, y + 26 * s, 70 * s, 14 * s), "cloud_shade"))


def home_bg():
    defs = ('<linearGradient id="sky" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1080">'
            f'<stop offset="0" stop-color="{c("sky_top")}"/>'
            f'<stop offset="1" stop-color="{c("sky_bottom")}"/></linearGradient>')
    body = [el("rect", x=0, y=0, width=BG_W, height=BG_H, fill="url(#sky)"),
            rays(BG_W / 2, 200, 18, 1800, "white", 0.12),
            fill(circle(BG_W / 2, 200, 150), "gold_light", opacity=0.35),
            cloud(420, 230, 1.2), cloud(1900, 170, 1.0), cloud(2250, 330, 0.8), cloud(160, 420, 0.7),
            fill(hill_path(760, 60, 3, 0.4, BG_H), "hill_far"),
            fill(hill_path(800, 40, 5, 1.5, BG_H), "hill_far_dark", opacity=0.5),
            fill(hill_path(890, 50, 2, 2.2, BG_H), "grass"),
            fill(hill_path(905, 50, 2, 2.2, BG_H), "grass_dark", opacity=0.35),
            fill(rect(0, 990, BG_W, 90), "soil"), fill(rect(0, 985, BG_W, 16), "grass_dark")]
    for i in range(14):
        x = 90 + i * 185
        body.append(fill(path(sparkle_d(x, 960 - (i % 3) * 18, 10)), "white", opacity=0.7))
    return document(BG_W, BG_H, g(*body), defs=defs)


def home_splash():
    defs = ('<linearGradient id="bg" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="1080">'
            f'<stop offset="0" stop-color="{c("purple_light")}"/>'
            f'<stop offset="1" stop-color="{c("purple_dark")}"/></linearGradient>')
    body = [el("rect", x=0, y=0, width=BG_W, height=BG_H, fill="url(#bg)"),
            rays(BG_W / 2, 430, 20, 1900, "white", 0.10)]
    for i, (x, y, r) in enumerate([(700, 200, 22), (1850, 260, 28), (900, 820, 18), (1650, 860, 24), (520, 600, 16),
                                   (2050, 600, 18)]):
        body.append(fill(path(sparkle_d(x, y, r)), "gold_light", opacity=0.9))
    return document(BG_W, BG_H, g(*body), defs=defs)


def logo_plate(w=1000, h=330):
    """A purple sign in a gold frame with a ribbon of stars; the title text sits on it."""
    plate = rect(60, 40, w - 120, h - 90, 90)
    parts = [fill(rect(60, 52, w - 120, h - 90, 90), "outline"),
             toon(plate, "gold_dark", "gold", (80, 50), 0.96, INK),
             fill(rect(84, 62, w - 168, h - 136, 70), "purple_dark"),
             fill(rect(84, 62, w - 168, h - 146, 70), "purple"),
             fill(rect(120, 74, w - 240, 18, 9), "purple_light", opacity=0.8)]
    for x, y, r in [(40, 60, 40), (w - 40, 70, 46), (w - 110, h - 30, 30), (110, h - 40, 26)]:
        s = path(rounded_poly_d(star_points(x, y, r, r * 0.5), r * 0.12))
        parts.append(toon(s, "gold_dark", "gold", (x - r / 2, y - r / 2), 0.85, 6))
    return document(w, h, g(*parts))


# Menu icons ----------------------------------------------------------------------------------------
def big_play():
    ring = circle(50, 49, 47)
    return document(100, 100, g(fill(ring, "gold_light", opacity=0.55), stroke(ring, 3, "white", opacity=0.8),
                                g(ui.button_body("green", ui.g_play()), transform=about(50, 50, 0.9))))


def plus_button():
    return ui.button("green", lambda: inked_line("M50 30 L50 62 M34 46 L66 46", 11, "white", 7))


def gift_box(body_dark, body, body_light, ribbon_dark, ribbon, big=False):
    """A wrapped present on a round badge; the big one has a crown of sparkles."""
    w = 200
    badge = circle(100, 104, 92)
    box = rect(38, 92, 124, 88, 14)
    lid = rect(28, 66, 144, 38, 12)
    band_v = rect(88, 66, 24, 114)
    bow_l = path("M100 66 C70 20 34 44 60 66 Z")
    bow_r = path("M100 66 C130 20 166 44 140 66 Z")
    parts = [fill(circle(100, 110, 92), "outline"),
             toon(badge, "blue_dark" if not big else "purple_dark", "blue" if not big else "purple", (70, 60), 0.9, INK),
             fill(ellipse(70, 50, 30, 14, -30), "white", opacity=0.35),
             silhouette([box, lid, bow_l, bow_r], INK / 2 + 1),
             toon(box, body_dark, body, (50, 100), 0.9, 0),
             toon(lid, body_dark, body_light, (40, 70), 0.9, 0),
             fill(band_v, ribbon), fill(rect(88, 96, 24, 8), ribbon_dark),
             toon(bow_l, ribbon_dark, ribbon, (60, 40), 0.85, 0), toon(bow_r, ribbon_dark, ribbon, (120, 40), 0.85, 0),
             fill(circle(100, 66, 12), ribbon_dark), stroke(box, 5), stroke(lid, 5), stroke(bow_l, 5), stroke(bow_r, 5),
             stroke(circle(100, 66, 12), 5)]
    if big:
        for x, y, r in [(30, 40, 16), (172, 36, 20), (180, 150, 12), (22, 150, 12)]:
            parts.append(fill(path(sparkle_d(x, y, r)), "gold_light"))
            parts.append(stroke(path(sparkle_d(x, y, r)), 3))
    return document(w, w, g(*parts))


WEDGE_COLOURS = [("red", "red_dark"), ("blue", "blue_dark"), ("grass", "grass_dark"),
                 ("purple", "purple_dark"), ("gold", "gold_dark"), ("teal", "teal_dark")]


def wedge_d(cx, cy, r, a_mid_deg, half_deg):
    """A pie slice centred on the game's angle a_mid (counter-clockwise from +x, y up)."""
    def pt(a):
        return (cx + r * math.cos(math.radians(a)), cy - r * math.sin(math.radians(a)))
    x0, y0 = pt(a_mid_deg + half_deg)
    x1, y1 = pt(a_mid_deg - half_deg)
    return f"M{cx} {cy} L{x0:.1f} {y0:.1f} A{r} {r} 0 0 1 {x1:.1f} {y1:.1f} Z"


def disc_body(cx, cy, r, width=6):
    parts = [fill(circle(cx, cy, r), "outline")]
    for k in range(6):
        base, dark = WEDGE_COLOURS[k]
        a = 90 - 60 * k
        parts.append(fill(path(wedge_d(cx, cy, r - width / 2, a, 30)), base))
        parts.append(fill(path(wedge_d(cx, cy, (r - width / 2) * 0.42, a, 30)), dark, opacity=0.5))
    for k in range(6):
        a = math.radians(90 - 60 * k + 30)
        parts.append(line_stroke(f"M{cx} {cy} L{cx + r * math.cos(a):.1f} {cy - r * math.sin(a):.1f}", width))
    parts.append(stroke(circle(cx, cy, r - width / 2), width))
    return g(*parts)


def wheel_icon():
    parts = [fill(circle(100, 108, 90), "outline"),
             fill(circle(100, 100, 90), "gold_dark"), fill(circle(100, 98, 84), "gold"),
             disc_body(100, 100, 70, 5),
             fill(circle(100, 100, 16), "gold"), stroke(circle(100, 100, 16), 5),
             g(fill(path("M100 52 L82 14 Q100 4 118 14 Z"), "red"), stroke(path("M100 52 L82 14 Q100 4 118 14 Z"), 5)),
             stroke(circle(100, 100, 90), INK)]
    for k in range(12):
        a = math.radians(k * 30)
        parts.append(fill(circle(100 + 83 * math.cos(a), 100 + 83 * math.sin(a), 4), "white"))
    return document(200, 200, g(*parts))


def shop_icon():
    """A little market stall: striped awning over a counter with goods."""
    badge = circle(100, 104, 92)
    counter = rect(44, 104, 112, 62, 10)
    awning = path("M30 70 L170 70 L160 104 L40 104 Z")
    parts = [fill(circle(100, 110, 92), "outline"), toon(badge, "teal_dark", "teal", (70, 60), 0.9, INK),
             fill(ellipse(70, 50, 30, 14, -30), "white", opacity=0.35),
             silhouette([counter, awning], 5),
             toon(counter, "soil_dark", "soil_light", (50, 110), 0.92, 0),
             fill(awning, "white")]
    for i in range(5):
        x0 = 30 + i * 28
        if i % 2 == 0:
            parts.append(fill(path(f"M{x0} 70 L{x0 + 28} 70 L{x0 + 26} 104 L{x0 + 4} 104 Z"), "red"))
    for i in range(5):
        cx = 48 + i * 26
        parts.append(fill(path(f"M{cx - 13} 104 A13 13 0 0 0 {cx + 13} 104 Z"), "red" if i % 2 == 0 else "white"))
        parts.append(stroke(path(f"M{cx - 13} 104 A13 13 0 0 0 {cx + 13} 104 Z"), 4))
    parts += [stroke(awning, 5), stroke(counter, 5), fill(rect(60, 40, 80, 30, 8), "gold"), stroke(rect(60, 40, 80, 30, 8), 5),
              g(items.coin_face(76, 140, 13)), g(items.coin_face(106, 146, 11)), fill(circle(134, 140, 12), "red"),
              stroke(circle(134, 140, 12), 4)]
    return document(200, 200, g(*parts))


# Panel parts ---------------------------------------------------------------------------------------
def pill(dark, base, light, w=300, h=120):
    r = (h - 20) / 2
    face = rect(INK / 2, INK / 2, w - INK, h - INK - 12, r)
    side = rect(INK / 2, INK / 2 + 12, w - INK, h - INK - 12, r)
    return document(w, h, g(silhouette([face, side], INK / 2), fill(side, dark), fill(face, base),
                            fill(rect(INK / 2 + 24, INK / 2 + 8, w - INK - 48, 16, 8), light, opacity=0.9)))


def card(w=200, h=200):
    o = rect(INK / 2, INK / 2, w - INK, h - INK, 36)
    return document(w, h, g(fill(rect(INK / 2, INK / 2 + 6, w - INK, h - INK - 6, 36), "gold_dark"),
                            fill(rect(INK / 2, INK / 2, w - INK, h - INK - 8, 36), "white"),
                            fill(rect(20, 20, w - 40, h - 50, 24), "cream"), stroke(o, 6, "gold_dark")))


def badge(w=100, h=56):
    o = rect(3, 3, w - 6, h - 6, (h - 6) / 2)
    return document(w, h, g(fill(o, "red"), fill(rect(12, 8, w - 24, 10, 5), "red_light"), stroke(o, 5)))


def coin_pile(n_rows):
    parts = []
    coords = []
    for row in range(n_rows):
        for k in range(n_rows - row):
            coords.append((60 + k * 50 + row * 25, 170 - row * 40))
    for x, y in coords:
        parts.append(fill(circle(x, y, 30), "outline"))
    for x, y in coords:
        parts.append(items.coin_face(x, y, 26))
    w = 60 + (n_rows - 1) * 50 + 60
    return document(w, 210, g(*parts), vb=(0, 0, w, 210))


def prize_burst():
    s = path(rounded_poly_d(star_points(130, 130, 120, 70, n=12), 6))
    return document(260, 260, g(rays(130, 130, 16, 130, "gold_light", 0.7), fill(s, "gold", opacity=0.85)))


# Lucky wheel ---------------------------------------------------------------------------------------
def wheel_rim():
    parts = [fill(circle(350, 358, 340), "outline"),
             fill(circle(350, 350, 340), "red_dark"), fill(circle(350, 346, 330), "red"),
             fill(circle(350, 350, 306), "outline")]
    for k in range(24):
        a = math.radians(k * 15)
        x, y = 350 + 318 * math.cos(a), 350 + 318 * math.sin(a)
        parts.append(fill(circle(x, y, 10), "gold_light" if k % 2 == 0 else "white"))
        parts.append(stroke(circle(x, y, 10), 3, "gold_dark"))
    parts.append(stroke(circle(350, 350, 340), INK))
    return document(700, 700, g(*parts))


def wheel_disc():
    return document(600, 600, disc_body(300, 300, 300, 8))


def wheel_hub():
    s = path(rounded_poly_d(star_points(75, 75, 40, 20), 5))
    return document(150, 150, g(fill(circle(75, 80, 66), "outline"),
                                toon(circle(75, 75, 66), "gold_dark", "gold", (50, 50), 0.9, INK),
                                toon(s, "red_dark", "red", (60, 55), 0.9, 5)))


def wheel_pointer():
    d = "M60 160 C30 110 10 80 10 58 A50 50 0 0 1 110 58 C110 80 90 110 60 160 Z"
    body = path(d)
    return document(120, 170, g(fill(path(d, transform="translate(0 6)"), "outline"),
                                toon(body, "red_dark", "red", (40, 30), 0.9, INK),
                                fill(circle(60, 58, 20), "gold"), stroke(circle(60, 58, 20), 5),
                                fill(ellipse(40, 34, 14, 8, -30), "white", opacity=0.7)))


def build(m):
    ui_add(m, "home_bg", "home/home_bg.svg", home_bg(), (BG_W, BG_H))
    ui_add(m, "home_splash", "home/home_splash.svg", home_splash(), (BG_W, BG_H))
    ui_add(m, "home_logo", "home/home_logo.svg", logo_plate(), (1000, 330))
    ui_add(m, "home_btn_play", "home/home_btn_play.svg", big_play(), (300, 300))
    ui_add(m, "btn_plus", "home/btn_plus.svg", plus_button(), (100, 100))
    ui_add(m, "gift_small", "home/gift_small.svg", gift_box("red_dark", "pink", "red_light", "gold_dark", "gold"), (200, 200))
    ui_add(m, "gift_large", "home/gift_large.svg",
           gift_box("gold_dark", "gold", "gold_light", "red_dark", "red", big=True), (200, 200))
    ui_add(m, "wheel_icon", "home/wheel_icon.svg", wheel_icon(), (200, 200))
    ui_add(m, "shop_icon", "home/shop_icon.svg", shop_icon(), (200, 200))
    ui_add(m, "btn_pill_green", "home/btn_pill_green.svg", pill("grass_dark", "grass", "grass_light"), (300, 120),
           [60, 40, 60, 40])
    ui_add(m, "btn_pill_orange", "home/btn_pill_orange.svg", pill("fur_dark", "fur", "fur_light"), (300, 120),
           [60, 40, 60, 40])
    ui_add(m, "btn_pill_blue", "home/btn_pill_blue.svg", pill("blue_dark", "blue", "blue_light"), (300, 120),
           [60, 40, 60, 40])
    ui_add(m, "shop_card", "home/shop_card.svg", card(), (200, 200), [50, 50, 50, 50])
    ui_add(m, "badge_red", "home/badge_red.svg", badge(), (100, 56), [28, 20, 28, 20])
    ui_add(m, "coin_pile", "home/coin_pile.svg", coin_pile(3), (220, 210))
    ui_add(m, "coin_pile_small", "home/coin_pile_small.svg", coin_pile(2), (170, 210))
    ui_add(m, "prize_burst", "home/prize_burst.svg", prize_burst(), (260, 260))
    ui_add(m, "wheel_rim", "home/wheel_rim.svg", wheel_rim(), (700, 700))
    ui_add(m, "wheel_disc", "home/wheel_disc.svg", wheel_disc(), (600, 600))
    ui_add(m, "wheel_hub", "home/wheel_hub.svg", wheel_hub(), (150, 150))
    ui_add(m, "wheel_pointer", "home/wheel_pointer.svg", wheel_pointer(), (120, 170))
