# The city of the rescue scene (tables/city.toml): ground, streets, walls, blocks, landmarks and the
# districts the missions name.
from dataclasses import dataclass, field

from .records import obj, shape, static_box, particles
from . import tables
from .traffic import read_traffic


@dataclass
class District:
    name: str
    x: float        # the avenue's centre line
    spawn_z: float  # the mission's spawn point


@dataclass
class Building:
    """A building with a name: a mission's destination or a landmark."""
    name: str
    center: list
    size: list
    color: list
    look: str = ""  # one of kLooks' keys, or "" for a plain box


@dataclass
class City:
    path: str
    ground: dict
    roads: dict
    avenues: list
    cross_streets: list
    walls: dict
    blocks: dict
    destinations: dict
    side_streets: list = field(default_factory=list)  # (name, centre, size)
    landmarks: list = field(default_factory=list)     # Building
    districts: dict = field(default_factory=dict)     # name: District
    traffic: object = None                            # traffic.Traffic

    def place(self, district, offset):
        """A point `offset` from a district's spawn point; y stays as given."""
        d = self.districts[district]
        return [d.x + offset[0], offset[1], d.spawn_z + offset[2]]


def read_districts(entries, avenues, districts):
    """Adds the [[districts]] entries to `districts` (name: District); names are unique."""
    for entry in entries:
        name = entry.string("name")
        avenue = entry.integer("avenue")
        if not 1 <= avenue <= len(avenues):
            raise entry.error("avenue", "expected an avenue number from 1 to %d, got %d" % (len(avenues), avenue))
        if name in districts:
            raise entry.error("name", "district '%s' is defined twice" % name)
        districts[name] = District(name, avenues[avenue - 1], entry.number("spawn_z"))
        entry.done()


def district_name(entry, key, districts):
    name = entry.string(key)
    if name not in districts:
        raise entry.error(key, "expected one of the districts (%s), got '%s'" % (", ".join(districts), name))
    return name


def read_city(path):
    t = tables.load(path, "")
    ground, roads, walls, blocks, dest = (t.table(k) for k in ("ground", "roads", "walls", "blocks", "destinations"))
    avenues, cross = roads.table("avenues"), roads.table("cross_streets")
    line = roads.table("line")
    city = City(
        path=path,
        ground={"center": ground.vector("center"), "size": ground.vector("size"), "color": ground.color("color")},
        roads={"y": roads.number("y"), "lift": roads.number("lift"), "color": roads.color("color"),
               "line": {"y": line.number("y"), "width": line.number("width", positive=True),
                        "thickness": line.number("thickness", positive=True), "color": line.color("color")},
               "avenue_center_z": avenues.number("center_z"), "avenue_size": avenues.vector("size"),
               "cross_center_x": cross.number("center_x"), "cross_size": cross.vector("size")},
        avenues=avenues.numbers("x"), cross_streets=cross.numbers("z"),
        walls={"height": walls.number("height", positive=True), "thickness": walls.number("thickness", positive=True),
               "color": walls.color("color")},
        blocks={k: blocks.number(k) for k in (
            "offset", "width", "length", "first_z", "last_z", "step", "skip_step", "street_margin", "clash_margin",
            "min_height")},
        destinations={"offset_x": dest.number("offset_x"), "y": dest.number("y"), "size": dest.vector("size")})
    city.blocks.update({k: blocks.integer(k) for k in (
        "height_steps", "avenue_factor", "count_factor", "east_bonus", "palette_count_factor")})
    city.blocks["palette"] = blocks.colors("palette")
    if city.blocks["step"] <= 0 or city.blocks["skip_step"] <= 0:
        raise blocks.error("step", "expected step and skip_step above 0 (the rows would never end)")
    if not city.blocks["palette"]:
        raise blocks.error("palette", "expected at least one colour")
    for e in (ground, line, avenues, cross, roads, walls, blocks, dest):
        e.done()
    read_districts(t.tables("districts", name="district"), city.avenues, city.districts)
    for entry in t.tables("side_streets", default=[]):
        district = district_name(entry, "district", city.districts)
        city.side_streets.append((entry.string("name"), city.place(district, entry.vector("offset")),
                                  entry.vector("size")))
        entry.done()
    for entry in t.tables("landmarks", default=[]):
        district = district_name(entry, "district", city.districts)
        city.landmarks.append(Building(entry.string("name"), city.place(district, entry.vector("offset")),
                                       entry.vector("size"), entry.color("color"),
                                       entry.string("look", default="", choices=list(kLooks) + [""])))
        entry.done()
    city.traffic = read_traffic(t.table("traffic"), city)
    t.done()
    return city


# ---------------------------------------------------------------------------------------------------
# looks: extra shapes and effects of a named building, in its own frame


def red_cross(size):
    """A hospital's red cross on the face towards the avenue (+x) and on the roof."""
    red = (0.85, 0.1, 0.1)
    fx = size[0] / 2 + 0.03
    top = size[1] / 2 + 0.03
    return [
        shape("CrossUpright", "box", pos=[fx, 2.0, 0], scale=[0.06, 3.0, 1.0], color=red),
        shape("CrossBar", "box", pos=[fx, 2.0, 0], scale=[0.06, 1.0, 3.0], color=red),
        shape("RoofCrossUpright", "box", pos=[0, top, 0], scale=[1.2, 0.06, 4.0], color=red),
        shape("RoofCrossBar", "box", pos=[0, top, 0], scale=[4.0, 0.06, 1.2], color=red),
    ]


def fuel_sign(size):
    return [obj("FuelSign", pos=[-4.6, 3.0, 0],
                children=[shape("Visual", "box", pos=None, scale=[0.2, 1.2, 2.2], color=(0.1, 0.55, 0.25))])]


def roof_fire(size):
    return [
        obj("Smoke", pos=[0, 9.5, 0], comps=[particles(loop=True, rate=25, lifetime=4.0, speed=1.5, size=1.5,
                                                       color=(0.2, 0.2, 0.2, 0.7))]),
        obj("RoofFire", pos=[-3, 9.2, 2], comps=[particles(loop=True, rate=40, lifetime=1.2, speed=2.0, size=0.8)]),
    ]


kLooks = {"red_cross": red_cross, "fuel_sign": fuel_sign, "roof_fire": roof_fire}


# ---------------------------------------------------------------------------------------------------
# building the City object


def overlaps(a_center, a_size, b_center, b_size, *, margin):
    return all(abs(a_center[k] - b_center[k]) < (a_size[k] + b_size[k]) / 2 + margin for k in (0, 2))


def streets(city):
    r = city.roads
    line = r["line"]
    out = []
    size = r["avenue_size"]
    for k, x in enumerate(city.avenues):
        out.append(static_box("Avenue%d" % (k + 1), pos=[x, r["y"], r["avenue_center_z"]], size=size,
                              color=r["color"], lift=r["lift"],
                              children=[shape("CentreLine", "box", pos=[0, line["y"], 0],
                                              scale=[line["width"], line["thickness"], size[2]], color=line["color"])]))
    size = r["cross_size"]
    for k, z in enumerate(city.cross_streets):
        out.append(static_box("Street%d" % (k + 1), pos=[r["cross_center_x"], r["y"], z], size=size,
                              color=r["color"], lift=r["lift"],
                              children=[shape("CentreLine", "box", pos=[0, line["y"], 0],
                                              scale=[size[0], line["thickness"], line["width"]], color=line["color"])]))
    for name, center, s in city.side_streets:
        out.append(static_box(name, pos=center, size=s, color=r["color"], lift=r["lift"]))
    return obj("Streets", children=out)


def walls(city):
    gx, _, gz = city.ground["center"]
    sx, _, sz = city.ground["size"]
    w = city.walls
    h, t, c = w["height"], w["thickness"], w["color"]
    return obj("CityWalls", children=[
        static_box("WallNorth", pos=[gx, h / 2, gz + sz / 2 + t / 2], size=[sx + 2 * t, h, t], color=c),
        static_box("WallSouth", pos=[gx, h / 2, gz - sz / 2 - t / 2], size=[sx + 2 * t, h, t], color=c),
        static_box("WallEast", pos=[gx + sx / 2 + t / 2, h / 2, gz], size=[t, h, sz], color=c),
        static_box("WallWest", pos=[gx - sx / 2 - t / 2, h / 2, gz], size=[t, h, sz], color=c),
    ])


def blocks(city, named):
    b = city.blocks
    street_half = city.roads["cross_size"][2] / 2
    kept = []
    n = 0
    for k, cx in enumerate(city.avenues):
        for side_sign in (-1, 1):
            x = cx + side_sign * b["offset"]
            z = b["first_z"]
            while z < b["last_z"]:
                zc = z + b["length"] / 2
                if any(abs(zc - cs) < b["length"] / 2 + street_half + b["street_margin"] for cs in city.cross_streets):
                    z += b["skip_step"]
                    continue
                bonus = b["east_bonus"] if side_sign > 0 else 0
                step = (k * b["avenue_factor"] + n * b["count_factor"] + bonus) % b["height_steps"]
                height = b["min_height"] + step
                size = [b["width"], height, b["length"]]
                center = [x, height / 2, zc]
                clash = any(overlaps(center, size, o.center, o.size, margin=b["clash_margin"]) for o in named) or \
                    any(overlaps(center, size, c, s, margin=b["clash_margin"]) for _, c, s in city.side_streets)
                if not clash:
                    n += 1
                    palette = b["palette"]
                    kept.append(static_box("Block%02d" % n, pos=center, size=size,
                                           color=palette[(n * b["palette_count_factor"] + k) % len(palette)]))
                z += b["step"]
    return obj("Buildings", children=kept)


def destination(city, name, *, x, end_z, color, look):
    """The destination building of a route on the avenue at `x` whose delivery zone is at `end_z`."""
    d = city.destinations
    return Building(name, [x + d["offset_x"], d["y"], end_z], list(d["size"]), color, look)


def build_city(city, destinations):
    """The City object; `destinations` are the missions' buildings (Building), placed before the landmarks."""
    named = list(destinations) + city.landmarks
    g = city.ground
    children = [static_box("Ground", pos=g["center"], size=g["size"], color=g["color"]), streets(city), walls(city),
                blocks(city, named),
                obj("Landmarks", children=[static_box(b.name, pos=b.center, size=b.size, color=b.color,
                                                      children=kLooks[b.look](b.size) if b.look else None)
                                           for b in named])]
    return obj("City", children=children)
