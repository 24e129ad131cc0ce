# Figures: the fighters (heroes and the gang), the victims, and the FigurePose that moves them. A figure
# is shapes hung from the body, the head and the four limb markers, so arms and legs move with the
# hands and feet the animation drives. Sizes in m; the body's origin is at the hips, 1 m up.
import copy

from .instances import instance_of
from .jsonlayout import dump
from .records import comp, obj, rect, shape, segment, text_obj, image_obj, filled
from . import poses
from .shadows import blob_shadow

kSkin = (0.93, 0.76, 0.62)
# suit (torso), limbs (arms and legs), accent (fists and boots), skin
kGangColors = ((0.12, 0.12, 0.14), (0.16, 0.18, 0.26), (0.05, 0.05, 0.05), (0.8, 0.62, 0.48))
# The gang's dress over that: a dark jacket and hood, and one red accent (a scarf and an arm band).
kGangJacket = (0.1, 0.1, 0.12)
kGangHood = (0.14, 0.14, 0.17)
kGangRed = (0.85, 0.08, 0.08)

# clothes, trousers, skin of each victim model: civilians in pastels (the burnt man in his soot), so
# none reads as a hero's saturated suit or the gang's black
kVictimColors = {
    "ManAbody": ((0.62, 0.78, 0.92), (0.55, 0.52, 0.45), kSkin),
    "WomanABody": ((0.96, 0.7, 0.8), (0.62, 0.58, 0.75), (0.86, 0.68, 0.55)),
    "ManDBody": ((0.7, 0.9, 0.72), (0.5, 0.45, 0.38), (0.62, 0.45, 0.33)),
    "InjuredMan": ((0.62, 0.78, 0.92), (0.55, 0.52, 0.45), kSkin),
    "Girl": ((0.98, 0.85, 0.6), (0.62, 0.58, 0.75), (0.86, 0.68, 0.55)),
    "BurntMan": ((0.25, 0.2, 0.18), (0.2, 0.17, 0.15), (0.55, 0.4, 0.32)),
    "Pedestrian": ((0.8, 0.74, 0.95), (0.45, 0.47, 0.55), kSkin),
    "PumpWorker": ((0.98, 0.68, 0.4), (0.98, 0.68, 0.4), (0.7, 0.52, 0.4)),
    "TrappedMan": ((0.7, 0.9, 0.72), (0.5, 0.45, 0.38), (0.62, 0.45, 0.33)),
}
# hair of each victim model
kVictimHair = {"WomanABody": (0.45, 0.28, 0.15), "Girl": (0.85, 0.65, 0.3), "BurntMan": (0.1, 0.08, 0.07)}
kDefaultHair = (0.3, 0.22, 0.15)

# The limb markers' places in the body's frame; the head 0.65 m up.
kHandY, kFootY, kReach = 0.25, -0.95, 0.3
kHeadAt = [0.0, 0.65, 0.0]
kHandAt = {"L": [-0.4, kHandY, kReach], "R": [0.4, kHandY, kReach]}
kFootAt = {"L": [-0.18, kFootY, 0.1], "R": [0.18, kFootY, 0.1]}
kShoulderAt = {"L": [-0.27, 0.36, 0.0], "R": [0.27, 0.36, 0.0]}
kHipAt = {"L": [-0.12, -0.15, 0.0], "R": [0.12, -0.15, 0.0]}


def limb_markers():
    return [
        obj("LeftHand", pos=kHandAt["L"], comps=[comp("leftHand")]),
        obj("RightHand", pos=kHandAt["R"], comps=[comp("rightHand")]),
        obj("LeftFoot", pos=kFootAt["L"], comps=[comp("leftFoot")]),
        obj("RightFoot", pos=kFootAt["R"], comps=[comp("rightFoot")]),
    ]


def fighter_parts(colors, *, waist=0.5):
    """The figure split by the object each part hangs from: 'body', 'head' and the four limb markers
    (handL, handR, footL, footR). Positions are in that object's frame; `waist` m across the torso."""
    suit, limbs, accent, skin = colors
    rel = lambda a, b: [round(a[k] - b[k], 3) for k in range(3)]
    parts = {
        "body": [shape("Torso", "capsule", pos=[0, 0.1, 0], scale=[waist, 0.33, round(waist * 0.6, 3)], color=suit),
                 shape("Neck", "cylinder", pos=[0, 0.5, 0], scale=[0.12, 0.06, 0.12], color=skin)],
        "head": [shape("HeadShape", "sphere", pos=[0, -0.02, 0], scale=[0.3, 0.32, 0.3], color=skin)],
    }
    for side in ("L", "R"):
        hand, foot = kHandAt[side], kFootAt[side]
        parts["hand" + side] = [
            segment("Arm" + side, "capsule", start=rel(kShoulderAt[side], hand), end=[0, 0, 0], thickness=0.13,
                    color=limbs),
            shape("Fist" + side, "sphere", pos=[0, 0, 0], scale=[0.14, 0.14, 0.14], color=accent)]
        parts["foot" + side] = [
            segment("Leg" + side, "capsule", start=rel(kHipAt[side], foot), end=[0, 0.05, 0], thickness=0.17,
                    color=limbs),
            shape("Boot" + side, "box", pos=[0, 0.04, 0.05], scale=[0.14, 0.1, 0.26], color=accent)]
    return parts


# ---------------------------------------------------------------------------------------------------
# a hero's own shape: chest, shoulders and waist by build, headgear, an emblem and a cape


kHeroWaist = 0.4  # m across a hero's torso capsule: the waist under a wider chest
# chest (x, y, z) m and shoulder pad diameter (0: none) of each build
kBuilds = {"lean": ([0.56, 0.3, 0.3], 0.0), "athletic": ([0.64, 0.32, 0.33], 0.0),
           "broad": ([0.74, 0.36, 0.38], 0.26)}
kHeads = ("mask", "helmet", "visor", "fin", "flames")
kEmblems = ("star", "bolt", "ring", "flame", "wave")
kBaseLook = {"build": "athletic", "head": [], "emblem": None, "emblem_color": None, "gear": None, "cape": None}


def emblem(kind, color, *, z):
    """The chest emblem's shapes, flat on the chest's front at `z`, centred 0.3 m up the body."""
    y = 0.3
    flat = 0.02
    if kind == "star":
        return [shape("EmblemA", "box", pos=[0, y, z], scale=[0.13, 0.13, flat], color=color),
                shape("EmblemB", "box", pos=[0, y, z], scale=[0.13, 0.13, flat], color=color, rot=[0, 0, 45])]
    if kind == "bolt":
        return [shape("EmblemA", "box", pos=[0.025, y + 0.055, z], scale=[0.045, 0.13, flat], color=color,
                      rot=[0, 0, -30]),
                shape("EmblemB", "box", pos=[0, y, z], scale=[0.11, 0.035, flat], color=color),
                shape("EmblemC", "box", pos=[-0.025, y - 0.055, z], scale=[0.045, 0.13, flat], color=color,
                      rot=[0, 0, -30])]
    if kind == "ring":
        return [shape("EmblemA", "cylinder", pos=[0, y, z], scale=[0.18, 0.01, 0.18], color=color, rot=[90, 0, 0]),
                shape("EmblemB", "cylinder", pos=[0, y, z + 0.008], scale=[0.1, 0.01, 0.1], color=(0.12, 0.12, 0.12),
                      rot=[90, 0, 0])]
    if kind == "flame":
        return [shape("EmblemA", "sphere", pos=[0, y - 0.03, z], scale=[0.11, 0.11, flat], color=color),
                shape("EmblemB", "box", pos=[0, y + 0.04, z], scale=[0.06, 0.13, flat], color=color, rot=[0, 0, 45])]
    if kind == "wave":
        return [shape("Emblem%s" % "ABC"[k], "box", pos=[0, round(y + 0.05 - 0.05 * k, 3), z],
                      scale=[0.16, 0.025, flat], color=color, rot=[0, 0, 12 if k % 2 else -12]) for k in range(3)]
    return []


def headgear(kind, gear, accent):
    """Shapes on the head (the head's frame: the head sphere 0.3 m across, centred 0.02 m down)."""
    if kind == "mask":
        return [shape("Mask", "box", pos=[0, 0.02, 0.065], scale=[0.31, 0.07, 0.19], color=gear)]
    if kind == "helmet":
        return [shape("Helmet", "sphere", pos=[0, 0.0, -0.005], scale=[0.33, 0.34, 0.33], color=gear),
                shape("HelmetCrest", "box", pos=[0, 0.16, -0.01], scale=[0.05, 0.1, 0.34], color=accent),
                shape("HelmetFace", "box", pos=[0, -0.03, 0.14], scale=[0.2, 0.06, 0.06], color=accent)]
    if kind == "visor":
        return [shape("Dome", "sphere", pos=[0, 0.04, -0.01], scale=[0.33, 0.28, 0.33], color=gear),
                shape("Visor", "box", pos=[0, 0.02, 0.11], scale=[0.3, 0.07, 0.12], color=(0.15, 0.2, 0.25))]
    if kind == "fin":
        return [shape("Dome", "sphere", pos=[0, 0.04, -0.01], scale=[0.32, 0.28, 0.32], color=gear),
                shape("Fin", "box", pos=[0, 0.19, -0.06], scale=[0.035, 0.16, 0.3], color=gear, rot=[-20, 0, 0])]
    if kind == "flames":
        return [shape("Flame%s" % "ABC"[k], "sphere", pos=[0, round(0.16 + 0.02 * (k % 2), 3), round(0.04 - 0.08 * k, 3)],
                      scale=[0.11, 0.24, 0.11], color=gear, rot=[-25 - 15 * k, 0, 0]) for k in range(3)]
    return []


def hero_extras(look, colors):
    """A hero's shapes over the fighter's: 'body' (chest, belt, shoulder pads, emblem, cape) and 'head'."""
    suit, limbs, accent, skin = colors
    chest, pad = kBuilds[look["build"]]
    body = [shape("Chest", "sphere", pos=[0, 0.29, 0], scale=chest, color=suit),
            shape("Belt", "cylinder", pos=[0, -0.1, 0], scale=[kHeroWaist + 0.04, 0.05, round(kHeroWaist * 0.6 + 0.04, 3)],
                  color=accent)]
    if pad:
        body += [shape("ShoulderPad" + side, "sphere", pos=[round(kShoulderAt[side][0] * 1.1, 3), 0.4, 0],
                       scale=[pad, round(pad * 0.8, 3), pad], color=limbs) for side in ("L", "R")]
    if look["emblem"]:
        body += emblem(look["emblem"], look["emblem_color"], z=round(chest[2] / 2 - 0.01, 3))
    if look["cape"]:
        body += [shape("CapeCollar", "box", pos=[0, 0.45, -0.1], scale=[round(chest[0] * 0.95, 3), 0.06, 0.12],
                       color=look["cape"]),
                 # a flattened capsule: rounded at the shoulders and the hem, to the knees, narrower than
                 # the chest so the arms and legs still show round it from behind
                 shape("Cape", "capsule", pos=[0, -0.05, -0.24], scale=[round(chest[0] * 0.8, 3), 0.46, 0.04],
                       color=look["cape"], rot=[10, 0, 0])]
    head = []
    for kind in look["head"]:
        head += headgear(kind, look["gear"], accent)
    return {"body": body, "head": head}


def fighter_body(colors, body_children, *, extras=None, waist=0.5):
    """The children of a fighter's "Body" with the figure hung on its head and limb markers. Existing
    children keep their names and order; the shapes come after them, then `extras` ('body', 'head')."""
    parts = fighter_parts(colors, waist=waist)
    if extras:
        parts["head"] = parts["head"] + extras["head"]
    hooks = {"LeftHand": "handL", "RightHand": "handR", "LeftFoot": "footL", "RightFoot": "footR", "Head": "head"}

    def dress(o):
        for c in o.get("children", []):
            dress(c)
        part = hooks.get(o["name"])
        if part:
            o.setdefault("children", []).extend(parts[part])

    for c in body_children:
        dress(c)
    return body_children + parts["body"] + (extras["body"] if extras else [])


def fighter_figure_flat(colors, *, waist=0.5):
    """The same figure with every part a child of the body itself (for models without limb markers)."""
    parts = fighter_parts(colors, waist=waist)
    out = list(parts["body"])
    anchors = {"head": kHeadAt, "handL": kHandAt["L"], "handR": kHandAt["R"], "footL": kFootAt["L"],
               "footR": kFootAt["R"]}
    for part, at in anchors.items():
        for p in parts[part]:
            q = copy.deepcopy(p)
            tr = q.setdefault("transform", {})
            pos = tr.get("position", [0, 0, 0])
            tr["position"] = [round(pos[k] + at[k], 3) for k in range(3)]
            q["transform"] = {k: tr[k] for k in ("position", "rotation", "scale") if k in tr}
            out.append(q)
    return out


def figure_pose(joints, state_poses):
    """The FigurePose component: `joints` maps body, head, leftHand, ... to references."""
    fields = dict(joints)
    fields.update({"leftShoulder": kShoulderAt["L"], "rightShoulder": kShoulderAt["R"], "leftHip": kHipAt["L"],
                   "rightHip": kHipAt["R"], "poses": state_poses})
    return comp("FigurePose", fields)


def victim_figure(model, *, scale=0.8, shadow=True):
    """A person `scale` times a fighter's size centred on the parent's origin, head along +Y: the parent
    lays it down or stands it up. Hair and a collar come after the body; with `shadow` a blob shadow keeps
    to the ground under the parent (not for one carried on a hero's shoulders, whose own shadow is there)."""
    clothes, trousers, skin = kVictimColors[model]
    hair = kVictimHair.get(model, kDefaultHair)
    m = lambda v: [round(x * scale, 3) for x in v]
    extra = [
        shape("Hair", "sphere", pos=m([0, 0.78, -0.02]), scale=m([0.3, 0.22, 0.3]), color=hair),
        shape("Collar", "cylinder", pos=m([0, 0.47, 0]), scale=m([0.22, 0.04, 0.2]),
              color=[round(min(1.0, c * 1.08), 3) for c in clothes]),
    ]
    if shadow:
        extra.append(blob_shadow(0.8))
    return [
        shape("Torso", "capsule", pos=m([0, 0.2, 0]), scale=m([0.46, 0.3, 0.28]), color=clothes),
        shape("HeadShape", "sphere", pos=m([0, 0.72, 0]), scale=m([0.28, 0.3, 0.28]), color=skin),
        shape("ArmL", "capsule", pos=m([-0.3, 0.2, 0]), scale=m([0.12, 0.3, 0.12]), color=clothes),
        shape("ArmR", "capsule", pos=m([0.3, 0.2, 0]), scale=m([0.12, 0.3, 0.12]), color=clothes),
        shape("LegL", "capsule", pos=m([-0.12, -0.45, 0]), scale=m([0.16, 0.42, 0.16]), color=trousers),
        shape("LegR", "capsule", pos=m([0.12, -0.45, 0]), scale=m([0.16, 0.42, 0.16]), color=trousers),
    ] + extra


kGangTemplate = "Gangster"


def gang_dress():
    """The gang's look over the fighter's body: a dark jacket wider than the suit, a hood over the head,
    a red scarf and a red band on the left upper arm (the body's frame)."""
    hx, hy, hz = kHeadAt
    shoulder = kShoulderAt["L"]
    return [
        shape("Jacket", "box", pos=[0, 0.15, 0], scale=[0.56, 0.56, 0.34], color=kGangJacket),
        shape("JacketHem", "box", pos=[0, -0.15, 0], scale=[0.52, 0.1, 0.32], color=kGangJacket),
        shape("Hood", "sphere", pos=[hx, round(hy + 0.02, 3), round(hz - 0.04, 3)], scale=[0.35, 0.37, 0.34],
              color=kGangHood),
        shape("Scarf", "cylinder", pos=[0, 0.46, 0.01], scale=[0.24, 0.05, 0.22], color=kGangRed),
        shape("ArmBand", "cylinder", pos=[round(shoulder[0] - 0.04, 3), round(shoulder[1] - 0.08, 3), 0],
              scale=[0.15, 0.04, 0.15], color=kGangRed),
    ]


def gang_fighter(name=kGangTemplate, *, pos=None, heading=180):
    """A gang fighter as the "Gangster" template builds it (`name`, `pos` and `heading` as a scene places
    one). Its widgets and joints are found by their paths inside the copy."""
    # The name, bar and percentage float over the fighter's head. The runtime's Canvas is the screen, so
    # these are plain RectTransform widgets in the fighter's hierarchy, sized in metres. The name sits
    # above the bar and the percentage beside it, all inside the plate's rect, which is what the game
    # keeps clear of other plates when several fighters stand in a row.
    widgets = obj("HealthCanvas", pos=[0, 2.3, 0], comps=[rect(size=(1.7, 0.5))], children=[
        text_obj("Name", "", pos=(0, 0.12), size=(1.7, 0.26), font=1),
        # "100%" is about 0.52 m wide at this size: its box leaves room, so it never breaks in two.
        image_obj("BarBack", (0.1, 0.1, 0.1, 0.8), size=(1.0, 0.14), pos=(-0.33, -0.12)),
        image_obj("Bar", (0.85, 0.15, 0.15, 1), size=(1.0, 0.14), pos=(-0.33, -0.12), fields=filled(amount=1.0)),
        text_obj("Percentage", "100%", pos=(0.53, -0.12), size=(0.64, 0.22), font=1),
    ])
    # No head object here: the head shape hangs from the body where a hero's head is.
    head = shape("HeadShape", "sphere", pos=[kHeadAt[0], kHeadAt[1] - 0.02, kHeadAt[2]], scale=[0.3, 0.32, 0.3],
                 color=kGangColors[3])
    body = obj("Body", pos=[0, 1.0, 0], children=fighter_body(kGangColors, limb_markers()) + [head] + gang_dress())
    joints = {"body": "Body"}
    for child in body["children"]:
        field = {"LeftHand": "leftHand", "RightHand": "rightHand", "LeftFoot": "leftFoot", "RightFoot": "rightFoot",
                 "HeadShape": "head"}.get(child["name"])
        if field:
            joints[field] = "Body/" + child["name"]
    return obj(name, pos=pos, rot=[0, heading, 0], tag="Enemy", comps=[
        comp("EnemyHealth", {"healthbar": "HealthCanvas/Bar", "healthPercentageTxt": "HealthCanvas/Percentage",
                             "nameTxt": "HealthCanvas/Name"}),
        comp("EnemyAI_2", {"force": 3.0, "hitParticals": "HitEffect"}, enabled=False),
        comp("Animator", {"controller": "Enemy"}),
        figure_pose(joints, poses.kEnemyPoses),
        comp("NavMeshAgent", {"speed": 2.0, "radius": 0.4}),
        comp("CapsuleCollider", {"radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]}),
    ], children=[body, widgets, blob_shadow(0.9)])


def gang_fighter_at(name, *, pos, heading):
    """A fighter placed in a scene: an instance of the gang template."""
    return instance_of(kGangTemplate, gang_fighter(), gang_fighter(name, pos=pos, heading=heading))


def write_gang_fighter(out):
    out.add("data/prefabs/%s.json" % kGangTemplate, dump({"object": gang_fighter()}))
