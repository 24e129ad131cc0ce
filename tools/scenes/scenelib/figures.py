# Figures: the fighters (heroes and the gang), the victims, and the FigurePose that moves them. A figure
# is shapes hung from the body, the head and the four limb markers, so arms and legs move with the
# hands and feet the animation drives. Sizes in m; the body's origin is at the hips, 1 m up.
import copy

from .instances import instance_of
from .jsonlayout import dump
from .records import comp, obj, rect, shape, segment, text_obj, image_obj, filled
from . import poses

kSkin = (0.93, 0.76, 0.62)
# suit (torso), limbs (arms and legs), accent (fists and boots), skin
kGangColors = ((0.12, 0.12, 0.14), (0.16, 0.18, 0.26), (0.05, 0.05, 0.05), (0.8, 0.62, 0.48))

# clothes, trousers, skin of each victim model
kVictimColors = {
    "ManAbody": ((0.9, 0.9, 0.88), (0.35, 0.37, 0.42), kSkin),
    "WomanABody": ((0.85, 0.35, 0.6), (0.3, 0.25, 0.45), (0.86, 0.68, 0.55)),
    "ManDBody": ((0.3, 0.55, 0.3), (0.4, 0.3, 0.2), (0.62, 0.45, 0.33)),
    "InjuredMan": ((0.9, 0.9, 0.88), (0.35, 0.37, 0.42), kSkin),
    "Girl": ((0.85, 0.35, 0.6), (0.3, 0.25, 0.45), (0.86, 0.68, 0.55)),
    "BurntMan": ((0.25, 0.2, 0.18), (0.2, 0.17, 0.15), (0.55, 0.4, 0.32)),
    "Pedestrian": ((0.3, 0.5, 0.75), (0.25, 0.25, 0.3), kSkin),
    "PumpWorker": ((0.95, 0.5, 0.1), (0.95, 0.5, 0.1), (0.7, 0.52, 0.4)),
    "TrappedMan": ((0.3, 0.55, 0.3), (0.4, 0.3, 0.2), (0.62, 0.45, 0.33)),
}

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


def fighter_parts(colors):
    """The figure split by the object each part hangs from: 'body', 'head' and the four limb markers
    (handL, handR, footL, footR). Positions are in that object's frame."""
    suit, limbs, accent, skin = colors
    rel = lambda a, b: [round(a[k] - b[k], 3) for k in range(3)]
    parts = {
        "body": [shape("Torso", "capsule", pos=[0, 0.1, 0], scale=[0.5, 0.33, 0.3], color=suit),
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


def fighter_body(colors, body_children):
    """The children of a fighter's "Body" with the figure hung on its head and limb markers. Existing
    children keep their names and order; the shapes come after them."""
    parts = fighter_parts(colors)
    hooks = {"LeftHand": "handL", "RightHand": "handR", "LeftFoot": "footL", "RightFoot": "footR", "Head": "head"}

    def dress(o):
        for c in o.get("children", []):
            dress(c)
        part = hooks.get(o["name"])
        if part:
            o.setdefault("children", []).extend(parts[part])

    for c in body_children:
        dress(c)
    return body_children + parts["body"]


def fighter_figure_flat(colors):
    """The same figure with every part a child of the body itself (for models without limb markers)."""
    parts = fighter_parts(colors)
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


def victim_figure(model, *, scale=0.8):
    """A person `scale` times a fighter's size centred on the parent's origin, head along +Y: the parent
    lays it down or stands it up."""
    clothes, trousers, skin = kVictimColors[model]
    m = lambda v: [round(x * scale, 3) for x in v]
    return [
        shape("Torso", "capsule", pos=m([0, 0.2, 0]), scale=m([0.46, 0.3, 0.28]), color=clothes),
        shape("HeadShape", "sphere", pos=m([0, 0.72, 0]), scale=m([0.28, 0.3, 0.28]), color=skin),
        shape("ArmL", "capsule", pos=m([-0.3, 0.2, 0]), scale=m([0.12, 0.3, 0.12]), color=clothes),
        shape("ArmR", "capsule", pos=m([0.3, 0.2, 0]), scale=m([0.12, 0.3, 0.12]), color=clothes),
        shape("LegL", "capsule", pos=m([-0.12, -0.45, 0]), scale=m([0.16, 0.42, 0.16]), color=trousers),
        shape("LegR", "capsule", pos=m([0.12, -0.45, 0]), scale=m([0.16, 0.42, 0.16]), color=trousers),
    ]


kGangTemplate = "Gangster"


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
    body = obj("Body", pos=[0, 1.0, 0], children=fighter_body(kGangColors, limb_markers()) + [head])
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
    ], children=[body, widgets])


def gang_fighter_at(name, *, pos, heading):
    """A fighter placed in a scene: an instance of the gang template."""
    return instance_of(kGangTemplate, gang_fighter(), gang_fighter(name, pos=pos, heading=heading))


def write_gang_fighter(out):
    out.add("data/prefabs/%s.json" % kGangTemplate, dump({"object": gang_fighter()}))
