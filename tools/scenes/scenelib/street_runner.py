# The introduction's film of one district: the fly-through's camera points ("CameraPoints"), the
# runner (playerr, under the name "Runner"), his path, his four viewpoints and his restart point. Every
# district plays the same film in its own frame: x east of its avenue's centre line, z north of its spawn
# point, y up. The runner sprints two laps of the avenue's road each time round (up the east lane, down
# the west lane, twice) while the camera cuts between the viewpoints and a mount behind him
# ("CamPos2"). data/anim/StreetRunner.json is his controller: "Idle" until bool "run", then "Run".
#
# How the cuts fall (game/streetfight/playerr.h): the cut at point 4 holds its viewpoint until 5 s after
# he left point 4, and at 15 m/s from there on he needs more than 5 s from point 4 to point 9 (the five
# legs are 16 m or more), so the view of point 9 shows. On the second time round the cut at point 1
# puts him back at the restart 2 s after it began: points 1 and 2 are 22 m apart each, so he never gets
# to point 3 first (which would let the cut at point 1 start again, for ever).
import math

from .jsonlayout import dump
from .records import comp, obj, particles
from . import figures
from .poses import walk_cycle
from .rescue import bool_controller
from .shadows import blob_shadow

kRunnerColors = ((0.95, 0.95, 0.95), (0.2, 0.2, 0.25), (0.9, 0.2, 0.2), figures.kSkin)
kRunSpeed = 6.0  # m/s on the path, until the cut at point 4 speeds him up to 15
kLane = 3.4      # m from the centre line: clear of the gang (within 2 m of it) and of the curb (4 m)
kTop, kBottom = 66.0, -20.0  # m along the avenue: short of the far cross street (73) and its traffic

# 20 points: the cuts at 4 (the top), 9 (the bottom) and 18 come every lap.
kPath = [(kLane, -4), (kLane, 18), (kLane, 40), (kLane, 56), (kLane, kTop),
         (-kLane, 48), (-kLane, 30), (-kLane, 12), (-kLane, -6), (-kLane, kBottom),
         (kLane, -6), (kLane, 14), (kLane, 34), (kLane, 54), (kLane, kTop),
         (-kLane, 50), (-kLane, 32), (-kLane, 14), (-kLane, -2), (0.0, -12)]
kRestart = kPath[0]

# The viewpoints: (position, the point it looks at), over the road and clear of the lamps (4.6 m out)
# and trees (6.3 m) of both rows of districts. 0 watches him set off again after the restart from
# behind (the camera turns after him; the gang, within 2.5 m of the centre line, stays beside him); 1 looks down the avenue from the top as he runs back; 2 looks up
# it from the bottom as he comes down and turns; 3 from beside the bottom as he comes round.
kViews = [((2.6, 2.6, -12.0), (kLane, 1.0, -4.0)), ((2.0, 5.0, 74.0), (-2.0, 3.0, 40.0)),
          ((0.0, 6.0, -28.0), (0.0, 1.0, 10.0)), ((4.5, 3.0, -10.0), (-kLane, 1.0, 6.0))]

# The fly-through: five points round the district, over the road (below the roofs' lines of sight are
# the lamps, 5 m up, so the camera keeps above 7 m). It starts behind the spawn point looking up the
# avenue at the level's "lookAt"; the run starts 3 s later, about two thirds of the way to the second.
kRing = [(-2.0, 7.0, -27.0), (3.0, 8.0, -12.0), (5.0, 16.0, 30.0), (-3.0, 14.0, 58.0), (-4.0, 12.0, 10.0)]


def look_rotation(frm, to):
    """Euler angles (pitch down positive, yaw from +z toward +x) that turn +z from `frm` toward `to`."""
    dx, dy, dz = (to[i] - frm[i] for i in range(3))
    yaw = math.degrees(math.atan2(dx, dz))
    pitch = -math.degrees(math.atan2(dy, math.hypot(dx, dz)))
    return [round(pitch, 1), round(yaw, 1), 0]


def camera_points(points, look_at):
    """The object tagged "CameraPoints": its children, in order, are the fly-through's points (each
    turned toward `look_at`, where the camera looks on its way)."""
    return obj("CameraPoints", tag="CameraPoints", children=[
        obj("CameraPoint%d" % k, pos=list(p), rot=look_rotation(p, look_at)) for k, p in enumerate(points)])


def runner_objects(prefix):
    """The runner and, beside him, his path and viewpoints (his moves never carry them along). `prefix`
    keeps the ids of one district's film apart from the others'."""
    pid = lambda name: "%s_%s" % (prefix, name)
    path = obj("RunnerPath", children=[obj("RunPoint%d" % k, oid=pid("run%d" % k), pos=[x, 0.0, z])
                                       for k, (x, z) in enumerate(kPath)])
    views = obj("RunnerViews", children=[
        obj("RunView%d" % k, oid=pid("runview%d" % k), pos=list(p), rot=look_rotation(p, at))
        for k, (p, at) in enumerate(kViews)] + [obj("RunStart", oid=pid("runstart"), pos=[kRestart[0], 0.0, kRestart[1]])])
    limbs = (("Head", figures.kHeadAt), ("LeftHand", figures.kHandAt["L"]), ("RightHand", figures.kHandAt["R"]),
             ("LeftFoot", figures.kFootAt["L"]), ("RightFoot", figures.kFootAt["R"]))
    parts = figures.fighter_body(kRunnerColors, [obj(n, oid=pid(n), pos=at) for n, at in limbs])
    body = obj("Body", oid=pid("Body"), pos=[0, 1.0, 0], children=parts)
    joints = {k: "#" + pid(v) for k, v in (("body", "Body"), ("head", "Head"), ("leftHand", "LeftHand"),
                                            ("rightHand", "RightHand"), ("leftFoot", "LeftFoot"),
                                            ("rightFoot", "RightFoot"))}
    runner = obj("Runner", oid=pid("runner"), pos=[kRestart[0], 0.0, kRestart[1]], comps=[
        comp("NavMeshAgent", {"speed": kRunSpeed, "radius": 0.4, "acceleration": 20.0}),
        comp("Animator", {"controller": "StreetRunner"}),
        figures.figure_pose(joints, [walk_cycle("Run", stride=45, swing=35)]),
        comp("playerr", {"path1": ["#" + pid("run%d" % k) for k in range(len(kPath))],
                         "camPos": ["#" + pid("runview%d" % k) for k in range(len(kViews))],
                         "playerPos": ["#" + pid("runstart")], "index": 0}),
    ], children=[
        body,
        # The camera mount: behind and over him, looking up the street past him, so that he runs in the
        # lower half of the picture, under the briefing and its buttons.
        obj("CamPos2", pos=[0, 3.0, -4.5], rot=[8, 0, 0]),
        # Switched on when he sets off: the dust he kicks up.
        obj("1", pos=[0, 0.1, -0.3], active=False, comps=[particles(loop=True, rate=20, lifetime=0.6, speed=0.8,
                                                                      size=0.3, color=(0.6, 0.55, 0.45, 0.6))]),
        blob_shadow(0.9),
    ])
    return [runner, path, views]


def district_film(prefix, look_at, *, endless=False, at=None, ring=None, ring_look_at=None):
    """One film: "Film", kept only in level play (or only in an endless run with `endless`), holding the
    camera points and the runner. `at` puts the runner's district frame inside the parent's; `ring`
    (points in the parent's frame, looking at `ring_look_at`) replaces the district's own fly-through."""
    points = camera_points(ring or kRing, ring_look_at or look_at)
    runner = runner_objects(prefix)
    if at is not None:
        runner = [obj("District", pos=list(at), children=runner)]
    # First: in the other kind of run the film is switched off before anything of it wakes.
    return obj("Film", comps=[comp("StreetModeOnly", {"endless": endless})], children=[points] + runner)


kRunnerController = bool_controller("run", ("Idle", 2.0), ("Run", 0.6), into=0.15, back=0.2)


def write_runner_controller(out):
    out.add("data/anim/StreetRunner.json", dump(kRunnerController))
