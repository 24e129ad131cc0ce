# The effect and ranged-attack templates the fights spawn: data/prefabs/<name>.json.
from .jsonlayout import dump
from .records import comp, obj, particles, shape

# Rates in particles/s, lifetimes and durations in s, speeds in m/s, sizes in m. Effects spawned by the
# fights and never removed by them remove themselves once faded (stop_action "destroy").
kEffects = {
    "HitEffect": dict(loop=False, rate=60, lifetime=0.35, speed=3.0, size=0.15, color=(1.0, 0.9, 0.5, 1.0),
                      duration=0.2, stop_action="destroy"),
    "DustEffect": dict(loop=False, rate=40, lifetime=0.9, speed=1.2, size=0.5, color=(0.6, 0.55, 0.45, 0.8),
                       duration=0.4, stop_action="destroy"),
    "ImpactEffect": dict(loop=False, rate=80, lifetime=0.5, speed=4.0, size=0.25, color=(1.0, 0.4, 0.1, 1.0),
                         duration=0.3),
    "MuzzleEffect": dict(loop=False, rate=50, lifetime=0.25, speed=2.5, size=0.2, color=(1.0, 0.95, 0.7, 1.0),
                         duration=0.15),
    "TrailEffect": dict(loop=True, rate=40, lifetime=0.4, speed=0.2, size=0.12, color=(0.6, 0.8, 1.0, 0.8),
                        duration=1.0),
}


def effect_template(name):
    return {"object": obj(name, comps=[particles(**kEffects[name])])}


def flight_template():
    # The flight effect carries a child named after the trail template: the projectile detaches and
    # fades it out when it hits something.
    trail = kEffects["TrailEffect"]
    return {"object": obj("FlightEffect", comps=[particles(loop=True, rate=60, lifetime=0.3, speed=0.3, size=0.2,
                                                           color=(0.4, 0.7, 1.0, 1.0))],
                          children=[obj("TrailEffect", comps=[particles(
                              loop=True, rate=trail["rate"], lifetime=trail["lifetime"], speed=trail["speed"],
                              size=trail["size"], color=trail["color"])])])}


def projectile_template(name, *, radius, gravity, mass, look, trail, launch_clip=None):
    """A ranged attack: a sphere of `radius` m and `mass` kg, falling when `gravity`, leaving a streak of
    colour `trail` (red, green, blue, alpha) as wide as the shot; the hero plays `launch_clip` on the
    manager's source as it leaves."""
    sound = [comp("AudioSource", {"clip": launch_clip, "playOnAwake": False})] if launch_clip else []
    return {"object": obj(name, children=look, comps=sound + [
        comp("MotionTrail", {"color": list(trail), "width": round(radius * 1.2, 3), "life": 0.25, "spacing": 0.15}),
        comp("Rigidbody", {"mass": mass, "useGravity": gravity}),
        comp("SphereCollider", {"radius": radius}),
        comp("BriselProjectileScript", {
            "impactParticle": "ImpactEffect", "projectileParticle": "FlightEffect",
            "muzzleParticle": "MuzzleEffect", "trailParticles": ["TrailEffect"], "impactNormal": [0, 0, -1]}),
    ])}


def projectiles():
    # The laser is a thin bolt along its flight (+z), the shots bright balls the size of their colliders.
    laser = [shape("Visual", "capsule", pos=None, scale=[0.08, 0.45, 0.08], color=(1.0, 0.15, 0.1), rot=[90, 0, 0])]
    ball4 = [shape("Visual", "sphere", pos=None, scale=[0.4, 0.4, 0.4], color=(1.0, 0.65, 0.15))]
    ball3 = [shape("Visual", "sphere", pos=None, scale=[0.5, 0.5, 0.5], color=(0.45, 0.8, 1.0))]
    return {
        "Laser": projectile_template("Laser", radius=0.12, gravity=False, mass=1.0, look=laser,
                                     trail=(1.0, 0.3, 0.2, 0.8), launch_clip="LaserZap"),
        "Projectile4": projectile_template("Projectile4", radius=0.2, gravity=True, mass=1.0, look=ball4,
                                           trail=(1.0, 0.75, 0.3, 0.8)),
        "Projectile3": projectile_template("Projectile3", radius=0.25, gravity=True, mass=1.2, look=ball3,
                                           trail=(0.55, 0.85, 1.0, 0.8)),
    }


def write_effects(out):
    for name in kEffects:
        out.add("data/prefabs/%s.json" % name, dump(effect_template(name)))
    out.add("data/prefabs/FlightEffect.json", dump(flight_template()))


def write_projectiles(out):
    for name, template in projectiles().items():
        out.add("data/prefabs/%s.json" % name, dump(template))
