#!/usr/bin/env python3
"""Writes assets/scenes/MainMenu.json, the main menu scene.

The menu is a few hundred interface objects whose layout follows a handful of rules (panels that
fit the shortest canvas, buttons from one template, paths that name the objects they point at),
so it is written by this script rather than by hand: edit the script and run it again.

    tools/menu_scene/main_menu.py            # rewrites the scene
    tools/menu_scene/main_menu.py --check    # exits 1 when the scene is not what the script writes

The canvas is 1920 units wide; its height is 1080 at 16:9, 886 at 19.5:9 and 1440 at 4:3, so
everything is anchored to an edge or centred, and no panel is taller than 886 - 2 x 24 units.
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "assets/scenes/MainMenu.json"
CANVAS = "MenuCanvas"

INK = "#1E2433"
NAVY = "#2B2D42"
PAPER = "#F4F6FA"
GEM = "#3EE6C1"
GOLD = "#FFC21E"
GREEN = "#3DDC84"
BLUE = "#45A3FF"
ORANGE = "#FF7A45"
PURPLE = "#A066FF"
RED = "#FF4D5E"
GREY = "#8E99AD"
PANEL_H = 838  # fits the 886-unit canvas of a 19.5:9 phone with a margin


# ---- building blocks ------------------------------------------------------------------------

def rt(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot is not None:
        r["pivot"] = list(pivot)
    return r


def fill(inset=0, pos=(0, 0)):
    return rt((0, 0), (1, 1), pos, (-2 * inset, -2 * inset))


def image(sprite="sprites/panel_rounded", color="#FFFFFF", sliced=True, raycast=True, ppu=None, aspect=False):
    i = {"type": "Image", "color": color}
    if sprite:
        i["sprite"] = sprite
    if sliced and sprite and not sprite.startswith("icons/"):
        i["imageType"] = "Sliced"
    if ppu:
        i["pixelsPerUnitMultiplier"] = ppu
    if aspect:
        i["preserveAspect"] = True
    if not raycast:
        i["raycastTarget"] = False
    return i


def text(s, size=40, color="#FFFFFF", align="MiddleCenter", font="Display", outline=True, fit=True, min_size=16):
    t = {"type": "Text", "text": s, "fontSize": size, "color": color, "alignment": align, "raycastTarget": False}
    if font:
        t["font"] = font
    if outline:
        t.update({"outlineWidth": 0.1, "outlineColor": INK})
    if fit:
        t.update({"bestFit": True, "bestFitMinSize": min_size, "bestFitMaxSize": size})
    return t


def obj(name, *components, children=(), active=True, tag=None):
    o = {"name": name, "components": list(components)}
    if children:
        o["children"] = list(children)
    if not active:
        o["active"] = False
    if tag:
        o["tag"] = tag
    return o


def label(name, s, rect, size=40, color="#FFFFFF", align="MiddleCenter", outline=True, font="Display"):
    return obj(name, rect, text(s, size, color, align, font=font, outline=outline))


def button(name, caption, rect, color=GREEN, calls=(), size=46, children=(), active=True, icon=None):
    """An instance of the shared button template; `calls` are data calls made on a click."""
    comps = [rect, {"type": "Image", "color": color}]
    if calls:
        comps.append({"type": "Button", "onClickCalls": list(calls)})
    kids = [{"name": "Label", "components": [{"type": "Text", "text": caption, "fontSize": size, "bestFitMaxSize": size}]}]
    if icon:
        kids[0]["components"].insert(0, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                         "sizeDelta": [-110, -16], "anchoredPosition": [38, 4]})
        kids.append(obj("Icon", rt((0, 0.5), None, (54, 4), (64, 64)), image(icon, "#FFFFFF", raycast=False, aspect=True)))
    o = {"name": name, "template": "templates/ui/button", "components": comps, "children": kids + list(children)}
    if not active:
        o["active"] = False
    return o


def icon_button(name, icon, rect, color="#FFB020", calls=()):
    comps = [rect, {"type": "Image", "color": color}]
    if calls:
        comps.append({"type": "Button", "onClickCalls": list(calls)})
    return {"name": name, "template": "templates/ui/icon_button", "components": comps,
            "children": [{"name": "Icon", "components": [{"type": "Image", "sprite": icon}]}]}


def call(target, action):
    return {"target": target, "action": action}


def modal(name, title, width, body, height=PANEL_H, dim=True, close_calls=None, active=False, extra=()):
    """A centred panel over a dimmed screen, with its title and a close button in its corner."""
    path = f"{CANVAS}/{name}"
    close = close_calls if close_calls is not None else [call(path, "deactivate")]
    card = obj("Card", rt((0.5, 0.5), None, (0, 0), (width, height)),
               image("sprites/panel_rounded", PAPER, ppu=1.2),
               children=[label("Title", title, rt((0.5, 1), None, (0, -56), (width - 240, 84)), 56, "#FFFFFF"),
                         icon_button("CloseBtn", "icons/times", rt((1, 1), None, (-58, -58), (92, 92)), RED, close)]
               + list(body))
    comps = [fill(), {"type": "CanvasGroup"}]
    if dim:
        comps.append(image(None, "#0B1020B0", sliced=False))
    return obj(name, *comps, children=[card] + list(extra), active=active)


def card_path(panel):
    return f"{CANVAS}/{panel}/Card"


def scroll_list(name, path, rect, layout, fitter=True):
    """A scroll view with its content (a layout group that grows with its children)."""
    content = obj("Content", rt((0, 1), (1, 1), (0, 0), (0, 0), pivot=(0.5, 1)), layout,
                  *([{"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}] if fitter else []))
    return obj(name, rect, image("sprites/button_rounded", "#E4EAF3", ppu=1.4), {"type": "RectMask"},
               {"type": "ScrollRect", "content": f"{path}/{name}/Content", "horizontal": False,
                "movementType": "Clamped", "scrollSensitivity": 1.5},
               children=[content])


def loading_cover(name="LoadingBg"):
    return obj(name, fill(), image("sprites/button_rounded", "#E4EAF3", ppu=1.4),
               children=[label("Text", "LOADING...", rt((0.5, 0.5), None, (0, 0), (400, 60)), 36, GREY, outline=False)],
               active=False)


# ---- the main page --------------------------------------------------------------------------

def wallet():
    """Both currencies and the shop's button, over the main page and the stores alike."""
    return obj("Wallet", rt((0, 1), (1, 1), (0, -70), (-48, 116)), {"type": "CanvasGroup"}, children=[
        obj("Gems", rt((1, 0.5), None, (-700, 0), (250, 84)), image("sprites/pill", "#1E2433C0", ppu=2.4),
            children=[obj("Icon", rt((0, 0.5), None, (42, 0), (62, 62)), image("sprites/gem", GEM, raycast=False, aspect=True)),
                      obj("GemTxt", rt((0, 0), (1, 1), (30, 2), (-90, 0)), text("0", 44, GEM),
                          {"type": "GemValue", "gemCount": True})]),
        obj("Golds", rt((1, 0.5), None, (-430, 0), (250, 84)), image("sprites/pill", "#1E2433C0", ppu=2.4),
            children=[obj("Icon", rt((0, 0.5), None, (42, 0), (62, 62)), image("sprites/coin", "#FFFFFF", raycast=False, aspect=True)),
                      obj("GoldTxt", rt((0, 0), (1, 1), (30, 2), (-90, 0)), text("0", 44, GOLD),
                          {"type": "GemValue", "goldCount": True})]),
        icon_button("ShopBtn", "icons/plus", rt((1, 0.5), None, (-255, 0), (84, 84)), GREEN,
                    [call(f"{CANVAS}/ShopPanel", "activate")])
    ])


def rank_button(p):
    """The rank label as a button that opens the rank page, with its tier picture and level bar."""
    path = f"{p}/TopBar"
    b = button("RankBtn", "RANK 0", rt((0, 0.5), None, (545, 0), (250, 84)), NAVY, size=36,
               children=[obj("RankImg", rt((0, 0.5), None, (40, 4), (54, 54)), image("icons/shield", GOLD, raycast=False, aspect=True)),
                         rank_slider(path + "/RankBtn", "RankSlider", rt((0, 0), (1, 0), (0, 12), (-40, 12)), handle=False,
                                     maximum=10.0)])
    b["children"][0]["components"].insert(0, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                              "sizeDelta": [-84, -20], "anchoredPosition": [30, 8]})
    b["components"].append({"type": "PlayerRankButton", "rankBtn": f"{path}/RankBtn:Button",
                            "rankSlider": f"{path}/RankBtn/RankSlider:Slider", "rankTxt": f"{path}/RankBtn/Label:Text",
                            "rankPanel": f"{CANVAS}/RankPanel", "rankImg": f"{path}/RankBtn/RankImg:Image",
                            "rankSprites": ["icons/shield", "icons/star", "icons/trophy"]})
    return b


def reward_button(p):
    """The rewards button breathes and carries a red badge while something waits to be collected."""
    path = f"{p}/Play/RewardBtn"
    b = button("RewardBtn", "REWARDS", rt((1, 1), None, (-122, -380), (244, 112)), "#FFB020", size=40, icon="icons/gift",
               children=[badge("RewardBadge", (-10, -10), 58)])
    b["components"] += [{"type": "Animator", "enabled": False, "states": [{"name": "Pulse", "clip": "animations/pulse"}]},
                        {"type": "MiniNotiIcon", "miniNotiIcon": f"{path}/RewardBadge", "isDailyReward": True,
                         "isPlaytimeReward": True, "miniNotiTxt": f"{path}/RewardBadge/Count:Text"},
                        {"type": "RewardIcon", "miniNotiIcon": f"{path}:MiniNotiIcon", "anim": f"{path}:Animator"}]
    return b


def main_page():
    p = f"{CANVAS}/Main"
    top = obj("TopBar", rt((0, 1), (1, 1), (0, -70), (-48, 116)), children=[
        obj("NameField", rt((0, 0.5), None, (210, 0), (380, 84)),
            image("sprites/button_rounded", PAPER, ppu=1.6),
            {"type": "InputField", "characterLimit": 14, "contentType": "Name",
             "textComponent": f"{p}/TopBar/NameField/Typed:Text",
             "placeholder": f"{p}/TopBar/NameField/Hint:Text", "caretColor": NAVY},
            children=[obj("Typed", rt((0, 0), (1, 1), (0, 3), (-44, 0)),
                          {"type": "Text", "fontSize": 34, "font": "Display", "color": NAVY, "alignment": "MiddleLeft",
                           "horizontalOverflow": "Overflow", "raycastTarget": False}),
                      obj("Hint", rt((0, 0), (1, 1), (0, 3), (-44, 0)),
                          {"type": "Text", "text": "YOUR NAME", "fontSize": 30, "color": "#9AA3B5",
                           "alignment": "MiddleLeft", "raycastTarget": False})]),
        rank_button(p),
        obj("LvlTxt", rt((0, 0.5), None, (760, 22), (140, 50)),
            text("LVL 0", 36, GOLD), {"type": "PlayerLvlTxt"},
            {"type": "Animator", "states": [{"name": "LevelUp", "clip": "animations/level_up"}]}),
        obj("LvlBar", rt((0, 0.5), None, (790, -26), (220, 30)),
            {"type": "Slider", "minValue": 0, "maxValue": 100, "value": 0, "interactable": False, "transition": "None",
             "fillRect": f"{p}/TopBar/LvlBar/Track/Fill"},
            {"type": "PlayerLvlProgressSlider"},
            children=[obj("Track", fill(), image("sprites/pill", "#0A1124B0", ppu=2.9, raycast=False),
                          children=[obj("Fill", rt((0.5, 0.5), None, (0, 0), (0, -8)),
                                        image("sprites/pill", GREEN, ppu=2.9, raycast=False))])]),
        icon_button("SettingBtn", "icons/gear", rt((1, 0.5), None, (-60, 0), (100, 100)), "#FFB020"),
    ])
    stores = obj("Stores", rt((0, 0.5), None, (220, -10), (360, 420)), children=[
        label("Header", "STORE", rt((0.5, 1), None, (0, -24), (340, 56)), 44, "#FFFFFF"),
        button("SkinBtn", "SKINS", rt((0.5, 1), None, (0, -118), (340, 104)), BLUE, icon="icons/user"),
        button("WeaponBtn", "WEAPONS", rt((0.5, 1), None, (0, -232), (340, 104)), ORANGE, icon="icons/crosshairs"),
        button("ItemBtn", "ITEMS", rt((0.5, 1), None, (0, -346), (340, 104)), PURPLE, icon="icons/bomb"),
    ])
    play = obj("Play", rt((1, 0), None, (-300, 40), (520, 560), pivot=(0.5, 0)), children=[
        button("StageBtn", "CAMPAIGN", rt((0.5, 1), None, (0, -80), (500, 150)), GREEN, size=64, icon="icons/flag"),
        button("StageBtn2", "VERSUS", rt((0.5, 1), None, (0, -240), (500, 130)), RED, size=56, icon="icons/users"),
        button("QuestBtn", "QUESTS", rt((0, 1), None, (122, -380), (244, 112)), BLUE, size=40, icon="icons/calendar"),
        reward_button(p),
        button("TutorialBtn", "HOW TO", rt((0, 1), None, (122, -500), (244, 100)), GREY, size=36, icon="icons/question"),
        button("PlayTutorialBtn", "TUTORIAL", rt((1, 1), None, (-122, -500), (244, 100)), GREY, size=36, icon="icons/play"),
    ])
    promos = obj("Promos", rt((0, 0), None, (220, 100), (360, 110)), children=[
        button("PromoBtn1", "FREE GEMS", rt((0.5, 0.5), None, (0, 0), (340, 100)), GEM, size=38, icon="sprites/gem",
               calls=[call(f"{CANVAS}/ShopPanel", "activate")]),
        button("PromoBtn2", "DAILY GIFT", rt((0.5, 0.5), None, (0, 0), (340, 100)), GOLD, size=38, icon="icons/gift",
               calls=[call(f"{CANVAS}/RewardPanel", "activate")], active=False),
    ])
    title = label("Logo", "RAGBRAWL", rt((0.5, 1), None, (0, -206), (760, 120)), 110, GOLD)
    return obj("Main", fill(), {"type": "CanvasGroup"}, children=[title, top, stores, play, promos])


# ---- stage selection ------------------------------------------------------------------------

def stage_panel(name, pvp):
    path = card_path(name)
    width = 1700
    body = [scroll_list("StageList", path, rt((0, 0), (0, 1), (330, -40), (560, -200), pivot=(0.5, 0.5)),
                        {"type": "VerticalLayoutGroup", "padding": {"left": 14, "right": 14, "top": 14, "bottom": 14},
                         "spacing": 12, "childForceExpandHeight": False, "childControlHeight": True})]
    body[0]["children"].append(loading_cover())
    body.append(obj("StagePicker", rt((0, 0), (1, 1), (0, 0), (14, 14)),
                    image("sprites/frame", GOLD, raycast=False, ppu=1.2), active=False))
    body.append(label("StageHeader", "", rt((1, 1), None, (-470, -150), (860, 70)), 46, NAVY, outline=False))
    right = f"{path}"
    if not pvp:
        levels = []
        for k in range(15):
            levels.append({"name": f"Level{k + 1}", "template": "templates/ui/level_cell",
                           "components": [{"type": "LevelButton", "level": k + 1,
                                           "levelPanel": f"{path}/Levels:LevelPanel",
                                           "btn": f"{path}/Levels/Level{k + 1}:Button"}],
                           "children": [{"name": "Number", "components": [{"type": "Text", "text": str(k + 1)}]}]})
        body.append(obj("Levels", rt((1, 1), None, (-470, -390), (840, 380)),
                        {"type": "GridLayoutGroup", "cellSize": [146, 104], "spacing": [18, 18],
                         "padding": {"left": 10, "right": 10, "top": 10, "bottom": 10}, "constraint": "FixedColumnCount",
                         "constraintCount": 5},
                        {"type": "LevelPanel", "levelSelector": f"{path}/LevelSelector", "gameData": None,
                         "levelBtn": [f"{path}/Levels/Level{k + 1}:Button" for k in range(15)],
                         "stagePanel": f"{CANVAS}/{name}:StagePanel"},
                        children=levels))
        body.append(obj("LevelSelector", rt((0, 0), (1, 1), (0, 0), (22, 22)),
                        image("sprites/frame", GOLD, raycast=False, ppu=1.2), active=False))
        body.append(button("Btn1", "C1-1 : 10", rt((1, 0), None, (-470, 140), (560, 130)), GREEN, size=60,
                           children=[obj("Lock", rt((0, 0.5), None, (60, 4), (60, 60)),
                                         image("sprites/lock", "#FFFFFF", raycast=False, aspect=True))]))
        body.append(label("Footer", "PICK A STAGE, THEN A LEVEL", rt((1, 0), None, (-470, 36), (840, 40)), 28, GREY,
                          outline=False))
        fields = {"isPvpPanel": False, "btn1": f"{path}/Btn1:Button", "btn1_txt": f"{path}/Btn1/Label:Text",
                  "btn1_lock": f"{path}/Btn1/Lock:Image", "levelPanel": f"{path}/Levels:LevelPanel",
                  "footer": f"{path}/Footer"}
    else:
        body.append(label("PvpTxt", "", rt((1, 1), None, (-470, -215), (860, 50)), 32, "#FFFFFF"))
        for i, (cap, color, y) in enumerate([("DEATH MATCH", RED, -330), ("TEAM BATTLE", BLUE, -490), ("SIMULATOR", GREY, -640)], 2):
            kids = [obj("Lock", rt((0, 0.5), None, (60, 4), (60, 60)), image("sprites/lock", "#FFFFFF", raycast=False, aspect=True))]
            if i < 4:
                kids.append(label("Best", "BEST: 0", rt((0.5, 0), None, (0, 22), (400, 36)), 28, "#FFFFFF"))
            rect = rt((1, 1), None, (-470, y), (620, 140 if i < 4 else 110))
            body.append(button(f"Btn{i}", cap, rect, color, size=56 if i < 4 else 44, children=kids))
        body.append(obj("Locker", rt((0, 0), (1, 1), (0, -90), (-80, -320)),
                        image("sprites/panel_rounded", "#2B2D42E0", ppu=1.2),
                        children=[obj("Icon", rt((0.5, 0.5), None, (0, 70), (120, 120)),
                                      image("sprites/lock", "#FFFFFF", raycast=False, aspect=True)),
                                  label("Why", "FINISH CAMPAIGN STAGE 1\nTO UNLOCK THE VERSUS MODES",
                                        rt((0.5, 0.5), None, (0, -80), (800, 140)), 40, "#FFFFFF")],
                        active=False))
        body.append(label("Footer", "", rt((1, 0), None, (-470, 36), (840, 40)), 28, GREY, outline=False))
        fields = {"isPvpPanel": True, "btn2": f"{path}/Btn2:Button", "btn3": f"{path}/Btn3:Button",
                  "btn4": f"{path}/Btn4:Button", "btn2_txt": f"{path}/Btn2/Best:Text", "btn3_txt": f"{path}/Btn3/Best:Text",
                  "btn2_lock": f"{path}/Btn2/Lock:Image", "btn3_lock": f"{path}/Btn3/Lock:Image",
                  "btn4_lock": f"{path}/Btn4/Lock:Image", "locker": f"{path}/Locker", "footer": f"{path}/Footer",
                  "pvpTxt": f"{path}/PvpTxt:Text", "simulatorPanel": f"{CANVAS}/SimulatorPanel"}
    panel = modal(name, "VERSUS" if pvp else "CAMPAIGN", width, body)
    sp = {"type": "StagePanel", "stageContent": f"{path}/StageList/Content", "stagePicker": f"{path}/StagePicker",
          "stageHeader": f"{path}/StageHeader:Text", "scrollRect": f"{path}/StageList:ScrollRect",
          "loadingBg": f"{path}/StageList/LoadingBg"}
    sp.update(fields)
    panel["components"].append(sp)
    return panel


# ---- the stores -----------------------------------------------------------------------------

def store_panel(name, kind):
    path = card_path(name)
    tabs = {"weapon": ["NORMAL", "WEIGHTY", "GUNS"], "skin": ["NORMAL", "RARE", "VARIETY"], "item": ["ITEMS"]}[kind]
    body = [label("Header1", "", rt((0, 1), None, (370, -150), (660, 56)), 40, "#FFFFFF", "MiddleLeft")]
    for i, cap in enumerate(tabs, 1):
        body.append(button(f"Tab{i}Btn", cap, rt((0, 1), None, (110 + (i - 1) * 190, -220), (180, 80)), "#FFFFFF",
                           size=32))
    if kind != "item":
        body.append(button("Tab4Btn", "SORT", rt((0, 1), None, (665, -220), (150, 80)), GREY, size=30))
    body.append(button("Tab5Btn", "SHOP", rt((0, 1), None, (300 if kind == "item" else 825, -220), (150, 80)),
                       GEM, size=30))
    for i in range(1, len(tabs) + 1):
        page = f"Panel{i}"
        lst = scroll_list("List", f"{path}/{page}", fill(),
                          {"type": "GridLayoutGroup", "cellSize": [200, 220], "spacing": [16, 16],
                           "padding": {"left": 16, "right": 16, "top": 16, "bottom": 16},
                           "constraint": "FixedColumnCount", "constraintCount": 3})
        body.append(obj(page, rt((0, 0), (0, 1), (370, -160), (700, -350)),
                        {"type": "StoreContent", "tab": i, "storePanel": f"{CANVAS}/{name}:StorePanel",
                                       "loadingBg": f"{path}/{page}/LoadingBg", "scrollRect": f"{path}/{page}/List:ScrollRect"},
                        children=[lst, loading_cover()], active=i == 1))
    body.append(obj("PickerImg", rt((0, 0), (1, 1), (0, 0), (14, 14)), image("sprites/frame", GOLD, raycast=False, ppu=1.2),
                    active=False))
    body.append(obj("PickedImg", rt((1, 1), None, (-26, -26), (56, 56)), image("sprites/check", GREEN, raycast=False, aspect=True),
                    active=False))
    info_x = -250
    body += [
        obj("InfoBg", rt((1, 0), (1, 1), (info_x, -70), (480, -160)), image("sprites/panel_rounded", PAPER, ppu=1.2)),
        label("Header2", "", rt((1, 1), None, (info_x, -150), (440, 64)), 46, NAVY, outline=False),
        label("DescText", "", rt((1, 1), None, (info_x, -300), (440, 210)), 30, NAVY, "UpperLeft", outline=False,
              font=None),
        obj("Costs", rt((1, 1), None, (info_x, -440), (440, 70)), children=[
            obj("GemIcon", rt((0, 0.5), None, (30, 0), (56, 56)), image("sprites/gem", GEM, raycast=False, aspect=True)),
            label("Cost1Txt", "0", rt((0, 0.5), None, (130, 0), (140, 60)), 40, GEM, "MiddleLeft"),
            obj("GoldIcon", rt((0, 0.5), None, (250, 0), (56, 56)), image("sprites/coin", "#FFFFFF", raycast=False, aspect=True)),
            label("Cost2Txt", "0", rt((0, 0.5), None, (350, 0), (140, 60)), 40, GOLD, "MiddleLeft")]),
        button("BuyBtn1", "BUY", rt((1, 0), None, (info_x, 250), (420, 110)), GEM, icon="sprites/gem"),
        button("BuyBtn2", "BUY", rt((1, 0), None, (info_x, 250), (420, 110)), GOLD, icon="sprites/coin"),
        button("WatchAdBtn", "WATCH AD", rt((1, 0), None, (info_x, 250), (420, 110)), PURPLE, icon="icons/video",
               active=kind != "item"),
        button("SelectBtn", "SELECT", rt((1, 0), None, (info_x, 250), (420, 110)), GREEN),
        button("TeamBtn", "TEAM", rt((1, 0), None, (info_x, 120), (420, 96)), BLUE, size=40, icon="icons/users",
               active=kind != "item"),
        obj("PreviewImg", rt((1, 1), None, (info_x, -560), (300, 90)), image("sprites/pill", "#1E2433C0", ppu=2.4),
            children=[label("Text", "NOT OWNED", fill(), 34, "#FFFFFF")], active=False),
    ]
    panel = modal(name, {"weapon": "WEAPONS", "skin": "SKINS", "item": "ITEMS"}[kind], 1840, body,
                  close_calls=[])
    card = panel["children"][0]
    panel["components"].append({
        "type": "StorePanel", "isWeaponPanel": kind == "weapon", "isSkinPanel": kind == "skin", "isItemPanel": kind == "item",
        "tab1Btn": f"{path}/Tab1Btn:Button", "tab2Btn": f"{path}/Tab2Btn:Button" if len(tabs) > 1 else None,
        "tab3Btn": f"{path}/Tab3Btn:Button" if len(tabs) > 2 else None,
        "tab4Btn": f"{path}/Tab4Btn:Button" if kind != "item" else None, "tab5Btn": f"{path}/Tab5Btn:Button",
        "panel1": f"{path}/Panel1", "panel2": f"{path}/Panel2" if len(tabs) > 1 else None,
        "panel3": f"{path}/Panel3" if len(tabs) > 2 else None, "descText": f"{path}/DescText:Text",
        "headerTxt1": f"{path}/Header1:Text", "headerTxt2": f"{path}/Header2:Text",
        "cost1Txt": f"{path}/Costs/Cost1Txt:Text", "cost2Txt": f"{path}/Costs/Cost2Txt:Text",
        "buyBtn1": f"{path}/BuyBtn1:Button", "buyBtn2": f"{path}/BuyBtn2:Button", "watchAdBtn": f"{path}/WatchAdBtn:Button",
        "selectBtn": f"{path}/SelectBtn:Button", "teamBtn": f"{path}/TeamBtn:Button",
        "previewImg": f"{path}/PreviewImg:Image", "pickerImg": f"{path}/PickerImg:Image",
        "pickedImg": f"{path}/PickedImg:Image", "ragdollStatic": "Preview", "closeBtn": f"{path}/CloseBtn:Button", "mainCanvas": f"{CANVAS}/Main",
        "teamPanel": f"{CANVAS}/TeamPanel", "sortPanel": f"{CANVAS}/SortPanel{kind.capitalize()}" if kind != "item" else None})
    # The store leaves the middle of the screen to the preview fighter: no dimming.
    panel["components"] = [c for c in panel["components"] if c["type"] != "Image"]
    card["components"][0] = rt((0, 0), (1, 1), (0, 0), (-48, -48))
    card["components"][1] = image("sprites/panel_rounded", "#F4F6FA00", ppu=1.2, raycast=False)
    for c in card["children"]:
        if c["name"] in ("Title",):
            c["components"][0] = rt((0, 1), None, (170, -56), (300, 84))
    return panel


def sort_panel(kind):
    name = f"SortPanel{kind.capitalize()}"
    path = card_path(name)
    caps = ["LOW LEVEL FIRST", "HIGH LEVEL FIRST", "", "", ""]
    body = [button(f"Btn{i}", caps[i], rt((0.5, 1), None, (0, -170 - i * 120), (520, 104)), "#FFFFFF", size=40)
            for i in range(5)]
    panel = modal(name, "SORT", 680, body, height=810)
    panel["components"].append(
        {"type": "SortPanel", "storePanel": f"{CANVAS}/{kind.capitalize()}Panel:StorePanel",
         **{f"btn{i}": f"{path}/Btn{i}:Button" for i in range(5)}})
    return panel


def shop_panel():
    name = "ShopPanel"
    path = card_path(name)
    free = button("FreeGemsBtn", "FREE GEMS", rt((0.5, 0.5), None, (0, 20), (560, 150)), GEM, size=56,
                  icon="sprites/gem",
                  children=[obj("NotReady", rt((1, 1), None, (-20, -20), (70, 70)),
                                image("icons/times-circle", RED, raycast=False, aspect=True))])
    panel1 = obj("Panel1", rt((0, 0), (1, 1), (0, -60), (-80, -280)), children=[
        label("Info", "WATCH A SHORT ADVERT FOR 250 FREE GEMS", rt((0.5, 1), None, (0, -40), (900, 60)), 36, NAVY,
              outline=False),
        free,
        label("Hint", "GOLDS COME FROM BOSS LEVELS, QUESTS AND DAILY REWARDS", rt((0.5, 0), None, (0, 40), (1000, 50)),
              30, GREY, outline=False)])
    offers = [("SKINS", "NEW LOOKS FOR YOUR FIGHTER", BLUE, f"{CANVAS}/SkinPanel"),
              ("WEAPONS", "FROM FRYING PANS TO BAZOOKAS", ORANGE, f"{CANVAS}/WeaponPanel"),
              ("ITEMS", "BOMBS, MINES AND HEALTH KITS", PURPLE, f"{CANVAS}/ItemPanel")]
    cards = []
    for cap, line, color, target in offers:
        cards.append(obj(cap.capitalize(), {"type": "RectTransform"}, {"type": "LayoutElement", "preferredHeight": 130},
                         image("sprites/button_rounded", color, ppu=1.4), {"type": "Button", "pressScale": 0.97,
                                                                          "onClickCalls": [call(f"{CANVAS}/{name}", "deactivate"),
                                                                                           call(f"{CANVAS}/Main", "deactivate"),
                                                                                           call(target, "activate")]},
                         children=[label("Name", cap, rt((0, 0.5), None, (200, 20), (360, 60)), 48, "#FFFFFF", "MiddleLeft"),
                                   label("Line", line, rt((0, 0.5), None, (330, -30), (620, 40)), 28, "#FFFFFF",
                                         "MiddleLeft")]))
    lst = scroll_list("List", f"{path}/Panel2", fill(),
                      {"type": "VerticalLayoutGroup", "padding": {"left": 16, "right": 16, "top": 16, "bottom": 16},
                       "spacing": 14, "childForceExpandHeight": False, "childControlHeight": True})
    lst["components"] = [c for c in lst["components"] if c["type"] != "Image"]
    lst["children"][0]["children"] = cards
    panel2 = obj("Panel2", rt((0, 0), (1, 1), (0, -60), (-80, -280)), children=[lst], active=False)
    body = [button("TabBtn1", "MAIN", rt((0.5, 1), None, (-150, -160), (280, 84)), "#FFFFFF", size=36),
            button("TabBtn2", "SPECIAL", rt((0.5, 1), None, (150, -160), (280, 84)), "#FFFFFF", size=36),
            panel1, panel2]
    panel = modal(name, "MAIN STORE", 1200, body, height=760)
    panel["components"].append(
        {"type": "ShopPanel", "titleTxt": f"{path}/Title:Text", "tabBtn1": f"{path}/TabBtn1:Button",
         "tabBtn2": f"{path}/TabBtn2:Button", "panel1": f"{path}/Panel1", "panel2": f"{path}/Panel2",
         "panelScroll": f"{path}/Panel2/List:ScrollRect"})
    return panel


def info_panel(name, title, lines, width=1200, height=700, extra=()):
    body = [label("Body", lines, rt((0.5, 0.5), None, (0, -30), (width - 140, height - 260)), 36, NAVY, "UpperLeft",
                  outline=False, font=None)] + list(extra)
    return modal(name, title, width, body, height=height)


def unlocked_panel():
    name = "UnlockedPanel"
    path = card_path(name)
    body = [label("HeaderTxt", "", rt((0.5, 1), None, (0, -150), (800, 70)), 48, GOLD),
            obj("Img", rt((0.5, 0.5), None, (0, 10), (260, 260)), image(None, "#FFFFFF", sliced=False, raycast=False, aspect=True)),
            label("TitleTxt", "", rt((0.5, 0), None, (0, 170), (800, 70)), 46, NAVY, outline=False),
            button("OkBtn", "GREAT!", rt((0.5, 0), None, (0, 70), (320, 100)), GREEN, calls=[call(f"{CANVAS}/{name}", "deactivate")])]
    panel = modal(name, "UNLOCKED", 1000, body, height=720)
    panel["components"].append(
        {"type": "UnlockedPanel", "headerTxt": f"{path}/HeaderTxt:Text", "titleTxt": f"{path}/TitleTxt:Text",
         "img": f"{path}/Img:Image"})
    return panel


def quit_panel():
    name = "QuitPanel"
    body = [label("Ask", "QUIT THE GAME?", rt((0.5, 0.5), None, (0, 40), (700, 90)), 56, NAVY, outline=False),
            button("YesBtn", "QUIT", rt((0.5, 0), None, (-170, 80), (300, 104)), RED,
                   calls=[call(f"{CANVAS}", "PanelStack.Quit")]),
            button("NoBtn", "STAY", rt((0.5, 0), None, (170, 80), (300, 104)), GREEN,
                   calls=[call(f"{CANVAS}/{name}", "deactivate")])]
    return modal(name, "LEAVING?", 860, body, height=520)


# ---- rewards, quests, settings and the small panels -------------------------------------------

def tabs_row(path, captions, y=-160, width=300):
    n = len(captions)
    x0 = -(n - 1) * (width + 20) / 2
    return [button(f"TabBtn{i + 1}", cap, rt((0.5, 1), None, (x0 + i * (width + 20), y), (width, 84)), "#FFFFFF", size=34)
            for i, cap in enumerate(captions)]


def badge(name="Badge", pos=(-14, -14), size=56, count="1"):
    """A red dot with a count, on the corner of what it marks."""
    return obj(name, rt((1, 1), None, pos, (size, size)), image("sprites/circle", RED, sliced=False, raycast=False),
               children=[label("Count", count, rt((0, 0), (1, 1), (0, 2), (0, 0)), 32, "#FFFFFF")])


def video_button(name, caption, rect, color=PURPLE, size=40, active=True):
    return button(name, caption, rect, color, size=size, icon="icons/video", active=active)


DAILY = [("sprites/gem", GEM, "250"), ("sprites/coin", "#FFFFFF", "2"), ("sprites/gem", GEM, "500"),
         ("sprites/coin", "#FFFFFF", "5"), ("sprites/gem", GEM, "750")]


def reward_panel():
    name = "RewardPanel"
    path = card_path(name)
    tiles = []
    for k, (sprite, tint, amount) in enumerate(DAILY):
        colour = GEM if sprite == "sprites/gem" else GOLD
        tiles.append(obj(f"Day{k + 1}", rt((0.5, 0.5), None, (-520 + k * 260, 40), (230, 300)),
                         image("sprites/panel_rounded", "#FFFFFF", ppu=1.4, raycast=False),
                         {"type": "Animator", "enabled": False, "states": [{"name": "Glow", "clip": "animations/glow"}]},
                         children=[
                             obj("Reward", rt((0.5, 0.5), None, (0, -6), (200, 200)), children=[
                                 obj("Icon", rt((0.5, 0.5), None, (0, 22), (110, 110)), image(sprite, tint, raycast=False, aspect=True)),
                                 label("Amount", amount, rt((0.5, 0), None, (0, 30), (190, 56)), 48, colour)]),
                             obj("Header", rt((0.5, 1), None, (0, -30), (210, 50)), image("sprites/pill", NAVY, ppu=2.4, raycast=False),
                                 children=[label("DayTxt", f"DAY {k + 1}", fill(), 32, "#FFFFFF")]),
                             obj("Claimed", rt((0, 0), (1, 1), (0, 0), (0, 0)), image("sprites/panel_rounded", "#1E2433A0", ppu=1.4, raycast=False),
                                 children=[obj("Check", rt((0.5, 0.5), None, (0, 0), (120, 120)),
                                               image("sprites/check", GREEN, raycast=False, aspect=True))], active=False)]))
    page1 = obj("Panel1", rt((0, 0), (1, 1), (0, -70), (-60, -300)), children=tiles + [
        button("Btn1", "COLLECT", rt((0.5, 0), None, (-250, 10), (440, 110)), GREEN, size=48, icon="icons/gift"),
        video_button("Btn2", "COLLECT x2", rt((0.5, 0), None, (250, 10), (440, 110)), size=46)])
    minutes = [10, 15, 20, 25]
    ptiles = []
    for k in range(4):
        ptiles.append(obj(f"Playtime{k + 1}", rt((0.5, 0.5), None, (-450 + k * 300, 80), (260, 270)),
                          image("sprites/panel_rounded", "#FFFFFF", ppu=1.4, raycast=False),
                          {"type": "Animator", "enabled": False, "states": [{"name": "Glow", "clip": "animations/glow"}]},
                          children=[
                              obj("Icon", rt((0.5, 0.5), None, (0, 10), (150, 150)), image(None, "#FFFFFF", sliced=False, raycast=False, aspect=True),
                                  children=[obj("Shine", rt((0.5, 0.5), None, (0, 0), (10, 10)), image(None, "#FFFFFF00", sliced=False, raycast=False)),
                                            badge("Badge", (-4, -4), 64, "5")]),
                              label("Minutes", f"{minutes[k]} MIN", rt((0.5, 0), None, (0, 26), (220, 44)), 32, NAVY, outline=False),
                              obj("Claimed", rt((0, 0), (1, 1), (0, 0), (0, 0)), image("sprites/panel_rounded", "#1E2433A0", ppu=1.4, raycast=False),
                                  children=[obj("Check", rt((0.5, 0.5), None, (0, 0), (120, 120)),
                                                image("sprites/check", GREEN, raycast=False, aspect=True))], active=False),
                              obj("Waiting", rt((0, 1), None, (34, -34), (48, 48)), image("icons/clock", GREY, raycast=False, aspect=True))]))
    page2 = obj("Panel2", rt((0, 0), (1, 1), (0, -70), (-60, -300)), children=ptiles + [
        obj("NextBg", rt((0.5, 0), None, (0, 136), (420, 64)), image("sprites/pill", NAVY, ppu=2.4, raycast=False),
            children=[label("NextTxt", "", rt((0, 0), (1, 1), (0, 2), (-30, 0)), 42, "#FFFFFF")]),
        button("Btn1_1", "CLAIM", rt((0.5, 0), None, (0, 10), (480, 110)), GREEN, size=48, icon="icons/gift", active=False),
        video_button("Btn2_1", "SKIP 5 MIN", rt((0.5, 0), None, (0, 10), (480, 110)), BLUE),
        video_button("Btn3_1", "NEW REWARDS", rt((0.5, 0), None, (0, 10), (480, 110)), active=False)], active=False)
    streak = []
    for k in range(3):
        streak.append(obj(f"CampaignReward{k + 1}", rt((0.5, 0.5), None, (-330 + k * 330, 20), (280, 240)),
                          image("sprites/panel_rounded", "#FFFFFF", ppu=1.4, raycast=False),
                          {"type": "CampaignRewardBtn", "day": k + 1, "freeGem": k != 1, "gemCount": 100 * (k + 1),
                           "freeGold": k == 1, "goldCount": 3},
                          children=[obj("Icon", rt((0.5, 0.5), None, (0, 20), (110, 110)),
                                        image("sprites/gem" if k != 1 else "sprites/coin", GEM if k != 1 else "#FFFFFF", raycast=False, aspect=True),
                                        children=[label("Amount", str(100 * (k + 1)) if k != 1 else "3", rt((0.5, 0), None, (0, -56), (200, 50)),
                                                        40, GEM if k != 1 else GOLD)]),
                                    obj("Locker", rt((0, 0), (1, 1), (0, 0), (0, 0)),
                                        image("sprites/panel_rounded", "#2B2D42F4", ppu=1.4, raycast=False),
                                        children=[obj("Lock", rt((0.5, 0.5), None, (0, 10), (90, 90)),
                                                      image("sprites/lock", "#FFFFFF", raycast=False, aspect=True)),
                                                  label("When", f"DAY {k + 1}", rt((0.5, 0), None, (0, 24), (220, 44)), 32, "#FFFFFF")])]))
    page3 = obj("Panel3", rt((0, 0), (1, 1), (0, -70), (-60, -300)), children=[
        label("Info", "FINISH TODAY'S QUESTS AND COME BACK EVERY DAY", rt((0.5, 1), None, (0, -20), (1200, 56)), 36, NAVY, outline=False)]
        + streak + [
        button("QuestsBtn", "TODAY'S QUESTS", rt((0.5, 0), None, (0, 10), (480, 110)), BLUE, size=44, icon="icons/calendar",
               calls=[call(f"{CANVAS}/{name}", "deactivate")])], active=False)
    page3["children"][-1]["components"].append({"type": "OpenPanelButton", "panel": f"{CANVAS}/QuestPanel"})
    body = tabs_row(path, ["DAILY", "PLAYTIME", "TASKS"]) + [page1, page2, page3]
    panel = modal(name, "DAILY REWARDS", 1500, body, height=800)
    panel["components"].append({
        "type": "RewardPanel", "btn1": f"{path}/Panel1/Btn1:Button", "btn2": f"{path}/Panel1/Btn2:Button",
        "btn1_1": f"{path}/Panel2/Btn1_1:Button", "btn2_1": f"{path}/Panel2/Btn2_1:Button", "btn3_1": f"{path}/Panel2/Btn3_1:Button",
        "titleTxt": f"{path}/Title:Text", "dailyItem": [f"{path}/Panel1/Day{k + 1}" for k in range(5)],
        "playtimeItem": [f"{path}/Panel2/Playtime{k + 1}" for k in range(4)], "nextRewardPlaytimeTxt": f"{path}/Panel2/NextBg/NextTxt:Text",
        "tabBtn1": f"{path}/TabBtn1:Button", "tabBtn2": f"{path}/TabBtn2:Button", "tabBtn3": f"{path}/TabBtn3:Button",
        "panel1": f"{path}/Panel1", "panel2": f"{path}/Panel2", "panel3": f"{path}/Panel3"})
    return panel


def quest_panel():
    name = "QuestPanel"
    path = card_path(name)
    lst = scroll_list("List", path, rt((0.5, 0), None, (0, 40), (1400, 500), pivot=(0.5, 0)),
                      {"type": "VerticalLayoutGroup", "padding": {"left": 16, "right": 16, "top": 16, "bottom": 16},
                       "spacing": 14, "childForceExpandHeight": False, "childControlHeight": True})
    body = tabs_row(path, ["TODAY", "NEW QUESTS"]) + [
        label("InfoTxt", "", rt((0.5, 1), None, (0, -236), (900, 50)), 36, GREEN), lst]
    panel = modal(name, "DAILY QUESTS", 1500, body, height=820)
    panel["components"].append({
        "type": "QuestPanel", "titleTxt": f"{path}/Title:Text", "infoTxt": f"{path}/InfoTxt:Text",
        "tabBtn1": f"{path}/TabBtn1:Button", "tabBtn2": f"{path}/TabBtn2:Button", "panelScroll": f"{path}/List:ScrollRect",
        "questItemPrefab": {"template": "templates/ui/menu/quest_item"}})
    return panel


def setting_button(name, caption, x, y, color="#FFFFFF", icon=None, children=(), w=560, h=100, size=36):
    return button(name, caption, rt((0.5, 1), None, (x, y), (w, h)), color, size=size, icon=icon, children=children)


def off_mark(name="Off"):
    return obj(name, rt((1, 0.5), None, (-50, 0), (60, 60)), image("icons/ban", RED, raycast=False, aspect=True), active=False)


def setting_panel():
    name = "SettingPanel"
    path = card_path(name)
    def sound_icon(icon):
        return obj("Icon", rt((0, 0.5), None, (60, 2), (64, 64)), image(icon, "#FFFFFF", raycast=False, aspect=True))
    # Child 0 the label, 1 the off mark (and 2 the blocked mark): the icon comes after them.
    audio = button("AudioBtn", "SOUND", rt((0.5, 1), None, (-300, -60), (560, 100)), BLUE, size=40,
                   children=[off_mark("Off"), sound_icon("icons/volume-up")])
    music = button("MusicBtn", "MUSIC", rt((0.5, 1), None, (300, -60), (560, 100)), BLUE, size=40,
                   children=[off_mark("Off"), obj("Blocked", rt((0, 0.5), None, (60, 2), (64, 64)),
                                                  image("sprites/lock", "#FFFFFF", raycast=False, aspect=True), active=False),
                             sound_icon("icons/music")])
    page1 = obj("Panel1", rt((0, 0), (1, 1), (0, -80), (-60, -300)), children=[
        audio, music,
        setting_button("GraphicBtn", "GRAPHICS : HIGH", -300, -180, "#FFFFFF"),
        setting_button("JoystickBtn", "JOYSTICK : DYNAMIC", 300, -180, "#FFFFFF"),
        setting_button("CameraBtn", "CAMERA SPEED : 1.0", -300, -300, "#FFFFFF"),
        setting_button("RateGameBtn", "RATE THE GAME", 300, -300, GOLD, icon="icons/star"),
        setting_button("IgBtn", "INSTAGRAM", -450, -430, PURPLE, icon="icons/camera", w=280, size=30),
        setting_button("FbBtn", "FACEBOOK", -150, -430, BLUE, icon="icons/thumbs-up", w=280, size=30),
        setting_button("PolicyBtn", "PRIVACY", 150, -430, GREY, icon="icons/shield", w=280, size=30),
        setting_button("FeedbackBtn", "SUPPORT", 450, -430, GREEN, icon="icons/envelope", w=280, size=30),
    ])
    page2 = obj("Panel2", rt((0, 0), (1, 1), (0, -80), (-60, -300)), children=[
        setting_button("AutoAllyBtn", "AUTO ALLIES : OFF", -300, -60),
        setting_button("AutoAttackerBtn", "MANUAL", 300, -60),
        setting_button("BloodBtn", "BLOOD : ON", -300, -180),
        setting_button("DismemberBtn", "DISMEMBER : ON", 300, -180),
        setting_button("AutoGrabBtn", "AUTO GRAB : ON", -300, -300),
        label("Hint", "AUTO-SLASH SWINGS AT WHOEVER COMES CLOSE", rt((0.5, 1), None, (300, -300), (560, 100)), 28, GREY,
              outline=False, font=None),
    ], active=False)
    version = obj("VersionTxt", rt((1, 0), None, (-200, 34), (300, 40)),
                  {"type": "Text", "text": "", "fontSize": 26, "color": GREY, "alignment": "MiddleRight", "raycastTarget": False},
                  {"type": "AppVersionTxt"})
    body = tabs_row(path, ["MAIN", "GAMEPLAY"]) + [page1, page2, version]
    panel = modal(name, "SETTINGS - MAIN", 1400, body, height=800)
    b = lambda page, n: f"{path}/{page}/{n}:Button"
    panel["components"].append({
        "type": "SettingPanel", "igBtn": b("Panel1", "IgBtn"), "fbBtn": b("Panel1", "FbBtn"), "audioBtn": b("Panel1", "AudioBtn"),
        "musicBtn": b("Panel1", "MusicBtn"), "feedbackBtn": b("Panel1", "FeedbackBtn"), "policyBtn": b("Panel1", "PolicyBtn"),
        "rateGameBtn": b("Panel1", "RateGameBtn"), "graphicBtn": b("Panel1", "GraphicBtn"),
        "joystickBtn": b("Panel1", "JoystickBtn"), "cameraBtn": b("Panel1", "CameraBtn"),
        "autoAllyBtn": b("Panel2", "AutoAllyBtn"), "bloodBtn": b("Panel2", "BloodBtn"), "dismemberBtn": b("Panel2", "DismemberBtn"),
        "autoAttackerBtn": b("Panel2", "AutoAttackerBtn"), "autoGrabBtn": b("Panel2", "AutoGrabBtn"),
        "tabBtn1": f"{path}/TabBtn1:Button", "tabBtn2": f"{path}/TabBtn2:Button", "titleTxt": f"{path}/Title:Text",
        "panel1": f"{path}/Panel1", "panel2": f"{path}/Panel2"})
    return panel


def feedback_panel():
    name = "FeedbackPanel"
    path = card_path(name)
    stars = [obj(f"Star{k + 1}", rt((0.5, 0.5), None, (-280 + k * 140, 30), (120, 120)),
                 image("sprites/star", "#808080", raycast=True, aspect=True), {"type": "Button", "pressScale": 0.9, "selectedScale": 1.15})
             for k in range(5)]
    strip = obj("Stars", rt((0.5, 0.5), None, (0, 30), (760, 160)), image("sprites/pill", NAVY, ppu=1.2, raycast=False))
    later = button("LaterBtn", "LATER", rt((0.5, 0), None, (-180, 50), (300, 100)), GREY, size=40, active=False)
    later["components"].append({"type": "CloseButton", "panel": f"{CANVAS}/{name}"})
    body = [label("Ask", "HOW DO YOU LIKE THE GAME?", rt((0.5, 1), None, (0, -140), (800, 60)), 40, NAVY, outline=False),
            strip] + stars + [
            label("TapTxt", "TAP A STAR TO RATE", rt((0.5, 0), None, (0, 110), (700, 50)), 38, BLUE, outline=False),
            button("RateBtn", "RATE", rt((0.5, 0), None, (180, 50), (300, 100)), GREEN, size=40, active=False),
            later]
    panel = modal(name, "ENJOYING RAGBRAWL?", 1000, body, height=600)
    panel["components"].append({
        "type": "FeedbackPanel", "rateBtn": f"{path}/RateBtn:Button", "laterBtn": f"{path}/LaterBtn:Button",
        **{f"star{k + 1}": f"{path}/Star{k + 1}:Button" for k in range(5)}, "tapTxt": f"{path}/TapTxt:Text",
        "rateGameBtn": f"{card_path('SettingPanel')}/Panel1/RateGameBtn:Button"})
    return panel


TIERS = [("NOVICE", "LEVEL 1 - 49", "icons/shield"), ("PRO", "LEVEL 50 - 99", "icons/star"), ("MASTER", "LEVEL 100", "icons/trophy")]


def rank_slider(path, name, rect, handle=True, maximum=100.0, knob=(64, 64)):
    kids = [obj("Fill", rt(size=(0, 0)), image("sprites/pill", GOLD, ppu=2.9, raycast=False))]
    if handle:
        kids.append(obj("Handle", rt(size=knob), image("icons/shield", "#FFFFFF", raycast=False, aspect=True)))
    comp = {"type": "Slider", "interactable": False, "minValue": 0, "maxValue": maximum, "fillRect": f"{path}/{name}/Track/Fill"}
    if handle:
        comp["handleRect"] = f"{path}/{name}/Track/Handle"
    return obj(name, rect, comp, children=[
        obj("Track", rt((0, 0.5), (1, 0.5), (0, 0), (0, 22)), image("sprites/pill", "#D3DAE6", ppu=2.9, raycast=False), children=kids)])


def rank_panel():
    name = "RankPanel"
    path = card_path(name)
    bar_w = 1000
    anchors = [obj(f"Mark{k + 1}", rt((0.5, 0.5), None, (-bar_w / 2 + bar_w * (k + 1) / 10, -40), (22, 44)),
                   image("sprites/pill", GREY, ppu=2.9, raycast=False)) for k in range(10)]
    body = [label("RankHeaderTxt", "(NOVICE) RANK 0", rt((0.5, 1), None, (0, -150), (900, 64)), 48, GOLD),
            label("Why", "YOUR RANK RISES WITH YOUR LEVEL. THE HIGHER IT IS, THE TOUGHER THE BOTS YOU MEET.",
                  rt((0.5, 1), None, (0, -226), (1100, 80)), 30, NAVY, outline=False, font=None),
            rank_slider(path, "RankSlider", rt((0.5, 0.5), None, (0, 40), (bar_w, 80)))] + anchors
    for k, (tier, levels, icon) in enumerate(TIERS):
        x = -380 + k * 380
        body.append(obj(f"Logo{k + 1}", rt((0.5, 0), None, (x, 280), (100, 100)), image(icon, GOLD, raycast=False, aspect=True)))
        body.append(obj(f"Text{k + 1}", rt((0.5, 0), None, (x, 190), (320, 60)),
                        text(tier, 46, "#FFFFFF"),
                        {"type": "Animator", "enabled": False, "states": [{"name": "Pop", "clip": "animations/pulse"}]}))
        body.append(label(f"Text{k + 1}{k + 1}", levels, rt((0.5, 0), None, (x, 125), (320, 46)), 30, "#FFFFFF"))
    strip = obj("TierStrip", rt((0.5, 0), None, (0, 40), (1180, 270), pivot=(0.5, 0)), image("sprites/panel_rounded", NAVY, ppu=1.2, raycast=False))
    body.insert(len(body) - 9, strip)
    panel = modal(name, "YOUR RANK", 1300, body, height=800)
    panel["components"].append({
        "type": "RankPanel", "rankSlider": f"{path}/RankSlider:Slider", "headerTxt": f"{path}/RankHeaderTxt:Text",
        **{f"logo{k + 1}": f"{path}/Logo{k + 1}:Image" for k in range(3)},
        **{f"Text{k + 1}": f"{path}/Text{k + 1}:Text" for k in range(3)},
        **{f"Text{k + 1}{k + 1}": f"{path}/Text{k + 1}{k + 1}:Text" for k in range(3)},
        "anchors": [f"{path}/Mark{k + 1}:Image" for k in range(10)]})
    return panel


def team_panel():
    name = "TeamPanel"
    path = card_path(name)
    slots = []
    for k in range(4):
        slots.append(button(f"Team{k + 1}Btn", f"SLOT {k + 1}", rt((0.5, 0.5), None, (-390 + k * 260, 10), (230, 260)), BLUE, size=34,
                            children=[obj("Img", rt((0.5, 0.5), None, (0, 30), (150, 150)),
                                          image("icons/question", "#FFFFFF", raycast=False, aspect=True),
                                          {"type": "TeamImage", "index": k, "teamPanel": f"{CANVAS}/{name}:TeamPanel",
                                           "random": "icons/question"})]))
        slots[-1]["children"][0]["components"].insert(0, {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0],
                                                          "pivot": [0.5, 0], "anchoredPosition": [0, 14], "sizeDelta": [-20, 50]})
    body = [label("Info", "PUT THE BROWSED ENTRY IN A SLOT: YOUR ALLIES WEAR IT IN TEAM BATTLES",
                  rt((0.5, 1), None, (0, -140), (1000, 60)), 30, NAVY, outline=False, font=None)] + slots + [
            button("ResetTeamBtn", "RESET", rt((0.5, 0), None, (0, 50), (320, 100)), RED, size=40, icon="icons/undo")]
    panel = modal(name, "TEAM", 1160, body, height=700)
    panel["components"].append({
        "type": "TeamPanel", **{f"team{k + 1}Btn": f"{path}/Team{k + 1}Btn:Button" for k in range(4)},
        "resetTeamBtn": f"{path}/ResetTeamBtn:Button"})
    return panel


def choice_list(name, path, rect, caption, options):
    """A choice list: its caption, an arrow, and the list it opens below itself."""
    here = f"{path}/{name}"
    item = obj("Item", rt((0, 1), (1, 1), (0, 0), (0, 62), pivot=(0.5, 1)),
               image("sprites/button_rounded", "#FFFFFF", ppu=2),
               {"type": "Toggle", "graphic": f"{here}/List/Content/Item/Tick:Image"},
               children=[obj("Label", rt((0, 0), (1, 1), (-22, 2), (-80, 0)),
                             {"type": "Text", "fontSize": 30, "color": NAVY, "alignment": "MiddleLeft", "raycastTarget": False}),
                         obj("Tick", rt((1, 0.5), None, (-14, 2), (40, 40), pivot=(1, 0.5)),
                             image("sprites/check", GREEN, raycast=False))])
    lst = obj("List", rt((0, 0), (1, 0), (0, -6), (0, 62 * len(options) + 28), pivot=(0.5, 1)),
              image("sprites/panel_rounded", "#FFFFFF", ppu=1.4),
              children=[obj("Content", rt((0, 1), (1, 1), (0, -14), (-24, 62), pivot=(0.5, 1)), children=[item])],
              active=False)
    return obj(name, rect, image("sprites/button_rounded", PAPER, ppu=1.6),
               {"type": "Dropdown", "captionText": f"{here}/Caption:Text", "template": f"{here}/List",
                "itemText": f"{here}/List/Content/Item/Label:Text", "options": [{"text": o} for o in options]},
               children=[label("Header", caption, rt((0, 1), None, (4, 6), (300, 36), pivot=(0, 0)), 26, GREY, "MiddleLeft",
                               outline=False),
                         obj("Caption", rt((0, 0), (1, 1), (-22, 3), (-80, 0)),
                             {"type": "Text", "fontSize": 30, "color": NAVY, "alignment": "MiddleLeft", "raycastTarget": False}),
                         obj("Arrow", rt((1, 0.5), None, (-18, 2), (30, 30), pivot=(1, 0.5)),
                             image("icons/arrow-down", "#5B6680", raycast=False, aspect=True)), lst])


def simulator_panel():
    name = "SimulatorPanel"
    path = card_path(name)
    # One column of choice lists beside the add button: a list takes the up and down keys for its
    # value, so left and right must lead out of it to the buttons.
    lists = [("ModeDd", "MODE", ["DEATH MATCH", "TEAM BATTLE"], -230, -290),
             ("SkinDd", "BOTS WEAR", ["RANDOM", "MY SKIN"], -230, -415),
             ("WeaponDd", "BOTS HOLD", ["RANDOM", "FISTS"], -230, -540),
             ("GroundDd", "GROUND", ["GRASS", "SNOW"], -230, -665)]
    choices = [choice_list(n, f"{path}/Customize", rt((0.5, 1), None, (x, y), (520, 76)), cap, opts)
               for n, cap, opts, x, y in lists]
    customize = obj("Customize", fill(), children=choices)
    customize["components"].append({"type": "CustomizePanel", **{
        f: f"{path}/Customize/{n}:Dropdown" for f, n in
        [("modedd", "ModeDd"), ("skindd", "SkinDd"), ("weapondd", "WeaponDd"), ("grounddd", "GroundDd")]}})
    body = [label("Body", "WATCH BOTS FIGHT IT OUT ON THIS ARENA. ADD THE FIGHTERS YOU HAVE UNLOCKED.",
                  rt((0.5, 1), None, (0, -150), (1000, 90)), 34, NAVY, "MiddleCenter", outline=False, font=None),
            customize,
            button("AddBtn", "ADD FIGHTER", rt((0.5, 0.5), None, (330, -100), (400, 120)), GREEN, size=44, icon="icons/plus")]
    panel = modal(name, "SIMULATOR", 1200, body, height=800)
    panel["components"].append({"type": "SimulatorPanel", "addButton": f"{path}/AddBtn:Button",
                                "selectorPanel": f"{CANVAS}/SelectorPanel"})
    return panel


def selector_panel():
    name = "SelectorPanel"
    path = card_path(name)
    lst = scroll_list("List", path, rt((0.5, 0), None, (0, 40), (1100, 560), pivot=(0.5, 0)),
                      {"type": "GridLayoutGroup", "cellSize": [160, 160], "spacing": [16, 16],
                       "padding": {"left": 16, "right": 16, "top": 16, "bottom": 16},
                       "constraint": "FixedColumnCount", "constraintCount": 6})
    panel = modal(name, "UNLOCKED FIGHTERS", 1200, [lst], height=760)
    panel["components"].append({"type": "SelectorPanel", "isSkin": True, "scrollRect": f"{path}/List:ScrollRect",
                                "selectorItemPrefab": {"template": "templates/ui/menu/selector_item"}})
    return panel


# ---- the scene ------------------------------------------------------------------------------

PANELS = ["StagePanel", "StagePanel2", "SkinPanel", "WeaponPanel", "ItemPanel", "SortPanelSkin", "SortPanelWeapon",
          "TeamPanel", "SimulatorPanel", "SelectorPanel", "ShopPanel", "SettingPanel", "RewardPanel", "QuestPanel", "TutorialPanel",
          "AboutPanel", "RankPanel", "FeedbackPanel", "UnlockedPanel", "QuitPanel"]


def scene():
    c = CANVAS
    panels = [
        stage_panel("StagePanel", False), stage_panel("StagePanel2", True),
        store_panel("SkinPanel", "skin"), store_panel("WeaponPanel", "weapon"), store_panel("ItemPanel", "item"),
        sort_panel("skin"), sort_panel("weapon"),
        team_panel(), simulator_panel(), selector_panel(),
        shop_panel(), setting_panel(), reward_panel(), quest_panel(),
        info_panel("TutorialPanel", "HOW TO PLAY",
                   "MOVE: W A S D, THE LEFT STICK OR THE LEFT ON-SCREEN STICK\n"
                   "ATTACK AND AIM: HOLD THE LEFT MOUSE BUTTON, THE RIGHT STICK OR THE RIGHT ON-SCREEN STICK\n"
                   "LOOK AROUND: MOVE THE MOUSE OR DRAG ON THE ARENA\n"
                   "GRAB: WALK INTO A WEAPON OR AN ITEM; PUNCH HARD TO KNOCK OUT\n"
                   "CAMERA AND STOP TIME: SPACE OR THE ON-SCREEN BUTTONS", width=1500, height=760),
        info_panel("AboutPanel", "WELCOME!",
                   "EVERY FIGHTER IS A FLOPPY RAGDOLL. PUNCH, GRAB, SWING AND SHOOT YOUR WAY THROUGH THE CAMPAIGN, "
                   "THEN TAKE ON EVERYONE IN DEATH MATCH AND TEAM BATTLE.\n\nWIN GEMS, LEVEL UP AND UNLOCK NEW SKINS, "
                   "WEAPONS AND ITEMS IN THE STORE.", width=1300, height=720),
        rank_panel(), feedback_panel(),
        unlocked_panel(), quit_panel(),
    ]
    menu = {"type": "MainMenuCanvas"}
    for f, p in [("weaponPanel", "WeaponPanel"), ("skinPanel", "SkinPanel"), ("itemPanel", "ItemPanel"),
                 ("stagePanel", "StagePanel"), ("stagePanel2", "StagePanel2"), ("shopPanel", "ShopPanel"),
                 ("settingPanel", "SettingPanel"), ("mainCanvas", "Main"), ("rewardPanel", "RewardPanel"),
                 ("questPanel", "QuestPanel"), ("feedbackPanel", "FeedbackPanel"), ("tutorialPanel", "TutorialPanel"),
                 ("aboutPanel", "AboutPanel"), ("rankPanel", "RankPanel"), ("unlockedPanel", "UnlockedPanel")]:
        menu[f] = f"{c}/{p}"
    m = f"{c}/Main"
    for f, p in [("weaponBtn", "Stores/WeaponBtn"), ("skinBtn", "Stores/SkinBtn"), ("itemBtn", "Stores/ItemBtn"),
                 ("stageBtn", "Play/StageBtn"), ("stageBtn2", "Play/StageBtn2"), ("rewardBtn", "Play/RewardBtn"),
                 ("questBtn", "Play/QuestBtn"), ("tutorialBtn", "Play/TutorialBtn"), ("settingBtn", "TopBar/SettingBtn"),
                 ("playTutorialBtn", "Play/PlayTutorialBtn")]:
        menu[f] = f"{m}/{p}:Button"
    menu["freeGemsBtn"] = f"{card_path('ShopPanel')}/Panel1/FreeGemsBtn:Button"
    menu["promoBtn1"] = f"{m}/Promos/PromoBtn1"
    menu["promoBtn2"] = f"{m}/Promos/PromoBtn2"
    menu["playerRankTxt"] = f"{m}/TopBar/RankBtn/Label:Text"
    menu["playerName"] = f"{m}/TopBar/NameField:InputField"
    stack = {"type": "PanelStack", "mainPage": m, "panels": [f"{c}/{p}" for p in PANELS], "wallet": f"{c}/Wallet", "quitPanel": f"{c}/QuitPanel"}
    canvas = obj(c, {"type": "Canvas"}, {"type": "RectTransform"}, menu, stack, tag="_MainMenuCanvas",
                 children=[main_page()] + panels[2:5] + [wallet()] + panels[:2] + panels[5:])
    return {"objects": [
        {"name": "StateLoader", "components": [{"type": "GameStateBootstrap", "gameState": {"template": "templates/GameData"}}]},
        {"name": "Sky", "components": [{"type": "Environment"}]},
        {"name": "Sun", "rotation": [48, -35, 0], "components": [{"type": "Light", "intensity": 1.15}]},
        # The preview fighter on its podium, framed by the menu camera between the menu's columns.
        {"name": "Ground", "position": [0, -1.25, 8], "scale": [60, 0.2, 40],
         "components": [{"type": "MeshRenderer", "shape": "Box", "color": "#7BC47F"}]},
        {"name": "Backdrop", "children": backdrop()},
        {"name": "Podium", "position": [0, -1.12, 0], "scale": [2.4, 0.24, 2.4],
         "components": [{"type": "MeshRenderer", "shape": "Cylinder", "color": "#FFD9A0"}]},
        {"name": "Preview", "position": [0, 0, 0], "rotation": [0, 0, 0], "components": [{"type": "RagdollStatic"}]},
        {"name": "CameraRig", "position": [0, 1.0, -7.6], "rotation": [3, 0, 0], "children": [
            {"name": "MenuCamera", "components": [{"type": "Camera", "fieldOfView": 38},
                                                  {"type": "MenuCamera", "ragdollStatic": "Preview"}]}]},
        canvas,
    ]}


def backdrop():
    """A toy arena behind the podium: a ring of bright blocks, a few trees and floating crates."""
    shapes = []
    blocks = [(-9, 2.0, 14, 3, 4, 3, "#FF7A45"), (-4.5, 1.2, 16, 4, 2.4, 3, "#45A3FF"), (0.5, 2.6, 18, 3, 5.2, 3, "#A066FF"),
              (5.5, 1.6, 15, 4, 3.2, 3, "#FFC21E"), (10, 2.2, 13, 3, 4.4, 3, "#FF4D5E"), (-13, 1.0, 10, 3, 2, 3, "#3DDC84"),
              (14, 1.0, 10, 3, 2, 3, "#3EE6C1")]
    for i, (x, y, z, w, h, d, c) in enumerate(blocks):
        shapes.append({"name": f"Block{i + 1}", "position": [x, y - 1.2, z], "scale": [w, h, d],
                       "components": [{"type": "MeshRenderer", "shape": "RoundedBox", "color": c}]})
    for i, (x, z) in enumerate([(-7, 8), (8, 9), (-11, 5), (12, 6)]):
        shapes.append({"name": f"Tree{i + 1}", "position": [x, 0.4, z], "scale": [1.6, 3.2, 1.6],
                       "components": [{"type": "MeshRenderer", "shape": "Cone", "color": "#2E9E5B"}]})
        shapes.append({"name": f"Trunk{i + 1}", "position": [x, -0.9, z], "scale": [0.4, 0.8, 0.4],
                       "components": [{"type": "MeshRenderer", "shape": "Cylinder", "color": "#8A5A3C"}]})
    return shapes


def strip_none(o):
    if isinstance(o, dict):
        return {k: strip_none(v) for k, v in o.items() if v is not None}
    if isinstance(o, list):
        return [strip_none(v) for v in o]
    return o


def dump_object(o, indent):
    """An object with each component on one line and its children below it, indented."""
    pad = " " * indent
    head = {k: v for k, v in o.items() if k not in ("components", "children")}
    parts = [json.dumps(head, ensure_ascii=False)[1:-1]]
    if "components" in o:
        comps = ",\n".join(pad + "  " + json.dumps(c, ensure_ascii=False) for c in o["components"])
        parts.append('"components": [\n' + comps + "\n" + pad + "]")
    if o.get("children"):
        kids = ",\n".join(dump_object(c, indent + 2) for c in o["children"])
        parts.append('"children": [\n' + kids + "\n" + pad + "]")
    return pad + "{" + ", ".join(parts) + "}"


def render():
    header = "// The main menu. Written by tools/menu_scene/main_menu.py: edit the script and run it again.\n"
    objects = ",\n".join(dump_object(o, 2) for o in strip_none(scene())["objects"])
    return header + '{"objects": [\n' + objects + "\n]}\n"


if __name__ == "__main__":
    out = render()
    if "--check" in sys.argv:
        sys.exit(0 if OUT.read_text() == out else 1)
    OUT.write_text(out)
