# One mission's object group in the rescue scene ("Level<N>", inactive until LevelManager picks it):
# the spawn point (its first child: the hero spawns there), the introduction camera, the enemies, the
# victim with the pick-up zone, the hazards, the delivery zone and the minimap marker. Victims and
# hazards are built by kind, one function each; ids are "l<N>..." so the managers and scripts find them.
from .records import comp, obj, particles, fire_light, zone_visual
from . import cameras, figures
from .traffic import crash_car_look

kPickupColor = (0.2, 1.0, 0.35)
kDeliveryColor = (0.25, 0.55, 1.0)


def ids(level):
    """The ids of a mission's parts; the managers' references use the same names."""
    p = "l%d" % level
    return {"group": "level%d" % level, "spawn": p + "spawn", "victim": p + "victim", "pickup": p + "pickup",
            "marker": p + "marker",
            "stage": p + "stage", "portal": p + "portal", "blast": p + "blast", "fire": p + "fire",
            "traffic": p + "traffic", "car": p + "car", "smoke": p + "smoke", "sparks": p + "sparks"}


def hazard_id(mission, hazard):
    """The id of the object a manager field names for this hazard."""
    i = ids(mission.level)
    return {"portal": i["portal"], "gas_station_blast": i["blast"], "pump_blast": i["blast"],
            "building_fire": i["fire"], "car_accident": i["traffic"]}[hazard.kind]


# ---------------------------------------------------------------------------------------------------
# victims


def pickup_zone(mission, *, active):
    i = ids(mission.level)
    size = mission.pickup_size
    center = [0, size[1] / 2, 0]
    return obj("PickUp", pos=[0, 0, mission.pickup_distance], active=active, oid=i["pickup"], comps=[
        comp("BoxCollider", {"isTrigger": True, "size": size, "center": center}),
        comp("cylinderScript", {"ObjectToHide": "#" + i["victim"], "maniMapObjects": "#" + i["marker"]}),
        comp("AudioSource", {"clip": "PickUp", "playOnAwake": False}),  # played on the manager's source
    ], children=[obj("Glow", comps=[particles(loop=True, rate=15, lifetime=1.5, speed=0.6, size=0.3,
                                              color=(0.3, 1.0, 0.4, 0.8))]),
                 zone_visual(size=size, center=center, color=kPickupColor),
                 cameras.pickup_marker(kPickupColor)])


def lying_victim(mission):
    """On the ground, waiting: the pick-up zone is open from the start."""
    i = ids(mission.level)
    person = obj(mission.victim_model, pos=[0, 0.15, mission.pickup_distance], rot=[0, 90, 0], oid=i["victim"],
                 children=[obj("Model", rot=[0, 0, 90], children=figures.victim_figure(mission.victim_model))])
    return [person, pickup_zone(mission, active=True)]


def standing_victim(mission, script):
    i = ids(mission.level)
    person = obj(mission.victim_model, pos=[0, 0, mission.pickup_distance], oid=i["victim"], comps=[
        comp("Animator", {"controller": "Pedestrian"})] + script,
        children=[obj("Model", pos=[0, 0.9, 0], children=figures.victim_figure(mission.victim_model, scale=1.0))])
    return [person, pickup_zone(mission, active=False)]


def accident_pedestrian(mission):
    """Standing on the avenue until the mission's car knocks him down; that opens the pick-up zone."""
    i = ids(mission.level)
    accident = mission.hazard("car_accident")
    cars = ["#" + i["car"] + c["key"] for c in accident.cars] + ["#" + i["traffic"]]
    return standing_victim(mission, [
        comp("CapsuleCollider", {"isTrigger": True, "radius": 0.5, "height": 1.8, "center": [0, 0.9, 0]}),
        comp("ManScript", {"cylinder": "#" + i["pickup"], "cars": cars})])


def pump_worker(mission):
    """Working at the pump until it blows; that opens the pick-up zone."""
    i = ids(mission.level)
    return standing_victim(mission, [comp("level5ManScript", {"particle": "#" + i["blast"],
                                                              "cylinder": "#" + i["pickup"]})])


kVictims = {"lying": lying_victim, "accident_pedestrian": accident_pedestrian, "pump_worker": pump_worker}


# ---------------------------------------------------------------------------------------------------
# hazards


def portal(mission, hazard):
    """The gang's way in: a purple swirl with a ring over it, the ring's disc turned to face the spawn point
    (LookAt), so that a hero coming up the route sees it whole."""
    return [obj("Level%d_portal" % mission.level, pos=hazard.pos, oid=ids(mission.level)["portal"], comps=[
        particles(loop=True, rate=50, lifetime=1.0, speed=1.0, size=0.5, color=(0.5, 0.2, 1.0, 1.0)),
        comp("AudioSource", {"clip": "FireCrackle", "loop": True, "volume": 0.3}),
    ], children=[
        obj("Ring", pos=[0, 1.5, 0], comps=[particles(loop=True, rate=30, lifetime=0.8, speed=0.3, size=0.3,
                                                      color=(0.8, 0.5, 1.0, 1.0))]),
        obj("Gate", pos=[0, 1.5, 0], comps=[comp("LookAt", {"target": "#" + ids(mission.level)["spawn"]})], children=[
            obj("Visual", rot=[90, 0, 0], scale=[2.4, 0.04, 2.4],
                comps=[comp("MeshRenderer", {"mesh": "cylinder", "color": [0.6, 0.3, 1.0, 0.5]})])]),
    ])]


def gas_station_blast(mission, hazard):
    """A fire at the pumps (shown when the mission starts) and the station's alarm 3 m over it."""
    x, y, z = hazard.pos
    blast = obj("FireBlast", pos=hazard.pos, active=False, oid=ids(mission.level)["blast"], comps=[
        particles(loop=True, rate=60, lifetime=1.5, speed=3.0, size=0.9),
        comp("AudioSource", {"clip": "FireCrackle", "loop": True}),
    ], children=[
        obj("Flames", pos=[0, 1.0, 0], comps=[particles(loop=True, rate=40, lifetime=1.0, speed=2.0, size=0.7),
                                              fire_light()]),
        obj("Smoke", pos=[0, 3.0, 0], comps=[particles(loop=True, rate=20, lifetime=3.0, speed=1.0, size=1.5,
                                                       color=(0.25, 0.25, 0.25, 0.7))]),
    ])
    alarm = obj("GasStationAlarm", pos=[x, y + 3.0, z], comps=[
        comp("AudioSource", {"clip": "Alert1", "loop": True, "volume": 0.4})])
    return [blast, alarm]


def parked_crash_car(mission, car):
    """A parked car the traffic car stops against: smoke and sparks when it is hit."""
    i = ids(mission.level)
    key = car["key"]
    return obj(car["name"], pos=car["pos"], oid=i["car"] + key, comps=[
        comp("Rigidbody", {"mass": 1200, "isKinematic": True}),
        comp("BoxCollider", {"size": [4.0, 1.4, 2.0]}),
        comp("AudioSource", {"playOnAwake": False}),
        comp("CollisionScript", {"particels": ["#" + i["smoke"] + key, "#" + i["sparks"] + key],
                                 "otherCar": "#" + i["traffic"], "crashSound": "Crash"}),
    ], children=[
        obj("Smoke", pos=[0, 1.0, 0], active=False, oid=i["smoke"] + key,
            comps=[particles(loop=True, rate=20, lifetime=2.5, speed=1.0, size=1.0, color=(0.3, 0.3, 0.3, 0.7))]),
        obj("Sparks", pos=[2.0, 0.2, 0], active=False, oid=i["sparks"] + key,
            comps=[particles(loop=False, rate=80, lifetime=0.5, speed=4.0, size=0.1, color=(1.0, 0.8, 0.3, 1.0),
                             duration=0.3)]),
        crash_car_look(car["color"]),
    ])


def car_accident(mission, hazard):
    """A traffic car comes down the side street at `velocity` (m/s), knocks the pedestrian down in the
    first two seconds and stops against the parked cars west of the route, clear of it."""
    t = hazard.traffic
    moving = obj("TrafficCar", pos=t["pos"], tag="Traffic_Car", oid=ids(mission.level)["traffic"], comps=[
        comp("Rigidbody", {"mass": 1200, "freezeRotation": True, "velocity": t["velocity"]}),
        comp("BoxCollider", {"size": [4.0, 1.4, 2.0]}),
    ], children=[crash_car_look(t["color"])])
    return [parked_crash_car(mission, car) for car in hazard.cars] + [moving]


def pump_blast(mission, hazard):
    """The petrol pump going up when the worker's script sets it off: a flash, a fireball, then smoke."""
    return [obj("PumpBlast", pos=hazard.pos, active=False, oid=ids(mission.level)["blast"], comps=[
        particles(loop=False, rate=120, lifetime=1.0, speed=6.0, size=0.8, duration=0.5, play_on_awake=False)],
        children=[
            obj("Fireball", comps=[particles(loop=False, rate=60, lifetime=1.5, speed=3.0, size=1.2, duration=0.6,
                                             play_on_awake=False)]),
            obj("BlastSmoke", pos=[0, 1.0, 0], comps=[particles(loop=True, rate=20, lifetime=3.0, speed=1.2, size=1.5,
                                                                color=(0.2, 0.2, 0.2, 0.7), play_on_awake=False)]),
        ])]


def building_fire(mission, hazard):
    """A burning building beside the route, the victim in front of its door: fire at its foot, two
    windows alight and smoke over it."""
    return [obj("BuildingFire", pos=hazard.pos, active=False, oid=ids(mission.level)["fire"], comps=[
        particles(loop=True, rate=60, lifetime=1.5, speed=2.5, size=1.0),
        comp("AudioSource", {"clip": "FireCrackle", "loop": True}),
    ], children=[
        obj("WindowFire1", pos=[0, 4.0, -3.0], comps=[particles(loop=True, rate=30, lifetime=1.0, speed=1.5, size=0.7),
                                                      fire_light()]),
        obj("WindowFire2", pos=[0, 8.0, 3.0], comps=[particles(loop=True, rate=30, lifetime=1.0, speed=1.5, size=0.7),
                                                     fire_light()]),
        obj("Smoke", pos=[0, 12.0, 0], comps=[particles(loop=True, rate=20, lifetime=4.0, speed=1.5, size=2.0,
                                                        color=(0.2, 0.2, 0.2, 0.7))]),
    ])]


kHazards = {"portal": portal, "gas_station_blast": gas_station_blast, "car_accident": car_accident,
            "pump_blast": pump_blast, "building_fire": building_fire}


# ---------------------------------------------------------------------------------------------------
# the group


def enemy(slot):
    # Only one template so far: the gang fighter. Fighters named "EnemyRig..." are the lighter rig (the
    # game gives it 3 from each blow instead of 5).
    return figures.gang_fighter_at(slot.name, pos=slot.pos, heading=slot.heading)


def delivery_zone(mission):
    size = mission.delivery_size
    center = [0, size[1] / 2, 0]
    return obj("LastObject", pos=[0, 0, mission.delivery_distance], active=False, comps=[
        comp("BoxCollider", {"isTrigger": True, "size": size, "center": center}),
        comp("lastObject"),
        comp("AudioSource", {"clip": "Delivery", "playOnAwake": False}),  # played on the manager's source
    ], children=[obj("Beacon", comps=[particles(loop=True, rate=20, lifetime=2.0, speed=1.0, size=0.4,
                                                color=(0.3, 0.6, 1.0, 0.9))]),
                 zone_visual(size=size, center=center, color=kDeliveryColor),
                 cameras.delivery_halo(kDeliveryColor),
                 cameras.delivery_marker(kDeliveryColor)])


def minimap_marker(mission):
    i = ids(mission.level)
    return obj("MiniMapMarker", pos=[0, mission.marker_height, mission.pickup_distance], oid=i["marker"],
               comps=[particles(loop=True, rate=5, lifetime=1.0, speed=0.0, size=2.0, color=(1.0, 0.9, 0.1, 1.0)),
                      comp("ManiMapObject", {"DestinationObject": "#" + i["pickup"]})])


def level_group(mission, city):
    i = ids(mission.level)
    d = city.districts[mission.district]
    children = [
        obj("SpawnPoint", pos=mission.spawn_pos, rot=[0, mission.spawn_heading, 0], oid=i["spawn"]),
        obj("IntroCamera", pos=mission.camera_pos, rot=mission.camera_rotation,
            comps=[comp("Camera"), cameras.intro_free_look()]),
    ]
    children += [enemy(slot) for slot in mission.enemies]
    victim = kVictims[mission.victim_kind](mission)
    if mission.enemies:
        # The victim shows once the fight is won.
        children.append(obj("RescueStage", active=False, oid=i["stage"], children=victim))
    else:
        children += victim
    for hazard in mission.hazards:
        children += kHazards[hazard.kind](mission, hazard)
    children += [delivery_zone(mission), minimap_marker(mission)]
    return obj("Level%d" % mission.level, pos=[d.x, 0, d.spawn_z], active=False, oid=i["group"], children=children)
