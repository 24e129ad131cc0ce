# The street fighters: the hero "Player" of the street scene and the gang's template "StreetEnemy"
# (data/prefabs/StreetEnemy.json), built from the figure parts of figures.py and posed by FigurePose
# after street_poses.py.
#
# A skin is a picture on the torso: the game sets MeshRenderer.texture on the hero's child "ZAREK" and
# on each of an enemy's first five children. So the torso is the posed body joint itself, a direct child
# of the root: a capsule drawn at the joint's own uniform scale (kTorso m across), its children scaled
# back up by the inverse, so the figure below it keeps its sizes in metres.
import copy

from .records import comp, obj, shape
from . import figures, street_skins as skins
from .shadows import blob_shadow
from .street_poses import kHeroPoses, kEnemyPoses

kTorso = 0.4          # m across the torso capsule (0.8 m tall), the body joint's scale
kLimbRadius = 0.13    # m, the SphereCollider on each posed hand and foot
kBodyRadius = 0.25    # m, the body capsules
kLimbTags = {"LeftHand": "leftHand", "RightHand": "rightHand", "LeftFoot": "leftFoot", "RightFoot": "rightFoot"}
kEnemyTemplate = "StreetEnemy"

# The hero's own colours under his skin: a bright suit, a cape and an emblem (the skins tint the torso).
kHeroColors = ((0.15, 0.35, 0.9), (0.15, 0.3, 0.8), (0.95, 0.8, 0.15), figures.kSkin)
kHeroLook = {"build": "athletic", "head": ["mask"], "emblem": "bolt", "emblem_color": (0.98, 0.85, 0.2),
             "gear": (0.08, 0.08, 0.12), "cape": (0.85, 0.12, 0.12)}


def _unscaled(o, s):
    """A child of a joint drawn at scale `s`: its place and size in the joint's scaled frame."""
    o = copy.deepcopy(o)
    tr = o.setdefault("transform", {})
    tr["position"] = [round(v / s, 3) for v in tr.get("position", [0, 0, 0])]
    tr["scale"] = [round(v / s, 3) for v in tr.get("scale", [1, 1, 1])]
    o["transform"] = {k: tr[k] for k in ("position", "rotation", "scale") if k in tr}
    return o


def limbs():
    """The posed hands and feet: tagged for the hit table, each with its contact sphere (solid: part of
    the root's body, which reports its touches)."""
    out = []
    for name, at in (("LeftHand", figures.kHandAt["L"]), ("RightHand", figures.kHandAt["R"]),
                     ("LeftFoot", figures.kFootAt["L"]), ("RightFoot", figures.kFootAt["R"])):
        out.append(obj(name, pos=at, tag=kLimbTags[name],
                       comps=[comp("SphereCollider", {"radius": kLimbRadius})]))
    return out


def torso_joint(name, colors, children, *, skin, extras=None, waist=0.5):
    """The body joint `name` with the torso's renderer on it (in the picture `skin` until the game sets
    another) and the figure hung from it."""
    parts = figures.fighter_body(colors, children, extras=extras, waist=waist)
    # The joint draws the torso itself (white: the skin's picture gives it its colour).
    parts = [p for p in parts if p["name"] != "Torso"]
    return obj(name, pos=[0, 1.0, 0], scale=[kTorso, kTorso, kTorso],
               comps=[comp("MeshRenderer", {"mesh": "capsule", "color": [1.0, 1.0, 1.0, 1.0], "texture": skin})],
               children=[_unscaled(p, kTorso) for p in parts])


def pose(body, joints, poses):
    s = kTorso
    refs = {"body": body}
    refs.update({k: body + "/" + v for k, v in joints.items()})
    c = figures.figure_pose(refs, poses)
    for pivot in ("leftShoulder", "rightShoulder", "leftHip", "rightHip"):
        c["fields"][pivot] = [round(v / s, 3) for v in c["fields"][pivot]]
    return c


kJoints = {"head": "Head", "leftHand": "LeftHand", "rightHand": "RightHand", "leftFoot": "LeftFoot",
           "rightFoot": "RightFoot"}


kHeroTemplate = "StreetHero"


def street_hero(*, pos, heading, widgets, name="Player", lead=()):
    """The hero; his place is the first level's spawn point (the teleport brings him in). The scene's
    hero names its paths from the root "Player" and reaches the HUD (`widgets`); the template "StreetHero"
    (`pos` None) names them from its own root and reaches no scene object. `lead`: components put first."""
    extras = figures.hero_extras(kHeroLook, kHeroColors)
    body = torso_joint("ZAREK", kHeroColors, [obj("Head", pos=figures.kHeadAt)] + limbs(), skin=skins.hero_skin(0), extras=extras,
                       waist=figures.kHeroWaist)
    # Scene references are paths from a root object; a template's from its own root.
    root = "" if pos is None else name + "/"
    return obj(name, tag="Player", pos=pos, rot=None if pos is None else [0, heading, 0], comps=list(lead) + [
        # The drag stops a shove from the gang sliding him down the street (his walk sets its own speed).
        comp("Rigidbody", {"mass": 70, "freezeRotation": True, "drag": 10.0}),
        comp("CapsuleCollider", {"radius": kBodyRadius, "height": 1.8, "center": [0, 0.9, 0]}),
        comp("Animator", {"controller": "StreetHero"}),
        pose(root + "ZAREK", kJoints, kHeroPoses),
        comp("AttakingScript"),
        comp("StreetPlayerHealth", dict({"health": 200, "maxHealth": 200}, **widgets)),
        comp("PlayerShoot", {"projectile": "ExplosionProjectile", "hand": root + "ShootPoint", "cooldown": 1.0}),
        comp("ThirdPersonCharacter", {"moveSpeed": 4.0, "turnSpeed": 540.0}),
        comp("ThirdPersonUserControl"),
    ], children=[
        body,
        # The projectile leaves here: chest high, in front of the hero's capsule.
        obj("ShootPoint", pos=[0, 1.3, 0.6]),
        # Where the camera glides on a victory: in front of him, looking back at his face.
        obj("point1", pos=[0, 1.8, 3.2], rot=[12, 180, 0]),
        blob_shadow(0.9),
    ])


# The gang's colours under their skins: dark limbs and boots; the jacket is the torso (the skin).
kGangColors = figures.kGangColors


def skin_slots():
    """Four more skin holders after the torso (the game dresses an enemy's first five children): the
    hood, scarf, arm band and belt over the posed figure would not follow its pose from here, so they
    stay on the body and these renderers draw nothing."""
    return [obj("Skin%d" % k, comps=[comp("MeshRenderer", {"mesh": "sphere", "color": [1.0, 1.0, 1.0, 1.0]},
                                          enabled=False)]) for k in range(1, 5)]


def street_enemy():
    dress = [p for p in figures.gang_dress() if p["name"] not in ("Jacket", "JacketHem")]
    body = torso_joint("Body", kGangColors, [obj("Head", pos=figures.kHeadAt)] + limbs(), skin=skins.enemy_skin(0), waist=0.5)
    body["children"] += [_unscaled(p, kTorso) for p in dress]
    return obj(kEnemyTemplate, tag="enemy", comps=[
        comp("EnemyAI", {"enemyHealth": 100, "particleEffect": "HitSpark", "punchClip": "Hurt1", "kick1": "Hurt3",
                         "enemyDown": "DropThud", "deathSound": "EnemyDeath",
                         "enemyPunchImpactSound": "PunchHit1a", "enemykickImpactSound": "HeavyHit2"}),
        comp("EnemyStrike"),
        # The chase speed: level enemies stroll their patrols at 1.5 m/s until the teleport; a wave of an
        # endless run spawned after it runs at once.
        comp("NavMeshAgent", {"speed": 3.5, "radius": 0.4}),
        comp("Animator", {"controller": "StreetEnemy"}),
        pose("Body", kJoints, kEnemyPoses),
        comp("CapsuleCollider", {"radius": kBodyRadius, "height": 1.8, "center": [0, 0.9, 0]}),
        # Kinematic: the agent moves it; the hero's limbs touching it report their blows (the kit's contacts).
        comp("Rigidbody", {"mass": 70, "isKinematic": True}),
        comp("AudioSource", {"playOnAwake": False}),
    ], children=[body] + skin_slots() + [blob_shadow(0.9)])



# The endless run's four kinds (the first character of the name is the kind: approach side, skin pair,
# the slot it frees), each a variant of "StreetEnemy" in its own colours: hood, scarf and arm band, and
# the jacket's tint under the skin. "E", the boss, keeps his own skin: a white hood and gold trim.
kEnemyKinds = [
    ("1Thug", {"Hood": (0.12, 0.12, 0.14), "Scarf": (0.85, 0.1, 0.1), "ArmBand": (0.85, 0.1, 0.1)}, (1.0, 1.0, 1.0)),
    ("2Brute", {"Hood": (0.35, 0.22, 0.12), "Scarf": (0.95, 0.55, 0.1), "ArmBand": (0.95, 0.55, 0.1)},
     (1.0, 0.85, 0.7)),
    ("3Kicker", {"Hood": (0.1, 0.25, 0.2), "Scarf": (0.2, 0.8, 0.75), "ArmBand": (0.2, 0.8, 0.75)}, (0.8, 1.0, 0.9)),
    ("EBoss", {"Hood": (0.92, 0.92, 0.9), "Scarf": (0.95, 0.78, 0.15), "ArmBand": (0.95, 0.78, 0.15)},
     (0.9, 0.35, 0.35)),
]


def _recolour(o, colours):
    for c in o.get("children", []):
        if c["name"] in colours:
            for k in c.get("comps", c.get("components", [])):
                if k["type"] == "MeshRenderer":
                    k["fields"]["color"] = [round(v, 3) for v in colours[c["name"]]] + [1.0]
        _recolour(c, colours)


def street_enemy_kind(name, colours, tint):
    """Kind `name` as it is built: the gang template renamed and recoloured."""
    want = street_enemy()
    want["name"] = name
    _recolour(want, colours)
    body = want["children"][0]
    for k in body["components"]:
        if k["type"] == "MeshRenderer":
            k["fields"]["color"] = [round(v, 3) for v in tint] + [1.0]
    return want
