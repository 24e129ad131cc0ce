# Record builders: objects, components, shapes and UI widgets in the scene file format (see
# engine/data/SceneLoader). Every number is a keyword argument; positions are rounded to the millimetre.
# Integers stay integers and floats floats: the generated files are compared byte for byte.
import math


def comp(type_name, fields=None, *, enabled=True):
    c = {"type": type_name}
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def obj(name, *, pos=None, rot=None, scale=None, comps=None, children=None, active=True, tag=None, oid=None):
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


def with_children(o, extra):
    o.setdefault("children", []).extend(extra)
    return o


# ---------------------------------------------------------------------------------------------------
# shapes: what a window draws. Every shape is a child object with a MeshRenderer and nothing else (no
# collider, body, tag or script), so physics, navigation and the scenarios never see it. Shapes are unit
# sized (box 1 m, sphere 1 m across, capsule and cylinder 2 m high and 1 m across along their own Y, see
# engine/render/PrimitiveMesh.h) and take their size from the transform's scale.


def rgba(color, *, alpha=None):
    c = [round(float(x), 3) for x in color]
    if len(c) == 3:
        c.append(1.0)
    if alpha is not None:
        c[3] = alpha
    return c


def shape(name, mesh, *, pos, scale, color, rot=None):
    return obj(name, pos=pos, rot=rot, scale=[round(v, 3) for v in scale],
               comps=[comp("MeshRenderer", {"mesh": mesh, "color": rgba(color)})])


def box_visual(size, color, *, lift=0.0):
    """A box drawn over a collider of that size; `lift` (m) raises flat road tops clear of the ground's."""
    return shape("Visual", "box", pos=[0.0, lift, 0.0] if lift else None, scale=size, color=color)


def segment(name, mesh, *, start, end, thickness, color):
    """A capsule (or cylinder) whose axis runs from `start` to `end`, in the parent's frame."""
    d = [end[k] - start[k] for k in range(3)]
    length = math.sqrt(sum(x * x for x in d))
    n = [x / length for x in d]
    # Euler(x, 0, z) turns +Y into (-sin z, cos z cos x, cos z sin x).
    roll = -math.degrees(math.asin(max(-1.0, min(1.0, n[0]))))
    pitch = math.degrees(math.atan2(n[2], n[1]))
    mid = [(start[k] + end[k]) / 2 for k in range(3)]
    return shape(name, mesh, pos=mid, scale=[thickness, length / 2, thickness], color=color,
                 rot=[round(pitch, 3), 0, round(roll, 3)])


def static_box(name, *, pos, size, children=None, oid=None, color=None, lift=0.0):
    """A solid, unmoving box: the navigation mesh is built from these. With a colour it is drawn too."""
    if color is not None:
        children = (children or []) + [box_visual(size, color, lift=lift)]
    return obj(name, pos=pos, comps=[comp("BoxCollider", {"size": size})], children=children, oid=oid)


def zone_visual(*, size, center, color):
    """A see-through cylinder filling a trigger box of `size` (m) centred at `center`."""
    return obj("Visual", pos=center, scale=[size[0], size[1] / 2, size[2]],
               comps=[comp("MeshRenderer", {"mesh": "cylinder", "color": rgba(color, alpha=0.35)})])


# ---------------------------------------------------------------------------------------------------
# effects


def particles(*, loop=True, rate=30.0, lifetime=1.2, speed=2.0, size=0.4, color=(1.0, 0.5, 0.1, 1.0),
              gravity=0.0, duration=1.0, play_on_awake=True, stop_action="none"):
    """A ParticleSystem: `rate` particles/s, `lifetime` s, `speed` m/s, `size` m, `duration` s a cycle."""
    return comp("ParticleSystem", {
        "duration": duration, "loop": loop, "playOnAwake": play_on_awake, "startLifetime": lifetime,
        "startSpeed": speed, "startSize": size, "startColor": list(color), "rateOverTime": rate,
        "gravityModifier": gravity, "stopAction": stop_action})


def fire_light():
    """A warm orange point light inside a fire effect (range in m)."""
    return comp("Light", {"type": "point", "color": [1.0, 0.55, 0.2, 1.0], "intensity": 1.5, "range": 8.0})


# ---------------------------------------------------------------------------------------------------
# UI widgets: positions and sizes in canvas pixels (metres on a fighter's health canvas)


def rect(*, anchor_min=(0.5, 0.5), anchor_max=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return comp("RectTransform", {"anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
                                  "anchoredPosition": list(pos), "sizeDelta": list(size), "pivot": list(pivot)})


def anchored(anchor, *, pos, size):
    return rect(anchor_min=anchor, anchor_max=anchor, pos=pos, size=size)


def stretched():
    return rect(anchor_min=(0, 0), anchor_max=(1, 1), pos=(0, 0), size=(0, 0))


def text_obj(name, text, *, pos=(0, 0), size=(400, 60), font=28, align="middleCenter", anchor=(0.5, 0.5),
             oid=None, extra=None, active=True, color=(1, 1, 1, 1)):
    comps = [anchored(anchor, pos=pos, size=size),
             comp("Text", {"text": text, "fontSize": font, "alignment": align, "color": list(color)})]
    if extra:
        comps += extra
    return obj(name, comps=comps, oid=oid, active=active)


def image_obj(name, color, *, pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), oid=None, active=True,
              extra=None, children=None, fields=None):
    f = {"color": list(color)}
    if fields:
        f.update(fields)
    comps = [anchored(anchor, pos=pos, size=size), comp("Image", f)]
    if extra:
        comps += extra
    return obj(name, comps=comps, oid=oid, active=active, children=children)


def filled(*, amount):
    """Image fields of a bar that fills from the left; `amount` 0 to 1."""
    return {"type": "filled", "fillMethod": "horizontal", "fillOrigin": 0, "fillAmount": amount}


def binding(target, component, method, argument=None):
    b = {"target": target, "component": component, "method": method}
    if argument is not None:
        b["argument"] = argument
    return b


def button(name, label, *, pos, binds, size=(260, 70), color=(0.2, 0.45, 0.85, 1.0), oid=None, active=True,
           interactable=True, sprite=None, anchor=(0.5, 0.5), font=26, label_pos=(0, 0), label_size=None,
           extra=None, children=None):
    """A labelled button; `binds` is one binding or a list, called in order on a click."""
    image = {"color": list(color)}
    if sprite:
        image["sprite"] = sprite
    fields = {"onClick": binds if isinstance(binds, list) else [binds]}
    if not interactable:
        fields["interactable"] = False
    comps = [anchored(anchor, pos=pos, size=size), comp("Image", image), comp("Button", fields)]
    return obj(name, oid=oid, active=active, comps=comps + (extra or []),
               children=[text_obj("Label", label, pos=label_pos, size=label_size or size, font=font)] + (children or []))


def padlock(name, *, pos=(0, 0), size=(60, 70), anchor=(0.5, 0.5), oid=None, active=True):
    """A padlock drawn with plain rects: a grey shackle over a gold body with a dark keyhole; `size` is the
    whole lock (the shackle takes the upper 40 %). The root draws nothing itself."""
    w, h = size
    body_h, shackle_h = round(h * 0.6), round(h * 0.4)
    bar = max(4, round(w * 0.16))
    inner = round(w * 0.7)
    shackle = (0.8, 0.82, 0.86, 1)
    top = h / 2
    return image_obj(name, (1, 1, 1, 0), pos=pos, size=size, anchor=anchor, oid=oid, active=active, children=[
        image_obj("ShackleTop", shackle, pos=(0, top - bar / 2), size=(inner, bar)),
        image_obj("ShackleLeft", shackle, pos=(-(inner - bar) / 2, top - bar - (shackle_h - bar) / 2),
                  size=(bar, shackle_h - bar)),
        image_obj("ShackleRight", shackle, pos=((inner - bar) / 2, top - bar - (shackle_h - bar) / 2),
                  size=(bar, shackle_h - bar)),
        image_obj("Body", (0.95, 0.72, 0.15, 1), pos=(0, -h / 2 + body_h / 2), size=(w, body_h), children=[
            image_obj("Keyhole", (0.15, 0.1, 0.05, 1), pos=(0, 0), size=(max(4, round(w * 0.14)), round(body_h * 0.4))),
        ]),
    ])


def panel(name, children, *, oid, color, active=False, extra=None):
    """A full-screen panel: a stretched background image holding `children`."""
    image = {"color": list(color)}
    if color[3] == 0:
        # A see-through backdrop only holds its children: it must not take the presses meant for the
        # touch controls drawn under it (the stick and the action buttons).
        image["raycastTarget"] = False
    comps = [stretched(), comp("Image", image)]
    if extra:
        comps += extra
    return obj(name, comps=comps, children=children, active=active, oid=oid)
