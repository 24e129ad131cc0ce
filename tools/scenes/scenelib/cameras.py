# The camera rigs and small behaviours as scene data: the showroom's orbit round the hero on display,
# the rescue HUD's coin penalty label and its holder, the F9 screenshot key every scene carries, and the
# console's debug mover template (data/prefabs/DebugMover.json).
from .jsonlayout import dump
from .records import comp, image_obj, obj, shape, text_obj

# The showroom orbit turns round the hero's chest (the stage stands at z = -4, the heroes' feet at 0) and
# starts where the menu camera always stood, 6 m in front along -z; drag turns, scroll or pinch zooms.
kShowroomPivot = [0, 1, -4]
kShowroomDistance = 6.0


def showroom_pivot():
    return obj("ShowroomPivot", oid="showroomPivot", pos=kShowroomPivot)


def showroom_orbit():
    """The menu camera's orbit component (its target is the pivot above)."""
    return comp("CameraMove", {"target": "#showroomPivot", "orbitSettings": {"distance": kShowroomDistance}})


def showroom_drag_area():
    """On the showroom's backdrop: a left-button or finger drag that starts on it (not on a button) turns
    the view round the hero, as the right button does anywhere."""
    return comp("DragArea")


def intro_free_look():
    """On each mission's introduction camera: while the briefing is up, the right mouse button looks round
    the scene the hero is about to enter (the camera is gone once the mission starts)."""
    return comp("CameraRotation")


def screenshot_key():
    return obj("ScreenshotKey", comps=[comp("TakeScreenshot")])


def penalty_label():
    """The HUD's penalty notice under the clock, red on a dark tag so it reads over any street; CameraShake
    shows it and lifts it 30 px over a second."""
    return image_obj("CoinPenalty", (0.05, 0.05, 0.1, 0.7), pos=(0, -160), size=(300, 52), anchor=(0.5, 1),
                     oid="coinPenalty", active=False, children=[
        text_obj("Label", "-200 COINS", size=(300, 52), font=34, color=(1, 0.32, 0.27, 1))])


def penalty_holder():
    """Runs the penalty; the traffic cars' CarCrashPenalty calls its DoShake when the flying hero hits one."""
    return obj("CoinPenaltyHolder", comps=[comp("CameraShake", {"scoreDeduction": "#coinPenalty"})])


def debug_mover():
    # A bright marker box with a nose, so its heading reads; arrows or WASD drive it.
    return obj("DebugMover", comps=[comp("Player")], children=[
        shape("Body", "box", pos=[0, 0.5, 0], scale=[0.8, 1.0, 1.2], color=(1.0, 0.2, 0.8)),
        shape("Nose", "box", pos=[0, 0.8, 0.7], scale=[0.3, 0.3, 0.3], color=(1.0, 1.0, 0.2)),
    ])


def write_debug_mover(out):
    out.add("data/prefabs/DebugMover.json", dump({"object": debug_mover()}))


def pickup_marker(color):
    """A gem turning over a pick-up zone, 3 m up, so the player spots it down the street."""
    return obj("Marker", pos=[0, 3.0, 0], comps=[comp("rotationScript", {"speed": 90})], children=[
        shape("Gem", "box", pos=[0, 0, 0], rot=[45, 0, 45], scale=[0.6, 0.6, 0.6], color=color)])


def delivery_marker(color):
    """Over the delivery zone: a ring that tumbles inside a turning frame, like a gyroscope."""
    return obj("Marker", pos=[0, 3.5, 0], comps=[comp("tazo_rotate", {"rotate_y": 60.0})], children=[
        obj("Ring", comps=[comp("Rotate", {"rotation": [0.0, 0.0, 120.0]})], children=[
            shape("Rim", "cylinder", pos=[0, 0, 0], rot=[90, 0, 0], scale=[1.0, 0.05, 1.0], color=color)])])


def delivery_halo(color):
    """A pale disc behind the delivery marker's gyroscope that always faces the player (BillBoard), so the
    marker reads as a round sign from any side; it sits outside the turning frame, which would tip it. The
    disc lies 0.3 m behind the marker's centre, seen from the camera."""
    r, g, b = color[:3]
    return obj("Halo", pos=[0, 3.5, 0], comps=[comp("BillBoard")], children=[
        shape("Disc", "cylinder", pos=[0, 0, 0.3], rot=[90, 0, 0], scale=[1.7, 0.02, 1.7], color=(r, g, b, 0.3))])


def success_figures_reveal(objects):
    """On the success panel: each time it opens it shows its figures again (ShowOnEnable)."""
    return comp("ShowOnEnable", {"objects": objects})
