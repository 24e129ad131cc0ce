# The city's dressing (tables/city.toml [dressing]): sidewalks with curbs, road paint, lamps, trees,
# benches, bins, parked cars and passers-by. Every piece is a shape only (no collider, tag or script)
# except the passers-by, whose walker moves them; the City's StaticBatch merges the rest.
# Each kind of street furniture is a template (data/prefabs/StreetLamp.json, ...): the scene places
# instances of it, with overrides where one differs from the first of its kind (a tree's size and crown).
import copy
import re
from dataclasses import dataclass, field

from .instances import instance_of
from .jsonlayout import dump
from .records import comp, obj, shape
from . import figures
from .shadows import blob_shadow


@dataclass
class Dressing:
    sidewalk: dict
    paint: dict
    lamps: dict
    trees: dict
    parked_cars: list = field(default_factory=list)  # dicts: road ("avenue" | "street", n), along, across,...
    pedestrians: list = field(default_factory=list)  # dicts: model, avenue, street, across, start, speed, ...


def _road(entry, city):
    """("avenue", k) or ("street", k) from an entry naming one of them (numbered from 1)."""
    if entry.has("avenue") == entry.has("street"):
        raise entry.error("avenue", "expected either avenue = N or street = N")
    kind = "avenue" if entry.has("avenue") else "street"
    n = entry.integer(kind)
    count = len(city.avenues if kind == "avenue" else city.cross_streets)
    if not 1 <= n <= count:
        raise entry.error(kind, "expected a number from 1 to %d, got %d" % (count, n))
    return kind, n


def read_dressing(t, city):
    side, paint, lamps, trees = t.table("sidewalk"), t.table("paint"), t.table("lamps"), t.table("trees")
    centre, lane = paint.table("centre"), paint.table("lane")
    d = Dressing(
        sidewalk={k: side.number(k, positive=True) for k in ("width", "height", "curb_width", "curb_height")},
        paint={"y": paint.number("y"), "thickness": paint.number("thickness", positive=True),
               "centre": {"width": centre.number("width", positive=True), "gap": centre.number("gap", positive=True),
                          "color": centre.color("color")},
               "lane": {"width": lane.number("width", positive=True), "offset": lane.number("offset", positive=True),
                        "dash": lane.number("dash", positive=True), "gap": lane.number("gap", positive=True),
                        "color": lane.color("color")}},
        lamps={k: lamps.number(k, positive=True) for k in ("spacing", "inset", "height")},
        trees={k: trees.number(k, positive=True) for k in ("spacing", "inset", "bench_gap")})
    d.sidewalk.update(color=side.color("color"), curb_color=side.color("curb_color"))
    d.lamps.update(pole_color=lamps.color("pole_color"), head_color=lamps.color("head_color"))
    d.trees.update(trunk_color=trees.color("trunk_color"), crown_colors=trees.colors("crown_colors"),
                   bench_every=trees.integer("bench_every"), bench_color=trees.color("bench_color"),
                   bin_color=trees.color("bin_color"))
    if not d.trees["crown_colors"]:
        raise trees.error("crown_colors", "expected at least one colour")
    if d.trees["bench_every"] < 1:
        raise trees.error("bench_every", "expected 1 or more")
    for e in (side, centre, lane, paint, lamps, trees):
        e.done()
    cars = {c["name"]: c for c in city.traffic.cars}
    for entry in t.tables("parked_cars", default=[]):
        car = entry.string("car", choices=list(cars))
        d.parked_cars.append({"road": _road(entry, city), "along": entry.number("along"),
                              "across": entry.number("across"), "heading": entry.number("heading"),
                              "car": cars[car], "color": entry.color("color")})
        entry.done()
    for entry in t.tables("pedestrians", default=[]):
        model = entry.string("model", choices=list(figures.kVictimColors))
        avenue, street = entry.integer("avenue"), entry.integer("street")
        if not 1 <= avenue < len(city.avenues):
            raise entry.error("avenue", "expected an avenue from 1 to %d (the block runs to the next one east)"
                              % (len(city.avenues) - 1))
        if not 1 <= street < len(city.cross_streets):
            raise entry.error("street", "expected a street from 1 to %d (the block runs to the next one north)"
                              % (len(city.cross_streets) - 1))
        d.pedestrians.append({"model": model, "avenue": avenue, "street": street,
                              "across": entry.number("across", positive=True), "start": entry.number("start"),
                              "speed": entry.number("speed", positive=True),
                              "clockwise": entry.boolean("clockwise", default=False)})
        entry.done()
    t.done()
    return d


# ---------------------------------------------------------------------------------------------------
# the roads as strips: each runs along an axis ("z" for avenues, "x" for cross streets) from `start` to
# `end`, its centre line at `at` on the other axis, `half` m wide each side.


@dataclass
class Road:
    name: str
    axis: str
    at: float
    start: float
    end: float
    half: float

    def world(self, along, across, y):
        return [self.at + across, y, along] if self.axis == "z" else [along, y, self.at + across]

    def size(self, along, across, y):
        return [across, y, along] if self.axis == "z" else [along, y, across]

    def heading(self, towards_road_side):
        """Degrees about y of something that faces the road from side `towards_road_side` (+1 or -1)."""
        if self.axis == "z":
            return 270.0 if towards_road_side > 0 else 90.0
        return 180.0 if towards_road_side > 0 else 0.0


def roads(city):
    r = city.roads
    out = []
    az, al = r["avenue_center_z"], r["avenue_size"][2]
    for k, x in enumerate(city.avenues):
        out.append(Road("Avenue%d" % (k + 1), "z", x, az - al / 2, az + al / 2, r["avenue_size"][0] / 2))
    cx, cl = r["cross_center_x"], r["cross_size"][0]
    for k, z in enumerate(city.cross_streets):
        out.append(Road("Street%d" % (k + 1), "x", z, cx - cl / 2, cx + cl / 2, r["cross_size"][2] / 2))
    return out


def subtract(start, end, cuts, *, shortest=1.0):
    """The parts of [start, end] outside every (a, b) in `cuts`, none shorter than `shortest`."""
    parts = [(start, end)]
    for a, b in sorted(cuts):
        kept = []
        for s, e in parts:
            if b <= s or a >= e:
                kept.append((s, e))
                continue
            if a > s:
                kept.append((s, a))
            if b < e:
                kept.append((b, e))
        parts = kept
    return [(s, e) for s, e in parts if e - s >= shortest]


def crossings(road, city, widen, side=None):
    """Where other roads meet `road`, as ranges along it, each widened by `widen` m a side. A side street
    counts only on its own side of the road when `side` (+1 east or north, -1 the other) is given."""
    cuts = []
    for other in roads(city):
        if other.axis != road.axis:
            cuts.append((other.at - other.half - widen, other.at + other.half + widen))
    for _, c, s in city.side_streets:
        along, across = (c[2], c[0]) if road.axis == "z" else (c[0], c[2])
        length, extent = (s[2], s[0]) if road.axis == "z" else (s[0], s[2])
        offset = across - road.at
        if abs(offset) >= extent / 2 + road.half + 3.0:
            continue  # clear of this road
        if side is not None and offset * side <= 0:
            continue
        cuts.append((along - length / 2, along + length / 2))
    return cuts


def sidewalk_runs(road, city, dressing):
    """(side, start, end) of each sidewalk run: avenues keep the corners, cross streets stop short of
    them, so no two slabs lie on the same ground."""
    widen = dressing.sidewalk["width"] if road.axis == "x" else 0.0
    return [(side, s, e) for side in (-1, 1) for s, e in subtract(road.start, road.end,
                                                                   crossings(road, city, widen, side))]


# ---------------------------------------------------------------------------------------------------
# the pieces


def sidewalks(city, dressing):
    w = dressing.sidewalk
    out = []
    n = 0
    for road in roads(city):
        for side, s, e in sidewalk_runs(road, city, dressing):
            n += 1
            mid, length = (s + e) / 2, e - s
            curb = road.half + w["curb_width"] / 2
            slab = road.half + w["curb_width"] + (w["width"] - w["curb_width"]) / 2
            out.append(shape("Curb%d" % n, "box", pos=road.world(mid, side * curb, w["curb_height"] / 2),
                             scale=road.size(length, w["curb_width"], w["curb_height"]), color=w["curb_color"]))
            out.append(shape("Sidewalk%d" % n, "box", pos=road.world(mid, side * slab, w["height"] / 2),
                             scale=road.size(length, w["width"] - w["curb_width"], w["height"]), color=w["color"]))
    return obj("Sidewalks", children=out)


def paint(city, dressing):
    p = dressing.paint
    c, lane = p["centre"], p["lane"]
    y = p["y"] + p["thickness"] / 2
    out = []
    n = 0
    for road in roads(city):
        for s, e in subtract(road.start, road.end, crossings(road, city, 0.5)):
            n += 1
            for side, suffix in ((-1, "A"), (1, "B")):
                out.append(shape("CentrePaint%d%s" % (n, suffix), "box",
                                 pos=road.world((s + e) / 2, side * (c["gap"] + c["width"]) / 2, y),
                                 scale=road.size(e - s, c["width"], p["thickness"]), color=c["color"]))
            period = lane["dash"] + lane["gap"]
            k = 0
            at = s + lane["gap"] / 2
            while at + lane["dash"] <= e:
                for side in (-1, 1):
                    k += 1
                    out.append(shape("LanePaint%d_%d" % (n, k), "box",
                                     pos=road.world(at + lane["dash"] / 2, side * lane["offset"], y),
                                     scale=road.size(lane["dash"], lane["width"], p["thickness"]),
                                     color=lane["color"]))
                at += period
    return obj("RoadPaint", children=out)


def lamp(name, road, along, side, dressing):
    l = dressing.lamps
    across = side * (road.half + dressing.sidewalk["curb_width"] + l["inset"])
    h = l["height"]
    arm = 1.3
    base = road.world(along, across, 0.0)
    rel = lambda a, c, y: [round(v - b, 3) for v, b in zip(road.world(along + a, across + c, y), base)]
    return obj(name, pos=base, children=[
        shape("Pole", "cylinder", pos=[0, h / 2, 0], scale=[0.14, h / 2, 0.14], color=l["pole_color"]),
        shape("Arm", "box", pos=rel(0, -side * arm / 2, h - 0.05), scale=road.size(0.1, arm, 0.1),
              color=l["pole_color"]),
        shape("LampHead", "box", pos=rel(0, -side * arm, h - 0.15), scale=road.size(0.35, 0.6, 0.16),
              color=l["head_color"]),
    ])


def tree(name, road, along, side, dressing, index):
    t = dressing.trees
    across = side * (road.half + dressing.sidewalk["width"] - t["inset"])
    crown = t["crown_colors"][index % len(t["crown_colors"])]
    big = 1.0 + 0.15 * (index % 3)
    return obj(name, pos=road.world(along, across, 0.0), children=[
        shape("Trunk", "cylinder", pos=[0, 1.1, 0], scale=[0.24, 1.1, 0.24], color=t["trunk_color"]),
        shape("Crown", "sphere", pos=[0, round(2.6 + 0.6 * big, 3), 0], scale=[round(2.2 * big, 3),
              round(2.5 * big, 3), round(2.2 * big, 3)], color=crown),
    ])


def bench(name, road, along, side, dressing):
    t = dressing.trees
    across = side * (road.half + dressing.sidewalk["width"] - t["inset"])
    wood, iron = t["bench_color"], dressing.lamps["pole_color"]
    # in the bench's own frame: the seat along x, the road in front (+z)
    return obj(name, pos=road.world(along, across, 0.0), rot=[0, road.heading(side), 0], children=[
        shape("Seat", "box", pos=[0, 0.45, 0], scale=[1.6, 0.07, 0.45], color=wood),
        shape("Back", "box", pos=[0, 0.75, -0.22], scale=[1.6, 0.4, 0.06], color=wood),
        shape("LegsL", "box", pos=[-0.7, 0.22, 0], scale=[0.07, 0.44, 0.4], color=iron),
        shape("LegsR", "box", pos=[0.7, 0.22, 0], scale=[0.07, 0.44, 0.4], color=iron),
    ])


def litter_bin(name, road, along, side, dressing):
    t = dressing.trees
    across = side * (road.half + dressing.sidewalk["width"] - t["inset"])
    return obj(name, pos=road.world(along, across, 0.0), children=[
        shape("Can", "cylinder", pos=[0, 0.45, 0], scale=[0.5, 0.45, 0.5], color=t["bin_color"]),
        shape("Lid", "cylinder", pos=[0, 0.93, 0], scale=[0.56, 0.04, 0.56], color=dressing.lamps["pole_color"]),
    ])


def furniture(city, dressing):
    lamps, trees, benches, bins = [], [], [], []
    l, t = dressing.lamps, dressing.trees
    for road in roads(city):
        for side, s, e in sidewalk_runs(road, city, dressing):
            at = s + l["spacing"] / 2
            while at < e - 1.0:
                lamps.append(lamp("Lamp%d" % (len(lamps) + 1), road, at, side, dressing))
                at += l["spacing"]
            at = s + t["spacing"] / 4
            while at < e - 2.0:
                k = len(trees)
                trees.append(tree("Tree%d" % (k + 1), road, at, side, dressing, k))
                if k % t["bench_every"] == 0:
                    if at + t["bench_gap"] + 1.0 < e:
                        benches.append(bench("Bench%d" % (len(benches) + 1), road, at + t["bench_gap"], side,
                                             dressing))
                    if at - t["bench_gap"] > s + 0.5:
                        bins.append(litter_bin("Bin%d" % (len(bins) + 1), road, at - t["bench_gap"], side,
                                               dressing))
                at += t["spacing"]
    return [obj("Lamps", children=lamps), obj("Trees", children=trees), obj("Benches", children=benches),
            obj("Bins", children=bins)]


def parked_cars(city, dressing):
    from .traffic import car_visuals
    all_roads = {r.name: r for r in roads(city)}
    out = []
    for k, p in enumerate(dressing.parked_cars):
        kind, n = p["road"]
        road = all_roads[("Avenue%d" if kind == "avenue" else "Street%d") % n]
        car = p["car"]
        sx, _, sz = car["size"]
        out.append(obj("ParkedCar%d" % (k + 1), pos=road.world(road.start + p["along"], p["across"], 0.0),
                       rot=[0, p["heading"], 0],
                       children=car_visuals(car["size"], p["color"], bus=car["bus"],
                                            wheel_radius=car["wheel_radius"]) +
                       [blob_shadow(max(sx, sz) * 1.1, darkness=0.45, y=0.05)]))
    return obj("ParkedCars", children=out)


def pedestrians(city, dressing):
    out = []
    for k, p in enumerate(dressing.pedestrians):
        x0, x1 = city.avenues[p["avenue"] - 1], city.avenues[p["avenue"]]
        z0, z1 = city.cross_streets[p["street"] - 1], city.cross_streets[p["street"]]
        a = p["across"]
        y = round(dressing.sidewalk["height"] + 0.7, 3)  # a civilian's feet are 0.7 m under its middle
        out.append(obj("Pedestrian%d" % (k + 1), comps=[comp("PedestrianWalker", {
            "loopMin": [x0 + a, y, z0 + a], "loopMax": [x1 - a, y, z1 - a], "speed": p["speed"],
            "startDistance": p["start"], "clockwise": p["clockwise"]})],
            children=[obj("Figure", children=figures.victim_figure(p["model"]))]))
    return obj("Pedestrians", children=out)


# The template of each kind of piece, by the name its pieces share before their number.
kTemplates = {"Curb": "Curb", "Sidewalk": "SidewalkSlab", "CentrePaint": "CentrePaint", "LanePaint": "LanePaint",
              "Lamp": "StreetLamp", "Tree": "Tree", "Bench": "Bench", "Bin": "Bin", "ParkedCar": "ParkedCar",
              "Pedestrian": "Pedestrian"}


def _kind(piece):
    return kTemplates[re.match(r"[A-Za-z]+", piece["name"]).group(0)]


def template_root(name, first):
    """A template made from the first piece of its kind: the same parts, at the origin."""
    root = copy.deepcopy(first)
    root["name"] = name
    root.pop("transform", None)
    return root


def dressing_groups(city):
    d = city.dressing
    return [sidewalks(city, d), paint(city, d)] + furniture(city, d) + [parked_cars(city, d), pedestrians(city, d)]


def dressing_templates(city):
    """{template name: root record} of every kind the city places at least once, in the order met."""
    out = {}
    for group in dressing_groups(city):
        for piece in group.get("children", []):
            out.setdefault(_kind(piece), template_root(_kind(piece), piece))
    return out


def build_dressing(city):
    templates = dressing_templates(city)
    return obj("Dressing", children=[
        obj(g["name"], children=[instance_of(_kind(p), templates[_kind(p)], p) for p in g.get("children", [])])
        for g in dressing_groups(city)])


def write_dressing_templates(out, city):
    for name, root in dressing_templates(city).items():
        out.add("data/prefabs/%s.json" % name, dump({"object": root}))
