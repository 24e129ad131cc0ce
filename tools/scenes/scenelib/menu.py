# The main-menu scene (data/scenes/menu.json, scene 0) and the level buttons' sprites
# (data/ui/sprites.json), from tables/menu.toml and the heroes table: the camera with the music, the
# showroom's hero models, the menu canvas driven by UI_Script, and the ad mediator.
#
# Button codes: Main_Menu(0) opens the showroom, 16 the level list straight from the main menu; the
# showroom's play button (6) goes on to the list; the list's back button (10) returns to the showroom
# and its close button (17) to whatever was under it. The share and more-apps panels are closed by
# codes 11 and 12; the main menu's SHARE and MORE GAMES buttons open them by switching the panels
# themselves (GameObject.SetActive bindings), and the main menu carries the rate-us and cross-promotion
# links too.
from dataclasses import dataclass

from .jsonlayout import dump
from .records import comp, obj, rect, stretched, text_obj, image_obj, binding, button, panel, filled, padlock
from . import ads, cameras, heroes as heroeslib, tables

# Menu screens are opaque: one screen at a time, nothing of the one under it showing through.
kMenuPanelColor = (0.05, 0.05, 0.1, 1)
# The main action of every screen (PLAY, the open levels) in one accent; everything else in kSecondary.
kAccent = (0.9, 0.55, 0.1, 1)
kSecondary = (0.2, 0.45, 0.85, 1)
kMargin = 24  # canvas units kept clear at every window edge
# Level tiles: width, height and the gap between two (canvas units); the list shows kVisibleTiles at once.
kTile = (110, 120)
kTileGap = 15
kVisibleTiles = 5
# A tile's number: a band across the middle of the tile. The padlock badge of a locked tile: its size
# and its inset from the tile's top and right edges, above that band.
kTileLabelHeight = 48
kBadge = (24, 30)
kBadgeInset = 6
kLockedSprite = "LevelLocked"
kLinkKeys = ("developerPageUrl", "shareLinkPrefix", "rateUsUrl", "crossPromoUrl1", "crossPromoUrl2")


@dataclass
class Menu:
    links: dict
    bundle_id: str
    levels: int
    sprite_size: list


def read_menu(path):
    t = tables.load(path, "")
    links = t.table("links")
    menu = Menu({k: links.string(k) for k in kLinkKeys}, t.string("bundle_id"), t.integer("levels"),
                t.vector("sprite_size", 2))
    if menu.levels < 1:
        raise t.error("levels", "expected at least 1")
    links.done()
    t.done()
    return menu


def unlocked_sprite(level):
    return "LevelOpen%d" % level


def ui(method, argument=None):
    return binding("#canvas", "UI_Script", method, argument)


def open_panel(panel_id):
    # The main menu gives way to a panel that UI_Script only closes.
    return [binding("#mainMenu", "GameObject", "SetActive", False), binding(panel_id, "GameObject", "SetActive", True)]


def menu_button(name, label, *, pos, code, **kw):
    return button(name, label, pos=pos, binds=ui("Main_Menu", code), **kw)


def close_button(code):
    # Top-left: the coin counter holds the top-right corner on every menu screen.
    return menu_button("Close", "X", pos=(kMargin + 35, -kMargin - 35), code=code, size=(70, 70), anchor=(0, 1))


def back_button(code):
    return menu_button("Back", "BACK", pos=(kMargin + 90, kMargin + 30), code=code, size=(180, 60), anchor=(0, 0))


def stat_bar(name, label, *, y, oid):
    # From the left edge: the label (130 wide), then the bar (260 wide), inside one 400-wide row.
    return obj(name, comps=[rect(anchor_min=(0, 0.5), anchor_max=(0, 0.5), pos=(kMargin + 16, y), size=(400, 28),
                                 pivot=(0, 0.5))], children=[
        text_obj("Label", label, pos=(65, 0), size=(130, 28), font=22, align="middleLeft", anchor=(0, 0.5)),
        image_obj("Back", (0.15, 0.15, 0.2, 1), pos=(270, 0), size=(260, 28), anchor=(0, 0.5)),
        image_obj("Fill", (0.95, 0.75, 0.2, 1), pos=(270, 0), size=(260, 28), anchor=(0, 0.5), oid=oid,
                  fields=filled(amount=0.0)),
    ])


def main_menu():
    return panel("MainMenu", oid="mainMenu", color=(0.05, 0.08, 0.16, 1), active=True, children=[
        text_obj("Title", "HERO CITY", pos=(0, 250), size=(640, 100), font=72),
        menu_button("Play", "PLAY", pos=(0, 120), code=0, size=(320, 90), color=kAccent),
        menu_button("Levels", "LEVELS", pos=(0, 20), code=16),
        menu_button("Settings", "SETTINGS", pos=(0, -70), code=2),
        menu_button("Quit", "QUIT", pos=(0, -160), code=4),
        # The small links along the bottom, 190 apart: five fit a 4:3 window inside the margins.
        button("Share", "SHARE", pos=(-380, -280), binds=open_panel("#share"), size=(180, 60), font=22),
        button("RateUs", "RATE US", pos=(-190, -280), binds=ui("rateus"), size=(180, 60), font=22),
        button("MoreGames", "MORE GAMES", pos=(0, -280), binds=open_panel("#moreApps"), size=(180, 60), font=22),
        button("CrossPromo1", "HERO RACER", pos=(190, -280), binds=ui("cross_promo_1"), size=(180, 60), font=22),
        button("CrossPromo2", "HERO PUZZLE", pos=(380, -280), binds=ui("cross_promo_2"), size=(180, 60), font=22),
    ])


def showroom():
    # The hero stands in the middle (about 120 units wide, from 105 below the centre to 80 above): the
    # arrows flank his legs, the stats sit at the left above them, the lock beside the price under him.
    return panel("Showroom", oid="showroom", color=(0.05, 0.05, 0.1, 0.35), extra=[cameras.showroom_drag_area()],
                 children=[
        text_obj("Title", "CHOOSE YOUR HERO", pos=(0, 300), size=(600, 60), font=44),
        text_obj("HeroName", "", pos=(0, 235), size=(400, 56), font=40, oid="heroName", color=(1, 0.85, 0.3, 1)),
        stat_bar("Speed", "SPEED", y=120, oid="speedBar"),
        stat_bar("Acceleration", "POWER", y=70, oid="accelerationBar"),
        stat_bar("Handling", "AGILITY", y=20, oid="handlingBar"),
        text_obj("Price", "", pos=(0, -150), size=(200, 60), font=40, oid="price"),
        text_obj("Owned", "OWNED", pos=(0, -150), size=(200, 60), font=34, oid="owned"),
        padlock("Lock", pos=(-140, -150), size=(48, 60), oid="lock", active=False),
        menu_button("Previous", "<", pos=(-220, -60), code=14, size=(90, 90)),
        menu_button("Next", ">", pos=(220, -60), code=13, size=(90, 90)),
        menu_button("Buy", "BUY", pos=(0, -240), code=15, oid="buy", active=False, color=kAccent),
        menu_button("Play", "PLAY", pos=(0, -240), code=6, oid="play", color=kAccent),
        back_button(5),
        text_obj("Message", "NOT ENOUGH COINS", pos=(0, 175), size=(500, 50), font=32, oid="message",
                 active=False, color=(1, 0.35, 0.3, 1)),
    ])


def level_tile(level, *, x, locked):
    """A level button with its number in the middle, the same on every tile; a locked one is darker and
    carries a small padlock badge in its upper-right corner, clear of the number (UI_Script hides the
    padlock when it unlocks the level, and the tile then reads like any open one). The CanvasGroup lets the
    list fade it at its edges."""
    w, h = kTile
    kw = dict(binds=ui("LevelSelectionFunction", level), size=kTile, color=kAccent, font=34,
              label_size=(w, kTileLabelHeight), extra=[comp("CanvasGroup")], anchor=(0, 0.5))
    if locked:
        bw, bh = kBadge
        return button("Level%d" % level, str(level), pos=(x, 0), oid="level%d" % level, interactable=False,
                      sprite=kLockedSprite,
                      children=[padlock("Padlock", pos=(w / 2 - kBadgeInset - bw / 2, h / 2 - kBadgeInset - bh / 2),
                                        size=kBadge)], **kw)
    return button("Level%d" % level, str(level), pos=(x, 0), sprite=unlocked_sprite(level), **kw)


# The level list's mode switch (our own addition): two tabs under the title, the current mode lit and the
# other dimmed; UI_Script.ModeSwitch(1) chooses the rescue missions, (2) the street fights.
kModeTabOn = kSecondary
kModeTabOff = (0.13, 0.15, 0.24, 1)
kModeTab = (250, 60)


def mode_switch():
    w, _ = kModeTab
    x = w / 2 + 10
    return [button("RescueTab", "RESCUE", pos=(-x, 195), binds=ui("ModeSwitch", 1), size=kModeTab,
                   color=kModeTabOn, oid="rescueTab"),
            button("StreetTab", "STREET FIGHT", pos=(x, 195), binds=ui("ModeSwitch", 2), size=kModeTab,
                   color=kModeTabOff, oid="streetTab")]


def level_list(menu):
    # Level 1 is always open; the others start locked and UI_Script unlocks them. The tiles sit in a row
    # (List) that slides under the ListView window as the scroll bar moves.
    step = kTile[0] + kTileGap
    tiles = [level_tile(L, x=kTile[0] / 2 + step * (L - 1), locked=L > 1) for L in range(1, menu.levels + 1)]
    row = step * menu.levels - kTileGap
    view = step * kVisibleTiles - kTileGap
    arrows = view / 2 + 70 + 40  # 70 clear of the view: a tile fades out before 44 of it is outside
    return panel("LevelSelection", oid="levelSelection", color=kMenuPanelColor, children=[
        text_obj("Title", "SELECT LEVEL", pos=(0, 280), size=(600, 60), font=44),
        *mode_switch(),
        obj("ListView", comps=[rect(pos=(0, 30), size=(view, kTile[1] + 10)),
                               comp("ScrollRect", {"content": "#list", "horizontalScrollbar": "#scrollBar"})]),
        obj("List", oid="list", comps=[rect(pos=(0, 30), size=(row, kTile[1] + 10))], children=tiles),
        obj("ScrollBar", oid="scrollBar", comps=[
            rect(pos=(0, -70), size=(view, 24)), comp("Image", {"color": [0.2, 0.2, 0.3, 1]}),
            comp("Scrollbar", {"size": round(view / row, 3), "value": 0.0})]),
        button("Back", "<", pos=(-arrows, 30), binds=ui("ScrollBar", 2), size=(80, 80)),
        button("Forward", ">", pos=(arrows, 30), binds=ui("ScrollBar", 1), size=(80, 80)),
        button("Endless", "ENDLESS", pos=(0, -170), binds=ui("Endless"), size=(300, 70)),
        menu_button("BackToShowroom", "BACK", pos=(kMargin + 90, kMargin + 30), code=10, size=(180, 60),
                    anchor=(0, 0)),
        close_button(17),
    ])


def settings():
    return panel("Settings", oid="settings", color=kMenuPanelColor, children=[
        text_obj("Title", "SETTINGS", pos=(0, 250), size=(600, 70), font=44),
        # Each button shows the state it stands for and is pressed to leave it.
        button("SoundOn", "SOUND ON", pos=(-150, 80), binds=ui("SoundFunction", 1), oid="soundOn"),
        button("SoundOff", "SOUND OFF", pos=(150, 80), binds=ui("SoundFunction", 2), oid="soundOff"),
        button("MusicOn", "MUSIC ON", pos=(-150, -20), binds=ui("SoundFunction", 3), oid="musicOn"),
        button("MusicOff", "MUSIC OFF", pos=(150, -20), binds=ui("SoundFunction", 4), oid="musicOff"),
        button("Done", "DONE", pos=(0, -160), binds=ui("SoundFunction", 5), color=kAccent),
        close_button(9),
    ])


def share():
    return panel("Share", oid="share", color=kMenuPanelColor, children=[
        text_obj("Title", "TELL YOUR FRIENDS", pos=(0, 200), size=(700, 70), font=44),
        menu_button("Share", "SHARE", pos=(0, 0), code=3, color=kAccent),
        close_button(11),
    ])


def more_apps():
    return panel("MoreApps", oid="moreApps", color=kMenuPanelColor, children=[
        text_obj("Title", "MORE GAMES", pos=(0, 250), size=(600, 70), font=44),
        button("CrossPromo1", "HERO RACER", pos=(-200, 50), binds=ui("cross_promo_1")),
        button("CrossPromo2", "HERO PUZZLE", pos=(200, 50), binds=ui("cross_promo_2")),
        menu_button("Developer", "ALL OUR GAMES", pos=(0, -80), code=1),
        close_button(12),
    ])


def exit_dialog():
    return panel("Exit", oid="exit", color=kMenuPanelColor, children=[
        text_obj("Title", "QUIT HERO CITY?", pos=(0, 150), size=(700, 70), font=44),
        menu_button("Yes", "YES", pos=(-160, -40), code=8),
        menu_button("No", "NO", pos=(160, -40), code=7),
    ])


def loading():
    return panel("Loading", oid="loading", color=(0, 0, 0, 1), children=[
        text_obj("Label", "LOADING...", pos=(0, 60), size=(500, 80), font=40),
        obj("Slider", oid="slider", comps=[rect(pos=(0, -60), size=(700, 30)),
                                           comp("Image", {"color": [0.2, 0.2, 0.3, 1]}),
                                           comp("Slider", {"value": 0.0})],
            children=[image_obj("Fill", (0.95, 0.75, 0.2, 1), size=(700, 30), oid="sliderFill")]),
    ])


def ui_script(menu, heroes):
    locked = range(2, menu.levels + 1)
    fields = {
        "mainMenuPanel": "#mainMenu", "carSelectionPanel": "#showroom", "levelSelectionPanel": "#levelSelection",
        "moreAppsPanel": "#moreApps", "settingsPanel": "#settings", "sharePanel": "#share", "exitPanel": "#exit",
        "Buycarbtn": "#buy", "playbtn": "#play", "messageTxt": "#message",
        "cars": ["#hero%d" % i for i in range(len(heroes))],
        "carSpeed": "#speedBar", "CarAccelaration": "#accelerationBar", "CarHandling": "#handlingBar",
        "carPriceTxt": "#price", "coinTxt": "#coins", "carPrice": [h.price for h in heroes],
        "loadingPanel": "#loading", "slider": "#slider",
        "levelButtons": ["#level%d" % L for L in locked],
        "unlockImage": [unlocked_sprite(L) for L in locked],
        "soundONBtn": "#soundOn", "soundOFFBtn": "#soundOff", "musicONBtn": "#musicOn", "musicOffBtn": "#musicOff",
        "CarLockImage": "#lock", "buttonClick": "ButtonClick", "slectionClip": "UiSelect", "nextClip": "UiNext",
        "audioSource": "#canvas", "bundleID": menu.bundle_id, "scrollBar": "#scrollBar", "txt1": "#owned",
        "heroNameTxt": "#heroName", "heroNames": [h.display_name for h in heroes],
        "rescueModeTab": "#rescueTab", "streetModeTab": "#streetTab",
        "modeTabOn": list(kModeTabOn), "modeTabOff": list(kModeTabOff),
    }
    fields.update(menu.links)
    return comp("UI_Script", fields)


def menu_canvas(menu, heroes):
    # The coin counter holds the top-right corner of every menu screen, named by its label.
    coins = text_obj("Coins", "0", pos=(-kMargin - 60, -kMargin - 24), size=(120, 48), font=34, align="middleRight",
                     anchor=(1, 1), oid="coins")
    # The label right under the number, on the same right edge: however many digits the number has,
    # the two read as one.
    coins_label = text_obj("CoinsLabel", "COINS", pos=(-kMargin - 60, -kMargin - 59), size=(120, 22), font=20,
                           align="upperRight", anchor=(1, 1), color=(1, 0.85, 0.3, 1))
    # Over every screen, for the first seconds of a run whose save file cannot be written.
    # It only tells: the presses go through to the buttons under it.
    notice = image_obj("SaveNotice", (0.55, 0.1, 0.08, 0.92), pos=(0, -34), size=(760, 48), anchor=(0.5, 1),
                       fields={"raycastTarget": False}, extra=[comp("SaveNotice", {"seconds": 6.0})],
                       children=[text_obj("Text", "PROGRESS WILL NOT BE SAVED: THE SAVE FILE CANNOT BE WRITTEN",
                                          size=(740, 44), font=22)])
    notice["children"][0]["components"][1]["fields"]["raycastTarget"] = False
    return obj("Canvas", oid="canvas", comps=[
        comp("Canvas"), stretched(), comp("AudioSource", {"playOnAwake": False}), ui_script(menu, heroes),
    ], children=[main_menu(), showroom(), level_list(menu), settings(), share(), more_apps(), exit_dialog(), coins,
                 coins_label, loading(), notice])


def menu_scene(menu, heroes):
    return {"objects": [
        obj("Main Camera", tag="MainCamera", pos=[0, 1, -10], comps=[
            comp("Camera"),
            comp("AudioSource", {"clip": "MenuMusic", "loop": True, "volume": 0.5}),
            comp("AudioListener"),
            cameras.showroom_orbit(),
        ]),
        obj("Directional Light", rot=[50, -30, 0]),
        # The models stand on the turntable in front of the camera; the menu shows one at a time.
        obj("HeroStage", pos=[0, 0, -4], children=[heroeslib.showroom_model(i, h) for i, h in enumerate(heroes)]),
        menu_canvas(menu, heroes),
        ads.ad_manager(),
        cameras.showroom_pivot(),
        cameras.screenshot_key(),
    ]}


def sprites(menu):
    # The locked look, the looks UI_Script unlocks (levels 2 on, in its unlockImage order), then level 1's.
    size = list(menu.sprite_size)
    names = [kLockedSprite] + [unlocked_sprite(L) for L in range(2, menu.levels + 1)] + [unlocked_sprite(1)]
    return {"sprites": {name: {"size": size} for name in names}}


def write_menu(out, menu, heroes):
    out.add("data/scenes/menu.json", dump(menu_scene(menu, heroes)))
    out.add("data/ui/sprites.json", dump(sprites(menu)))
