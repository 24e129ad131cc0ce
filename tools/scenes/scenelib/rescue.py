# The rescue action scene (data/scenes/rescue.json) and the small files only it uses: the minimap's
# material and the Pedestrian controller of the standing victims.
from .jsonlayout import dump
from .records import comp, obj, rect, stretched, shape, image_obj, text_obj
from . import ads, cameras, city as citylib, groups, rescue_ui, traffic

# The hero's default victim model: the first the carry layer shows.
kDefaultVictim = "ManAbody"


def wired_fields(table, component):
    """The manager fields the mission table names, in mission order: (field, reference)."""
    out = []
    if component == "LevelManager":
        out += [(m.stage_field[1], "#" + groups.ids(m.level)["stage"]) for m in table.missions
                if m.stage_field and m.stage_field[0] == component]
    for m in table.missions:
        for h in m.hazards:
            if h.manager_field and h.manager_field[0] == component:
                out.append((h.manager_field[1], "#" + groups.hazard_id(m, h)))
    return out


def game_manager(table, heroes, rate_us_url):
    fields = {
        "enemyNames": table.enemy_names,
        "introductionPanel": "#introPanel", "gamePlayPanel": "#playPanel", "loadingPanel": "#loadingPanel",
        "pausePanel": "#pausePanel", "levelCompletePanel": "#completePanel",
        "levelFailedPanel": "#failedPanel", "rateUsPanel": "#ratePanel",
        "slash_B": "SlashB", "slash_C": "SlashC", "slash_E": "SlashE", "slash_G": "SlashG",
        "enemyDeathAudio": "EnemyDeath", "dustEffect": "DustEffect", "dropClip": "DropThud",
        "playerNames": [h.display_name for h in heroes], "playerDeathAudio": "PlayerDeath",
        "playerNameTxt": "#hudName", "playerHealthBar": "#hudBar", "playerHealthPercentageTxt": "#hudPct",
        "punchHit1": ["PunchHit1a", "PunchHit1b"], "punchHit2": ["PunchHit2a", "PunchHit2b"],
        "punchHit3": ["PunchHit3a", "PunchHit3b"],
        "heavyHit1": "HeavyHit1", "heavyHit2": "HeavyHit2", "heavyHit3": "HeavyHit3",
        "hurtSounds": ["Hurt1", "Hurt2", "Hurt3", "Hurt4"], "hitParticals": "HitEffect", "lastMove": False,
        "levelCompleteSound": "LevelComplete", "levelFailedSound": "LevelFailed",
        "levelScoreTxt": "#levelScore", "timeTake": "#timeTake", "coinTxt": "#coins", "timeTxt": "#timeTxt",
        "introductionTxt": "#introText", "players": [h.template for h in heroes],
        "CameraObject": "#maincam", "ManiMapTexture": "MiniMap", "MiniMapCamera": "#minimapcam",
        "timeFinished": "#timeFinished", "failReasonTxt": "#failReason", "alertSound": "Alert1", "alertSound2": "Alert2",
        "car_Instantiate": "#traffic", "buttonClick": "ButtonClick",
    }
    fields.update(wired_fields(table, "GameManager"))
    fields.update({
        "laserObj": "Laser", "projectile_4": "Projectile4", "projectile_3": "Projectile3",
        "rewardAdPanel": "#rewardPanel", "rewardAdBG": "#rewardBG",
        "handImgFlyBtn": "#handFly", "handImgJoyStick": "#handStick", "handImgTrackPade": "#handPad",
        "rateUsUrl": rate_us_url,
        "padeImage": "#padeImage",
    })
    return obj("GameManager", oid="gm", comps=[
        comp("GameManager", fields),
        # The panel handlers play this source first: it holds the click.
        comp("AudioSource", {"clip": "ButtonClick", "playOnAwake": False}),
    ])


def level_manager(table):
    fields = {
        "levels": ["#" + groups.ids(m.level)["group"] for m in table.missions],
        # Editor values; the game's mission table overwrites them for the levels it knows.
        "levelScore": 100, "waves": 0, "time": 150, "enemy": 1,
        "mainString": "Rescue the citizen and bring them to safety.", "characterName": kDefaultVictim,
    }
    fields.update(wired_fields(table, "LevelManager"))
    return obj("LevelManager", comps=[comp("LevelManager", fields)])


def cameras_and_light(table, city):
    first = city.districts[table.missions[0].district]
    return [
        # Behind the first mission's spawn point until the hero spawns.
        obj("Main Camera", tag="MainCamera", oid="maincam", pos=[first.x, 4.0, first.spawn_z - 6.0], rot=[15, 0, 0],
            comps=[
                comp("OrbitCamera", {"distance": 6.0, "height": 1.6}, enabled=False),
                # The fog thickens from 45% of the far plane to it, into the sky's horizon
                # (engine/render/Renderer.h, Camera.h): 230 m hides the walls at the map's edge.
                comp("Camera", {"farClipPlane": 230.0, "sky": True}, enabled=False),
                comp("AudioSource", {"clip": "MissionMusic", "loop": True, "playOnAwake": False, "volume": 0.5}),
                comp("AudioListener"),
            ]),
        obj("Directional Light", rot=[50, -30, 0], comps=[
            comp("Light", {"type": "directional", "color": [1.0, 0.96, 0.88, 1.0], "intensity": 1.0})]),
        # Straight down over the city's middle, 150 m up, 80 m across.
        obj("MiniMapCamera", oid="minimapcam", pos=[0, 150.0, -10.0], rot=[90, 0, 0], comps=[
            comp("Camera", {"orthographic": True, "orthographicSize": 40.0, "depth": -1, "targetTexture": "MiniMap"}),
            comp("miniCameraScript", enabled=False),
            comp("GUIManager", {"MiniMapTexture": "MiniMap", "MiniMapMaterial": "MiniMapMask"})],
            children=[map_hero_arrow()]),
    ]


# Finding the way. The map camera looks straight down and turns with the hero, so an arrow hung 30 m
# below it, pointing up its picture, is the hero's arrow on the map. The objective's pin is placed by
# ObjectiveMarker at the same height; both are far above the street camera's view.
kMapArrowColor = (0.2, 0.95, 1.0)
kObjectiveColor = (1.0, 0.85, 0.1)


def map_hero_arrow():
    return obj("MapHeroArrow", pos=[0, 0, 30.0], children=[
        shape("Shaft", "box", pos=[0, -2.5, 0], scale=[2.0, 6.0, 0.5], color=kMapArrowColor),
        shape("Head", "box", pos=[0, 0.8, 0], rot=[0, 0, 45], scale=[5.0, 5.0, 0.5], color=kMapArrowColor),
    ])


def map_objective_pin():
    return obj("MapObjectivePin", oid="mapPin", pos=[0, 120.0, 0], active=False, children=[
        shape("Rim", "sphere", pos=[0, -0.6, 0], scale=[10.0, 0.4, 10.0], color=(0.1, 0.1, 0.1)),
        shape("Fill", "sphere", pos=[0, 0, 0], scale=[7.5, 0.5, 7.5], color=kObjectiveColor),
    ])


def objective_marker_canvas():
    """The marker over the 3D view, on a canvas under the HUD's (panels cover it)."""
    still = {"raycastTarget": False}
    visual = obj("Visual", oid="markerVisual", active=False, comps=[rect(size=(10, 10))], children=[
        image_obj("PinRim", (0.1, 0.1, 0.1, 0.9), size=(38, 38), fields=still),
        image_obj("PinFill", kObjectiveColor + (1.0,), size=(26, 26), fields=still),
        image_obj("DistanceBack", (0.05, 0.05, 0.1, 0.7), pos=(0, -44), size=(110, 34), fields=still),
        text_obj("Distance", "", pos=(0, -44), size=(150, 34), font=24, oid="markerText"),
    ])
    marker = obj("ObjectiveMarker", comps=[
        rect(anchor_min=(0, 0), anchor_max=(0, 0), size=(10, 10)),
        comp("ObjectiveMarker", {"visual": "#markerVisual", "distanceText": "#markerText", "mapPin": "#mapPin",
                                 "mapCamera": "#minimapcam"}),
    ], children=[visual])
    return obj("MarkerCanvas", comps=[comp("Canvas", {"sortingOrder": -1}), stretched()], children=[marker])


def destinations(table, city):
    out = []
    for m in table.missions:
        d = city.districts[m.district]
        out.append(citylib.destination(city, m.destination, x=d.x, end_z=d.spawn_z + m.delivery_distance,
                                       color=m.destination_color, look=m.destination_look))
    return out


def rescue_scene(table, city, heroes, rate_us_url):
    objects = cameras_and_light(table, city) + [
        game_manager(table, heroes, rate_us_url),
        level_manager(table),
        ads.ad_manager(),
        citylib.build_city(city, destinations(table, city)),
    ]
    objects += [groups.level_group(m, city) for m in table.missions]
    objects += [map_objective_pin(), objective_marker_canvas()]
    objects.append(rescue_ui.rescue_canvas())
    objects += traffic.scene_objects(city)
    objects += [cameras.penalty_holder(), cameras.screenshot_key()]
    return {"objects": objects}


def bool_controller(parameter, rest, active, *, into, back):
    """A one-layer controller of two looping states, (name, length in s) each: `rest` until the bool
    `parameter` is true, then `active`; blends of `into` and `back` s."""
    rest_name, active_name = rest[0], active[0]
    return {
        "parameters": [{"name": parameter, "type": "bool", "default": False}],
        "layers": [{
            "name": "Base",
            "defaultState": rest_name,
            "states": [{"name": n, "length": t, "loop": True} for n, t in (rest, active)],
            "transitions": [
                {"from": rest_name, "to": active_name, "conditions": [{"parameter": parameter, "is": True}],
                 "duration": into},
                {"from": active_name, "to": rest_name, "conditions": [{"parameter": parameter, "is": False}],
                 "duration": back},
            ],
        }],
    }


# The minimap's material: a slightly see-through picture with rounded corners.
kMaterials = {"materials": {"MiniMapMask": {"color": [1.0, 1.0, 1.0, 0.9], "mask": "rounded"}}}

# The standing victims: idle until "hit", then fallen (lengths in s, blend durations in s).
kPedestrianController = bool_controller("hit", ("Idle", 2.0), ("Fallen", 1.0), into=0.15, back=0.3)


def write_rescue(out, table, city, heroes, rate_us_url):
    out.add("data/scenes/rescue.json", dump(rescue_scene(table, city, heroes, rate_us_url)))
    out.add("data/render/materials.json", dump(kMaterials))
    out.add("data/anim/Pedestrian.json", dump(kPedestrianController))
