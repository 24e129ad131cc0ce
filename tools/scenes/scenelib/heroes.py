# The five heroes (tables/heroes.toml): their templates, and the list the rescue and menu scenes share.
from dataclasses import dataclass

from .instances import instance_of
from .jsonlayout import dump
from .records import comp, obj
from . import figures, poses, tables
from .shadows import blob_shadow

# The victims a hero can carry across the shoulders, one of them shown at a time.
kCarried = ("ManAbody", "WomanABody", "ManDBody")


@dataclass
class Hero:
    template: str      # template (prefab) name, also the showroom model's name and the ownership key
    display_name: str  # shown in the HUD
    fly_speed: float   # m/s
    colors: tuple      # suit, limbs, accent, skin
    price: int         # coins in the showroom; 0 is free
    look: dict = None  # build, head, emblem, emblem_color, gear, cape (figures.hero_extras)


def read_look(entry):
    look = entry.table("look")
    out = {"build": look.string("build", choices=list(figures.kBuilds)),
           "head": look.custom("head", "a list of " + ", ".join(figures.kHeads),
                               lambda v: isinstance(v, list) and all(k in figures.kHeads for k in v)),
           "emblem": look.string("emblem", choices=list(figures.kEmblems)),
           "emblem_color": tuple(look.color("emblem_color")), "gear": tuple(look.color("gear")),
           "cape": tuple(look.color("cape")) if look.has("cape") else None}
    look.done()
    return out


def read_heroes(path):
    table = tables.load(path, "")
    heroes = []
    for entry in table.tables("heroes", name="hero"):
        colors = entry.table("colors")
        hero = Hero(template=entry.string("template"), display_name=entry.string("name"),
                    fly_speed=entry.number("fly_speed", positive=True),
                    colors=tuple(tuple(colors.color(k)) for k in ("suit", "limbs", "accent", "skin")),
                    price=entry.integer("price"), look=read_look(entry))
        colors.done()
        entry.done()
        if not hero.template.startswith("Hero"):
            raise entry.error("template", "expected a name starting with 'Hero' (the suit is named after the rest)")
        heroes.append(hero)
    table.done()
    if not heroes:
        raise table.error(None, "expected at least one [[heroes]] entry")
    return heroes


# Every hero is a variant of one base fighter: the same body, launch points, carried victims and scripts,
# with the hero's own colours, fly speed and suit marker.
kBaseTemplate = "HeroBase"
kBaseColors = ((0.5, 0.5, 0.52), (0.5, 0.5, 0.52), (0.3, 0.3, 0.32), figures.kSkin)
kBaseFlySpeed = 8.0  # m/s


def hero_object(name, *, colors, fly_speed, suit=None, look=None):
    # Pivot at the feet; the capsule stands on it. Launch points sit in front of the capsule so a
    # spawned projectile does not start inside the hero. The carried victims lie across the shoulders.
    extras = figures.hero_extras(look or figures.kBaseLook, colors)
    body = obj("Body", pos=[0, 1.0, 0], children=figures.fighter_body(colors, [
        obj("Head", pos=[0, 0.65, 0], children=[obj("LaserPoint", pos=[0, 0.05, 0.55])]),
        obj("Hands", children=[
            obj("Projectile_4_Point", pos=[0.35, 0.35, 0.6]),
            obj("Projectile_3_Point", pos=[-0.35, 0.35, 0.6]),
        ] + figures.limb_markers()),
        obj("Carry", pos=[0, 0.45, -0.25], children=[
            obj(victim, rot=[0, 90, 80], active=False, children=figures.victim_figure(victim, shadow=False))
            for victim in kCarried
        ]),
    ], extras=extras, waist=figures.kHeroWaist))
    return obj(name, tag="Player", comps=[
        comp("Rigidbody", {"mass": 70, "freezeRotation": True}),
        comp("CapsuleCollider", {"radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]}),
        comp("Animator", {"controller": "Hero"}),
        figures.figure_pose({"body": "Body", "head": "Body/Head", "leftHand": "Body/Hands/LeftHand",
                             "rightHand": "Body/Hands/RightHand", "leftFoot": "Body/Hands/LeftFoot",
                             "rightFoot": "Body/Hands/RightFoot"}, poses.kHeroPoses),
        comp("WalkBehaviour", {"walkSpeed": 3.0, "speedFloat": "Speed"}),
        # Level flight: the orbit camera looks down at him, and flying along its view would sink him to
        # the street within a second; he climbs and sinks on the climb and sink keys alone.
        comp("FlyBehaviour", {"flyBool": "Flying", "flySpeed": fly_speed, "followCameraPitch": False}),
        comp("Fight"),
        comp("PlayerHealth"),
    ], children=[body, blob_shadow(0.9)] + ([obj(suit)] if suit else []))


def base_fighter():
    return hero_object(kBaseTemplate, colors=kBaseColors, fly_speed=kBaseFlySpeed)


def hero_template(hero):
    """The hero's template: a variant of the base fighter."""
    want = hero_object(hero.template, colors=hero.colors, fly_speed=hero.fly_speed, suit="Suit_" + hero.template[4:],
                       look=hero.look)
    return {"object": instance_of(kBaseTemplate, base_fighter(), want)}


def showroom_model(index, hero):
    """The menu's turntable model: no limb markers, so arms and legs hang from the body where the
    template's markers put them."""
    extras = figures.hero_extras(hero.look or figures.kBaseLook, hero.colors)
    head = figures.fighter_parts(hero.colors)["head"] + extras["head"]
    limbs = [p for p in figures.fighter_figure_flat(hero.colors, waist=figures.kHeroWaist) if p["name"] != "HeadShape"]
    return obj(hero.template, oid="hero%d" % index, pos=[0, 0, 0], rot=[0, 180, 0], children=[
        obj("Body", pos=[0, 1.0, 0], children=[obj("Head", pos=[0, 0.65, 0], children=head)] + limbs +
            extras["body"])])


def write_heroes(out, heroes):
    out.add("data/prefabs/%s.json" % kBaseTemplate, dump({"object": base_fighter()}))
    for hero in heroes:
        out.add("data/prefabs/%s.json" % hero.template, dump(hero_template(hero)))
