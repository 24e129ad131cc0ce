#!/usr/bin/env python3
# Writes the main-menu scene (scene 0, the scene the game opens on):
#   data/scenes/menu.json   the camera with the music, the showroom's five hero models, the menu canvas
#                           (main menu, showroom, level list, settings, share, more apps, quit dialog,
#                           loading panel) driven by UI_Script, and the ad mediator object "AdManager"
#   data/ui/sprites.json    gets (or keeps) the level buttons' locked and unlocked looks
# Run from anywhere:  python3 tools/scenes/make_menu_scene.py
# The output is deterministic; commit the generated JSON.
#
# Button codes: Main_Menu(0) opens the showroom, 16 the level list straight from the main menu; the
# showroom's play button (6) goes on to the list; the list's back button (10) returns to the showroom
# and its close button (17) to whatever was under it. The share and more-apps panels are closed by
# codes 11 and 12; the main menu's SHARE and MORE GAMES buttons open them by switching the panels
# themselves (GameObject.SetActive bindings), and the main menu carries the rate-us and cross-promotion
# links too.

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True
# The showroom models wear the same figures as the rescue scene's hero templates.
import make_rescue_scene as rescue  # noqa: E402

# The record builders, the ad mediator and the JSON layout are the action scene generator's, so the two
# scenes are written alike.
comp, obj, rect, stretched = rescue.comp, rescue.obj, rescue.rect, rescue.stretched
text_obj, image_obj, binding = rescue.text_obj, rescue.image_obj, rescue.binding

# The ad mediator with its three adapters, exactly as the action scene carries it: the first copy
# (the menu's) survives every later scene load.
ad_manager = rescue.ad_manager


# The JSON layout of every generated file: the rescue generator's.
compact = rescue.compact


ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DATA = os.path.join(ROOT, "data")

# Showroom order: the rescue scene's hero templates (GameManager.players) and names use the same order.
# The object names are the ownership keys; the first hero is free.
HEROES = [
    # model name, price (coins)
    ("HeroNova", 0),
    ("HeroVolt", 500),
    ("HeroAtlas", 1000),
    ("HeroEmber", 1500),
    ("HeroTide", 2500),
]

LINKS = {
    "developerPageUrl": "https://play.example.com/store/apps/developer?id=Hero+City+Studio",
    "shareLinkPrefix": "https://social.example.com/sharer/sharer.php?u=https://play.example.com/store/apps/details?id=",
    "rateUsUrl": "https://play.example.com/store/apps/details?id=com.herocity.game",
    "crossPromoUrl1": "https://play.example.com/store/apps/details?id=com.herocity.racer",
    "crossPromoUrl2": "https://play.example.com/store/apps/details?id=com.herocity.puzzle",
}
BUNDLE_ID = "com.herocity.game"

LOCKED_SPRITE = "LevelLocked"


def unlocked_sprite(level):
    return "LevelOpen%d" % level


SPRITES = {LOCKED_SPRITE: {"size": [160, 160]}}
SPRITES.update({unlocked_sprite(L): {"size": [160, 160]} for L in range(1, 11)})


def ui(method, argument=None):
    return binding("#canvas", "UI_Script", method, argument)


def button(name, label, pos, binds, size=(260, 70), color=(0.2, 0.45, 0.85, 1.0), oid=None, active=True,
           interactable=True, sprite=None, anchor=(0.5, 0.5)):
    image = {"color": list(color)}
    if sprite:
        image["sprite"] = sprite
    fields = {"onClick": binds if isinstance(binds, list) else [binds]}
    if not interactable:
        fields["interactable"] = False
    return obj(name, oid=oid, active=active,
               comps=[rect(anchor, anchor, pos, size), comp("Image", image), comp("Button", fields)],
               children=[text_obj("Label", label, size=size, font=26)])


def open_panel(panel_id):
    # The main menu gives way to a panel that UI_Script only closes.
    return [binding("#mainMenu", "GameObject", "SetActive", False), binding(panel_id, "GameObject", "SetActive", True)]


def menu_button(name, label, pos, code, **kw):
    return button(name, label, pos, ui("Main_Menu", code), **kw)


def panel(name, children, oid, active=False, color=(0.05, 0.05, 0.1, 0.9)):
    return obj(name, comps=[stretched(), comp("Image", {"color": list(color)})], children=children,
               active=active, oid=oid)


def stat_bar(name, label, y, oid):
    return obj(name, comps=[rect((0, 0.5), (0, 0.5), (260, y), (300, 28))], children=[
        text_obj("Label", label, pos=(-230, 0), size=(160, 28), font=22, align="middleRight"),
        image_obj("Back", (0.15, 0.15, 0.2, 1), size=(300, 28)),
        image_obj("Fill", (0.95, 0.75, 0.2, 1), size=(300, 28), oid=oid,
                  fields={"type": "filled", "fillMethod": "horizontal", "fillOrigin": 0, "fillAmount": 0.0}),
    ])


def main_menu():
    return panel("MainMenu", active=True, oid="mainMenu", color=(0.05, 0.08, 0.16, 1), children=[
        text_obj("Title", "HERO CITY", pos=(0, 260), size=(800, 100), font=72),
        menu_button("Play", "PLAY", (0, 120), 0, size=(320, 90), color=(0.9, 0.55, 0.1, 1)),
        menu_button("Levels", "LEVELS", (0, 20), 16),
        menu_button("Settings", "SETTINGS", (0, -70), 2),
        menu_button("Quit", "QUIT", (0, -160), 4),
        button("Share", "SHARE", (-480, -280), open_panel("#share"), size=(200, 60)),
        button("RateUs", "RATE US", (-240, -280), ui("rateus"), size=(200, 60)),
        button("MoreGames", "MORE GAMES", (0, -280), open_panel("#moreApps"), size=(200, 60)),
        button("CrossPromo1", "HERO RACER", (240, -280), ui("cross_promo_1"), size=(200, 60)),
        button("CrossPromo2", "HERO PUZZLE", (480, -280), ui("cross_promo_2"), size=(200, 60)),
    ])


def showroom():
    return panel("Showroom", oid="showroom", color=(0.05, 0.05, 0.1, 0.35), children=[
        text_obj("Title", "CHOOSE YOUR HERO", pos=(0, 300), size=(800, 70), font=44),
        stat_bar("Speed", "SPEED", 120, "speedBar"),
        stat_bar("Acceleration", "POWER", 70, "accelerationBar"),
        stat_bar("Handling", "AGILITY", 20, "handlingBar"),
        text_obj("Price", "", pos=(0, -150), size=(300, 60), font=40, oid="price"),
        text_obj("Owned", "OWNED", pos=(0, -150), size=(300, 60), font=34, oid="owned"),
        image_obj("Lock", (1, 1, 1, 0.9), pos=(0, 0), size=(120, 120), oid="lock", active=False),
        menu_button("Previous", "<", (-520, 0), 14, size=(90, 90)),
        menu_button("Next", ">", (520, 0), 13, size=(90, 90)),
        menu_button("Buy", "BUY", (0, -240), 15, oid="buy", active=False, color=(0.2, 0.7, 0.3, 1)),
        menu_button("Play", "PLAY", (0, -240), 6, oid="play", color=(0.9, 0.55, 0.1, 1)),
        menu_button("Back", "BACK", (-520, -300), 5, size=(180, 60)),
        text_obj("Message", "NOT ENOUGH COINS", pos=(0, 200), size=(600, 60), font=36, oid="message",
                 active=False, color=(1, 0.35, 0.3, 1)),
    ])


def level_list():
    first = button("Level1", "1", (-420, 0), ui("LevelSelectionFunction", 1), size=(140, 140),
                   sprite=unlocked_sprite(1), color=(1, 1, 1, 1))
    lockable = [button("Level%d" % L, str(L), (-420 + 105 * (L - 1), 0), ui("LevelSelectionFunction", L),
                       size=(100, 140), oid="level%d" % L, interactable=False, sprite=LOCKED_SPRITE,
                       color=(1, 1, 1, 1))
                for L in range(2, 11)]
    return panel("LevelSelection", oid="levelSelection", children=[
        text_obj("Title", "SELECT LEVEL", pos=(0, 280), size=(800, 70), font=44),
        obj("List", comps=[rect(size=(1100, 180))], children=[first] + lockable),
        obj("ScrollBar", oid="scrollBar", comps=[
            rect(pos=(0, -130), size=(900, 24)), comp("Image", {"color": [0.2, 0.2, 0.3, 1]}),
            comp("Scrollbar", {"size": 0.2, "value": 0.0})]),
        button("Back", "<", (-520, -130), ui("ScrollBar", 2), size=(80, 80)),
        button("Forward", ">", (520, -130), ui("ScrollBar", 1), size=(80, 80)),
        button("Endless", "ENDLESS", (0, -230), ui("Endless"), size=(300, 80), color=(0.75, 0.2, 0.2, 1)),
        menu_button("BackToShowroom", "BACK", (-520, -300), 10, size=(180, 60)),
        menu_button("Close", "X", (560, 300), 17, size=(70, 70)),
    ])


def settings():
    return panel("Settings", oid="settings", children=[
        text_obj("Title", "SETTINGS", pos=(0, 250), size=(600, 70), font=44),
        # Each button shows the state it stands for and is pressed to leave it.
        button("SoundOn", "SOUND ON", (-150, 80), ui("SoundFunction", 1), oid="soundOn"),
        button("SoundOff", "SOUND OFF", (150, 80), ui("SoundFunction", 2), oid="soundOff"),
        button("MusicOn", "MUSIC ON", (-150, -20), ui("SoundFunction", 3), oid="musicOn"),
        button("MusicOff", "MUSIC OFF", (150, -20), ui("SoundFunction", 4), oid="musicOff"),
        button("Done", "DONE", (0, -160), ui("SoundFunction", 5)),
        menu_button("Close", "X", (560, 300), 9, size=(70, 70)),
    ])


def share():
    return panel("Share", oid="share", children=[
        text_obj("Title", "TELL YOUR FRIENDS", pos=(0, 200), size=(700, 70), font=44),
        menu_button("Share", "SHARE", (0, 0), 3),
        menu_button("Close", "X", (560, 300), 11, size=(70, 70)),
    ])


def more_apps():
    return panel("MoreApps", oid="moreApps", children=[
        text_obj("Title", "MORE GAMES", pos=(0, 250), size=(600, 70), font=44),
        button("CrossPromo1", "HERO RACER", (-200, 50), ui("cross_promo_1")),
        button("CrossPromo2", "HERO PUZZLE", (200, 50), ui("cross_promo_2")),
        menu_button("Developer", "ALL OUR GAMES", (0, -80), 1),
        menu_button("Close", "X", (560, 300), 12, size=(70, 70)),
    ])


def exit_dialog():
    return panel("Exit", oid="exit", children=[
        text_obj("Title", "QUIT HERO CITY?", pos=(0, 150), size=(700, 70), font=44),
        menu_button("Yes", "YES", (-160, -40), 8),
        menu_button("No", "NO", (160, -40), 7),
    ])


def loading():
    return panel("Loading", oid="loading", color=(0, 0, 0, 1), children=[
        text_obj("Label", "LOADING...", pos=(0, 60), size=(500, 80), font=40),
        obj("Slider", oid="slider", comps=[rect(pos=(0, -60), size=(700, 30)),
                                           comp("Image", {"color": [0.2, 0.2, 0.3, 1]}),
                                           comp("Slider", {"value": 0.0})],
            children=[image_obj("Fill", (0.95, 0.75, 0.2, 1), size=(700, 30), oid="sliderFill")]),
    ])


def ui_script():
    fields = {
        "mainMenuPanel": "#mainMenu", "carSelectionPanel": "#showroom", "levelSelectionPanel": "#levelSelection",
        "moreAppsPanel": "#moreApps", "settingsPanel": "#settings", "sharePanel": "#share", "exitPanel": "#exit",
        "Buycarbtn": "#buy", "playbtn": "#play", "messageTxt": "#message",
        "cars": ["#hero%d" % i for i in range(len(HEROES))],
        "carSpeed": "#speedBar", "CarAccelaration": "#accelerationBar", "CarHandling": "#handlingBar",
        "carPriceTxt": "#price", "coinTxt": "#coins", "carPrice": [price for _, price in HEROES],
        "loadingPanel": "#loading", "slider": "#slider",
        "levelButtons": ["#level%d" % L for L in range(2, 11)],
        "unlockImage": [unlocked_sprite(L) for L in range(2, 11)],
        "soundONBtn": "#soundOn", "soundOFFBtn": "#soundOff", "musicONBtn": "#musicOn", "musicOffBtn": "#musicOff",
        "CarLockImage": "#lock", "buttonClick": "ButtonClick", "slectionClip": "Coin", "nextClip": "SlashB",
        "audioSource": "#canvas", "bundleID": BUNDLE_ID, "scrollBar": "#scrollBar", "txt1": "#owned",
    }
    fields.update(LINKS)
    return comp("UI_Script", fields)


def canvas():
    coins = text_obj("Coins", "0", pos=(-120, -40), size=(200, 50), font=34, align="middleRight",
                     anchor=(1, 1), oid="coins")
    return obj("Canvas", oid="canvas", comps=[
        comp("Canvas"), stretched(), comp("AudioSource", {"playOnAwake": False}), ui_script(),
    ], children=[main_menu(), showroom(), level_list(), settings(), share(), more_apps(), exit_dialog(), coins,
                 loading()])


def hero_model(index, name):
    # Models stand on the turntable in front of the camera; the menu shows one at a time. They have no
    # limb markers, so arms and legs hang from the body where the template's markers put them.
    colors = rescue.HERO_COLORS[name]
    head = rescue.fighter_parts(colors)["head"]
    limbs = [p for p in rescue.fighter_figure_flat(colors) if p["name"] != "HeadShape"]
    return obj(name, oid="hero%d" % index, pos=[0, 0, 0], rot=[0, 180, 0], children=[
        obj("Body", pos=[0, 1.0, 0], children=[obj("Head", pos=[0, 0.65, 0], children=head)] + limbs)])


def scene():
    return {"objects": [
        obj("Main Camera", tag="MainCamera", pos=[0, 1, -10], comps=[
            comp("Camera"),
            comp("AudioSource", {"clip": "Music", "loop": True, "volume": 0.5}),
            comp("AudioListener"),
        ]),
        obj("Directional Light", rot=[50, -30, 0]),
        obj("HeroStage", pos=[0, 0, -4], children=[hero_model(i, name) for i, (name, _) in enumerate(HEROES)]),
        canvas(),
        ad_manager(),
    ]}


def write(rel, value):
    path = os.path.join(DATA, rel)
    text = compact(value) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return rel


def merge_sprites():
    """Adds the level buttons' sprites to the sprite list, keeping every entry already there."""
    rel = "ui/sprites.json"
    with open(os.path.join(DATA, rel), encoding="utf-8") as f:
        data = json.load(f)
    sprites = data.setdefault("sprites", {})
    for name, entry in SPRITES.items():
        sprites.setdefault(name, entry)
    return write(rel, data)


def main():
    for rel in (write("scenes/menu.json", scene()), merge_sprites()):
        print("wrote data/" + rel)
    return 0


if __name__ == "__main__":
    sys.exit(main())
