# Traffic (tables/city.toml [traffic]): the checkpoint chain along the cross streets, the car templates,
# the bridge and the stop lines, and the car figures the crash of a mission reuses.
import math
from dataclasses import dataclass

from .instances import instance_of
from .jsonlayout import dump
from .records import comp, obj, shape, static_box, box_visual
from .shadows import blob_shadow


@dataclass
class Traffic:
    clearance: float
    step: float
    total_cars: int
    lanes: list     # (offset, direction)
    streets: list   # (street number, [(west x, east x), ...])
    bridge: dict
    stops: dict
    cars: list      # dicts: name, size, radius, color, wheel_radius, bus


def _street(entry, key, city):
    n = entry.integer(key)
    if not 1 <= n <= len(city.cross_streets):
        raise entry.error(key, "expected a cross street number from 1 to %d, got %d" % (len(city.cross_streets), n))
    return n


def _avenue(entry, key, n, city):
    if not isinstance(n, int) or not 1 <= n <= len(city.avenues):
        raise entry.error(key, "expected avenue numbers from 1 to %d, got %r" % (len(city.avenues), n))
    return city.avenues[n - 1]


def read_traffic(t, city):
    lanes = []
    for lane in t.tables("lanes"):
        direction = lane.integer("direction")
        if direction not in (1, -1):
            raise lane.error("direction", "expected 1 (east) or -1 (west), got %d" % direction)
        lanes.append((lane.number("offset"), direction))
        lane.done()
    clearance = t.number("clearance")
    streets = []
    for s in t.tables("streets"):
        n = _street(s, "street", city)
        runs = []
        for pair in s.custom("runs", "a list of avenue pairs [west, east]",
                             lambda v: isinstance(v, list) and all(isinstance(p, list) and len(p) == 2 for p in v)):
            west, east = (_avenue(s, "runs", a, city) for a in pair)
            runs.append((west + clearance, east - clearance))
        streets.append((n, runs))
        s.done()
    b, st = t.table("bridge"), t.table("stops")
    bridge = {"street": _street(b, "street", city), "ramp_up": b.vector("ramp_up", 2), "deck": b.vector("deck", 2),
              "ramp_down": b.vector("ramp_down", 2), "height": b.number("height", positive=True),
              "thickness": b.number("thickness", positive=True), "width": b.number("width", positive=True),
              "color": b.color("color")}
    stops = {"street": _street(st, "street", city), "x": _avenue(st, "avenue", st.integer("avenue"), city),
             "distance": st.number("distance"), "y": st.number("y"), "size": st.vector("size"),
             "color": st.color("color")}
    cars = []
    for c in t.tables("cars"):
        cars.append({"name": c.string("name"), "size": c.vector("size"), "radius": c.number("radius", positive=True),
                     "color": c.color("color"), "wheel_radius": c.number("wheel_radius", positive=True),
                     "bus": c.boolean("bus", default=False)})
        c.done()
    traffic = Traffic(clearance, t.number("step", positive=True), t.integer("total_cars"), lanes, streets, bridge,
                      stops, cars)
    for e in (b, st, t):
        e.done()
    return traffic


def car_visuals(size, body_color, *, bus=False, wheel_radius=0.35):
    """A car along +z with its pivot on the ground: body, cabin and four wheels inside its collider (a bus:
    a long glass cabin under a roof)."""
    sx, sy, sz = size
    glass = (0.2, 0.25, 0.3)
    body_h = sy * (0.72 if bus else 0.5)
    body_y = wheel_radius * 0.6
    out = [shape("Chassis", "box", pos=[0, round(body_y + body_h / 2, 3), 0], scale=[sx, body_h, sz], color=body_color)]
    if bus:
        cab = [sx * 0.98, sy - body_y - body_h, sz * 0.96]
        out.append(shape("Cabin", "box", pos=[0, round(body_y + body_h + cab[1] / 2, 3), 0], scale=cab, color=glass))
    else:
        cab = [sx * 0.9, sy - body_y - body_h, sz * 0.5]
        cab_y = round(body_y + body_h + cab[1] / 2, 3)
        out.append(shape("Cabin", "box", pos=[0, cab_y, round(-sz * 0.05, 3)], scale=cab, color=body_color))
        out.append(shape("Windscreen", "box", pos=[0, cab_y, round(-sz * 0.05 + cab[2] / 2 + 0.01, 3)],
                         scale=[cab[0] * 0.9, cab[1] * 0.75, 0.02], color=glass))
    wz = sz / 2 - wheel_radius - 0.35
    wx = sx / 2 - 0.12
    for name, x, z in (("WheelFL", -wx, wz), ("WheelFR", wx, wz), ("WheelRL", -wx, -wz), ("WheelRR", wx, -wz)):
        out.append(shape(name, "cylinder", pos=[round(x, 3), wheel_radius, round(z, 3)],
                         scale=[2 * wheel_radius, 0.13, 2 * wheel_radius], color=(0.08, 0.08, 0.08), rot=[0, 0, 90]))
    if bus:
        # Last, so that a bus is the base car with its windscreen taken away and a roof added.
        out.append(shape("BusRoof", "box", pos=[0, round(sy - 0.05, 3), 0], scale=[sx, 0.1, sz], color=body_color))
    return out


# Every traffic car is a variant of one base car (the first car of the table's size, in grey): the same
# scripts, agent, look-ahead point and lights, with its own size, colour and body.
kBaseCar = "CarBase"
kBaseCarColor = (0.5, 0.5, 0.52)
# The lights car_light_control switches: point lights, off until a key turns them on. Range in m.
kHeadLight = {"type": "point", "color": [1.0, 0.95, 0.7, 1.0], "intensity": 2.0, "range": 14.0}
kInteriorLight = {"type": "point", "color": [1.0, 0.85, 0.5, 1.0], "intensity": 0.8, "range": 3.0}


def car_object(car):
    sx, sy, sz = car["size"]

    def light(child, *, z, interior):
        return obj(child, pos=[0, sy * (0.8 if interior else 0.45), z], comps=[
            comp("Light", dict(kInteriorLight if interior else kHeadLight)),
            comp("car_light_control", {"interior_light_bool": interior})])

    return obj(car["name"], tag="Traffic_Car", comps=[
        comp("NavigationScript"),
        comp("NavMeshAgent", {"speed": 7.0, "acceleration": 10.0, "angularSpeed": 180.0, "radius": car["radius"],
                              "height": sy}),
        comp("Rigidbody", {"mass": 1200, "isKinematic": True}),
        comp("BoxCollider", {"size": [sx, sy, sz], "center": [0, sy / 2, 0]}),
        comp("CarCrashPenalty"),
    ], children=[
        # Just beyond the front bumper, at bonnet height, looking ahead.
        obj("RayCast_Point", pos=[0, 0.7, round(sz / 2 + 0.2, 3)]),
        light("HeadLights", z=sz / 2, interior=False),
        light("InteriorLight", z=0.0, interior=True),
        # Before the body: a bus is the base car with a roof added last.
        blob_shadow(round(max(sx, sz) * 1.1, 3), darkness=0.5),
    ] + car_visuals(car["size"], car["color"], bus=car["bus"], wheel_radius=car["wheel_radius"]))


# The body of the cars in a mission's crash (no scripts: the mission gives each its own): 4 m along x,
# 2 m wide, centred on its parent's origin 0.7 m up.
kCrashBody = "CrashCarBody"


def crash_car_body(name=kCrashBody, *, color=kBaseCarColor):
    return obj(name, pos=[0, -0.7, 0], rot=[0, 90, 0], children=car_visuals([2.0, 1.4, 4.0], color) +
               [blob_shadow(4.4, darkness=0.5)])


def crash_car_look(color):
    """A crash car's body in a scene: an instance of the crash body template in its own colour."""
    return instance_of(kCrashBody, crash_car_body(), crash_car_body("Visual", color=color))


def base_car(city):
    return car_object(dict(city.traffic.cars[0], name=kBaseCar, color=kBaseCarColor, bus=False))


def car_template(car, base):
    return {"object": instance_of(kBaseCar, base, car_object(car))}


def bridge_height(traffic, *, x):
    b = traffic.bridge
    (u0, u1), (d0, d1), (w0, w1) = b["ramp_up"], b["deck"], b["ramp_down"]
    if u0 <= x <= u1:
        return b["height"] * (x - u0) / (u1 - u0)
    if d0 <= x <= d1:
        return b["height"]
    if w0 <= x <= w1:
        return b["height"] * (w1 - x) / (w1 - w0)
    return 0.0


def bridge(city):
    """The deck and its two ramps: thin solid boxes the navigation mesh is built from."""
    b = city.traffic.bridge
    z = city.cross_streets[b["street"] - 1]
    h, thick, width, color = b["height"], b["thickness"], b["width"], b["color"]
    d0, d1 = b["deck"]
    parts = [static_box("Deck", pos=[(d0 + d1) / 2, h - thick / 2, z], size=[d1 - d0, thick, width], color=color)]
    for name, (x0, x1), sign in (("RampUp", b["ramp_up"], 1), ("RampDown", b["ramp_down"], -1)):
        run = x1 - x0
        angle = math.atan2(h, run)
        length = math.hypot(run, h)
        cx = (x0 + x1) / 2 + sign * math.sin(angle) * thick / 2
        cy = h / 2 - math.cos(angle) * thick / 2
        size = [round(length, 3), thick, width]
        parts.append(obj(name, pos=[cx, cy, z], rot=[0, 0, round(sign * math.degrees(angle), 3)],
                         comps=[comp("BoxCollider", {"size": size})], children=[box_visual(size, color)]))
    return obj("Bridge", children=parts)


def checkpoint_chain(city):
    """(name, position, yaw, tag) of every road point in chain order; index 0 is the root, not listed."""
    t = city.traffic
    points = []
    for street, runs in t.streets:
        z = city.cross_streets[street - 1]
        for lane, (offset, direction) in enumerate(t.lanes):
            for r, (west, east) in enumerate(runs):
                n = int(round((east - west) / t.step)) + 1
                for p in range(n):
                    x = west + p * t.step if direction > 0 else east - p * t.step
                    y = bridge_height(t, x=x) if street == t.bridge["street"] else 0.0
                    pos = [x, round(y, 3), z + offset]
                    yaw = 90 if direction > 0 else -90
                    label = "CP%d%s%d_%02d" % (street, "EW"[lane], r + 1, p)
                    if p in (0, n - 1):
                        # A "Charye" point on a fifth index would end every scan that reaches it: a
                        # spare point in front of it keeps it off those.
                        if (len(points) + 1) % 5 == 0:
                            points.append((label + "_spare", pos, yaw, None))
                        points.append(("Charye", pos, yaw, "Charye"))
                    else:
                        points.append((label, pos, yaw, None))
    return points


def traffic_path(city):
    children = [obj(name, pos=pos, rot=[0, yaw, 0], tag=tag) for name, pos, yaw, tag in checkpoint_chain(city)]
    return obj("TrafficPath", oid="trafficpath", children=children)


def traffic_generator(city):
    return obj("Traffic", oid="traffic", comps=[comp("Car_Instantiate", {
        "PathParent": "#trafficpath", "Car": [c["name"] for c in city.traffic.cars],
        "totalCars": city.traffic.total_cars}, enabled=False)])


def stop_lines(city):
    """Both lanes, both sides of the crossing."""
    s = city.traffic.stops
    z = city.cross_streets[s["street"] - 1]
    out = []
    for lane, (offset, _) in enumerate(city.traffic.lanes):
        for side, x in (("West", s["x"] - s["distance"]), ("East", s["x"] + s["distance"])):
            out.append(obj("StopLine%s%s" % (side, "SN"[lane]), pos=[x, s["y"], z + offset], tag="2ndCollider",
                           comps=[comp("Rigidbody", {"isKinematic": True}), comp("BoxCollider", {"size": s["size"]})],
                           children=[box_visual(s["size"], s["color"])]))
    return obj("TrafficStops", children=out)


def scene_objects(city):
    return [obj("TrafficRoads", children=[bridge(city)]), stop_lines(city), traffic_path(city), traffic_generator(city)]


def write_cars(out, city):
    base = base_car(city)
    out.add("data/prefabs/%s.json" % kBaseCar, dump({"object": base}))
    out.add("data/prefabs/%s.json" % kCrashBody, dump({"object": crash_car_body()}))
    for car in city.traffic.cars:
        out.add("data/prefabs/%s.json" % car["name"], dump(car_template(car, base)))
