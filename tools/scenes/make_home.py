#!/usr/bin/env python3
"""Writes the home scene (assets/scenes/Home.json) and the item shop prefab (assets/prefabs/Shop.json).

Run from anywhere: python3 tools/scenes/make_home.py. The layout is 1920 x 1080 reference pixels,
centre origin, y up; everything that matters on a 4:3 screen stays within x = -700..700.
Edit this file, not its output.
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
UI = 5
INK = "#2B2340"
PURPLE = "#6438A8"


# ---------------------------------------------------------------------------------------- helpers
def rt(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=0):
    return rt((0, 0), (-2 * inset, -2 * inset), (0, 0), (1, 1))


def obj(name, comps=(), children=(), active=True, **extra):
    o = {"name": name, "layer": UI}
    if not active:
        o["active"] = False
    o.update(extra)
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def image(sprite="", sliced=False, aspect=False, ray=True, color=None):
    c = {"type": "Image", "sprite": sprite}
    if sliced:
        c["imageType"] = "Sliced"
    if aspect:
        c["preserveAspect"] = True
    if not ray:
        c["raycastTarget"] = False
    if color:
        c["color"] = color
    return c


def text(t, size=40, color="#FFFFFF", align="MiddleCenter", outline=0, wrap=False, **extra):
    c = {"type": "Text", "text": t, "fontSize": size, "alignment": align, "wrap": wrap, "color": color,
         "raycastTarget": False}
    if outline:
        c["outlineWidth"] = outline
        c["outlineColor"] = INK
    c.update(extra)
    return c


def call(target, method, arg=None):
    c = {"target": target, "method": method}
    if arg is not None:
        c["argument"] = arg
    return c


def button(*calls):
    return {"type": "Button", "onClick": list(calls)}


def label(t, size=40, color="#FFFFFF", outline=4, pos=(0, 0), box=(0, 0), **extra):
    return obj("Label", [rt(pos, box, (0, 0), (1, 1)), text(t, size, color, outline=outline, **extra)])


def round_button(name, sprite, caption, pos, size, calls, caption_size=40, active=True):
    """A round icon button with its caption under it (the level menus' button look)."""
    return obj(name, [rt(pos, (size, size)), image(sprite, aspect=True), button(*calls)], [
        obj("Label", [rt((0, -8), (360, 64), (0.5, 0), pivot=(0.5, 1)),
                      text(caption, caption_size, "#FFFFFF", outline=5, shadowOffset=[0, -3],
                           shadowColor="#2B234080")])], active=active)


def pill_button(name, caption, pos, size, calls, sprite="btn_pill_green", caption_size=46):
    return obj(name, [rt(pos, size), image(sprite, sliced=True), button(*calls)],
               [label(caption, caption_size, outline=5, pos=(0, 6))])


def close_button(calls):
    """The round close button in a panel's top-right corner."""
    return obj("CloseButton", [rt((-10, -10), (130, 130), (1, 1), pivot=(0.5, 0.5)), image("btn_close", aspect=True),
                               button(*calls)])


def frame(name, title, panel_size, children, comps=(), ribbon_w=720):
    """A menu panel: dim backdrop, framed card and title ribbon (the level menus' frame)."""
    w, h = panel_size
    return {"name": name, "prefab": "ControlCanvasMenuFrame", "overrides": {
        "Panel": {"components": [{"type": "RectTransform", "sizeDelta": [w, h]}],
                  "children": children},
        "Ribbon": {"components": [{"type": "RectTransform", "anchoredPosition": [0, h / 2], "sizeDelta": [ribbon_w, 140]}]},
        "Ribbon/Title": {"components": [{"type": "Text", "text": title}]},
    }, "components": list(comps)}


def coin_pill(name, pos, text_name="Text", width=300, plus=None):
    kids = [obj("Icon", [rt((8, 0), (92, 92), (0, 0.5), pivot=(0, 0.5)), image("icon_coin", aspect=True, ray=False)]),
            obj(text_name, [rt((30, 0), (width - 150, 80), (0.5, 0.5)),
                            text("0", 50, "#FFFFFF", outline=4)])]
    if plus:
        kids.append(obj("Plus", [rt((-4, 0), (84, 84), (1, 0.5), pivot=(1, 0.5)), image("btn_plus", aspect=True),
                                 button(*plus)]))
    return obj(name, [rt(pos, (width, 96)), image("hud_counter", sliced=True, ray=False)], kids)


def write(rel, data):
    full = os.path.join(ROOT, rel)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


ITEMS = [("跑鞋", "icon_item1"), ("磁铁", "icon_item2"), ("护盾", "icon_item3"), ("大鸡腿", "icon_item4")]


# ---------------------------------------------------------------------------------------- shop
def shop_prefab():
    cards = []
    spend = []
    stock = []
    for i, (name, icon) in enumerate(ITEMS):
        x = -420 + 280 * i
        cards.append(obj(f"Item{i + 1}", [rt((x, 10), (250, 420)), image("shop_card", sliced=True, ray=False)], [
            obj("Icon", [rt((0, 90), (150, 150)), image(icon, aspect=True, ray=False)]),
            obj("Name", [rt((0, -20), (240, 60)), text(name, 44, PURPLE)]),
            obj("Stock", [rt((72, 175), (100, 56), pivot=(0.5, 0.5)), image("badge_red", sliced=True, ray=False)],
                [label("x1", 34, outline=0)]),
            obj("Price", [rt((0, -85), (200, 60))], [
                obj("Coin", [rt((-50, 0), (56, 56)), image("icon_coin", aspect=True, ray=False)]),
                obj("Text", [rt((25, 0), (110, 60)), text("200", 42, "#E08A00", outline=0)])]),
            pill_button("Buy", "购买", (0, -165), (200, 88), [call("Shop", "BuyItem", i + 1)], caption_size=40),
            obj("Spend", [rt((0, 250), (240, 70))], [], active=False),
        ]))
        spend.append(f"Shop/shopMenu/Panel/ItemPanel/Item{i + 1}/Spend")
        stock.append(f"Shop/shopMenu/Panel/ItemPanel/Item{i + 1}/Stock/Label")
    # The price line floats over its card; the text lives on the Spend object itself.
    for c in cards:
        c["children"][-1]["components"] = [rt((0, 250), (240, 70)), text("", 52, "#FF0000", outline=4)]

    coin_offers = obj("CoinPanel", [stretch()], [
        obj("Offer1", [rt((-250, 10), (440, 460)), image("shop_card", sliced=True, ray=False)], [
            obj("Art", [rt((0, 90), (220, 200)), image("coin_pile", aspect=True, ray=False)]),
            obj("Amount", [rt((0, -50), (400, 70)), text("1500金币", 56, "#E08A00", outline=4)]),
            pill_button("Watch", "看视频领取", (0, -160), (330, 100), [call({"scene": "Main Camera"}, "CallPay2", 0)],
                        sprite="btn_pill_orange", caption_size=42)]),
        obj("Offer2", [rt((250, 10), (440, 460)), image("shop_card", sliced=True, ray=False)], [
            obj("Art", [rt((0, 90), (180, 170)), image("coin_pile_small", aspect=True, ray=False)]),
            obj("Amount", [rt((0, -50), (400, 70)), text("500金币", 56, "#E08A00", outline=4)]),
            pill_button("Watch", "看视频领取", (0, -160), (330, 100), [call({"scene": "Main Camera"}, "CallVideo", 1)],
                        sprite="btn_pill_orange", caption_size=42)]),
    ], active=False)

    item_panel = obj("ItemPanel", [stretch()], cards)
    # The pages come before the tabs, so a page's first button takes the focus when it opens.
    panel_kids = [
        coin_pill("CoinBar", (-440, 330), width=300),
        item_panel,
        coin_offers,
        pill_button("ItemTab", "道具", (90, 330), (220, 90), [call("Shop", "OpenItemShop")], sprite="btn_pill_blue",
                    caption_size=40),
        pill_button("CoinTab", "金币", (330, 330), (220, 90), [call("Shop", "OpenCoinShop")], sprite="btn_pill_orange",
                    caption_size=40),
        obj("purchaseText", [rt((0, -330), (1100, 70)), text("", 44, PURPLE, outline=0, richText=True)],
            active=False),
        close_button([call("Shop", "CancelClick")]),
    ]
    menu = frame("shopMenu", "商店", (1280, 860), panel_kids, comps=[
        {"type": "FocusScope", "firstSelected": "Shop/shopMenu/Panel/ItemPanel/Item1/Buy",
         "cancelButton": "Shop/shopMenu/Panel/CloseButton"}])
    root = obj("Shop", [
        {"type": "Canvas", "sortingOrder": 20, "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1},
        {"type": "ShopManager", "shopMenu": "Shop/shopMenu", "CoinPanel": "Shop/shopMenu/Panel/CoinPanel",
         "ItemPanel": "Shop/shopMenu/Panel/ItemPanel", "coinText": "Shop/shopMenu/Panel/CoinBar/Text",
         "purchaseText": "Shop/shopMenu/Panel/purchaseText", "spendText": spend, "stockText": stock},
    ], [menu])
    write("assets/prefabs/Shop.json", {
        "version": 1,
        "_comment": "The item shop, on a canvas of its own above the scene's menus, for the home menu and the world "
                    "map: place it as {\"name\": \"Shop\", \"prefab\": \"Shop\"} and call Shop OpenItemShop or "
                    "OpenCoinShop from a button. The coin page's offers call the host service on \"Main Camera\". "
                    "Written by tools/scenes/make_home.py.",
        "root": root})


# ---------------------------------------------------------------------------------------- wheel
SEGMENT_RADIUS = 205
# Wide enough that neighbours meet under the pointer wherever the disc stops.
SEGMENT_BOX = [270, 200]
SEGMENT_ICONS = ["icon_item1", "icon_item3", "icon_item2", "icon_item4", None, None]
SEGMENT_COINS = [None, None, None, None, "300", "200"]


def segment(i):
    import math
    angle = 90 - 60 * (i - 1)
    x = SEGMENT_RADIUS * math.cos(math.radians(angle))
    y = SEGMENT_RADIUS * math.sin(math.radians(angle))
    kids = []
    if SEGMENT_ICONS[i - 1]:
        kids.append(obj("Icon", [rt((0, 10), (130, 130)), image(SEGMENT_ICONS[i - 1], aspect=True, ray=False)]))
    else:
        kids.append(obj("Icon", [rt((0, 30), (100, 100)), image("icon_coin", aspect=True, ray=False)]))
        kids.append(obj("Amount", [rt((0, -45), (160, 60)), text(SEGMENT_COINS[i - 1], 48, "#FFFFFF", outline=5)]))
    return obj(f"collider{i}", [rt((x, y), (160, 160)),
                                {"type": "BoxCollider2D", "isTrigger": True, "size": SEGMENT_BOX}],
               kids, rotation=[0, 0, angle - 90])


def wheel_panel():
    wheel = obj("Wheel", [rt((-230, -30), (700, 700))], [
        obj("Rim", [stretch(), image("wheel_rim", aspect=True, ray=False)]),
        obj("Disc", [rt((0, 0), (600, 600)), image("wheel_disc", aspect=True, ray=False)],
            [segment(i) for i in range(1, 7)]),
        obj("Hub", [rt((0, 0), (150, 150)), image("wheel_hub", aspect=True, ray=False)]),
        obj("Pointer", [rt((0, 300), (120, 170), pivot=(0.5, 0.5)), image("wheel_pointer", aspect=True, ray=False)], [
            obj("Tip", [rt((0, -70), (30, 30)),
                        {"type": "Rigidbody2D", "gravityScale": 0},
                        {"type": "BoxCollider2D", "isTrigger": True, "size": [30, 30]},
                        {"type": "Indicator", "RewardPopup": "Canvas/MenuChoujiang/RewardPopup",
                         "reward": "Canvas/MenuChoujiang/RewardPopup"}])]),
    ])
    side = [
        coin_pill("ShowCoin", (330, 250), width=320),
        obj("SpendCoinText", [rt((330, 150), (420, 70)), text("金币 -150", 50, "#FF4040", outline=4)], active=False),
        pill_button("DrawButton", "150金币抽奖", (330, 0), (420, 130), [call("Canvas/MenuChoujiang", "OnJqueryrBtnClick")],
                    sprite="btn_pill_orange", caption_size=50),
        obj("Num", [rt((520, 60), (70, 70)), image("badge_red", sliced=True, ray=False)],
            [label("4", 36, outline=0)], active=False),
        obj("Rules", [rt((330, -150), (440, 120)), text("每次抽奖消耗150金币\n转到哪里就送哪里！", 34, PURPLE, wrap=True,
                                                        lineSpacing=1.2)]),
    ]
    popup = obj("RewardPopup", [stretch(), {"type": "RewardIcon", "Str": [
        "恭喜获得 跑鞋 x", "恭喜获得 护盾 x", "恭喜获得 磁铁 x", "恭喜获得 大鸡腿 x", "恭喜获得 300金币", "恭喜获得 200金币"],
        "rewardText": "Canvas/MenuChoujiang/RewardPopup/Text"},
        {"type": "FocusScope", "firstSelected": "Canvas/MenuChoujiang/RewardPopup/OK",
         "cancelButton": "Canvas/MenuChoujiang/RewardPopup/OK"}], [
        obj("Backdrop", [stretch(), image(color=[0.09, 0.06, 0.18, 0.55])]),
        obj("Card", [rt((0, 20), (760, 440)), image("ui_panel", sliced=True)], [
            obj("Burst", [rt((0, 150), (260, 260)), image("prize_burst", aspect=True, ray=False)]),
        ]),
        obj("Text", [rt((0, 30), (700, 90)), text("", 56, PURPLE, outline=0)]),
        pill_button("OK", "确定", (0, -110), (280, 110), [call("Canvas/MenuChoujiang/RewardPopup", "Button_OK")]),
    ], active=False)
    kids = [wheel] + side + [close_button([call("HomeControl", "ExitChoujiang")])]
    f = frame("MenuChoujiang", "幸运转盘", (1240, 900), kids, comps=[
        {"type": "Jqueryrotate", "indicator": "Canvas/MenuChoujiang/Panel/Wheel/Pointer/Tip",
         "m_turntable": "Canvas/MenuChoujiang/Panel/Wheel/Disc",
         "m_closeBtn": "Canvas/MenuChoujiang/Panel/CloseButton",
         "m_choujiang": "Canvas/MenuChoujiang/Panel/DrawButton",
         "m_choujiang_Label": "Canvas/MenuChoujiang/Panel/DrawButton/Label",
         "m_num": "Canvas/MenuChoujiang/Panel/Num", "m_num_Label": "Canvas/MenuChoujiang/Panel/Num/Label",
         "showCoinText": "Canvas/MenuChoujiang/Panel/ShowCoin/Text",
         "spendCoinText": "Canvas/MenuChoujiang/Panel/SpendCoinText"},
        {"type": "FocusScope", "firstSelected": "Canvas/MenuChoujiang/Panel/DrawButton",
         "cancelButton": "Canvas/MenuChoujiang/Panel/CloseButton"}])
    f["children"] = [popup]
    return f


# ---------------------------------------------------------------------------------------- gifts
def gift_panel(name, title, each, body, counter, watch_call, exit_call, art):
    icons = []
    for i, (_, icon) in enumerate(ITEMS):
        x = -300 + 200 * i
        icons.append(obj(f"Item{i + 1}", [rt((x, 0), (170, 170)), image("item_frame", ray=False)], [
            obj("Icon", [rt((0, 6), (120, 120)), image(icon, aspect=True, ray=False)]),
            obj("Count", [rt((40, -62), (110, 56)), image("badge_red", sliced=True, ray=False)],
                [label(f"x{each}", 34, outline=0)])]))
    kids = [obj("Art", [rt((0, 178), (200, 170)), image(art, aspect=True, ray=False)])] + icons + [
        obj("Text", [rt((0, -135), (820, 70)), text(body, 42, PURPLE)]),
        pill_button("WatchButton", "看视频领取", (0, -250), (420, 120), [watch_call], sprite="btn_pill_orange",
                    caption_size=48),
        close_button([exit_call]),
    ]
    if counter:
        kids[-3] = obj("GiftChangwantext", [rt((0, -135), (820, 70)), text("观看3个视频解锁", 46, PURPLE)])
    return frame(name, title, (1020, 700), kids, comps=[
        {"type": "FocusScope", "firstSelected": f"Canvas/{name}/Panel/WatchButton",
         "cancelButton": f"Canvas/{name}/Panel/CloseButton"}])


# ---------------------------------------------------------------------------------------- home
def home_scene():
    hc = "HomeControl"
    menu_buttons = obj("MenuButtons", [stretch(), {"type": "FocusScope", "firstSelected": "Canvas/MenuButtons/PlayButton"}], [
        coin_pill("CoinBar", (40, -34), width=330, plus=[call("Shop", "OpenCoinShop")]),
        round_button("PlayButton", "home_btn_play", "开始游戏", (0, -75), 270, [call(hc, "PlayGame")], caption_size=56),
        round_button("MengmengButton", "gift_small", "萌萌礼包", (-560, 70), 210, [call(hc, "OpenMengmeng")]),
        round_button("ChangwanButton", "gift_large", "畅玩礼包", (-560, -230), 210, [call(hc, "OpenChangwan")]),
        round_button("ChoujiangButton", "wheel_icon", "幸运转盘", (560, 70), 210, [call(hc, "OpenChoujiang")]),
        round_button("ShopButton", "shop_icon", "道具商店", (560, -230), 210, [call("Shop", "OpenItemShop")]),
        round_button("RateButton", "btn_rate", "好评", (-150, -380), 120, [call(hc, "RateGame")], caption_size=34),
        round_button("VideoButton", "btn_video", "看视频领金币", (150, -380), 120,
                     [call({"scene": "Main Camera"}, "CallVideo", 1)], caption_size=34),
    ])
    # The coin bar sits in the top-left corner, the settings button in the top-right one.
    cb = menu_buttons["children"][0]
    cb["components"][0] = rt((40, -34), (330, 96), (0, 1), pivot=(0, 1))
    settings = round_button("SettingsButton", "btn_settings", "设置", (0, 0), 130,
                            [call("Canvas/Settings Panel", "Open")], caption_size=34)
    settings["components"][0] = rt((-50, -30), (130, 130), (1, 1), pivot=(1, 1))
    menu_buttons["children"].append(settings)

    # Below the coin bar's height, so the two never meet on a 4:3 screen.
    logo = obj("Logo", [rt((0, -110), (820, 270), (0.5, 1), pivot=(0.5, 1))], [
        obj("Plate", [stretch(), image("home_logo", aspect=True, ray=False)]),
        obj("Title", [rt((36, 24), (580, 160)), text("Pimbo", 140, "#FFD23F", outline=9, shadowOffset=[0, -8],
                                                   shadowColor="#2B2340C0")]),
        obj("Hero", [rt((-300, 8), (165, 165)), image("hero_jump_0", aspect=True, ray=False)]),
    ])

    notice = obj("Panel", [rt((0, 330), (900, 130)), image("ui_panel", sliced=True, ray=False)],
                 [label("畅玩礼包已领取！每种道具 +10", 46, PURPLE, outline=0)], active=False)

    update = obj("UpdatePopup", [stretch(), {"type": "UpdatePopup", "panelupdate": "Canvas/UpdatePopup/panelupdate",
                                             "title": "Canvas/UpdatePopup/panelupdate/Ribbon/Title",
                                             "content": "Canvas/UpdatePopup/panelupdate/Panel/Content"}], [
        frame("panelupdate", "发现新版本", (1000, 600), [
            obj("Content", [rt((0, 90), (840, 160)), text("新版本已经发布，快去更新吧！", 46, PURPLE, wrap=True)]),
            pill_button("Later", "以后再说", (-300, -160), (270, 110), [call("Canvas/UpdatePopup", "OnClicLater")],
                        sprite="btn_pill_blue", caption_size=40),
            pill_button("Skip", "跳过此版本", (0, -160), (270, 110), [call("Canvas/UpdatePopup", "OnClicSkipVs")],
                        sprite="btn_pill_blue", caption_size=40),
            pill_button("Update", "立即更新", (300, -160), (270, 110), [call("Canvas/UpdatePopup", "OnClicUpDate")],
                        caption_size=40),
        ], comps=[{"type": "FocusScope", "firstSelected": "Canvas/UpdatePopup/panelupdate/Panel/Update",
                   "cancelButton": "Canvas/UpdatePopup/panelupdate/Panel/Later"}]),
    ])

    canvas = obj("Canvas", [{"type": "Canvas", "sortingOrder": 10, "referenceResolution": [1920, 1080],
                             "matchWidthOrHeight": 1}], [
        logo, menu_buttons, wheel_panel(),
        gift_panel("GiftMengmeng", "萌萌礼包", 3, "看1个视频，每种道具各得3个", False,
                   call(hc, "BuyMengmeng"), call(hc, "ExitMengmeng"), "gift_small"),
        gift_panel("GiftChangwan", "畅玩礼包", 10, "", True,
                   call(hc, "BuyChangwan"), call(hc, "ExitChangwan"), "gift_large"),
        notice, update,
        {"name": "Settings Panel", "prefab": "SettingsPanel"},
    ])

    loading = {
        "name": "Loading Canvas", "layer": UI,
        "components": [
            {"type": "Canvas", "sortingOrder": 100, "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1},
            {"type": "LoadingScreen", "loadingScreen": "Loading Canvas/Loading Screen",
             "loadingText": "Loading Canvas/Loading Screen/Loading Text",
             "textList": ["正在加载.", "正在加载..", "正在加载..."]}],
        "children": [obj("Loading Screen", [stretch(), image("ui_loading_backdrop")], [
            obj("Hero", [rt((0, 110), (320, 320)), image("hero_jump_0", aspect=True, ray=False)]),
            obj("Loading Text", [rt((30, -130), (420, 110)),
                                 text("正在加载.", 72, "#FFFFFF", "MiddleLeft", outlineWidth=5, outlineColor=PURPLE)]),
        ], active=False)],
    }
    splash = obj("SplashLogo", [{"type": "Canvas", "sortingOrder": 200, "referenceResolution": [1920, 1080],
                                 "matchWidthOrHeight": 1}, {"type": "SplashLogo", "seconds": 1.5}], [
        obj("Backdrop", [rt((0, 0), (2560, 1080)), image("home_splash")]),
        obj("Hero", [rt((0, 120), (360, 360)), image("hero_idle_0", aspect=True, ray=False)]),
        obj("Title", [rt((0, -150), (900, 200)), text("Pimbo", 180, "#FFD23F", outline=10)]),
    ])
    scene = {
        "version": 1,
        "name": "Home",
        "_comment": "The front page: play, the gift panels, the lucky wheel, the shop, the version popup. Written by "
                    "tools/scenes/make_home.py; edit that, not this.",
        "prefabs": ["AudioController"],
        "objects": [
            {"name": "Main Camera", "position": [0, 0, -10], "components": [
                {"type": "Camera", "orthographicSize": 5, "backgroundColor": "#8ED1F8"}, {"type": "Service"}]},
            {"name": "HomeControl", "components": [
                {"type": "HomeControl", "Panel": "Canvas/Panel", "Logo": "Canvas/Logo",
                 "GiftChangwantext": "Canvas/GiftChangwan/Panel/GiftChangwantext",
                 "coinLabel": "Canvas/MenuButtons/CoinBar/Text", "loadingScreen": "Loading Canvas"}]},
            obj("Background", [{"type": "Canvas", "sortingOrder": 0, "referenceResolution": [1920, 1080],
                                "matchWidthOrHeight": 1}], [obj("Image", [rt((0, 0), (2560, 1080)), image("home_bg", ray=False)])]),
            canvas,
            {"name": "Shop", "prefab": "Shop"},
            loading,
            splash,
        ],
    }
    write("assets/scenes/Home.json", scene)


if __name__ == "__main__":
    shop_prefab()
    home_scene()
    print("wrote assets/scenes/Home.json and assets/prefabs/Shop.json")
