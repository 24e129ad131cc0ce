# The city of the rescue scene (tables/city.toml): ground, streets, walls, blocks, landmarks and the
# districts the missions name.
from dataclasses import dataclass, field

from .records import comp, obj, shape, static_box, particles
from . import tables
from .dressing import build_dressing, read_dressing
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
    dressing: object = None                           # dressing.Dressing
    facades: dict = field(default_factory=dict)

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
    city = City(
        path=path,
        ground={"center": ground.vector("center"), "size": ground.vector("size"), "color": ground.color("color")},
        roads={"y": roads.number("y"), "lift": roads.number("lift"), "color": roads.color("color"),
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
    f = t.table("facades")
    city.facades = {k: f.number(k, positive=True) for k in (
        "door_width", "door_height", "shop_height", "edge_height", "edge_overhang", "edge_shade")}
    city.facades.update({k: f.color(k) for k in ("door_color", "shop_color", "prop_color", "tank_color")})
    f.done()
    for e in (ground, avenues, cross, roads, walls, blocks, dest):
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
    city.dressing = read_dressing(t.table("dressing"), city)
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
    """The road boxes; their paint lies flat on them (dressing.paint)."""
    r = city.roads
    out = []
    size = r["avenue_size"]
    for k, x in enumerate(city.avenues):
        out.append(static_box("Avenue%d" % (k + 1), pos=[x, r["y"], r["avenue_center_z"]], size=size,
                              color=r["color"], lift=r["lift"]))
    size = r["cross_size"]
    for k, z in enumerate(city.cross_streets):
        out.append(static_box("Street%d" % (k + 1), pos=[r["cross_center_x"], r["y"], z], size=size,
                              color=r["color"], lift=r["lift"]))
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
                    color = palette[(n * b["palette_count_factor"] + k) % len(palette)]
                    kept.append(facade(static_box("Block%02d" % n, pos=center, size=size, color=color),
                                       city, size=size, color=color, face=-side_sign, n=n))
                z += b["step"]
    return obj("Buildings", children=kept)


def facade(building, city, *, size, color, face, n):
    """Dresses a static box `building` of `size` as a building whose street face looks along x by `face`
    (+1 east, -1 west): window rows painted on its walls, a door and a shop window at street level on
    that face, a roof edge and, on two in three, a tank or a vent on the roof. Shapes only."""
    f = city.facades
    for c in building["children"]:
        if c["name"] == "Visual":
            c["components"][0]["fields"]["pattern"] = "windows"
    sx, sy, sz = size
    fx = face * (sx / 2 + 0.03)
    ground = -sy / 2
    shade = [round(v * f["edge_shade"], 3) for v in color]
    door_z = round(sz * (0.18 if n % 2 else -0.18), 3)
    shop_z = round(-door_z * 1.6, 3)
    shop_w = round(min(sz * 0.35, 5.0), 3)
    top = sy / 2
    extra = [
        shape("Door", "box", pos=[round(fx, 3), round(ground + f["door_height"] / 2, 3), door_z],
              scale=[0.06, f["door_height"], f["door_width"]], color=f["door_color"]),
        shape("ShopWindow", "box", pos=[round(fx, 3), round(ground + 0.5 + f["shop_height"] / 2, 3), shop_z],
              scale=[0.05, f["shop_height"], shop_w], color=f["shop_color"]),
        shape("RoofEdge", "box", pos=[0, round(top - f["edge_height"] / 2 + 0.1, 3), 0],
              scale=[round(sx + 2 * f["edge_overhang"], 3), f["edge_height"], round(sz + 2 * f["edge_overhang"], 3)],
              color=shade),
    ]
    if n % 3 == 1:
        extra.append(shape("RoofTank", "cylinder", pos=[round(-face * sx * 0.2, 3), round(top + 1.1, 3),
                                                          round(sz * 0.2, 3)],
                           scale=[2.0, 1.0, 2.0], color=f["tank_color"]))
    elif n % 3 == 2:
        extra.append(shape("RoofVent", "box", pos=[round(face * sx * 0.15, 3), round(top + 0.5, 3),
                                                     round(-sz * 0.25, 3)],
                           scale=[2.2, 0.8, 1.6], color=f["prop_color"]))
    building["children"].extend(extra)
    return building


def street_face(city, center):
    """+1 when the avenue nearest `center` lies east of it, else -1."""
    x = min(city.avenues, key=lambda a: abs(a - center[0]))
    return 1 if x > center[0] else -1


def destination(city, name, *, x, end_z, color, look):
    """The destination building of a route on the avenue at `x` whose delivery zone is at `end_z`."""
    d = city.destinations
    return Building(name, [x + d["offset_x"], d["y"], end_z], list(d["size"]), color, look)


def build_city(city, destinations):
    """The City object; `destinations` are the missions' buildings (Building), placed before the landmarks."""
    named = list(destinations) + city.landmarks
    g = city.ground

    def landmark(k, b):
        box = static_box(b.name, pos=b.center, size=b.size, color=b.color,
                         children=kLooks[b.look](b.size) if b.look else None)
        if b.size[1] < 3.0:
            return box  # a pump or a kiosk, not a building
        return facade(box, city, size=b.size, color=b.color, face=street_face(city, b.center), n=k)

    children = [static_box("Ground", pos=g["center"], size=g["size"], color=g["color"]), streets(city), walls(city),
                blocks(city, named),
                obj("Landmarks", children=[landmark(k, b) for k, b in enumerate(named)]),
                build_dressing(city)]
    # Everything that never moves is merged into a few meshes (engine/render/StaticBatch.h).
    return obj("City", comps=[comp("StaticBatch")], children=children)
