# The rescue scene's canvas: introduction, HUD, pause, success, failure, rate-us, the continue offer,
# loading and the fade. Positions and sizes in canvas pixels; the GameManager's buttons pass a code.
from .records import comp, obj, rect, anchored, stretched, text_obj, image_obj, binding, button, panel, filled
from . import cameras

kRescuePanelColor = (0.05, 0.05, 0.1, 0.85)
kAccent = (0.9, 0.55, 0.1, 1)  # the main action of each panel
kMargin = 24  # canvas units kept clear at every window edge
# The minimap (painted by the GUI pass) takes the upper-left corner down to this share of the window's
# height; what sits under it is anchored to that line.
kMapBottom = 1 - 0.33


def gm_button(name, label, *, pos, method, code, main=False, size=(260, 70)):
    kw = {"color": kAccent} if main else {}
    return button(name, label, pos=pos, size=size, binds=binding("#gm", "GameManager", method, code), **kw)


def figure(name, label, *, y, oid, value="", font=30):
    """A panel's number with its label before it: the label right-aligned up to the centre line, the value
    left-aligned after it."""
    return [text_obj(name + "Label", label, pos=(-110, y), size=(200, 44), font=24, align="middleRight",
                     color=(0.75, 0.8, 0.9, 1)),
            text_obj(name, value, pos=(110, y), size=(200, 44), font=font, align="middleLeft", oid=oid)]


# What each hint says to a keyboard player and to a pad player; `label` is what it says on a touch screen.
kHintWords = {
    "HandImgJoyStick": ("MOVE WITH W A S D", "MOVE: LEFT STICK"),
    "HandImgTrackPade": ("RIGHT-DRAG TO LOOK", "LOOK: RIGHT STICK"),
    "HandImgFlyBtn": ("F: FLY HIM THERE", "L3: FLY HIM THERE"),
}


def hint(name, label, *, pos, anchor, oid, active=True):
    """A yellow tag over the control it teaches, worded for the device the player used last."""
    keyboard, gamepad = kHintWords.get(name, (label, label))
    words = comp("ControlHint", {"touchText": label, "keyboardText": keyboard, "gamepadText": gamepad})
    return image_obj(name, (1, 0.85, 0.2, 0.85), pos=pos, size=(250, 50), anchor=anchor, oid=oid, active=active,
                     extra=[words],
                     children=[text_obj("Label", label, size=(250, 50), font=22, color=(0.1, 0.1, 0.1, 1))])


def introduction():
    return panel("IntroductionPanel", oid="introPanel", color=kRescuePanelColor, active=True, extra=[comp("MainText")],
                 children=[
        text_obj("Title", "MISSION", pos=(0, 250), size=(500, 70), font=44),
        # The objective starts under the minimap's lower edge.
        obj("IntroText", oid="introText", comps=[
            rect(anchor_min=(0.5, kMapBottom), anchor_max=(0.5, kMapBottom), pos=(0, -kMargin), size=(900, 250),
                 pivot=(0.5, 1)),
            comp("Text", {"text": "", "fontSize": 30, "alignment": "upperLeft", "color": [1, 1, 1, 1]}),
            comp("AudioSource", {"clip": "Typing", "loop": True, "playOnAwake": False})]),
        # Narrow enough to stay clear of the touch buttons' column, drawn dimmed beside it, in a 4:3 window.
        gm_button("Start", "START", pos=(0, -240), method="IntroductionPanel", code=1, main=True, size=(220, 70)),
    ])


def hud():
    return panel("GamePlayPanel", oid="playPanel", color=(0, 0, 0, 0), children=[
        text_obj("TimeLabel", "TIME", pos=(-140, -kMargin - 28), size=(80, 56), font=22, anchor=(0.5, 1),
                 align="middleRight", color=(0.85, 0.9, 1, 1)),
        text_obj("TimeText", "00:00", pos=(0, -kMargin - 28), size=(200, 56), font=36, anchor=(0.5, 1), oid="timeTxt"),
        # The hero's name and health sit under the minimap, which takes the top-left corner.
        text_obj("PlayerName", "", pos=(180, -40), size=(300, 40), font=26, align="middleLeft",
                 anchor=(0, kMapBottom), oid="hudName"),
        image_obj("HealthBarBack", (0.1, 0.1, 0.1, 0.8), pos=(180, -76), size=(300, 24), anchor=(0, kMapBottom)),
        image_obj("HealthBar", (0.2, 0.85, 0.3, 1), pos=(180, -76), size=(300, 24), anchor=(0, kMapBottom),
                  oid="hudBar", fields=filled(amount=1.0)),
        text_obj("HealthPercentage", "100%", pos=(390, -76), size=(100, 30), font=22, anchor=(0, kMapBottom),
                 oid="hudPct"),
        obj("Pause", comps=[anchored((1, 1), pos=(-kMargin - 40, -kMargin - 40), size=(80, 80)),
                            comp("Image", {"color": [1, 1, 1, 0.8]}),
                            comp("Button", {"onClick": [binding("#gm", "GameManager", "GamePlayPanel", 1)]})],
            children=[text_obj("Label", "II", size=(80, 80), font=34, color=(0, 0, 0, 1))]),
        # Right of the stick, level with its middle: the touch controls scale with the window's height and
        # the canvas with its width and height both, so above the stick it would sit on the ring in 4:3.
        hint("HandImgJoyStick", "MOVE WITH THE STICK", pos=(470, 185), anchor=(0, 0), oid="handStick"),
        hint("HandImgTrackPade", "DRAG HERE TO LOOK", pos=(-170, -150), anchor=(1, 1), oid="handPad", active=False),
        # Over the FLY button, pointing down at it, clear of the window's right edge (the climb and sink
        # buttons sit left of it).
        hint("HandImgFlyBtn", "FLY HIM THERE", pos=(-160, 450), anchor=(1, 0), oid="handFly", active=False),
        # Above the middle, clear of the health under the minimap and of the touch buttons in every window.
        text_obj("TimeFinished", "TIME IS UP!", pos=(0, 150), size=(440, 90), font=56, oid="timeFinished",
                 active=False, color=(1, 0.3, 0.2, 1)),
        cameras.penalty_label(),
    ])


def continue_offer():
    """The rewarded-video offer after a failure: a counting card that pops in and out."""
    card = obj("Background", oid="rewardBG", comps=[
        rect(size=(640, 420)), comp("Image", {"color": [0.1, 0.15, 0.3, 0.95]}),
        comp("Tween", {"tweens": [
            {"id": "show", "property": "localScale", "from": 0.2, "to": 1.0, "duration": 0.3, "ease": "outBack"},
            {"id": "hide", "property": "localScale", "from": 1.0, "to": 0.0, "duration": 0.25, "ease": "inBack"},
            {"id": "hide", "property": "alpha", "target": "#rewardPanel", "from": 0.6, "to": 0.0,
             "duration": 0.25, "deactivateOnComplete": True},
        ]}),
    ], children=[
        text_obj("Title", "CONTINUE?", pos=(0, 140), size=(500, 60), font=40),
        # "00 : 05" on one line, clear of the button under it.
        text_obj("Countdown", "5", pos=(0, 30), size=(440, 110), font=72, oid="countdown",
                 extra=[comp("TimeScript", {"panelhideaAnimations": "#rewardBG"})]),
        button("WatchVideo", "WATCH VIDEO", pos=(0, -130), binds=binding("#countdown", "TimeScript", "OnButtonClick"),
               size=(320, 80), color=(0.9, 0.6, 0.1, 1)),
    ])
    return panel("RewardAdPanel", [card], oid="rewardPanel", color=(0, 0, 0, 0.6))


def rescue_canvas():
    pause = panel("PausePanel", oid="pausePanel", color=kRescuePanelColor, children=[
        text_obj("Title", "PAUSED", pos=(0, 220), size=(500, 70), font=44),
        gm_button("Resume", "RESUME", pos=(0, 80), method="PausePanel", code=1, main=True),
        gm_button("Restart", "RESTART", pos=(0, -20), method="PausePanel", code=2),
        gm_button("Menu", "MENU", pos=(0, -120), method="PausePanel", code=3),
    ])
    complete = panel("LevelCompletePanel", oid="completePanel", color=kRescuePanelColor,
                     extra=[cameras.success_figures_reveal(["#levelScore", "#timeTake", "#coins"])], children=[
        text_obj("Title", "MISSION COMPLETE", pos=(0, 240), size=(700, 70), font=44),
        *figure("LevelScore", "REWARD", y=140, oid="levelScore", value="0", font=34),
        *figure("TimeTaken", "TIME TAKEN", y=80, oid="timeTake", value="00:00"),
        # GameManager.coinTxt: the game writes nothing into it, so it stands empty and unlabelled (a label
        # over a blank would read as a missing number); the reward above is the coins the mission pays.
        text_obj("Coins", "", pos=(110, 20), size=(200, 44), font=26, align="middleLeft", oid="coins"),
        gm_button("Menu", "MENU", pos=(-300, -160), method="LevelCompletePanel", code=1),
        gm_button("Again", "PLAY AGAIN", pos=(0, -160), method="LevelCompletePanel", code=2, main=True),
        gm_button("ChangeHero", "CHANGE HERO", pos=(300, -160), method="LevelCompletePanel", code=3),
    ])
    failed = panel("LevelFailedPanel", oid="failedPanel", color=kRescuePanelColor, children=[
        text_obj("Title", "MISSION FAILED", pos=(0, 220), size=(700, 70), font=44, color=(1, 0.4, 0.3, 1)),
        text_obj("Reason", "", pos=(0, 110), size=(700, 50), font=32, oid="failReason"),
        gm_button("Menu", "MENU", pos=(-160, -120), method="LevelFailedPanel", code=1),
        gm_button("Retry", "RETRY", pos=(160, -120), method="LevelFailedPanel", code=2, main=True),
    ])
    rate = panel("RateUsPanel", oid="ratePanel", color=kRescuePanelColor, children=[
        text_obj("Title", "ENJOYING HERO CITY?", pos=(0, 200), size=(800, 70), font=40),
        gm_button("RateNow", "RATE NOW", pos=(-160, -100), method="RateUsPanel", code=1, main=True),
        gm_button("Later", "LATER", pos=(160, -100), method="RateUsPanel", code=2),
    ])
    loading = panel("LoadingPanel", oid="loadingPanel", color=(0, 0, 0, 1), children=[
        text_obj("Label", "LOADING...", size=(500, 80), font=40)])
    fade = obj("PadeImage", oid="padeImage", active=False,
               comps=[stretched(), comp("Image", {"color": [0, 0, 0, 1], "raycastTarget": False})])
    return obj("Canvas", comps=[comp("Canvas"), stretched()],
               children=[introduction(), hud(), pause, complete, failed, rate, continue_offer(), loading, fade])
