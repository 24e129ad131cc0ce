# The street-fight scene (data/scenes/street.json): the manager "GMScript" with the level table's
# component, the main camera's three rigs, the hero, the ten level groups under "Levels" (placed in the
# city's districts by tables/street_levels.toml), the introduction's camera points and runner, the
# traffic generator on the city's streets, the arrow, the checkpoint, the Canvas and the city. The
# templates it spawns, its skins and its own clips are written beside it.
from .jsonlayout import dump
from .records import comp, obj, shape
from .instances import instance_of
from . import cameras, city as citylib, street_clips, street_figures, street_props, street_runner, street_skins
from . import street_ui, traffic

kMusic = "MissionMusic"


def level_ids(level):
    return {"group": "slevel%d" % level, "area": "sarea%d" % level}


# ---------------------------------------------------------------------------------------------------
# the manager


def canvas_ref(path):
    """A reference to the Canvas widget at `path` (from the Canvas, as street_ui names them)."""
    return path if path.startswith("Canvas/") else "Canvas/" + path


def gm_script(levels, rate_us_url):
    fields = {name: canvas_ref(path) for name, path in street_ui.GM_WIDGETS.items()}
    fields.update({
        "arrow": "#arrow",
        # Level play finds the active level group; an endless run keeps this one, whose "lookAt" the
        # introduction's fly-through watches.
        "levelObj": "#endlessView",
        # Editor values; the level table overwrites the counts, the clock and the briefing. An endless run
        # keeps them: its clock counts up from 0.
        "noOfEnemy": 3, "noOfDiedEnemy": 0, "firstTimeEnemies": 1, "isGame": False, "isStarted": False,
        "time": 0, "endless": False, "mainString": "",
        "txtures": [street_skins.hero_skin(k) for k in range(len(street_skins.kHeroSkins))],
        "playerPunchPower": 5, "playerKickPower": 10, "playerHealth": 200,
        # The endless run: its hero, and the gang with the four kinds "1", "2", "3", "E" at 1 to 4 (the slot
        # an enemy frees on removal is the index of its kind).
        "playerPrefab": street_figures.kHeroTemplate,
        "enemyPrefab": [street_figures.kEnemyTemplate] + [k[0] for k in street_figures.kEnemyKinds],
        "enemyTextures": [street_skins.enemy_skin(k) for k in range(len(street_skins.kEnemySkins))],
        "healthObj": "HealthPickup", "healthObjInstansiationSound": "HealthChime",
        "audiosource": "#gm",
        "levelFailedSound": "StreetFailed", "levelClearSound": "StreetClear",
        "explosionAudio1": "ExplosionBoom", "explo2": "Explosion", "buttonClick": "ButtonClick",
        "particalEffect_Teleport": "TeleportEffect",
        "nextBtnSound": "NextClick", "skipBtnSound": "SkipClick",
        "rateUsUrl": rate_us_url,
    })
    return obj("GMScript", oid="gm", comps=[
        comp("GMScript", fields),
        comp("Level_ManagerFightingGame", {"levels": ["#" + level_ids(lv.level)["group"] for lv in levels.levels],
                                           "levelScore": 100}),
        # The one-shot source of the panels and jingles.
        comp("AudioSource", {"playOnAwake": False}),
    ])


# ---------------------------------------------------------------------------------------------------
# the main camera: the fly-through of the introduction, the showcase drift beside the runner, and the
# follow camera the fade hands to the hero


def main_camera(points):
    first = points[0]
    return obj("Main Camera", tag="MainCamera", oid="maincam", pos=first[0], rot=first[1], comps=[
        # The fog thickens toward the far plane (the fly-through sets it to 200 m).
        comp("Camera", {"farClipPlane": 200.0, "sky": True}),
        comp("AudioListener"),
        comp("AudioSource", {"clip": kMusic, "loop": True, "volume": 0.5}),
        comp("cameraRoationScript", {"target": "#runner", "hight": 9.0, "distance": -14.0, "speed": 0.3}),
        comp("cameraMoveScript", {"speed": 0.35}),
        comp("FollowCamera", {"defaultDistance": 4.0, "height": 1.4, "pitch": 12.0, "smoothing": 8.0},
             enabled=False),
    ])


# The fly-through's ring: five points round the city's middle, high enough to see every district.
kRingCenter = [0.0, 0.0, -20.0]
kRing = [(-70.0, 32.0, -90.0), (60.0, 30.0, -95.0), (90.0, 34.0, 20.0), (0.0, 36.0, 80.0), (-90.0, 30.0, 20.0)]


def camera_points():
    points = [([x, y, z], [25, 0, 0]) for x, y, z in kRing]
    return obj("CameraPoints", tag="CameraPoints", children=[
        obj("CameraPoint%d" % k, pos=p, rot=r) for k, (p, r) in enumerate(points)]), points


# ---------------------------------------------------------------------------------------------------
# the level groups


def fighter(f, *, base):
    want = street_figures.street_enemy()
    want["name"] = f.name
    want.setdefault("transform", {})
    want["transform"] = {"position": [round(v, 3) for v in f.pos], "rotation": [0, f.heading, 0]}
    return instance_of(street_figures.kEnemyTemplate, base, want)


def area_ring():
    """The second area's mark on the street: a flat yellow disc the arrow leads to."""
    return shape("Ring", "cylinder", pos=[0, 0.03, 0], scale=[3.0, 0.01, 3.0], color=(1.0, 0.85, 0.1, 0.35))


def level_group(lv, city, base):
    d = city.districts[lv.district]
    ids = level_ids(lv.level)
    area = obj("Area2", pos=lv.area_pos, oid=ids["area"], children=[
        # First: the arrow's target, 1 m up over the area's middle.
        obj("Target", pos=[0, 1.0, 0]),
        area_ring(),
    ] + [fighter(f, base=base) for f in lv.area_enemies])
    children = [
        area,
        obj("lookAt", pos=lv.look_at),
        # Puts the hero here as the level comes on.
        obj("SpawnPoint", pos=lv.spawn_pos, rot=[0, lv.spawn_heading, 0], comps=[comp("StreetSpawnPoint")]),
    ]
    children += [fighter(f, base=base) for f in lv.enemies]
    children += [obj("PatrolPoint%d" % (k + 1), pos=p, tag="PetrollingPoints") for k, p in enumerate(lv.patrol)]
    # Tagged "LevelName" each: the manager finds the active one (the others are off).
    return obj("Level%d" % lv.level, tag="LevelName", oid=ids["group"], pos=[d.x, 0, d.spawn_z], active=False,
               children=children)


def hero(levels, city):
    """The level hero: switched off in an endless run, whose hero is the spawned "StreetHero"."""
    lv = levels.levels[0]
    spawn = city.place(lv.district, lv.spawn_pos)
    return street_figures.street_hero(pos=spawn, heading=lv.spawn_heading,
                                      widgets={k: canvas_ref(v) for k, v in street_ui.HERO_WIDGETS.items()},
                                      lead=[comp("StreetModeOnly", {"endless": False})])


def hero_template():
    """The endless run's hero: the level hero as a template (its HUD comes from the Canvas's StreetHeroHud)."""
    return street_figures.street_hero(pos=None, heading=0, widgets={}, name=street_figures.kHeroTemplate)


def enemy_kind_template(kind, base):
    return instance_of(street_figures.kEnemyTemplate, base, street_figures.street_enemy_kind(*kind))


# ---------------------------------------------------------------------------------------------------
# the scene


def traffic_objects(city):
    """The city's traffic as the rescue scene has it, its generator under the name the manager finds."""
    roads, stops, path, _ = traffic.scene_objects(city)
    generator = obj("Car_Instantiate_Script", oid="traffic", comps=[comp("Car_Instantiate", {
        "PathParent": "#trafficpath", "Car": [c["name"] for c in city.traffic.cars],
        # The manager sets it on its start: the level hero, or the hero an endless run spawns.
        "playerCar": "Player", "totalCars": city.traffic.total_cars})])
    return [roads, stops, path, generator]


def street_scene(levels, city, rate_us_url):
    ring, points = camera_points()
    base = street_figures.street_enemy()
    objects = [
        main_camera(points),
        obj("Directional Light", rot=[50, -30, 0], comps=[
            comp("Light", {"type": "directional", "color": [1.0, 0.96, 0.88, 1.0], "intensity": 1.0})]),
        gm_script(levels, rate_us_url),
        hero(levels, city),
        obj("Levels", children=[level_group(lv, city, base) for lv in levels.levels]),
        # The view of an endless run's introduction: the middle of the city.
        obj("EndlessView", oid="endlessView", pos=kRingCenter, children=[obj("lookAt", pos=[0, 1.0, 0])]),
        ring,
    ]
    objects += street_runner.runner_objects(city)
    objects += [
        obj("EnemyImpactAudioSource", comps=[comp("AudioSource", {"playOnAwake": False})]),
    ]
    objects += traffic_objects(city)
    objects += [street_props.arrow(), street_props.checkpoint(), street_ui.street_canvas(),
                citylib.build_city(city, []), cameras.screenshot_key()]
    return {"objects": objects}


def write_street(out, levels, city, rate_us_url):
    out.add("data/scenes/street.json", dump(street_scene(levels, city, rate_us_url)))
    base = street_figures.street_enemy()
    out.add("data/prefabs/%s.json" % street_figures.kEnemyTemplate, dump({"object": base}))
    for kind in street_figures.kEnemyKinds:
        out.add("data/prefabs/%s.json" % kind[0], dump({"object": enemy_kind_template(kind, base)}))
    out.add("data/prefabs/%s.json" % street_figures.kHeroTemplate, dump({"object": hero_template()}))
    for name, build in street_props.kTemplates.items():
        out.add("data/prefabs/%s.json" % name, dump({"object": build()}))
    street_skins.write_skins(out)
    street_clips.write_street_clips(out)
    street_runner.write_runner_controller(out)
