#!/usr/bin/env python3
"""Writes assets/scenes/LevelManager.json, the world map, from the layout in map_art.py: three world
layers (ground, fifteen level buttons, boss gate and chests), the 48 waypoints of the path at the
same points, the map character, the top bar, the world arrows and the play, lock and unlock panels.

Run: python3 tools/art/make_map_scene.py (after make_art.py when the layout changed)."""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from map_art import CHESTS, LAYOUT  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "scenes", "LevelManager.json")

PURPLE = "#6438A8"
INK = "#2B2340"
UI = 5  # layer of every canvas object


def rt(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def obj(name, *components, children=None, active=True, **extra):
    o = {"name": name, "layer": UI}
    if not active:
        o["active"] = False
    o.update(extra)
    o["components"] = list(components)
    if children:
        o["children"] = children
    return o


def image(sprite, raycast=False, **kw):
    c = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    c.update(kw)
    return c


def text(t, size, colour="#FFFFFF", align="MiddleCenter", outline=0, **kw):
    c = {"type": "Text", "text": t, "fontSize": size, "alignment": align, "wrap": False, "color": colour,
         "raycastTarget": False}
    if outline:
        c.update({"outlineWidth": outline, "outlineColor": INK})
    c.update(kw)
    return c


def call(target, method, argument=None):
    c = {"target": target, "method": method}
    if argument is not None:
        c["argument"] = argument
    return c


def button(*calls):
    return {"type": "Button", "onClick": list(calls)}


def menu_button(name, sprite, label, pos, size, *calls, active=True, label_size=40, on_map=False):
    caption = {"type": "Text", "text": label, "fontSize": label_size}
    if on_map:  # over the map's ground rather than a cream panel
        caption.update({"color": "#FFFFFF", "outlineWidth": 4, "outlineColor": INK})
    o = {"name": name, "prefab": "ControlCanvasMenuButton",
         "overrides": {"Label": {"components": [caption]}},
         "components": [rt(pos, (size, size)), {"type": "Image", "sprite": sprite}, button(*calls)]}
    if not active:
        o["active"] = False
    return o


def scope(first, cancel=None, on_cancel=None):
    """Keyboard and pad walk the panel's buttons; Escape or B clicks `cancel` or runs `on_cancel`."""
    c = {"type": "FocusScope", "firstSelected": first}
    if cancel:
        c["cancelButton"] = cancel
    if on_cancel:
        c["onCancel"] = [on_cancel]
    return c


def frame(name, title, panel_size, ribbon_y, children, active=False, comment=None, focus=None):
    o = {"name": name, "prefab": "ControlCanvasMenuFrame", "active": active,
         "overrides": {"Panel": {"components": [{"type": "RectTransform", "sizeDelta": list(panel_size)}]},
                       "Ribbon": {"components": [{"type": "RectTransform", "anchoredPosition": [0, ribbon_y]}]},
                       "Ribbon/Title": {"components": [{"type": "Text", "text": title}]}},
         "children": children}
    if focus:
        o["components"] = [focus]
    if comment:
        o["_comment"] = comment
    return o


def level_button(w, k, at):
    n = 15 * (w - 1) + k
    small = lambda i, x: obj(f"Star{i}", image("hud_star_empty"), rt((x, -6 if i != 2 else -14), (44, 44)),
                            children=[obj(f"star{i}", stretch(), image("hud_star_full"), active=False)])
    return obj(f"Level {n}", rt(at, (140, 140)), image("map_level_locked", raycast=True, preserveAspect=True),
               {"type": "Button"},
               {"type": "LevelButton", "levelText": f"Canvas/World{w}/Level {n}/Open/Number",
                "levelUnLock": f"Canvas/World{w}/Level {n}/Open",
                "star1": f"Canvas/World{w}/Level {n}/Open/Stars/Star1/star1",
                "star2": f"Canvas/World{w}/Level {n}/Open/Stars/Star2/star2",
                "star3": f"Canvas/World{w}/Level {n}/Open/Stars/Star3/star3",
                "levelLock": f"Canvas/World{w}/Level {n}/Locked",
                "levelUnlocked": f"Canvas/World{w}/Level {n}/Open"},
               children=[
                   obj("Locked", stretch(), image("map_level_locked", preserveAspect=True)),
                   obj("Open", stretch(), image(f"map_level_open_{w}", preserveAspect=True), active=False, children=[
                       obj("Number", rt((0, 6), (120, 90)), text(str(k), 58, outline=5)),
                       obj("Stars", rt((0, -62), (150, 50)),
                           children=[small(1, -44), small(2, 0), small(3, 44)]),
                   ]),
               ])


def world_layer(w):
    pts = LAYOUT[w]
    children = [obj("Ground", rt((0, 0), (1920, 1080)), image(f"map_ground_{w}"))]
    children += [level_button(w, k + 1, pts[k]) for k in range(15)]
    bx, by = pts[15]
    children.append(obj("Boss", rt((bx, by + 10), (190, 180)), image(f"map_boss_{w}", raycast=True, preserveAspect=True),
                        button(call("LevelManager", f"PlayBoss{w}")),
                        children=[obj("Label", rt((0, -104), (260, 56)), text(f"首领{w}", 40, outline=4))]))
    # The boss's chest stands by its gate: closed until the boss is beaten.
    cx, cy = CHESTS[w]
    children.append(obj("Chest", rt((cx, cy), (110, 102)), image("map_chest_closed", preserveAspect=True)))
    children.append(obj("Chest Open", rt((cx, cy), (110, 102)), image("map_chest_open", preserveAspect=True),
                        active=False))
    return obj(f"World{w}", stretch(), active=(w == 1), children=children)


def path_layer():
    points = []
    for w in (1, 2, 3):
        for k, at in enumerate(LAYOUT[w]):
            points.append(obj(f"P{16 * (w - 1) + k}", rt(at, (0, 0))))
    return obj("Path", stretch(), {"type": "WaypointPath", "runLength": 16}, children=points,
               _comment="The map path: 16 waypoints per world, the fifteen levels and then the boss point, on the buttons' centres.")


def character():
    x, y = LAYOUT[1][0]
    return obj("Character", rt((x, y), (10, 10)),
               button(call("LevelManager", "ClickToffo")),
               {"type": "Animator", "controller": "map_hero", "target": "Sprite"},
               {"type": "WaypointMover", "path": "Canvas/Path", "speed": 9, "smoothing": 1, "speedParameter": "speed",
                "faceParameter": "left"},
               children=[obj("Sprite", rt((0, 140), (150, 150)), image("hero_idle_0", raycast=True, preserveAspect=True))],
               _comment="The map character stands on the waypoint (its feet just above the button's centre); touching it opens the level it stands on.")


def top_bar():
    return [
        obj("Back Button", rt((36, -30), (150, 150), (0, 1), (0, 1)), image("btn_home", raycast=True),
            button(call("LevelManager", "BackHome"))),
        obj("Title", rt((0, -24), (640, 140), (0.5, 1), (0.5, 1)), image("ui_title_ribbon", imageType="Sliced"),
            children=[obj("World Name", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                         "anchoredPosition": [0, 14], "sizeDelta": [-200, -40]},
                          text("Pimbo世界 1", 60, outline=5))]),
        obj("Star Counter", rt((-30, -130), (240, 84), (1, 1), (1, 1)), image("hud_counter", imageType="Sliced"),
            children=[obj("Star icon", rt((40, 0), (76, 76), (0, 0.5), (0, 0.5)), image("hud_star_full")),
                      obj("Star Text", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                        "anchoredPosition": [60, 2], "sizeDelta": [-120, 0]},
                          text("0/45", 46, "#FFEE8F", "MiddleLeft", 4))]),
        obj("Coin Counter", rt((-30, -34), (240, 84), (1, 1), (1, 1)), image("hud_counter", imageType="Sliced"),
            children=[obj("Coin icon", rt((40, 0), (88, 88), (0, 0.5), (0, 0.5)), image("icon_coin")),
                      obj("Coin Text", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                        "anchoredPosition": [60, 2], "sizeDelta": [-120, 0]},
                          text("0", 46, "#FFEE8F", "MiddleLeft", 4))]),
    ]


def arrows():
    return [
        obj("Previous World", rt((30, 0), (130, 130), (0, 0.5), (0, 0.5)), image("btn_left", raycast=True),
            button(call("LevelManager", "previousWorld"))),
        obj("Next World", rt((-30, 0), (130, 130), (1, 0.5), (1, 0.5)), image("btn_right", raycast=True),
            button(call("LevelManager", "nextWorld"))),
    ]


def button_row():
    return obj("Buttons", rt((40, 40), (420, 160), (0, 0), (0, 0)), children=[
        menu_button("ShopButton", "map_btn_shop", "商店", (-130, 20), 130, call("Shop", "OpenItemShop"), label_size=32,
                    on_map=True),
        menu_button("VideoButton", "btn_video", "看视频领金币", (10, 20), 120, call("Main Camera", "CallVideo", 1),
                    active=False, label_size=28, on_map=True),
        menu_button("RateButton", "btn_rate", "给个好评", (150, 20), 120, call("Main Camera", "CallComment", 1),
                    active=False, label_size=28, on_map=True),
    ])


def body_text(name, t, pos, size=44, box=(820, 180)):
    return obj(name, rt(pos, box), text(t, size, PURPLE, wrap=True, lineSpacing=1.1))


def play_menu():
    star = lambda i, x, y, s: obj(f"Slot{i}", rt((x, y), (s, s)), image("star_empty_big", preserveAspect=True),
                                  children=[obj(f"star{i}", stretch(), image("star_full_big", preserveAspect=True),
                                                active=False)])
    return frame("Play Menu", "", (900, 680), 320, [
        obj("Star Frame", rt((0, 80), (640, 240)), active=False,
            children=[star(1, -200, -10, 160), star(2, 0, 10, 200), star(3, 200, -10, 160)]),
        obj("Prize", rt((0, 120), (200, 186)), image("map_chest_closed", preserveAspect=True), active=False,
            children=[obj("Prize Text", rt((0, -125), (700, 60)), text("打败首领赢取金币宝箱", 40, PURPLE))]),
        obj("Prize Open", rt((0, 120), (200, 186)), image("map_chest_open", preserveAspect=True), active=False),
        obj("Cancel", rt((410, 300), (120, 120)), image("btn_close", raycast=True),
            button(call("LevelManager", "CancelLoadLevel"))),
        menu_button("Play", "btn_play", "开始", (0, -175), 170, call("LevelManager", "LoadLevels")),
    ], focus=scope("Canvas/Play Menu/Play", "Canvas/Play Menu/Cancel"))


def level_lock():
    return frame("LevelLock", "关卡未解锁", (900, 620), 280, [
        obj("Padlock", rt((0, 120), (130, 140)), image("map_padlock_big", preserveAspect=True)),
        body_text("Message", "先通过前面的关卡，\n或看1个广告解锁本世界的全部关卡。", (0, -10), 42, (800, 120)),
        obj("close", rt((410, 260), (120, 120)), image("btn_close", raycast=True),
            button(call("LevelManager", "ExitLevelLock"))),
        menu_button("Unlock Button", "btn_video", "解锁", (0, -150), 140, call("LevelManager", "OpenUnlock")),
    ], focus=scope("Canvas/LevelLock/Unlock Button", "Canvas/LevelLock/close"), comment="Opened by touching a locked level or boss; closed by its close button, a world switch, refusing the unlock or an unlock.")


def world_lock():
    return obj("WorldLock", stretch(), scope("Canvas/WorldLock/Unlock Button", on_cancel=call("LevelManager", "previousWorld")),
               active=False, children=[
        obj("Cover", stretch(), image("", raycast=True, color=[0.09, 0.06, 0.18, 0.72])),
        obj("Panel", rt((0, -40), (900, 680)), image("ui_panel", imageType="Sliced")),
        obj("Ribbon", rt((0, 290), (720, 140)), image("ui_title_ribbon", imageType="Sliced"),
            children=[obj("Title", {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                    "anchoredPosition": [0, 14], "sizeDelta": [-200, -40]},
                          text("世界未开放", 64, outline=5))]),
        obj("Padlock", rt((0, 110), (160, 175)), image("map_padlock_big", preserveAspect=True)),
        body_text("Message", "通关上一个世界的最后一关即可开放，\n也可以看广告马上解锁全部世界。", (0, -45), 40, (820, 120)),
        menu_button("Unlock Button", "btn_video", "解锁", (0, -200), 130, call("LevelManager", "OpenUnlock")),
    ], _comment="Covers the map while the shown world's flag is 0; the arrows and the top bar stay above it for touches. Keyboard and pad get its unlock button, and Escape goes back a world.")


def unlock_panel():
    return frame("Unlock", "解锁", (900, 600), 270, [
        obj("Descripte", rt((0, 90), (800, 80)), text("", 50, PURPLE)),
        obj("Price", rt((110, -5), (520, 70)), text("", 44, "#E8434F", "MiddleLeft"),
            children=[obj("Video icon", rt((-310, 0), (80, 80)), image("btn_video"))]),
        menu_button("Accept", "btn_video", "观看", (-150, -130), 150, call("Main Camera", "ClickUnlockWorld")),
        menu_button("Refuse", "btn_close", "取消", (150, -130), 150, call("LevelManager", "NotUnlockWorld")),
    ], focus=scope("Canvas/Unlock/Accept", "Canvas/Unlock/Refuse"))


def manager():
    refs = {
        "type": "LevelManager",
        "totalStar": "Canvas/Star Counter/Star Text",
        "levelName": "Canvas/Play Menu/Ribbon/Title",
        "levelWorld": "Canvas/Title/World Name",
        "coinText": "Canvas/Coin Counter/Coin Text",
        "World": ["Canvas/World1", "Canvas/World2", "Canvas/World3"],
        "levelList": [{"levelText": str(n), "unlock": 0, "isInteracthable": False} for n in range(1, 46)],
        "buttonLevelList": [f"Canvas/World{(n - 1) // 15 + 1}/Level {n}" for n in range(1, 46)],
        "star1": "Canvas/Play Menu/Star Frame/Slot1/star1",
        "star2": "Canvas/Play Menu/Star Frame/Slot2/star2",
        "star3": "Canvas/Play Menu/Star Frame/Slot3/star3",
        "starBackground": "Canvas/Play Menu/Star Frame",
        "boxPrice": "Canvas/Play Menu/Prize",
        "boxPriceUnlock": "Canvas/Play Menu/Prize Open",
        "playMenu": "Canvas/Play Menu",
        "nextButton": "Canvas/Next World",
        "previousButton": "Canvas/Previous World",
        "boxImage": [f"Canvas/World{w}/Chest" for w in (1, 2, 3)],
        "boxImageUnlocked": [f"Canvas/World{w}/Chest Open" for w in (1, 2, 3)],
        "listWorldObjs": ["Canvas/World1", "Canvas/World2", "Canvas/World3"],
        "DescripteText": "Canvas/Unlock/Descripte",
        "PriceText": "Canvas/Unlock/Price",
        "anim": "Canvas/Character",
        "character": "Canvas/Character",
    }
    return {"name": "LevelManager", "components": [refs]}


def scene():
    canvas_children = [world_layer(w) for w in (1, 2, 3)]
    canvas_children += [path_layer(), character(), level_lock(), world_lock()]
    canvas_children += arrows() + top_bar() + [button_row(), play_menu(), unlock_panel()]
    return {
        "version": 1,
        "name": "LevelManager",
        "_comment": "The world map. Written by tools/art/make_map_scene.py from the layout in tools/art/map_art.py; edit those, not this file.",
        "objects": [
            {"name": "AudioController", "prefab": "AudioController"},
            {"name": "Main Camera", "position": [0, 0, -10],
             "_comment": "5.4 units of half height: 100 reference px per world unit, so the walker's speed reads in hundreds of px a second.",
             "components": [{"type": "Camera", "orthographicSize": 5.4, "backgroundColor": "#3E9A3C"},
                            {"type": "Service"}]},
            {"name": "Canvas", "layer": UI,
             "_comment": "Keyboard and pad walk the map's buttons; the map puts the focus on the stand point's level, and Escape goes home.",
             "components": [{"type": "Canvas", "sortingOrder": 10, "referenceResolution": [1920, 1080],
                             "matchWidthOrHeight": 1},
                            scope("Canvas/World1/Level 1", on_cancel=call("LevelManager", "BackHome"))],
             "children": canvas_children},
            manager(),
            {"name": "Shop", "prefab": "Shop"},
            {"name": "Loading Canvas", "prefab": "LoadingCanvas"},
        ],
    }


def main():
    with open(OUT, "w", encoding="utf-8") as f:
        json.dump(scene(), f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote", os.path.relpath(OUT, ROOT))


if __name__ == "__main__":
    main()
