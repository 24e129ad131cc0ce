# The street-fight scene's canvas: the in-play HUD, the introduction with its two speech lines, pause,
# game over, level complete, rate-us, loading and the fade. Positions and sizes in canvas pixels on the
# 1280x720 reference; the canvas keeps the height, so a 4:3 window is 960 units wide and every centred
# panel keeps within +-456. The HUD holds the top 132 units of the window: the touch controls take the
# lower corners and the trackpad the right half below that band.
#
# The panels' buttons call GMScript (on the root object "GMScript") with its codes; the objects that
# GMScript and StreetPlayerHealth reach are named after their fields, and GM_WIDGETS / HERO_WIDGETS give
# their references (scene paths from the root "Canvas", usable as they stand in a field).
from .records import comp, obj, rect, anchored, stretched, text_obj, image_obj, binding, button, panel, filled
from .rescue_ui import figure, kAccent, kMargin, kRescuePanelColor as kPanelColor

kGM = "GMScript"  # the root object and the component type the panel buttons call
kHudRow = 28      # height of a label row in the top band
kBarHeight = 24
kBarWidth = 240   # both health bars
kCoinGold = (1, 0.82, 0.25, 1)
kEnemyRed = (0.9, 0.2, 0.15, 1)
kLabelColor = (0.75, 0.8, 0.9, 1)
kInert = {"raycastTarget": False}  # pictures that must let presses through to the touch controls


def gm_button(name, label, *, pos, method, code, main=False, size=(260, 70), oid=None):
    kw = {"color": kAccent} if main else {}
    return button(name, label, pos=pos, size=size, binds=binding(kGM, kGM, method, code), oid=oid, **kw)


def coin_icon(name, *, pos, anchor, size=34):
    """A gold coin drawn with plain rects: a wide, a tall and a darker inner one, nested so that the
    corners are cut and the coin reads round at HUD size. The root is the wide rect."""
    s = size
    return image_obj(name, kCoinGold, pos=pos, size=(s, round(s * 0.7)), anchor=anchor, fields=kInert, children=[
        image_obj("Tall", kCoinGold, size=(round(s * 0.7), s), fields=kInert, children=[
            image_obj("Inner", (0.85, 0.6, 0.1, 1), size=(round(s * 0.3), round(s * 0.5)), fields=kInert)])])


def health_bar(name, label, *, anchor, x, color, value_text=None):
    """A labelled bar in the top band: the label (and the number, right-aligned) on one row, the bar
    under it. `x` is the group's left edge from its anchor; the fill is the child "Fill"."""
    top = -kMargin
    row_y = top - kHudRow / 2
    bar_y = top - kHudRow - 6 - kBarHeight / 2
    half = kBarWidth / 2
    children = [
        text_obj("Label", label, pos=(kBarWidth / 4, row_y), size=(kBarWidth / 2, kHudRow), font=22,
                 align="middleLeft", anchor=(0, 1), color=kLabelColor)]
    if value_text is not None:
        # Right-aligned in the row's right half, clear of the label on its left.
        children.append(text_obj(value_text, "", pos=(kBarWidth * 0.75, row_y), size=(kBarWidth / 2, kHudRow),
                                 font=22, align="middleRight", anchor=(0, 1)))
    children += [
        image_obj("Back", (0.1, 0.1, 0.1, 0.8), pos=(half, bar_y), size=(kBarWidth, kBarHeight), anchor=(0, 1),
                  fields=kInert),
        image_obj("Fill", color, pos=(half, bar_y), size=(kBarWidth, kBarHeight), anchor=(0, 1),
                  fields=dict(filled(amount=1.0), **kInert)),
    ]
    # The group spans the band from the anchor's top; its children are placed from its top-left corner.
    height = kHudRow + 6 + kBarHeight
    return obj(name, comps=[rect(anchor_min=anchor, anchor_max=anchor, pos=(x, 0), size=(kBarWidth, height + kMargin),
                                 pivot=(0, 1))], children=children)


def pause_button():
    """The pause button in the top-right corner: two bars on a light disc-less square."""
    bars = [image_obj(n, (0.1, 0.1, 0.15, 1), pos=(dx, 0), size=(12, 36), fields=kInert)
            for n, dx in (("BarLeft", -11), ("BarRight", 11))]
    return obj("PauseBtn", comps=[anchored((1, 1), pos=(-kMargin - 40, -kMargin - 40), size=(80, 80)),
                                  comp("Image", {"color": [1, 1, 1, 0.85]}),
                                  comp("Button", {"onClick": [binding(kGM, kGM, "GameplayPanel_Function", 0)]})],
               children=bars)


def hud():
    """gamePlayPanel: hero health and coins at the top left, the clock at the top centre, the enemy's
    health and the pause button at the top right. Shown by the teleport into play."""
    coins_y = -kMargin - kHudRow - 6 - kBarHeight - 14 - 18  # a 36-high row under the hero's bar
    return obj("gamePlayPanel", active=False, comps=[stretched(), comp("Image", {"color": [0, 0, 0, 0],
                                                                                 "raycastTarget": False})],
               children=[
        health_bar("HeroHealth", "HEALTH", anchor=(0, 1), x=kMargin, color=(0.2, 0.85, 0.3, 1),
                   value_text="healthTxt"),
        coin_icon("CoinIcon", pos=(kMargin + 17, coins_y), anchor=(0, 1)),
        text_obj("txtCoin", "0", pos=(kMargin + 46 + 80, coins_y), size=(160, 36), font=30, align="middleLeft",
                 anchor=(0, 1)),
        text_obj("TimeLabel", "TIME", pos=(0, -kMargin - 12), size=(180, 24), font=20, anchor=(0.5, 1),
                 color=kLabelColor),
        text_obj("txtTime", "00:00", pos=(0, -kMargin - 24 - 24), size=(180, 48), font=38, anchor=(0.5, 1)),
        health_bar("EnemyHealth", "ENEMY", anchor=(1, 1), x=-kMargin - 80 - 16 - kBarWidth, color=kEnemyRed),
        pause_button(),
    ])


def speech_line(name, speaker, text_name, *, y, color, extra=None):
    """A speaker's line in the introduction card: the name over the words; hidden until paged to."""
    comps = [rect(pos=(0, y), size=(840, 140)), comp("CanvasGroup")] + (extra or [])
    return obj(name, active=False, comps=comps, children=[
        text_obj("Speaker", speaker, pos=(-320, 52), size=(200, 32), font=24, align="middleLeft", color=color),
        text_obj(text_name, "", pos=(0, -18), size=(840, 100), font=24, align="upperLeft"),
    ])


def introduction():
    """IntroductionPanel: the briefing typed into a card over the intro film, then (levels 1 and 2) the
    hero's reply and the boss's answer. When the boss answers, the hero's line steps back (the
    SpeechLine controller's bool "next" replays the "aside" tween). The card keeps to the upper half and
    its buttons to the bottom middle, between the touch controls in the lower corners: the middle of the
    screen, where the film's camera keeps the runner, stays clear."""
    aside = [comp("Animator", {"controller": "SpeechLine"}),
             comp("Tween", {"tweens": [{"id": "aside", "property": "alpha", "from": 1.0, "to": 0.55,
                                        "duration": 0.3}]})]
    card = image_obj("Card", (0.05, 0.05, 0.1, 0.85), pos=(0, 186), size=(900, 300), children=[
        text_obj("mainTxt", "", pos=(0, 0), size=(840, 270), font=28, align="upperLeft"),
        speech_line("zarekTxt_Gameobject", "ZAREK", "zarekTxt", y=70, color=kAccent, extra=aside),
        speech_line("vorranTxt_Gameobject", "VORRAN", "vorranTxt", y=-75, color=kEnemyRed),
    ])
    # The film plays behind: the backdrop only shades it, and keeps presses off the controls.
    return panel("IntroductionPanel", oid=None, color=(0, 0, 0, 0.3), active=True, children=[
        card,
        gm_button("nextBtn", "NEXT", pos=(-125, -270), method="IntroductionPanel_function", code=2, size=(220, 70)),
        gm_button("skipBtn", "SKIP", pos=(125, -270), method="IntroductionPanel_function", code=1, main=True,
                  size=(220, 70)),
    ])


def pause_menu():
    return panel("PauseMenuPanel", oid=None, color=kPanelColor, children=[
        text_obj("Title", "PAUSED", pos=(0, 220), size=(500, 70), font=44),
        gm_button("Resume", "RESUME", pos=(0, 80), method="PauseMenuPanel_Function", code=0, main=True),
        gm_button("Restart", "RESTART", pos=(0, -20), method="PauseMenuPanel_Function", code=1),
        gm_button("Menu", "MENU", pos=(0, -120), method="PauseMenuPanel_Function", code=2),
    ])


def kept_in(endless, o):
    """`o`, kept only in an endless run (`endless` true) or only in level play: switched off as it wakes
    in the other kind of run."""
    o["components"] = [comp("StreetModeOnly", {"endless": endless})] + o.get("components", [])
    return o


def game_over():
    # One panel for both ways to lose a level (the clock, the hero's fall): its line names both. An
    # endless run has no clock to lose to and no level: its own title and line stand in their place.
    red = (1, 0.4, 0.3, 1)
    return panel("gameOverPanel", oid=None, color=kPanelColor, children=[
        kept_in(False, text_obj("Title", "LEVEL FAILED", pos=(0, 220), size=(700, 70), font=44, color=red)),
        kept_in(False, text_obj("Reason", "The time ran out, or the hero fell.", pos=(0, 110), size=(800, 50),
                                font=30)),
        kept_in(True, text_obj("EndlessTitle", "RUN OVER", pos=(0, 220), size=(700, 70), font=44, color=red)),
        kept_in(True, text_obj("EndlessReason", "The hero fell.", pos=(0, 110), size=(800, 50), font=30)),
        # An endless run's figures (GMScript fills and shows them when the run ends); hidden in level play.
        text_obj("runCoinsTxt", "", pos=(0, 40), size=(500, 50), font=34, color=kCoinGold, active=False),
        text_obj("runTimeTxt", "", pos=(0, -20), size=(500, 50), font=34, active=False),
        gm_button("Menu", "MENU", pos=(-160, -120), method="GameOverPanel_Fucntion", code=0),
        gm_button("Retry", "RETRY", pos=(160, -120), method="GameOverPanel_Fucntion", code=1, main=True),
    ])


def level_complete():
    return panel("levelCompletePanel", oid=None, color=kPanelColor, children=[
        text_obj("Title", "LEVEL COMPLETE", pos=(0, 240), size=(700, 70), font=44),
        *figure("levelScoreTxt", "LEVEL SCORE", y=140, oid=None, value="0"),
        *figure("timeBounesTxt", "TIME BONUS", y=80, oid=None, value="0"),
        *figure("totalScoreTxt", "TOTAL", y=10, oid=None, value="0", font=40),
        text_obj("CoinsNote", "The total is added to your coins.", pos=(0, -60), size=(700, 40), font=22,
                 color=kLabelColor),
        gm_button("Menu", "MENU", pos=(-300, -180), method="LevelCompletePanel_Function", code=1),
        gm_button("Replay", "REPLAY", pos=(0, -180), method="LevelCompletePanel_Function", code=2, main=True),
        gm_button("Heroes", "HEROES", pos=(300, -180), method="LevelCompletePanel_Function", code=3),
    ])


def rate_us():
    return panel("RateUsPanel", oid=None, color=kPanelColor, children=[
        text_obj("Title", "ENJOYING HERO CITY?", pos=(0, 200), size=(800, 70), font=40),
        text_obj("Ask", "A rating in the store helps us make more levels.", pos=(0, 110), size=(800, 50), font=26),
        gm_button("RateNow", "RATE NOW", pos=(-160, -100), method="rateUsPanel_Function", code=2, main=True),
        gm_button("Later", "LATER", pos=(160, -100), method="rateUsPanel_Function", code=1),
    ])


def loading():
    return panel("loadingPanel", oid=None, color=(0, 0, 0, 1), children=[
        text_obj("Label", "LOADING...", pos=(0, 60), size=(500, 80), font=40),
        obj("slider", comps=[rect(pos=(0, -60), size=(700, 30)), comp("Image", {"color": [0.2, 0.2, 0.3, 1]}),
                             comp("Slider", {"value": 0.0})],
            children=[image_obj("Fill", (0.95, 0.75, 0.2, 1), size=(700, 30))]),
    ])


def street_canvas():
    """The "Canvas" root object of the street-fight scene."""
    fade = obj("padeImage", active=False,
               comps=[stretched(), comp("Image", {"color": [0, 0, 0, 1], "raycastTarget": False})])
    # StreetHeroHud: the hero's health widgets for a hero spawned from his template (endless run).
    hud_link = comp("StreetHeroHud", dict(HERO_WIDGETS))
    return obj("Canvas", comps=[comp("Canvas"), stretched(), hud_link],
               children=[hud(), introduction(), pause_menu(), game_over(), level_complete(), rate_us(), loading(),
                         fade])


def _paths(**fields):
    return {f: "Canvas/" + p for f, p in fields.items()}


# GMScript's widget fields: the references the scene builder writes into the component.
GM_WIDGETS = _paths(
    padeImage="padeImage", gamePlayPanel="gamePlayPanel", gameOverPanel="gameOverPanel",
    PauseMenuPanel="PauseMenuPanel", IntroductionPanel="IntroductionPanel", RateUsPanel="RateUsPanel",
    loadingPanel="loadingPanel", levelCompletePanel="levelCompletePanel",
    enemyHealthImage="gamePlayPanel/EnemyHealth/Fill", slider="loadingPanel/slider",
    txtCoin="gamePlayPanel/txtCoin", txtTime="gamePlayPanel/txtTime",
    levelScoreTxt="levelCompletePanel/levelScoreTxt", timeBounesTxt="levelCompletePanel/timeBounesTxt",
    totalScoreTxt="levelCompletePanel/totalScoreTxt",
    runCoinsTxt="gameOverPanel/runCoinsTxt", runTimeTxt="gameOverPanel/runTimeTxt",
    zarekTxt_Gameobject="IntroductionPanel/Card/zarekTxt_Gameobject",
    vorranTxt_Gameobject="IntroductionPanel/Card/vorranTxt_Gameobject",
    mainTxt="IntroductionPanel/Card/mainTxt",
    zarekTxt="IntroductionPanel/Card/zarekTxt_Gameobject/zarekTxt",
    vorranTxt="IntroductionPanel/Card/vorranTxt_Gameobject/vorranTxt",
    nextBtn="IntroductionPanel/nextBtn",
)

# StreetPlayerHealth's widget fields, on the hero.
HERO_WIDGETS = _paths(healthBar="gamePlayPanel/HeroHealth/Fill", healthTxt="gamePlayPanel/HeroHealth/healthTxt")
