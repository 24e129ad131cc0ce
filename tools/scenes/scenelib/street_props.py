# The street scene's props and the templates its fights spawn: the guidance arrow, the checkpoint, the
# teleport effect, the projectile's explosion, the hit spark, the hero's projectile and the health
# pickup (data/prefabs/<name>.json). Rates in particles/s, lifetimes and durations in s, speeds in m/s,
# sizes in m.
from .records import comp, obj, shape, particles

kArrowColor = (1.0, 0.85, 0.1)


def arrow():
    """A 3D arrow of primitives pointing along its own +z (arrowScript turns it at the target), 2.6 m up
    over the hero's head; inactive until the first group has fallen."""
    return obj("Arrow", oid="arrow", pos=[0, 2.6, 0], active=False, comps=[comp("arrowScript")], children=[
        shape("Shaft", "box", pos=[0, 0, -0.25], scale=[0.16, 0.1, 0.7], color=kArrowColor),
        shape("HeadLeft", "box", pos=[-0.13, 0, 0.22], rot=[0, 45, 0], scale=[0.12, 0.1, 0.5], color=kArrowColor),
        shape("HeadRight", "box", pos=[0.13, 0, 0.22], rot=[0, -45, 0], scale=[0.12, 0.1, 0.5], color=kArrowColor),
    ])


def checkpoint():
    """Filled by the manager's hand-off with the second area, its target and the hero; it acts on nothing."""
    return obj("CheckPoint", oid="checkpoint", comps=[comp("CheckPointScript")])


def teleport_effect():
    """A column of blue sparks where the hero will appear; its first child, switched on 2 s later, is the
    bright burst he steps out of."""
    burst = obj("Burst", pos=[0, 1.0, 0], active=False, comps=[
        particles(loop=True, rate=90, lifetime=0.6, speed=3.5, size=0.35, color=(0.75, 0.95, 1.0, 1.0)),
        comp("Light", {"type": "point", "color": [0.5, 0.8, 1.0, 1.0], "intensity": 2.0, "range": 6.0}),
        comp("AudioSource", {"clip": "TeleportBurst", "volume": 0.6})])
    return obj("TeleportEffect", comps=[
        particles(loop=True, rate=50, lifetime=1.2, speed=1.5, size=0.25, color=(0.3, 0.6, 1.0, 1.0), gravity=-0.3),
        comp("AudioSource", {"clip": "TeleportHum", "volume": 0.5}),
    ], children=[burst])


def explosion():
    """The projectile's blast on a fighter (explo2): a flash of fire and a puff of smoke."""
    return obj("Explosion", comps=[
        particles(loop=False, rate=140, lifetime=0.6, speed=5.0, size=0.6, color=(1.0, 0.55, 0.15, 1.0),
                  duration=0.3)], children=[
        obj("Smoke", comps=[particles(loop=False, rate=40, lifetime=1.0, speed=1.2, size=1.0,
                                      color=(0.3, 0.3, 0.3, 0.7), duration=0.4)])])


def hit_spark():
    """A blow landing: a small burst of bright sparks at the limb (the fighter removes it after 1 s)."""
    return obj("HitSpark", comps=[particles(loop=False, rate=80, lifetime=0.3, speed=3.0, size=0.14,
                                            color=(1.0, 0.92, 0.55, 1.0), duration=0.15)])


def projectile():
    """The hero's fireball: a trigger sphere flying along its own +z at `speed` m/s for up to 5 s."""
    return obj("ExplosionProjectile", comps=[
        comp("Rigidbody", {"mass": 1.0, "useGravity": False, "isKinematic": True}),
        comp("SphereCollider", {"radius": 0.3, "isTrigger": True}),
        comp("playerExplosion", {"speed": 14}),
        comp("MotionTrail", {"color": [1.0, 0.5, 0.15, 0.8], "width": 0.35, "life": 0.25, "spacing": 0.15}),
    ], children=[
        shape("Core", "sphere", pos=None, scale=[0.4, 0.4, 0.4], color=(1.0, 0.85, 0.35)),
        shape("Glow", "sphere", pos=None, scale=[0.6, 0.6, 0.6], color=(1.0, 0.45, 0.1, 0.45)),
    ])


def health_pickup():
    """A green cross turning over the street; touched by the hero it heals him and is gone."""
    green = (0.2, 0.9, 0.35)
    return obj("HealthPickup", comps=[
        comp("SphereCollider", {"radius": 0.8, "isTrigger": True, "center": [0, 1.0, 0]}),
        comp("HealthObjectScript"),
    ], children=[
        obj("Cross", pos=[0, 1.0, 0], comps=[comp("rotationScript", {"speed": 90})], children=[
            shape("Upright", "box", pos=None, scale=[0.22, 0.7, 0.22], color=green),
            shape("Bar", "box", pos=None, scale=[0.7, 0.22, 0.22], color=green)]),
        obj("Glow", pos=[0, 0.2, 0], comps=[particles(loop=True, rate=8, lifetime=1.2, speed=0.5, size=0.2,
                                                      color=(0.4, 1.0, 0.5, 0.8))]),
    ])


kTemplates = {"TeleportEffect": teleport_effect, "Explosion": explosion, "HitSpark": hit_spark,
              "ExplosionProjectile": projectile, "HealthPickup": health_pickup}

