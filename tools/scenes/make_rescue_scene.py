#!/usr/bin/env python3
# Writes the rescue action scene and everything it spawns or plays:
#   data/scenes/rescue.json         the city, the ten mission groups, the managers, the UI
#   data/prefabs/*.json              heroes, ranged attacks, effects, traffic cars
#   data/render/materials.json       the minimap's drawing material
#   data/audio/*.json                the synthesized clips the scene plays
#   data/anim/Pedestrian.json        the two-state controller of the level 4 and 5 victims
#   data/scenes/menu.json            gets (or keeps) the ad mediator object "AdManager"
# Run from anywhere:  python3 tools/scenes/make_rescue_scene.py
# The output is deterministic (no randomness; every list is written in a fixed order); commit the
# generated JSON.
#
# Layout: every mission runs straight along +z from its spawn point, the way the main camera looks
# (yaw 0), so "stick forward" walks the route. Districts sit on a 5 x 2 grid of north-south streets;
# the route is the middle of the street and every building stands at least 8 m to its side.

import json
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DATA = os.path.join(ROOT, "data")

# ---------------------------------------------------------------------------------------------------
# small builders


def comp(type_name, fields=None, enabled=True):
    c = {"type": type_name}
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def fire_light():
    """A warm orange point light inside a fire effect."""
    return comp("Light", {"type": "point", "color": [1.0, 0.55, 0.2, 1.0], "intensity": 1.5, "range": 8.0})


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, active=True, tag=None, oid=None):
    o = {"name": name}
    if oid:
        o["id"] = oid
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    tr = {}
    if pos is not None:
        tr["position"] = [round(v, 3) for v in pos]
    if rot is not None:
        tr["rotation"] = rot
    if scale is not None:
        tr["scale"] = scale
    if tr:
        o["transform"] = tr
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def static_box(name, pos, size, children=None, oid=None, color=None, lift=0.0):
    """A solid, unmoving box: the navigation mesh is built from these. With a colour it is drawn too."""
    if color is not None:
        children = (children or []) + [box_visual(size, color, lift=lift)]
    return obj(name, pos=pos, comps=[comp("BoxCollider", {"size": size})], children=children, oid=oid)


def particles(loop=True, rate=30.0, life=1.2, speed=2.0, size=0.4, color=(1.0, 0.5, 0.1, 1.0), gravity=0.0,
              duration=1.0, play_on_awake=True, stop_action="none"):
    return comp("ParticleSystem", {
        "duration": duration, "loop": loop, "playOnAwake": play_on_awake, "startLifetime": life,
        "startSpeed": speed, "startSize": size, "startColor": list(color), "rateOverTime": rate,
        "gravityModifier": gravity, "stopAction": stop_action})


def rect(anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return comp("RectTransform", {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                  "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)})


def stretched():
    return rect((0, 0), (1, 1), (0, 0), (0, 0))


def text_obj(name, text, pos=(0, 0), size=(400, 60), font=28, align="middleCenter", anchor=(0.5, 0.5),
             oid=None, extra=None, active=True, color=(1, 1, 1, 1)):
    comps = [rect(anchor, anchor, pos, size),
             comp("Text", {"text": text, "fontSize": font, "alignment": align, "color": list(color)})]
    if extra:
        comps += extra
    return obj(name, comps=comps, oid=oid, active=active)


def hint(name, label, pos, anchor, oid, active=True):
    return image_obj(name, (1, 0.85, 0.2, 0.85), pos=pos, size=(250, 50), anchor=anchor, oid=oid, active=active,
                     children=[text_obj("Label", label, size=(250, 50), font=22, color=(0.1, 0.1, 0.1, 1))])


def image_obj(name, color, pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), oid=None, active=True, extra=None,
              children=None, fields=None):
    f = {"color": list(color)}
    if fields:
        f.update(fields)
    comps = [rect(anchor, anchor, pos, size), comp("Image", f)]
    if extra:
        comps += extra
    return obj(name, comps=comps, oid=oid, active=active, children=children)


def binding(target, component, method, argument=None):
    b = {"target": target, "component": component, "method": method}
    if argument is not None:
        b["argument"] = argument
    return b


def button(name, label, pos, bind, size=(260, 70), color=(0.2, 0.45, 0.85, 1.0)):
    return obj(name, comps=[rect((0.5, 0.5), (0.5, 0.5), pos, size),
                            comp("Image", {"color": list(color)}),
                            comp("Button", {"onClick": [bind]})],
               children=[text_obj("Label", label, size=size, font=26)])


def gm_button(name, label, pos, method, code):
    return button(name, label, pos, binding("#gm", "GameManager", method, code))


def panel(name, children, oid, active=False, color=(0.05, 0.05, 0.1, 0.85), extra=None):
    comps = [stretched(), comp("Image", {"color": list(color)})]
    if extra:
        comps += extra
    return obj(name, comps=comps, children=children, active=active, oid=oid)


def limb_markers(hand_y, foot_y, reach):
    return [
        obj("LeftHand", pos=[-0.4, hand_y, reach], comps=[comp("leftHand")]),
        obj("RightHand", pos=[0.4, hand_y, reach], comps=[comp("rightHand")]),
        obj("LeftFoot", pos=[-0.18, foot_y, 0.1], comps=[comp("leftFoot")]),
        obj("RightFoot", pos=[0.18, foot_y, 0.1], comps=[comp("rightFoot")]),
    ]


# ---------------------------------------------------------------------------------------------------
# visuals: what a window draws. Every shape is a child object with a MeshRenderer and nothing else (no
# collider, body, tag or script), so physics, navigation and the scenarios see the same scene as before.
# Shapes are unit sized (box 1 m, sphere 1 m across, capsule and cylinder 2 m high and 1 m across along
# their own Y, see engine/render/PrimitiveMesh.h) and take their size from the transform's scale.


def rgba(color, alpha=None):
    c = [round(float(x), 3) for x in color]
    if len(c) == 3:
        c.append(1.0)
    if alpha is not None:
        c[3] = alpha
    return c


def shape(name, mesh, pos, scale, color, rot=None):
    return obj(name, pos=pos, rot=rot, scale=[round(v, 3) for v in scale],
               comps=[comp("MeshRenderer", {"mesh": mesh, "color": rgba(color)})])


def box_visual(size, color, center=None, name="Visual", lift=0.0):
    """A box drawn over a collider of that size; `lift` raises flat road tops clear of the ground's."""
    c = list(center) if center else [0.0, 0.0, 0.0]
    c[1] += lift
    return shape(name, "box", c if (center or lift) else None, size, color)


def segment(name, mesh, start, end, thickness, color):
    """A capsule (or cylinder) whose axis runs from `start` to `end`, in the parent's frame."""
    import math
    d = [end[k] - start[k] for k in range(3)]
    length = math.sqrt(sum(x * x for x in d))
    n = [x / length for x in d]
    # Euler(x, 0, z) turns +Y into (-sin z, cos z cos x, cos z sin x).
    roll = -math.degrees(math.asin(max(-1.0, min(1.0, n[0]))))
    pitch = math.degrees(math.atan2(n[2], n[1]))
    mid = [(start[k] + end[k]) / 2 for k in range(3)]
    return shape(name, mesh, mid, [thickness, length / 2, thickness], color,
                 rot=[round(pitch, 3), 0, round(roll, 3)])


SKIN = (0.93, 0.76, 0.62)

# Colour schemes: suit (torso), limbs (arms and legs), accent (fists and boots), skin.
HERO_COLORS = {
    "HeroNova": ((0.15, 0.3, 0.85), (0.15, 0.3, 0.85), (0.85, 0.12, 0.12), SKIN),
    "HeroVolt": ((0.95, 0.8, 0.1), (0.15, 0.15, 0.17), (0.95, 0.8, 0.1), (0.86, 0.68, 0.52)),
    "HeroAtlas": ((0.2, 0.55, 0.25), (0.45, 0.45, 0.5), (0.2, 0.2, 0.22), (0.62, 0.45, 0.33)),
    "HeroEmber": ((0.85, 0.22, 0.08), (0.95, 0.55, 0.1), (0.3, 0.1, 0.05), SKIN),
    "HeroTide": ((0.08, 0.6, 0.65), (0.9, 0.92, 0.95), (0.1, 0.3, 0.5), (0.78, 0.6, 0.46)),
}
GANG_COLORS = ((0.12, 0.12, 0.14), (0.16, 0.18, 0.26), (0.05, 0.05, 0.05), (0.8, 0.62, 0.48))

# The limb markers' places in the body's frame (limb_markers(0.25, -0.95, 0.3)); head at 0.65 up.
HEAD_AT = [0.0, 0.65, 0.0]
HAND_AT = {"L": [-0.4, 0.25, 0.3], "R": [0.4, 0.25, 0.3]}
FOOT_AT = {"L": [-0.18, -0.95, 0.1], "R": [0.18, -0.95, 0.1]}
SHOULDER_AT = {"L": [-0.27, 0.36, 0.0], "R": [0.27, 0.36, 0.0]}
HIP_AT = {"L": [-0.12, -0.15, 0.0], "R": [0.12, -0.15, 0.0]}


def fighter_parts(colors):
    """The figure of a fighter, split by the object each part hangs from: 'body', 'head' and the four
    limb markers. Positions are in that object's frame, so arms and legs move with the hands and feet."""
    suit, limbs, accent, skin = colors
    rel = lambda a, b: [round(a[k] - b[k], 3) for k in range(3)]
    parts = {
        "body": [shape("Torso", "capsule", [0, 0.1, 0], [0.5, 0.33, 0.3], suit),
                 shape("Neck", "cylinder", [0, 0.5, 0], [0.12, 0.06, 0.12], skin)],
        "head": [shape("HeadShape", "sphere", [0, -0.02, 0], [0.3, 0.32, 0.3], skin)],
    }
    for side in ("L", "R"):
        hand, foot = HAND_AT[side], FOOT_AT[side]
        parts["hand" + side] = [
            segment("Arm" + side, "capsule", rel(SHOULDER_AT[side], hand), [0, 0, 0], 0.13, limbs),
            shape("Fist" + side, "sphere", [0, 0, 0], [0.14, 0.14, 0.14], accent)]
        parts["foot" + side] = [
            segment("Leg" + side, "capsule", rel(HIP_AT[side], foot), [0, 0.05, 0], 0.17, limbs),
            shape("Boot" + side, "box", [0, 0.04, 0.05], [0.14, 0.1, 0.26], accent)]
    return parts


def fighter_body(colors, body_children):
    """The children of a fighter's "Body" (hero or gang) with the figure hung on its head and limb
    markers. Existing children keep their names and order; the shapes come after them."""
    parts = fighter_parts(colors)
    hooks = {"LeftHand": "handL", "RightHand": "handR", "LeftFoot": "footL", "RightFoot": "footR", "Head": "head"}

    def dress(o):
        for c in o.get("children", []):
            dress(c)
        key = hooks.get(o["name"])
        if key:
            o.setdefault("children", []).extend(parts[key])

    for c in body_children:
        dress(c)
    return body_children + parts["body"]


def fighter_figure_flat(colors):
    """The same figure with every part a child of the body itself (for models without limb markers)."""
    parts = fighter_parts(colors)
    out = list(parts["body"])
    anchors = {"head": HEAD_AT, "handL": HAND_AT["L"], "handR": HAND_AT["R"], "footL": FOOT_AT["L"],
               "footR": FOOT_AT["R"]}
    for key, at in anchors.items():
        for p in parts[key]:
            q = json.loads(json.dumps(p))
            pos = q.get("transform", {}).get("position", [0, 0, 0])
            q.setdefault("transform", {})["position"] = [round(pos[k] + at[k], 3) for k in range(3)]
            # Keep the record's key order the same as obj() writes it.
            tr = q["transform"]
            q["transform"] = {k: tr[k] for k in ("position", "rotation", "scale") if k in tr}
            out.append(q)
    return out


# ---------------------------------------------------------------------------------------------------
# figure poses: what FigurePose (engine/anim/FigurePose.h) does to a fighter in each animator state.
# A key turns joints away from the authored (rest) pose in Euler degrees: the hands about the shoulders,
# the feet about the hips, the body about its own origin (1 m up, at the hips) and the head about the neck.
# Signs: the figure faces +z; a positive x pitch leans the body (or head) forward, and a negative one
# swings a hanging arm or leg forward and up. The ranged states leave the body and the head alone, so the
# launch points under them ("LaserPoint", "Projectile_*_Point") stay exactly where the template puts them.

PUNCH = (-20, 0, 0)       # the fist out at shoulder height
PUNCH_BACK = (40, 0, 0)   # drawn back before it
KICK = (-75, 0, 0)        # the leg up in front
KICK_BACK = (20, 0, 0)
LYING = {"body": (-90, 0, 0), "bodyOffset": (0, -0.8, 0)}  # on the back, the hips a body's depth up


def key(time, **joints):
    k = {"time": time}
    for name, value in joints.items():
        k[name] = [round(float(x), 3) for x in value]
    return k


def state_pose(state, *keys):
    return {"state": state, "keys": list(keys)}


def blow(state, joint, hit, strike, back, lean):
    """An attack that lands at normalized time `hit`: drawn back, out at the hit, held a moment, back."""
    start = round(max(0.05, hit - 0.25), 3)
    return state_pose(state, key(0.0), key(start, **{joint: back}),
                      key(hit, **{joint: strike, "body": lean}), key(round(min(hit + 0.15, 0.9), 3),
                                                                      **{joint: strike, "body": lean}),
                      key(1.0))


def punch(state, hand, hit):
    return blow(state, hand, hit, PUNCH, PUNCH_BACK, (10, 0, 0))


def kick(state, foot, hit, height=1.0):
    return blow(state, foot, hit, [x * height for x in KICK], KICK_BACK, (-12 * height, 0, 0))


def flinch(state, amount):
    back = {"body": (-15 * amount, 0, 0), "head": (-20 * amount, 0, 0), "leftHand": (25 * amount, 0, 0),
            "rightHand": (25 * amount, 0, 0), "bodyOffset": (0, 0, -0.08 * amount),
            # the legs turn back against the body's lean: the feet stay under the hips
            "leftFoot": (15 * amount, 0, 0), "rightFoot": (15 * amount, 0, 0)}
    return state_pose(state, key(0.0), key(0.2, **back), key(1.0))


def fall(state, at):
    """Down on the back by `at` and lying still after, arms out."""
    arms = {"leftHand": (-60, 0, 0), "rightHand": (-60, 0, 0)}
    return state_pose(state, key(0.0), key(at, **arms, **LYING), key(1.0, **arms, **LYING))


def rise(state):
    return state_pose(state, key(0.0, **LYING), key(0.45, body=(-40, 0, 0), bodyOffset=(0, -0.45, 0),
                                                    leftFoot=(-60, 0, 0), rightFoot=(-60, 0, 0)),
                      key(1.0))


def walk_cycle(state, stride=25, swing=15):
    f = lambda a: (a, 0, 0)
    return state_pose(state, key(0.0, leftFoot=f(-stride), rightFoot=f(stride), leftHand=f(swing),
                                 rightHand=f(-swing)),
                      key(0.5, leftFoot=f(stride), rightFoot=f(-stride), leftHand=f(-swing), rightHand=f(swing)),
                      key(1.0, leftFoot=f(-stride), rightFoot=f(stride), leftHand=f(swing), rightHand=f(-swing)))


HERO_POSES = [
    # Base layer. Idle has no record: the authored guard stance.
    kick("Kick/A", "leftFoot", 0.45), kick("Kick/B", "rightFoot", 0.45), kick("Kick/C", "rightFoot", 0.55, 1.3),
    punch("Punch/A", "rightHand", 0.45), punch("Punch/B", "leftHand", 0.45), kick("Punch/C", "leftFoot", 0.5),
    blow("Strong/A", "rightHand", 0.5, PUNCH, (70, 0, 0), (18, 0, 0)), kick("Strong/B", "rightFoot", 0.5, 1.3),
    state_pose("Strong/C", key(0.0), key(0.2, leftHand=PUNCH_BACK), key(0.35, leftHand=PUNCH, body=(12, 0, 0)),
               key(0.45, rightHand=PUNCH_BACK, body=(5, 0, 0)), key(0.6, rightHand=PUNCH, body=(15, 0, 0)),
               key(0.75, rightHand=PUNCH, body=(15, 0, 0)), key(1.0)),
    # Ranged: the arm that throws points at the target; the body and the head stay put (launch points).
    state_pose("EyeLaser", key(0.0), key(0.3, leftHand=(20, 0, 0), rightHand=(20, 0, 0)),
               key(0.7, leftHand=(20, 0, 0), rightHand=(20, 0, 0)), key(1.0)),
    state_pose("Projectile4", key(0.0), key(0.3, rightHand=PUNCH_BACK), key(0.5, rightHand=PUNCH),
               key(0.7, rightHand=PUNCH), key(1.0)),
    state_pose("Projectile3", key(0.0), key(0.25, leftHand=PUNCH_BACK), key(0.45, leftHand=PUNCH),
               key(0.65, leftHand=PUNCH), key(1.0)),
    flinch("Hit1", 1.0), flinch("Hit2", 1.6),
    fall("KnockDown", 0.3), rise("StandingUp"), fall("Death", 0.3), rise("StandUp"),
    # Locomotion layer: Stand has no record.
    walk_cycle("Walk"),
    state_pose("Fly", key(0.0, body=(80, 0, 0), leftHand=(-150, 0, 0), rightHand=(-150, 0, 0),
                          leftFoot=(10, 0, 0), rightFoot=(10, 0, 0))),
    # Carry layer: arms up round the victim across the shoulders.
    state_pose("LeftUp", key(0.0, leftHand=(-140, 0, 0), rightHand=(-140, 0, 0))),
]

ENEMY_POSES = [
    walk_cycle("Walk"), walk_cycle("WalkBack"),
    punch("Punch1", "leftHand", 0.45), punch("Punch2", "rightHand", 0.45), punch("Punch3", "leftHand", 0.5),
    kick("Kick1", "rightFoot", 0.5), kick("Kick2", "rightFoot", 0.45), kick("Kick3", "rightFoot", 0.55, 1.3),
    flinch("Hit1", 1.0), flinch("Hit2", 1.6),
    fall("Died1", 0.3), fall("Died2", 0.3), fall("Died3", 0.3), rise("StandingUp"), fall("Death", 0.3),
]


def figure_pose(joints, poses):
    """The FigurePose component: `joints` maps body, head, leftHand, ... to references."""
    fields = dict(joints)
    fields.update({"leftShoulder": SHOULDER_AT["L"], "rightShoulder": SHOULDER_AT["R"], "leftHip": HIP_AT["L"],
                   "rightHip": HIP_AT["R"], "poses": poses})
    return comp("FigurePose", fields)


VICTIM_COLORS = {
    # clothes, trousers, skin
    "ManAbody": ((0.9, 0.9, 0.88), (0.35, 0.37, 0.42), SKIN),
    "WomanABody": ((0.85, 0.35, 0.6), (0.3, 0.25, 0.45), (0.86, 0.68, 0.55)),
    "ManDBody": ((0.3, 0.55, 0.3), (0.4, 0.3, 0.2), (0.62, 0.45, 0.33)),
    "InjuredMan": ((0.9, 0.9, 0.88), (0.35, 0.37, 0.42), SKIN),
    "Girl": ((0.85, 0.35, 0.6), (0.3, 0.25, 0.45), (0.86, 0.68, 0.55)),
    "BurntMan": ((0.25, 0.2, 0.18), (0.2, 0.17, 0.15), (0.55, 0.4, 0.32)),
    "Pedestrian": ((0.3, 0.5, 0.75), (0.25, 0.25, 0.3), SKIN),
    "PumpWorker": ((0.95, 0.5, 0.1), (0.95, 0.5, 0.1), (0.7, 0.52, 0.4)),
    "TrappedMan": ((0.3, 0.55, 0.3), (0.4, 0.3, 0.2), (0.62, 0.45, 0.33)),
}


def victim_figure(kind, s=0.8):
    """A smaller person centred on the parent's origin, head along +Y: the parent lays it down."""
    clothes, trousers, skin = VICTIM_COLORS[kind]
    m = lambda v: [round(x * s, 3) for x in v]
    return [
        shape("Torso", "capsule", m([0, 0.2, 0]), m([0.46, 0.3, 0.28]), clothes),
        shape("HeadShape", "sphere", m([0, 0.72, 0]), m([0.28, 0.3, 0.28]), skin),
        shape("ArmL", "capsule", m([-0.3, 0.2, 0]), m([0.12, 0.3, 0.12]), clothes),
        shape("ArmR", "capsule", m([0.3, 0.2, 0]), m([0.12, 0.3, 0.12]), clothes),
        shape("LegL", "capsule", m([-0.12, -0.45, 0]), m([0.16, 0.42, 0.16]), trousers),
        shape("LegR", "capsule", m([0.12, -0.45, 0]), m([0.16, 0.42, 0.16]), trousers),
    ]


def car_visuals(size, body_color, long_cabin=False, wheel_r=0.35):
    """A car along +z with its pivot on the ground: body, cabin and four wheels inside its collider."""
    sx, sy, sz = size
    glass = (0.2, 0.25, 0.3)
    body_h = sy * (0.72 if long_cabin else 0.5)
    body_y = wheel_r * 0.6
    out = [shape("Chassis", "box", [0, round(body_y + body_h / 2, 3), 0], [sx, body_h, sz], body_color)]
    if long_cabin:
        cab = [sx * 0.98, sy - body_y - body_h, sz * 0.96]
        out.append(shape("Cabin", "box", [0, round(body_y + body_h + cab[1] / 2, 3), 0], cab, glass))
        out.append(shape("BusRoof", "box", [0, round(sy - 0.05, 3), 0], [sx, 0.1, sz], body_color))
    else:
        cab = [sx * 0.9, sy - body_y - body_h, sz * 0.5]
        out.append(shape("Cabin", "box", [0, round(body_y + body_h + cab[1] / 2, 3), round(-sz * 0.05, 3)], cab,
                         body_color))
        out.append(shape("Windscreen", "box", [0, round(body_y + body_h + cab[1] / 2, 3),
                                               round(-sz * 0.05 + cab[2] / 2 + 0.01, 3)],
                         [cab[0] * 0.9, cab[1] * 0.75, 0.02], glass))
    wz = sz / 2 - wheel_r - 0.35
    wx = sx / 2 - 0.12
    for name, x, z in (("WheelFL", -wx, wz), ("WheelFR", wx, wz), ("WheelRL", -wx, -wz), ("WheelRR", wx, -wz)):
        out.append(shape(name, "cylinder", [round(x, 3), wheel_r, round(z, 3)],
                         [2 * wheel_r, 0.13, 2 * wheel_r], (0.08, 0.08, 0.08), rot=[0, 0, 90]))
    return out


GROUND_COLOR = (0.38, 0.45, 0.36)
ASPHALT = (0.22, 0.22, 0.24)
LINE_COLOR = (0.82, 0.75, 0.4)
CONCRETE = (0.55, 0.55, 0.52)
BUILDING_PALETTE = [(0.72, 0.62, 0.5), (0.6, 0.35, 0.3), (0.55, 0.6, 0.68), (0.8, 0.76, 0.66),
                    (0.45, 0.5, 0.55), (0.68, 0.5, 0.38), (0.5, 0.55, 0.45), (0.78, 0.7, 0.55)]
DESTINATION_COLORS = {"Hospital": (0.95, 0.95, 0.95), "PoliceStation": (0.25, 0.35, 0.65),
                      "BurnUnit": (0.9, 0.88, 0.82), "TraumaCenter": (0.85, 0.9, 0.92),
                      "FirstAidPost": (0.92, 0.92, 0.85), "SafeHouse": (0.6, 0.45, 0.35),
                      "MedicalCenter": (0.82, 0.9, 0.85), "GirlHome": (0.9, 0.7, 0.75),
                      "EmergencyRoom": (0.9, 0.85, 0.85), "Shelter": (0.65, 0.6, 0.5)}
LANDMARK_COLORS = {"GasStation": (0.9, 0.9, 0.85), "PetrolPumpShop": (0.85, 0.8, 0.7),
                   "PetrolPump": (0.85, 0.15, 0.12), "BurningBuilding": (0.16, 0.13, 0.12),
                   "OfficeTower": (0.45, 0.6, 0.72)}
CAR_COLORS = {"Sedan": (0.2, 0.35, 0.7), "Taxi": (0.98, 0.72, 0.1), "PickupTruck": (0.7, 0.15, 0.12),
              "SchoolBus": (0.98, 0.8, 0.05)}
ZONE_PICKUP = (0.2, 1.0, 0.35)
ZONE_DELIVERY = (0.25, 0.55, 1.0)


def zone_visual(size, center, color):
    """A see-through cylinder filling a zone's trigger box: where the player has to go."""
    return obj("Visual", pos=center, scale=[size[0], size[1] / 2, size[2]],
               comps=[comp("MeshRenderer", {"mesh": "cylinder", "color": rgba(color, 0.35)})])


def with_children(o, extra):
    o.setdefault("children", []).extend(extra)
    return o


# ---------------------------------------------------------------------------------------------------
# templates

EFFECTS = {
    # name: (loop, rate, lifetime, speed, size, colour, duration)
    "HitEffect": (False, 60, 0.35, 3.0, 0.15, (1.0, 0.9, 0.5, 1.0), 0.2),
    "DustEffect": (False, 40, 0.9, 1.2, 0.5, (0.6, 0.55, 0.45, 0.8), 0.4),
    "ImpactEffect": (False, 80, 0.5, 4.0, 0.25, (1.0, 0.4, 0.1, 1.0), 0.3),
    "MuzzleEffect": (False, 50, 0.25, 2.5, 0.2, (1.0, 0.95, 0.7, 1.0), 0.15),
    "TrailEffect": (True, 40, 0.4, 0.2, 0.12, (0.6, 0.8, 1.0, 0.8), 1.0),
}


# Spawned by the fights and never removed by them: they remove themselves once faded.
SELF_REMOVING = {"HitEffect", "DustEffect"}


def effect_template(name):
    loop, rate, life, speed, size, color, duration = EFFECTS[name]
    stop = "destroy" if name in SELF_REMOVING else "none"
    return {"object": obj(name, comps=[particles(loop, rate, life, speed, size, color, duration=duration,
                                                 stop_action=stop)])}


def flight_template():
    # The flight effect carries a child named after the trail template: the projectile detaches and
    # fades it out when it hits something.
    return {"object": obj("FlightEffect", comps=[particles(True, 60, 0.3, 0.3, 0.2, (0.4, 0.7, 1.0, 1.0))],
                          children=[obj("TrailEffect",
                                        comps=[particles(True, 40, 0.4, 0.2, 0.12, (0.6, 0.8, 1.0, 0.8))])])}


def projectile_template(name, radius, gravity, mass, look):
    return {"object": obj(name, children=look, comps=[
        comp("Rigidbody", {"mass": mass, "useGravity": gravity}),
        comp("SphereCollider", {"radius": radius}),
        comp("BriselProjectileScript", {
            "impactParticle": "ImpactEffect", "projectileParticle": "FlightEffect",
            "muzzleParticle": "MuzzleEffect", "trailParticles": ["TrailEffect"], "impactNormal": [0, 0, -1]}),
    ])}


HEROES = [
    # template, display name, fly speed (m/s)
    ("HeroNova", "Nova", 8.0),
    ("HeroVolt", "Volt", 9.0),
    ("HeroAtlas", "Atlas", 7.5),
    ("HeroEmber", "Ember", 8.5),
    ("HeroTide", "Tide", 8.0),
]


def hero_template(name, fly_speed):
    # Pivot at the feet; the capsule stands on it. Launch points sit in front of the capsule so a
    # spawned projectile does not start inside the hero. The carried victims lie across the shoulders.
    body = obj("Body", pos=[0, 1.0, 0], children=fighter_body(HERO_COLORS[name], [
        obj("Head", pos=[0, 0.65, 0], children=[obj("LaserPoint", pos=[0, 0.05, 0.55])]),
        obj("Hands", children=[
            obj("Projectile_4_Point", pos=[0.35, 0.35, 0.6]),
            obj("Projectile_3_Point", pos=[-0.35, 0.35, 0.6]),
        ] + limb_markers(0.25, -0.95, 0.3)),
        obj("Carry", pos=[0, 0.45, -0.25], children=[
            obj(victim, rot=[0, 90, 80], active=False, children=victim_figure(victim))
            for victim in ("ManAbody", "WomanABody", "ManDBody")
        ]),
    ]))
    return {"object": obj(name, tag="Player", comps=[
        comp("Rigidbody", {"mass": 70, "freezeRotation": True}),
        comp("CapsuleCollider", {"radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]}),
        comp("Animator", {"controller": "Hero"}),
        figure_pose({"body": "Body", "head": "Body/Head", "leftHand": "Body/Hands/LeftHand",
                     "rightHand": "Body/Hands/RightHand", "leftFoot": "Body/Hands/LeftFoot",
                     "rightFoot": "Body/Hands/RightFoot"}, HERO_POSES),
        comp("WalkBehaviour", {"walkSpeed": 3.0, "speedFloat": "Speed"}),
        comp("FlyBehaviour", {"flyBool": "Flying", "flySpeed": fly_speed}),
        comp("Fight"),
        comp("PlayerHealth"),
    ], children=[body, obj("Suit_" + name[4:])])}


# ---------------------------------------------------------------------------------------------------
# clips: small synthesized sounds, each one distinct


def v(wave, freq=None, vol=0.4, attack=0.003, decay=None, start=None, length=None, to=None):
    d = {"wave": wave, "volume": vol, "attack": attack}
    if freq is not None:
        d["frequency"] = freq
    if to is not None:
        d["to"] = to
    if decay is not None:
        d["decay"] = decay
    if start is not None:
        d["start"] = start
    if length is not None:
        d["length"] = length
    return d


def slash(f_hi, f_lo, length):
    return {"length": length, "voices": [v("noise", f_hi, 0.35, 0.01, decay=length - 0.02),
                                         v("saw", f_lo * 4, 0.12, 0.005, decay=length * 0.6, to=f_lo)]}


def punch(f0, f1, noise_f, length):
    return {"length": length, "voices": [v("noise", noise_f, 0.35, 0.002, decay=0.05),
                                         v("sine", f0, 0.65, 0.002, decay=length - 0.02, to=f1)]}


def heavy(f0, f1, length):
    return {"length": length, "voices": [v("noise", 2500, 0.45, 0.002, decay=0.09),
                                         v("square", f0, 0.3, 0.002, decay=length * 0.7, to=f1),
                                         v("sine", f0 / 2, 0.6, 0.004, decay=length - 0.02, to=f1 / 2)]}


def hurt(f0, f1, length):
    return {"length": length, "voices": [v("saw", f0, 0.3, 0.02, decay=length - 0.03, to=f1),
                                         v("triangle", f0 * 1.5, 0.15, 0.02, decay=length * 0.6, to=f1 * 1.5)]}


CLIPS = {
    "SlashB": slash(5000, 300, 0.22),
    "SlashC": slash(6500, 380, 0.2),
    "SlashE": slash(4200, 260, 0.26),
    "SlashG": slash(7600, 450, 0.18),
    "PunchHit1a": punch(180, 60, 3500, 0.18),
    "PunchHit1b": punch(200, 70, 4200, 0.16),
    "PunchHit2a": punch(150, 50, 3000, 0.2),
    "PunchHit2b": punch(170, 55, 5000, 0.19),
    "PunchHit3a": punch(130, 45, 2600, 0.22),
    "PunchHit3b": punch(140, 40, 3800, 0.24),
    "HeavyHit1": heavy(120, 40, 0.3),
    "HeavyHit2": heavy(100, 35, 0.34),
    "HeavyHit3": heavy(90, 30, 0.38),
    "Hurt1": hurt(420, 260, 0.3),
    "Hurt2": hurt(380, 220, 0.34),
    "Hurt3": hurt(460, 300, 0.28),
    "Hurt4": hurt(340, 200, 0.38),
    "EnemyDeath": {"length": 0.9, "voices": [v("saw", 300, 0.3, 0.01, decay=0.85, to=70),
                                             v("noise", 1200, 0.15, 0.01, decay=0.5)]},
    "PlayerDeath": {"length": 1.4, "voices": [v("triangle", 392, 0.35, 0.01, length=0.4),
                                              v("triangle", 311, 0.35, 0.01, start=0.4, length=0.4),
                                              v("triangle", 262, 0.35, 0.01, start=0.8, decay=0.55)]},
    "DropThud": {"length": 0.4, "voices": [v("sine", 90, 0.8, 0.002, decay=0.35, to=35),
                                           v("noise", 600, 0.3, 0.002, decay=0.12)]},
    "LevelComplete": {"length": 1.3, "voices": [v("square", 523.25, 0.25, 0.005, length=0.2),
                                                v("square", 659.25, 0.25, 0.005, start=0.2, length=0.2),
                                                v("square", 783.99, 0.25, 0.005, start=0.4, length=0.2),
                                                v("square", 1046.5, 0.3, 0.005, start=0.6, decay=0.65)]},
    "LevelFailed": {"length": 1.3, "voices": [v("saw", 392, 0.25, 0.01, length=0.3),
                                              v("saw", 370, 0.25, 0.01, start=0.3, length=0.3),
                                              v("saw", 349.23, 0.25, 0.01, start=0.6, length=0.3),
                                              v("saw", 329.63, 0.3, 0.01, start=0.9, decay=0.38)]},
    "Alert1": {"length": 0.6, "voices": [v("square", 880, 0.25, 0.005, length=0.15),
                                         v("square", 660, 0.25, 0.005, start=0.2, length=0.15),
                                         v("square", 880, 0.25, 0.005, start=0.4, length=0.15)]},
    "Alert2": {"length": 0.5, "voices": [v("sine", 1200, 0.35, 0.005, decay=0.2),
                                         v("sine", 1600, 0.35, 0.005, start=0.2, decay=0.28)]},
    "ButtonClick": {"length": 0.08, "voices": [v("square", 1800, 0.25, 0.001, decay=0.05),
                                               v("noise", 6000, 0.1, 0.001, decay=0.02)]},
    "Typing": {"length": 0.6, "loop": True, "voices": [
        v("noise", 5000 + 700 * i, 0.18, 0.001, decay=0.03, start=round(0.1 * i + 0.013 * (i % 3), 3))
        for i in range(6)]},
    "Crash": {"length": 1.2, "voices": [v("noise", 1800, 0.6, 0.002, decay=1.1),
                                        v("square", 70, 0.4, 0.002, decay=0.5, to=30),
                                        v("noise", 7000, 0.25, 0.05, start=0.15, decay=0.8)]},
    "FireCrackle": {"length": 1.5, "loop": True, "voices": [
        v("noise", 900, 0.12, 0.2, length=1.5)] + [
        v("noise", 5500 - 400 * i, 0.25, 0.001, decay=0.025, start=round(0.17 * i + 0.05 * (i % 2), 3))
        for i in range(8)]},
}


# ---------------------------------------------------------------------------------------------------
# the city

COLUMNS = [-96.0, -48.0, 0.0, 48.0, 96.0]  # x of each district's north-south street (the route line)
ROWS = [-95.0, 15.0]                        # z of the spawn points of the two rows
CROSS_STREETS = [-110.0, -22.0, 88.0]       # z of the east-west streets
GROUND = {"center": [0.0, -0.5, -10.0], "size": [250.0, 1.0, 230.0]}  # top face at y = 0
PICKUP_FIGHT = 22.0   # m from the spawn to the victim in fight levels
PICKUP_RESCUE = 20.0  # m from the spawn to the victim in rescue-only levels
DELIVERY_GAP = 23.0   # m from the victim to the delivery zone
DESTINATIONS = ["Hospital", "GirlHome", "BurnUnit", "TraumaCenter", "FirstAidPost", "SafeHouse",
                "MedicalCenter", "PoliceStation", "EmergencyRoom", "Shelter"]


def district(level):
    i = level - 1
    return COLUMNS[i % 5], ROWS[i // 5]


def pickup_distance(level):
    return PICKUP_FIGHT if level in FIGHT_LEVELS else PICKUP_RESCUE


def overlaps(a_center, a_size, b_center, b_size, margin=0.5):
    return all(abs(a_center[k] - b_center[k]) < (a_size[k] + b_size[k]) / 2 + margin for k in (0, 2))


def special_buildings():
    """(name, centre, size, children): buildings tied to a mission, plus one destination per route."""
    out = []
    for level in range(1, 11):
        cx, z0 = district(level)
        end = z0 + pickup_distance(level) + DELIVERY_GAP
        # Beside the avenue, west of the delivery zone, so the avenue itself stays open end to end.
        out.append((DESTINATIONS[level - 1], [cx - 15.0, 5.0, end], [12.0, 10.0, 14.0], None))
    cx, z0 = district(3)
    out.append(("GasStation", [cx + 14.0, 2.5, z0 + 20.0], [9.0, 5.0, 12.0], [
        obj("FuelSign", pos=[-4.6, 3.0, 0])]))
    cx, z0 = district(5)
    out.append(("PetrolPumpShop", [cx + 14.0, 2.0, z0 + 20.0], [9.0, 4.0, 10.0], None))
    out.append(("PetrolPump", [cx + 5.5, 1.0, z0 + 20.0], [1.0, 2.0, 1.6], None))
    cx, z0 = district(7)
    out.append(("BurningBuilding", [cx + 14.0, 9.0, z0 + 22.0], [10.0, 18.0, 14.0], [
        obj("Smoke", pos=[0, 9.5, 0], comps=[particles(True, 25, 4.0, 1.5, 1.5, (0.2, 0.2, 0.2, 0.7))]),
        obj("RoofFire", pos=[-3, 9.2, 2], comps=[particles(True, 40, 1.2, 2.0, 0.8)]),
    ]))
    cx, z0 = district(9)
    out.append(("OfficeTower", [cx + 14.0, 11.0, z0 + 22.0], [10.0, 22.0, 14.0], None))
    return out


def landmark_color(name):
    return DESTINATION_COLORS.get(name) or LANDMARK_COLORS[name]


def landmark_look(name, size, children):
    """Extra shapes of a landmark, after its own children: the hospital's red cross on the face towards
    the avenue (+x) and on the roof, the gas station's sign board."""
    children = [json.loads(json.dumps(c)) for c in children] if children else None
    red = (0.85, 0.1, 0.1)
    if name == "Hospital":
        fx = size[0] / 2 + 0.03
        top = size[1] / 2 + 0.03
        children = (children or []) + [
            shape("CrossUpright", "box", [fx, 2.0, 0], [0.06, 3.0, 1.0], red),
            shape("CrossBar", "box", [fx, 2.0, 0], [0.06, 1.0, 3.0], red),
            shape("RoofCrossUpright", "box", [0, top, 0], [1.2, 0.06, 4.0], red),
            shape("RoofCrossBar", "box", [0, top, 0], [4.0, 0.06, 1.2], red),
        ]
    if name == "GasStation":
        for c in children:
            if c["name"] == "FuelSign":
                c["children"] = [shape("Visual", "box", None, [0.2, 1.2, 2.2], (0.1, 0.55, 0.25))]
    return children


def side_streets():
    """East-west streets inside a district: level 4's car comes down one of them."""
    cx, z0 = district(4)
    return [("CrashStreet", [cx + 13.0, -0.05, z0 + 20.0], [26.0, 0.1, 9.0])]


def city():
    children = [static_box("Ground", GROUND["center"], GROUND["size"], color=GROUND_COLOR)]
    streets = []
    # Road tops lie in the ground's top face: their shapes sit 1 cm up (the centre line 2 cm) so the
    # two faces do not fight for the same pixels. The colliders stay where they are.
    for k, cx in enumerate(COLUMNS):
        streets.append(static_box("Avenue%d" % (k + 1), [cx, -0.05, -10.0], [8.0, 0.1, 226.0], color=ASPHALT,
                                  lift=0.01, children=[shape("CentreLine", "box", [0, 0.07, 0], [0.12, 0.02, 226.0],
                                                             LINE_COLOR)]))
    for k, z in enumerate(CROSS_STREETS):
        streets.append(static_box("Street%d" % (k + 1), [0.0, -0.05, z], [246.0, 0.1, 8.0], color=ASPHALT,
                                  lift=0.01, children=[shape("CentreLine", "box", [0, 0.07, 0], [246.0, 0.02, 0.12],
                                                             LINE_COLOR)]))
    side = side_streets()
    for name, c, s in side:
        streets.append(static_box(name, c, s, color=ASPHALT, lift=0.01))
    children.append(obj("Streets", children=streets))
    # A wall round the edge of the ground, so nobody walks off the end of the city.
    gx, _, gz = GROUND["center"]
    sx, _, sz = GROUND["size"]
    children.append(obj("CityWalls", children=[
        static_box("WallNorth", [gx, 3.0, gz + sz / 2 + 0.5], [sx + 2.0, 6.0, 1.0], color=CONCRETE),
        static_box("WallSouth", [gx, 3.0, gz - sz / 2 - 0.5], [sx + 2.0, 6.0, 1.0], color=CONCRETE),
        static_box("WallEast", [gx + sx / 2 + 0.5, 3.0, gz], [1.0, 6.0, sz], color=CONCRETE),
        static_box("WallWest", [gx - sx / 2 - 0.5, 3.0, gz], [1.0, 6.0, sz], color=CONCRETE),
    ]))

    specials = special_buildings()
    blocks = []
    n = 0
    for k, cx in enumerate(COLUMNS):
        for side_sign in (-1, 1):
            x = cx + side_sign * 16.0
            z = -106.0
            while z < 96.0:
                zc = z + 8.0
                if any(abs(zc - cs) < 8.0 + 4.0 + 1.0 for cs in CROSS_STREETS):
                    z += 4.0
                    continue
                height = 8.0 + ((k * 7 + n * 5 + (3 if side_sign > 0 else 0)) % 13)
                size = [14.0, height, 16.0]
                center = [x, height / 2, zc]
                clash = any(overlaps(center, size, c, s) for _, c, s, _ in specials) or \
                    any(overlaps(center, size, c, s) for _, c, s in side)
                if not clash:
                    n += 1
                    blocks.append(static_box("Block%02d" % n, center, size,
                                             color=BUILDING_PALETTE[(n * 3 + k) % len(BUILDING_PALETTE)]))
                z += 20.0
    children.append(obj("Buildings", children=blocks))
    children.append(obj("Landmarks", children=[static_box(name, c, s, children=landmark_look(name, s, ch),
                                                          color=landmark_color(name))
                                               for name, c, s, ch in specials]))
    return obj("City", children=children)



# ---------------------------------------------------------------------------------------------------
# traffic: the checkpoint chain along the east-west streets, the car templates, the bridge and the stops
#
# Cars keep to the two northern cross streets: the southern one lies behind the first row of spawn
# points, where the fights of levels 1 and 2 back the hero off to, and the fights of levels 6, 8 and 10
# back him down avenues 1, 3 and 5 across the middle street. So the middle street's traffic keeps 10 m
# clear of those three avenues (even a 10 m bus turning at the end of its route stays off them) and the
# north street's keeps clear of avenues 1 and 5. Each street has two lanes, each lane one run of
# checkpoints 2 m apart in its driving direction (east on the southern lane, west on the northern);
# every run starts and ends with a "Charye" point, which no route crosses, so no route runs from one
# run into the next. A run is at least 26 points long so that every car gets a route inside it: one
# spawned within 15 points of the run's end gets the reversed route of up to 11 points, which needs 10
# points behind it. Street 3 rises over a bridge between avenues 4 and 5: its deck points stand 1.5 m
# up, where the school bus is never spawned.

LANES = [(-2.0, 1), (2.0, -1)]      # (m from a street's centre line, driving direction along x)
RUN_CLEARANCE = 10.0                # m from an avenue's centre line to the nearest checkpoint
CHAIN_STEP = 2.0                    # m between consecutive checkpoints: spawns are 5 apart, 10 m
# The runs of each traffic street, west to east: x of the first and last point.
RUNS = {1: [(COLUMNS[0] + RUN_CLEARANCE, COLUMNS[2] - RUN_CLEARANCE),
            (COLUMNS[2] + RUN_CLEARANCE, COLUMNS[4] - RUN_CLEARANCE)],
        2: [(COLUMNS[0] + RUN_CLEARANCE, COLUMNS[4] - RUN_CLEARANCE)]}
TRAFFIC_STREETS = [1, 2]            # indices into CROSS_STREETS
BRIDGE = {"street": 2, "ramp_up": (60.0, 66.0), "deck": (66.0, 78.0), "ramp_down": (78.0, 84.0),
          "height": 1.5}
CAR_TEMPLATES = [
    # name, collider size (x, y, z) in m, agent radius
    ("Sedan", [1.9, 1.4, 4.4], 1.0),
    ("Taxi", [1.9, 1.5, 4.6], 1.0),
    ("PickupTruck", [2.1, 1.9, 5.2], 1.1),
    ("SchoolBus", [2.5, 3.0, 10.0], 1.3),
]
STOP_CROSSING = 0.0  # x of the avenue where the middle street's traffic stops (avenue 3)


def bridge_height(x):
    b = BRIDGE
    (u0, u1), (d0, d1), (w0, w1) = b["ramp_up"], b["deck"], b["ramp_down"]
    if u0 <= x <= u1:
        return b["height"] * (x - u0) / (u1 - u0)
    if d0 <= x <= d1:
        return b["height"]
    if w0 <= x <= w1:
        return b["height"] * (w1 - x) / (w1 - w0)
    return 0.0


def bridge():
    """The deck and its two ramps: thin solid boxes the navigation mesh is built from."""
    import math
    b = BRIDGE
    z = CROSS_STREETS[b["street"]]
    h = b["height"]
    thick = 0.3
    d0, d1 = b["deck"]
    parts = [static_box("Deck", [(d0 + d1) / 2, h - thick / 2, z], [d1 - d0, thick, 8.0], color=CONCRETE)]
    for name, (x0, x1), sign in (("RampUp", b["ramp_up"], 1), ("RampDown", b["ramp_down"], -1)):
        run = x1 - x0
        angle = math.atan2(h, run)
        length = math.hypot(run, h)
        cx = (x0 + x1) / 2 + sign * math.sin(angle) * thick / 2
        cy = h / 2 - math.cos(angle) * thick / 2
        size = [round(length, 3), thick, 8.0]
        parts.append(obj(name, pos=[cx, cy, z], rot=[0, 0, round(sign * math.degrees(angle), 3)],
                         comps=[comp("BoxCollider", {"size": size})], children=[box_visual(size, CONCRETE)]))
    return obj("Bridge", children=parts)


def checkpoint_chain():
    """(name, position, yaw, tag) of every road point in chain order; index 0 is the root, not listed."""
    points = []
    for k in TRAFFIC_STREETS:
        z = CROSS_STREETS[k]
        for lane, (offset, direction) in enumerate(LANES):
            for r, (west, east) in enumerate(RUNS[k]):
                n = int(round((east - west) / CHAIN_STEP)) + 1
                for p in range(n):
                    x = west + p * CHAIN_STEP if direction > 0 else east - p * CHAIN_STEP
                    y = bridge_height(x) if k == BRIDGE["street"] else 0.0
                    pos = [x, round(y, 3), z + offset]
                    yaw = 90 if direction > 0 else -90
                    label = "CP%d%s%d_%02d" % (k + 1, "EW"[lane], r + 1, p)
                    if p in (0, n - 1):
                        # A "Charye" point on a fifth index would end every scan that reaches it: a
                        # spare point in front of it keeps it off those.
                        if (len(points) + 1) % 5 == 0:
                            points.append((label + "_spare", pos, yaw, None))
                        points.append(("Charye", pos, yaw, "Charye"))
                    else:
                        points.append((label, pos, yaw, None))
    return points


def traffic_path():
    children = [obj(name, pos=pos, rot=[0, yaw, 0], tag=tag) for name, pos, yaw, tag in checkpoint_chain()]
    return obj("TrafficPath", oid="trafficpath", children=children)


def traffic_generator():
    return obj("Traffic", oid="traffic", comps=[comp("Car_Instantiate", {
        "PathParent": "#trafficpath", "Car": [t[0] for t in CAR_TEMPLATES], "totalCars": 8}, enabled=False)])


def stop_lines():
    """Where the middle street's traffic stops before the avenue 3 crossing: both lanes, both sides."""
    z = CROSS_STREETS[1]
    out = []
    for lane, (offset, _) in enumerate(LANES):
        for side, x in (("West", STOP_CROSSING - 9.0), ("East", STOP_CROSSING + 9.0)):
            # A kinematic body keeps the board out of the navigation mesh; the cars' look-ahead sees it.
            out.append(obj("StopLine%s%s" % (side, "SN"[lane]), pos=[x, 0.6, z + offset], tag="2ndCollider",
                           comps=[comp("Rigidbody", {"isKinematic": True}),
                                  comp("BoxCollider", {"size": [0.3, 1.2, 3.6]})],
                           children=[box_visual([0.3, 1.2, 3.6], (0.85, 0.1, 0.1))]))
    return obj("TrafficStops", children=out)


def car_template(name, size, radius):
    sx, sy, sz = size
    light = lambda child, z, interior, color: obj(child, pos=[0, sy * (0.8 if interior else 0.45), z], comps=[
        particles(True, 10, 0.3, 0.0, 0.5 if interior else 0.8, color),
        comp("car_light_control", {"interior_light_bool": interior})])
    return {"object": obj(name, tag="Traffic_Car", comps=[
        comp("NavigationScript"),
        comp("NavMeshAgent", {"speed": 7.0, "acceleration": 10.0, "angularSpeed": 180.0, "radius": radius,
                              "height": sy}),
        comp("Rigidbody", {"mass": 1200, "isKinematic": True}),
        comp("BoxCollider", {"size": [sx, sy, sz], "center": [0, sy / 2, 0]}),
    ], children=[
        # Just beyond the front bumper, at bonnet height, looking ahead.
        obj("RayCast_Point", pos=[0, 0.7, round(sz / 2 + 0.2, 3)]),
        light("HeadLights", sz / 2, False, (1.0, 0.95, 0.7, 1.0)),
        light("InteriorLight", 0.0, True, (1.0, 0.85, 0.5, 0.8)),
    ] + car_visuals(size, CAR_COLORS[name], long_cabin=(name == "SchoolBus"),
                    wheel_r=0.5 if name == "SchoolBus" else 0.35))}

# ---------------------------------------------------------------------------------------------------
# mission groups

FIGHT_LEVELS = {1: 1, 2: 1, 6: 2, 8: 2, 10: 3}  # level: enemy fighters
ENEMY_SLOTS = {1: [10.0], 2: [10.0], 6: [9.0, 11.0], 8: [9.0, 11.0], 10: [8.5, 10.0, 11.5]}
VICTIM_MODEL = {1: "InjuredMan", 2: "Girl", 3: "BurntMan", 4: "Pedestrian", 5: "PumpWorker", 6: "Girl",
                7: "TrappedMan", 8: "InjuredMan", 9: "TrappedMan", 10: "InjuredMan"}


def enemy(level, k, z):
    tag = "L%dE%d" % (level, k)
    # The name, bar and percentage float over the fighter's head. The runtime's Canvas is the screen, so
    # these are plain RectTransform widgets in the fighter's hierarchy, sized in metres.
    widgets = obj("HealthCanvas", pos=[0, 2.25, 0], comps=[rect(size=(1.6, 0.4))], children=[
        text_obj("Name", "", pos=(0, 0.3), size=(2.0, 0.3), font=1, oid=tag + "name"),
        image_obj("BarBack", (0.1, 0.1, 0.1, 0.8), size=(1.5, 0.14)),
        image_obj("Bar", (0.85, 0.15, 0.15, 1), size=(1.5, 0.14), oid=tag + "bar",
                  fields={"type": "filled", "fillMethod": "horizontal", "fillOrigin": 0, "fillAmount": 1.0}),
        text_obj("Percentage", "100%", pos=(0, -0.2), size=(1.0, 0.25), font=1, oid=tag + "pct"),
    ])
    # No head object here: the head shape hangs from the body where a hero's head is.
    body = obj("Body", pos=[0, 1.0, 0], children=fighter_body(GANG_COLORS, limb_markers(0.25, -0.95, 0.3)) + [
        shape("HeadShape", "sphere", [HEAD_AT[0], HEAD_AT[1] - 0.02, HEAD_AT[2]], [0.3, 0.32, 0.3],
              GANG_COLORS[3])], oid=tag + "body")
    # Ids for the figure's joints (the scene's paths run through the level groups).
    joints = {"body": "#" + tag + "body"}
    for child in body["children"]:
        field = {"LeftHand": "leftHand", "RightHand": "rightHand", "LeftFoot": "leftFoot", "RightFoot": "rightFoot",
                 "HeadShape": "head"}.get(child["name"])
        if field:
            child["id"] = tag + field
            joints[field] = "#" + tag + field
    # Fighters named "EnemyRig..." are the lighter rig that takes 3 from each blow instead of 5, so it
    # lasts longer: the lone fighter of level 1 (the longest clock) is one.
    name = "EnemyRig%02d" % k if level == 1 else "Gangster%02d" % k
    return obj(name, pos=[0, 0, z], rot=[0, 180, 0], tag="Enemy", comps=[
        comp("EnemyHealth", {"healthbar": "#" + tag + "bar", "healthPercentageTxt": "#" + tag + "pct",
                             "nameTxt": "#" + tag + "name"}),
        comp("EnemyAI_2", {"force": 3.0, "hitParticals": "HitEffect"}, enabled=False),
        comp("Animator", {"controller": "Enemy"}),
        figure_pose(joints, ENEMY_POSES),
        comp("NavMeshAgent", {"speed": 2.0, "radius": 0.4}),
        comp("CapsuleCollider", {"radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]}),
    ], children=[body, widgets])


def crash_car_look(color):
    """The level 4 cars: 4 m along x, 2 m wide, centred on their origin 0.7 m up."""
    return obj("Visual", pos=[0, -0.7, 0], rot=[0, 90, 0], children=car_visuals([2.0, 1.4, 4.0], color))


def pickup_zone(level, z, victim_id, active=True):
    return obj("PickUp", pos=[0, 0, z], active=active, oid="l%dpickup" % level, comps=[
        comp("BoxCollider", {"isTrigger": True, "size": [3.0, 2.0, 3.0], "center": [0, 1.0, 0]}),
        comp("cylinderScript", {"ObjectToHide": "#" + victim_id, "maniMapObjects": "#l%dmarker" % level}),
    ], children=[obj("Glow", comps=[particles(True, 15, 1.5, 0.6, 0.3, (0.3, 1.0, 0.4, 0.8))]),
                 zone_visual([3.0, 2.0, 3.0], [0, 1.0, 0], ZONE_PICKUP)])


def lying_victim(level, z, oid, comps=None, rot=(0, 90, 0)):
    return obj(VICTIM_MODEL[level], pos=[0, 0.15, z], rot=list(rot), oid=oid, comps=comps,
               children=[obj("Model", rot=[0, 0, 90], children=victim_figure(VICTIM_MODEL[level]))])


def level_group(level):
    cx, z0 = district(level)
    pz = pickup_distance(level)
    lz = pz + DELIVERY_GAP
    children = [
        obj("SpawnPoint", pos=[0, 0.05, 0], rot=[0, 0, 0]),
        obj("IntroCamera", pos=[7.0, 6.0, -8.0], rot=[22, -35, 0], comps=[comp("Camera")]),
    ]
    victim_id = "l%dvictim" % level

    if level in FIGHT_LEVELS:
        for k, z in enumerate(ENEMY_SLOTS[level], start=1):
            children.append(enemy(level, k, z))
        children.append(obj("RescueStage", active=False, oid="l%dstage" % level, children=[
            lying_victim(level, pz, victim_id),
            pickup_zone(level, pz, victim_id),
        ]))
        if level in (2, 6):
            children.append(obj("Level%d_portal" % level, pos=[-4.0, 0, pz - 4.0], oid="l%dportal" % level,
                                comps=[particles(True, 50, 1.0, 1.0, 0.5, (0.5, 0.2, 1.0, 1.0)),
                                       comp("AudioSource", {"clip": "FireCrackle", "loop": True,
                                                            "volume": 0.3})],
                                children=[obj("Ring", pos=[0, 1.5, 0],
                                              comps=[particles(True, 30, 0.8, 0.3, 0.3,
                                                               (0.8, 0.5, 1.0, 1.0))]),
                                          obj("Visual", pos=[0, 1.5, 0], rot=[90, 0, 0], scale=[2.4, 0.04, 2.4],
                                              comps=[comp("MeshRenderer", {"mesh": "cylinder",
                                                                           "color": [0.6, 0.3, 1.0, 0.5]})])]))
    elif level == 3:
        children.append(lying_victim(level, pz, victim_id))
        children.append(pickup_zone(level, pz, victim_id))
        children.append(obj("FireBlast", pos=[9.0, 0, pz], active=False, oid="l3blast", comps=[
            particles(True, 60, 1.5, 3.0, 0.9),
            comp("AudioSource", {"clip": "FireCrackle", "loop": True}),
        ], children=[
            obj("Flames", pos=[0, 1.0, 0], comps=[particles(True, 40, 1.0, 2.0, 0.7), fire_light()]),
            obj("Smoke", pos=[0, 3.0, 0], comps=[particles(True, 20, 3.0, 1.0, 1.5,
                                                           (0.25, 0.25, 0.25, 0.7))]),
        ]))
        children.append(obj("GasStationAlarm", pos=[9.0, 3.0, pz], comps=[
            comp("AudioSource", {"clip": "Alert1", "loop": True, "volume": 0.4})]))
    elif level == 4:
        # The accident: a traffic car comes down the side street from the east, knocks the pedestrian
        # down on the avenue in the first two seconds and stops against the parked crash car west of
        # the route, clear of it.
        children.append(obj(VICTIM_MODEL[4], pos=[0, 0, pz], oid=victim_id, comps=[
            comp("Animator", {"controller": "Pedestrian"}),
            comp("CapsuleCollider", {"isTrigger": True, "radius": 0.5, "height": 1.8, "center": [0, 0.9, 0]}),
            comp("ManScript", {"cylinder": "#l4pickup", "cars": ["#l4carA", "#l4carB", "#l4traffic"]}),
        ], children=[obj("Model", pos=[0, 0.9, 0], children=victim_figure(VICTIM_MODEL[level], 1.0))]))
        children.append(pickup_zone(level, pz, victim_id, active=False))
        for key, name, x, z in (("A", "CrashCarA", -10.0, pz), ("B", "CrashCarB", -10.5, pz + 3.2)):
            children.append(obj(name, pos=[x, 0.7, z], oid="l4car" + key, comps=[
                comp("Rigidbody", {"mass": 1200, "isKinematic": True}),
                comp("BoxCollider", {"size": [4.0, 1.4, 2.0]}),
                comp("AudioSource", {"playOnAwake": False}),
                comp("CollisionScript", {"particels": ["#l4smoke" + key, "#l4sparks" + key],
                                         "otherCar": "#l4traffic", "crashSound": "Crash"}),
            ], children=[
                obj("Smoke", pos=[0, 1.0, 0], active=False, oid="l4smoke" + key,
                    comps=[particles(True, 20, 2.5, 1.0, 1.0, (0.3, 0.3, 0.3, 0.7))]),
                obj("Sparks", pos=[2.0, 0.2, 0], active=False, oid="l4sparks" + key,
                    comps=[particles(False, 80, 0.5, 4.0, 0.1, (1.0, 0.8, 0.3, 1.0), duration=0.3)]),
                crash_car_look((0.45, 0.5, 0.55) if key == "A" else (0.35, 0.45, 0.3)),
            ]))
        children.append(obj("TrafficCar", pos=[16.0, 0.7, pz], tag="Traffic_Car", oid="l4traffic", comps=[
            comp("Rigidbody", {"mass": 1200, "freezeRotation": True, "velocity": [-10.5, 0, 0]}),
            comp("BoxCollider", {"size": [4.0, 1.4, 2.0]}),
        ], children=[crash_car_look((0.75, 0.75, 0.78))]))
    elif level == 5:
        children.append(obj(VICTIM_MODEL[5], pos=[0, 0, pz], oid=victim_id, comps=[
            comp("Animator", {"controller": "Pedestrian"}),
            comp("level5ManScript", {"particle": "#l5blast", "cylinder": "#l5pickup"}),
        ], children=[obj("Model", pos=[0, 0.9, 0], children=victim_figure(VICTIM_MODEL[level], 1.0))]))
        children.append(pickup_zone(level, pz, victim_id, active=False))
        children.append(obj("PumpBlast", pos=[5.0, 1.0, pz], active=False, oid="l5blast", comps=[
            particles(False, 120, 1.0, 6.0, 0.8, duration=0.5, play_on_awake=False)], children=[
            obj("Fireball", comps=[particles(False, 60, 1.5, 3.0, 1.2, duration=0.6, play_on_awake=False)]),
            obj("BlastSmoke", pos=[0, 1.0, 0], comps=[particles(True, 20, 3.0, 1.2, 1.5, (0.2, 0.2, 0.2, 0.7),
                                                                  play_on_awake=False)]),
        ]))
    else:  # 7, 9: a burning building beside the route, the victim in front of its door
        children.append(lying_victim(level, pz, victim_id))
        children.append(pickup_zone(level, pz, victim_id))
        children.append(obj("BuildingFire", pos=[9.2, 0, pz], active=False, oid="l%dfire" % level, comps=[
            particles(True, 60, 1.5, 2.5, 1.0),
            comp("AudioSource", {"clip": "FireCrackle", "loop": True}),
        ], children=[
            obj("WindowFire1", pos=[0, 4.0, -3.0], comps=[particles(True, 30, 1.0, 1.5, 0.7), fire_light()]),
            obj("WindowFire2", pos=[0, 8.0, 3.0], comps=[particles(True, 30, 1.0, 1.5, 0.7), fire_light()]),
            obj("Smoke", pos=[0, 12.0, 0], comps=[particles(True, 20, 4.0, 1.5, 2.0, (0.2, 0.2, 0.2, 0.7))]),
        ]))

    children.append(obj("LastObject", pos=[0, 0, lz], active=False, comps=[
        comp("BoxCollider", {"isTrigger": True, "size": [4.0, 3.0, 4.0], "center": [0, 1.5, 0]}),
        comp("lastObject"),
    ], children=[obj("Beacon", comps=[particles(True, 20, 2.0, 1.0, 0.4, (0.3, 0.6, 1.0, 0.9))]),
                 zone_visual([4.0, 3.0, 4.0], [0, 1.5, 0], ZONE_DELIVERY)]))
    children.append(obj("MiniMapMarker", pos=[0, 20.0, pz], oid="l%dmarker" % level,
                        comps=[particles(True, 5, 1.0, 0.0, 2.0, (1.0, 0.9, 0.1, 1.0)),
                               comp("ManiMapObject", {"DestinationObject": "#l%dpickup" % level})]))
    return obj("Level%d" % level, pos=[cx, 0, z0], active=False, oid="level%d" % level, children=children)


# ---------------------------------------------------------------------------------------------------
# managers, cameras, mediator, UI

ENEMY_NAMES = ["Razor", "Crowbar", "Viper", "Brick", "Jackal", "Rusty", "Mad Dog", "Scar", "Switchblade",
               "Tank", "Moth"]


def game_manager():
    return obj("GameManager", oid="gm", comps=[
        comp("GameManager", {
            "enemyNames": ENEMY_NAMES,
            "introductionPanel": "#introPanel", "gamePlayPanel": "#playPanel", "loadingPanel": "#loadingPanel",
            "pausePanel": "#pausePanel", "levelCompletePanel": "#completePanel",
            "levelFailedPanel": "#failedPanel", "rateUsPanel": "#ratePanel",
            "slash_B": "SlashB", "slash_C": "SlashC", "slash_E": "SlashE", "slash_G": "SlashG",
            "enemyDeathAudio": "EnemyDeath", "dustEffect": "DustEffect", "dropClip": "DropThud",
            "playerNames": [h[1] for h in HEROES], "playerDeathAudio": "PlayerDeath",
            "playerNameTxt": "#hudName", "playerHealthBar": "#hudBar", "playerHealthPercentageTxt": "#hudPct",
            "punchHit1": ["PunchHit1a", "PunchHit1b"], "punchHit2": ["PunchHit2a", "PunchHit2b"],
            "punchHit3": ["PunchHit3a", "PunchHit3b"],
            "heavyHit1": "HeavyHit1", "heavyHit2": "HeavyHit2", "heavyHit3": "HeavyHit3",
            "hurtSounds": ["Hurt1", "Hurt2", "Hurt3", "Hurt4"], "hitParticals": "HitEffect", "lastMove": False,
            "levelCompleteSound": "LevelComplete", "levelFailedSound": "LevelFailed",
            "levelScoreTxt": "#levelScore", "timeTake": "#timeTake", "coinTxt": "#coins", "timeTxt": "#timeTxt",
            "introductionTxt": "#introText", "players": [h[0] for h in HEROES],
            "CameraObject": "#maincam", "ManiMapTexture": "MiniMap", "MiniMapCamera": "#minimapcam",
            "timeFinished": "#timeFinished", "alertSound": "Alert1", "alertSound2": "Alert2",
            "car_Instantiate": "#traffic", "buttonClick": "ButtonClick",
            "level3GameObject": "#l3blast", "level7GameObject": "#l7fire", "level9GameObject": "#l9fire",
            "laserObj": "Laser", "projectile_4": "Projectile4", "projectile_3": "Projectile3",
            "rewardAdPanel": "#rewardPanel", "rewardAdBG": "#rewardBG",
            "handImgFlyBtn": "#handFly", "handImgJoyStick": "#handStick", "handImgTrackPade": "#handPad",
            "rateUsUrl": "https://play.example.com/store/apps/details?id=com.herocity.game",
            "padeImage": "#padeImage",
        }),
        # The panel handlers play this source first: it holds the click.
        comp("AudioSource", {"clip": "ButtonClick", "playOnAwake": False}),
    ])


def level_manager():
    return obj("LevelManager", comps=[comp("LevelManager", {
        "levels": ["#level%d" % L for L in range(1, 11)],
        # Editor values; the mission table overwrites them for levels 1 to 10.
        "levelScore": 100, "waves": 0, "time": 150, "enemy": 1,
        "mainString": "Rescue the citizen and bring them to safety.", "characterName": "ManAbody",
        "level1Object": "#l1stage", "level2Object": "#l2stage", "level6Object": "#l6stage",
        "level8Object": "#l8stage", "level10Object": "#l10stage",
        "Level2_portal": "#l2portal", "Level6_portal": "#l6portal",
    })])


def ad_manager():
    return obj("AdManager", comps=[
        stretched(),
        comp("AdManager"),
        comp("GoogleAds", {"appId": "test-search-app", "bannerId": "test-search-banner",
                           "intrestitialId": "test-search-interstitial", "rewardedId": "test-search-rewarded",
                           "testDeviceId": "3f9a1c7e5b2d4086a1e9c3b7d5f20a64"}),
        comp("FacebookAds", {"FB_BannerID": "test-social-banner", "FB_IntrestitialID": "test-social-interstitial"}),
        comp("VantorAds", {"gameId": "test-video-game", "testMode": True, "videoPlacement": "video",
                           "RewardVideoPlacement": "rewardedVideo"}),
    ])


def canvas():
    intro = panel("IntroductionPanel", active=True, oid="introPanel", extra=[comp("MainText")], children=[
        text_obj("Title", "MISSION", pos=(0, 250), size=(600, 70), font=44),
        text_obj("IntroText", "", pos=(0, 40), size=(900, 300), font=30, align="upperLeft", oid="introText",
                 extra=[comp("AudioSource", {"clip": "Typing", "loop": True, "playOnAwake": False})]),
        gm_button("Start", "START", (0, -240), "IntroductionPanel", 1),
    ])
    hud = panel("GamePlayPanel", oid="playPanel", color=(0, 0, 0, 0), children=[
        text_obj("TimeText", "00:00", pos=(0, -40), size=(200, 60), font=36, anchor=(0.5, 1), oid="timeTxt"),
        # The hero's name and health sit under the minimap, which takes the top-left corner.
        text_obj("PlayerName", "", pos=(180, -262), size=(300, 40), font=26, align="middleLeft", anchor=(0, 1),
                 oid="hudName"),
        image_obj("HealthBarBack", (0.1, 0.1, 0.1, 0.8), pos=(180, -298), size=(300, 24), anchor=(0, 1)),
        image_obj("HealthBar", (0.2, 0.85, 0.3, 1), pos=(180, -298), size=(300, 24), anchor=(0, 1), oid="hudBar",
                  fields={"type": "filled", "fillMethod": "horizontal", "fillOrigin": 0, "fillAmount": 1.0}),
        text_obj("HealthPercentage", "100%", pos=(370, -298), size=(100, 30), font=22, anchor=(0, 1),
                 oid="hudPct"),
        obj("Pause", comps=[rect((1, 1), (1, 1), (-60, -60), (80, 80)), comp("Image", {"color": [1, 1, 1, 0.8]}),
                            comp("Button", {"onClick": [binding("#gm", "GameManager", "GamePlayPanel", 1)]})],
            children=[text_obj("Label", "II", size=(80, 80), font=34, color=(0, 0, 0, 1))]),
        # Control hints: a yellow tag over the control it teaches.
        hint("HandImgJoyStick", "MOVE WITH THE STICK", (170, 330), (0, 0), "handStick"),
        hint("HandImgTrackPade", "DRAG HERE TO LOOK", (-480, 300), (1, 0), "handPad", active=False),
        hint("HandImgFlyBtn", "FLY HIM THERE", (-130, 360), (1, 0), "handFly", active=False),
        text_obj("TimeFinished", "TIME IS UP!", pos=(0, 100), size=(600, 90), font=56, oid="timeFinished",
                 active=False, color=(1, 0.3, 0.2, 1)),
    ])
    pause = panel("PausePanel", oid="pausePanel", children=[
        text_obj("Title", "PAUSED", pos=(0, 220), size=(500, 70), font=44),
        gm_button("Resume", "RESUME", (0, 80), "PausePanel", 1),
        gm_button("Restart", "RESTART", (0, -20), "PausePanel", 2),
        gm_button("Menu", "MENU", (0, -120), "PausePanel", 3),
    ])
    complete = panel("LevelCompletePanel", oid="completePanel", children=[
        text_obj("Title", "MISSION COMPLETE", pos=(0, 240), size=(700, 70), font=44),
        text_obj("LevelScore", "0", pos=(0, 140), size=(400, 50), font=34, oid="levelScore"),
        text_obj("TimeTaken", "00:00", pos=(0, 80), size=(400, 50), font=30, oid="timeTake"),
        text_obj("Coins", "", pos=(0, 30), size=(400, 40), font=24, oid="coins"),
        gm_button("Menu", "MENU", (-300, -160), "LevelCompletePanel", 1),
        gm_button("Again", "PLAY AGAIN", (0, -160), "LevelCompletePanel", 2),
        gm_button("ChangeHero", "CHANGE HERO", (300, -160), "LevelCompletePanel", 3),
    ])
    failed = panel("LevelFailedPanel", oid="failedPanel", children=[
        text_obj("Title", "MISSION FAILED", pos=(0, 220), size=(700, 70), font=44, color=(1, 0.4, 0.3, 1)),
        gm_button("Menu", "MENU", (-160, -120), "LevelFailedPanel", 1),
        gm_button("Retry", "RETRY", (160, -120), "LevelFailedPanel", 2),
    ])
    rate = panel("RateUsPanel", oid="ratePanel", children=[
        text_obj("Title", "ENJOYING HERO CITY?", pos=(0, 200), size=(800, 70), font=40),
        gm_button("RateNow", "RATE NOW", (-160, -100), "RateUsPanel", 1),
        gm_button("Later", "LATER", (160, -100), "RateUsPanel", 2),
    ])
    bg = obj("Background", oid="rewardBG", comps=[
        rect(size=(640, 420)), comp("Image", {"color": [0.1, 0.15, 0.3, 0.95]}),
        comp("Tween", {"tweens": [
            {"id": "show", "property": "localScale", "from": 0.2, "to": 1.0, "duration": 0.3, "ease": "outBack"},
            {"id": "hide", "property": "localScale", "from": 1.0, "to": 0.0, "duration": 0.25, "ease": "inBack"},
            {"id": "hide", "property": "alpha", "target": "#rewardPanel", "from": 0.6, "to": 0.0,
             "duration": 0.25, "deactivateOnComplete": True},
        ]}),
    ], children=[
        text_obj("Title", "CONTINUE?", pos=(0, 140), size=(500, 60), font=40),
        text_obj("Countdown", "5", pos=(0, 30), size=(200, 120), font=90, oid="countdown",
                 extra=[comp("TimeScript", {"panelhideaAnimations": "#rewardBG"})]),
        button("WatchVideo", "WATCH VIDEO", (0, -130), binding("#countdown", "TimeScript", "OnButtonClick"),
               size=(320, 80), color=(0.9, 0.6, 0.1, 1)),
    ])
    reward = panel("RewardAdPanel", oid="rewardPanel", color=(0, 0, 0, 0.6), children=[bg])
    loading = panel("LoadingPanel", oid="loadingPanel", color=(0, 0, 0, 1), children=[
        text_obj("Label", "LOADING...", size=(500, 80), font=40)])
    pade = obj("PadeImage", oid="padeImage", active=False,
               comps=[stretched(), comp("Image", {"color": [0, 0, 0, 1], "raycastTarget": False})])
    return obj("Canvas", comps=[comp("Canvas"), stretched()],
               children=[intro, hud, pause, complete, failed, rate, reward, loading, pade])


def scene():
    cx0, z0 = district(1)
    objects = [
        obj("Main Camera", tag="MainCamera", oid="maincam", pos=[cx0, 4.0, z0 - 6.0], rot=[15, 0, 0], comps=[
            comp("OrbitCamera", {"distance": 6.0, "height": 1.6}, enabled=False),
            comp("Camera", enabled=False),
            comp("AudioSource", {"clip": "Music", "loop": True, "playOnAwake": False, "volume": 0.5}),
            comp("AudioListener"),
        ]),
        obj("Directional Light", rot=[50, -30, 0], comps=[
            comp("Light", {"type": "directional", "color": [1.0, 0.96, 0.88, 1.0], "intensity": 1.0})]),
        obj("MiniMapCamera", oid="minimapcam", pos=[0, 150.0, -10.0], rot=[90, 0, 0], comps=[
            comp("Camera", {"orthographic": True, "orthographicSize": 40.0, "depth": -1,
                            "targetTexture": "MiniMap"}),
            comp("miniCameraScript", enabled=False),
            comp("GUIManager", {"MiniMapTexture": "MiniMap", "MiniMapMaterial": "MiniMapMask"})]),
        game_manager(),
        level_manager(),
        ad_manager(),
        city(),
    ]
    objects += [level_group(L) for L in range(1, 11)]
    objects.append(canvas())
    objects += [obj("TrafficRoads", children=[bridge()]), stop_lines(), traffic_path(), traffic_generator()]
    return {"objects": objects}


# The minimap's material: a slightly see-through picture with rounded corners.
MATERIALS = {"materials": {"MiniMapMask": {"color": [1.0, 1.0, 1.0, 0.9], "mask": "rounded"}}}


PEDESTRIAN_CONTROLLER = {
    "parameters": [{"name": "hit", "type": "bool", "default": False}],
    "layers": [{
        "name": "Base",
        "defaultState": "Idle",
        "states": [{"name": "Idle", "length": 2.0, "loop": True}, {"name": "Fallen", "length": 1.0, "loop": True}],
        "transitions": [
            {"from": "Idle", "to": "Fallen", "conditions": [{"parameter": "hit", "is": True}], "duration": 0.15},
            {"from": "Fallen", "to": "Idle", "conditions": [{"parameter": "hit", "is": False}], "duration": 0.3},
        ],
    }],
}


# ---------------------------------------------------------------------------------------------------
# output

def compact(value, level=0, width=110):
    """JSON with short lists and records on one line, the rest indented by two spaces."""
    flat = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if not isinstance(value, (list, dict)) or len(flat) + 2 * level <= width and "\n" not in flat and (
            isinstance(value, list) and all(not isinstance(x, (list, dict)) for x in value)
            or isinstance(value, dict) and all(not isinstance(x, dict) for x in value.values())
            or len(flat) <= 60):
        return flat
    pad = "  " * (level + 1)
    if isinstance(value, list):
        inner = (",\n").join(pad + compact(x, level + 1, width) for x in value)
        return "[\n" + inner + "\n" + "  " * level + "]"
    inner = (",\n").join(pad + json.dumps(k) + ": " + compact(x, level + 1, width) for k, x in value.items())
    return "{\n" + inner + "\n" + "  " * level + "}"


def dump(value):
    return compact(value) + "\n"


def write(rel, value):
    path = os.path.join(DATA, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = dump(value)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return rel


def merge_menu():
    """Adds the mediator to the menu scene as its last object, keeping the rest of the file as written."""
    rel = "scenes/menu.json"
    path = os.path.join(DATA, rel)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    menu = json.loads(text)
    mediator = ad_manager()
    existing = [o for o in menu.get("objects", []) if o.get("name") == "AdManager"]
    if existing == [mediator]:
        return rel
    if existing:
        menu["objects"] = [o for o in menu["objects"] if o.get("name") != "AdManager"] + [mediator]
        return write(rel, menu)
    # Splice the object in before the closing bracket of "objects", in the file's own indentation.
    end = text.rindex("]")
    body = text[:end].rstrip()
    block = compact(mediator, 2)
    block = "    " + block
    text = body + ",\n" + block + "\n  " + text[end:]
    json.loads(text)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return rel


def main():
    written = [write("scenes/rescue.json", scene())]
    for name, _, fly in HEROES:
        written.append(write("prefabs/%s.json" % name, hero_template(name, fly)))
    for name in EFFECTS:
        written.append(write("prefabs/%s.json" % name, effect_template(name)))
    written.append(write("prefabs/FlightEffect.json", flight_template()))
    # The laser is a thin bolt along its flight (+z), the shots bright balls the size of their colliders.
    laser = [shape("Visual", "capsule", None, [0.08, 0.45, 0.08], (1.0, 0.15, 0.1), rot=[90, 0, 0])]
    ball4 = [shape("Visual", "sphere", None, [0.4, 0.4, 0.4], (1.0, 0.65, 0.15))]
    ball3 = [shape("Visual", "sphere", None, [0.5, 0.5, 0.5], (0.45, 0.8, 1.0))]
    written.append(write("prefabs/Laser.json", projectile_template("Laser", 0.12, False, 1.0, laser)))
    written.append(write("prefabs/Projectile4.json", projectile_template("Projectile4", 0.2, True, 1.0, ball4)))
    written.append(write("prefabs/Projectile3.json", projectile_template("Projectile3", 0.25, True, 1.2, ball3)))
    for name, size, radius in CAR_TEMPLATES:
        written.append(write("prefabs/%s.json" % name, car_template(name, size, radius)))
    written.append(write("render/materials.json", MATERIALS))
    for name, clip in CLIPS.items():
        written.append(write("audio/%s.json" % name, clip))
    written.append(write("anim/Pedestrian.json", PEDESTRIAN_CONTROLLER))
    written.append(merge_menu())
    for rel in written:
        print("wrote data/" + rel)
    return 0


if __name__ == "__main__":
    sys.exit(main())
