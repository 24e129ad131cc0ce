# The rescue mission table (tables/rescue_missions.toml): read and checked into Mission records. The
# shape is the one the street-fight districts will use too: a place, enemy slots and hazards by kind.
from dataclasses import dataclass, field

from . import tables
from .city import read_districts, district_name
from .figures import kVictimColors

kVictimKinds = ("lying", "accident_pedestrian", "pump_worker")
kHazardKinds = ("portal", "gas_station_blast", "car_accident", "pump_blast", "building_fire")
kEnemyTemplates = ("Gangster",)
kManagers = ("GameManager", "LevelManager")
kAttacks = ("melee", "laser")


@dataclass
class Enemy:
    template: str
    name: str
    pos: list
    heading: float


@dataclass
class Hazard:
    kind: str
    pos: list
    manager_field: tuple = None  # (component, field) the manager finds it by, or None
    cars: list = field(default_factory=list)    # car_accident: dicts key, name, pos, color
    traffic: dict = None                        # car_accident: pos, velocity, color


@dataclass
class Walkthrough:
    clock: str
    reward: int
    introduction: str
    attack: str = ""
    rounds: int = 0
    elapsed: str = ""


@dataclass
class Mission:
    level: int
    district: str
    spawn_pos: list
    spawn_heading: float
    camera_pos: list
    camera_rotation: list
    victim_kind: str
    victim_model: str
    pickup_distance: float
    pickup_size: list
    delivery_distance: float
    delivery_size: list
    destination: str
    destination_color: list
    destination_look: str
    marker_height: float
    enemies: list
    stage_field: tuple
    hazards: list
    walkthrough: Walkthrough = None

    def hazard(self, kind):
        return next((h for h in self.hazards if h.kind == kind), None)


@dataclass
class MissionTable:
    path: str
    enemy_names: list
    missions: list


def manager_field(entry, key):
    if not entry.has(key):
        entry.read.add(key)
        return None
    value = entry.string(key)
    component, _, name = value.partition(".")
    if component not in kManagers or not name.isidentifier():
        raise entry.error(key, "expected 'GameManager.<field>' or 'LevelManager.<field>', got '%s'" % value)
    return component, name


def read_hazard(entry):
    kind = entry.string("kind", choices=kHazardKinds)
    hazard = Hazard(kind, None, manager_field(entry, "manager_field"))
    if kind == "car_accident":
        for car in entry.tables("cars"):
            hazard.cars.append({"key": car.string("key"), "name": car.string("name"), "pos": car.vector("at"),
                                "color": car.color("color")})
            car.done()
        if not hazard.cars:
            raise entry.error("cars", "expected at least one parked car")
        t = entry.table("traffic")
        hazard.traffic = {"pos": t.vector("at"), "velocity": t.vector("velocity"), "color": t.color("color")}
        t.done()
    else:
        hazard.pos = entry.vector("at")
    entry.done()
    return hazard


def read_mission(entry, districts):
    level = entry.integer("level")
    spawn, camera, victim = entry.table("spawn"), entry.table("intro_camera"), entry.table("victim")
    pickup, delivery, dest = entry.table("pickup"), entry.table("delivery"), entry.table("destination")
    marker = entry.table("marker")
    m = Mission(
        level=level, district=district_name(entry, "district", districts),
        spawn_pos=spawn.vector("at"), spawn_heading=spawn.number("heading"),
        camera_pos=camera.vector("at"), camera_rotation=camera.vector("rotation"),
        victim_kind=victim.string("kind", choices=kVictimKinds), victim_model=victim.string("model"),
        pickup_distance=pickup.number("distance", positive=True), pickup_size=pickup.vector("size"),
        delivery_distance=delivery.number("distance", positive=True), delivery_size=delivery.vector("size"),
        destination=dest.string("name"), destination_color=dest.color("color"),
        destination_look=dest.string("look", default="", choices=["red_cross", ""]),
        marker_height=marker.number("height"),
        enemies=[], stage_field=manager_field(entry, "stage_field"),
        hazards=[read_hazard(h) for h in entry.tables("hazards", default=[])])
    if m.victim_model not in kVictimColors:
        raise victim.error("model", "expected one of %s, got '%s'" % (", ".join(kVictimColors), m.victim_model))
    for slot in entry.tables("enemies", default=[]):
        m.enemies.append(Enemy(slot.string("template", choices=kEnemyTemplates), slot.string("name"),
                               slot.vector("at"), slot.number("heading", default=180)))
        slot.done()
    if m.delivery_distance <= m.pickup_distance:
        raise delivery.error("distance", "expected more than the pick-up's distance (%s m)" % m.pickup_distance)
    if m.victim_kind == "accident_pedestrian" and not m.hazard("car_accident"):
        raise victim.error("kind", "an accident pedestrian needs a car_accident hazard in the same mission")
    if m.victim_kind == "pump_worker" and not m.hazard("pump_blast"):
        raise victim.error("kind", "a pump worker needs a pump_blast hazard in the same mission")
    if m.stage_field and not m.enemies:
        raise entry.error("stage_field", "only a mission with enemies has a rescue stage")
    if entry.has("walkthrough"):
        w = entry.table("walkthrough")
        m.walkthrough = Walkthrough(w.string("clock"), w.integer("reward"), w.string("introduction"),
                                    elapsed=w.string("elapsed", default=""))
        if m.enemies:
            m.walkthrough.attack = w.string("attack", choices=kAttacks)
            m.walkthrough.rounds = w.integer("rounds")
        w.done()
    else:
        entry.read.add("walkthrough")
    for e in (spawn, camera, victim, pickup, delivery, dest, marker, entry):
        e.done()
    return m


def read_missions(path, city):
    """The missions in table order; districts the table adds join the city's."""
    t = tables.load(path, "")
    districts = dict(city.districts)
    read_districts(t.tables("districts", name="district", default=[]), city.avenues, districts)
    gang = t.table("gang")
    names = gang.strings("names")
    gang.done()
    missions = []
    for i, entry in enumerate(t.tables("missions", name="mission")):
        m = read_mission(entry, districts)
        if m.level != i + 1:
            raise entry.error("level", "expected %d (levels run 1, 2, 3... in table order), got %d" % (i + 1, m.level))
        names_here = [e.name for e in m.enemies]
        if len(set(names_here)) != len(names_here):
            raise entry.error("enemies", "two enemies share a name")
        missions.append(m)
    t.done()
    if not missions:
        raise t.error(None, "expected at least one [[missions]] entry")
    city.districts = districts
    return MissionTable(path, names, missions)
