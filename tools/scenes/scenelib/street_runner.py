# The introduction's runner (playerr, under the name "Runner"): a figure that sprints a lap of the
# FuelYard avenue and the cross street south of it while the camera cuts between four viewpoints and a
# mount behind him ("CamPos2"). Its path, viewpoints and restart point are root objects of their own,
# so the runner's moves never carry them along. data/anim/StreetRunner.json is his controller: "Idle"
# until bool "run", then "Run".
from .jsonlayout import dump
from .records import comp, obj, particles
from . import figures
from .poses import walk_cycle
from .rescue import bool_controller
from .shadows import blob_shadow

kRunnerColors = ((0.95, 0.95, 0.95), (0.2, 0.2, 0.25), (0.9, 0.2, 0.2), figures.kSkin)
kRunSpeed = 6.0  # m/s on the path, until the cut at point 4 speeds him up
# The lap, in the FuelYard district's frame (avenue 3, its spawn point): up the avenue, across the
# southern cross street's sidewalk and back; 12 points, so the cuts at points 4 and 9 come each lap.
kPath = [(0, -6), (0, 6), (0, 18), (0, 30), (2, 42), (0, 54), (-2, 42), (0, 30), (0, 18), (0, 6), (0, -6),
         (0, -12)]
kViews = [((6.0, 2.0, 12.0), (5, -120, 0)), ((-6.0, 3.0, 36.0), (10, 150, 0)), ((5.0, 1.5, 52.0), (0, -150, 0)),
          ((-5.0, 6.0, 0.0), (25, 60, 0))]
kDistrict = "FuelYard"


def runner_objects(city):
    place = lambda x, z, y=0.0: city.place(kDistrict, [x, y, z])
    path = obj("RunnerPath", children=[obj("RunPoint%d" % k, oid="run%d" % k, pos=place(x, z))
                                       for k, (x, z) in enumerate(kPath)])
    views = obj("RunnerViews", children=[obj("RunView%d" % k, oid="runview%d" % k, pos=place(p[0], p[2], p[1]), rot=list(r))
                                         for k, (p, r) in enumerate(kViews)] +
                [obj("RunStart", oid="runstart", pos=place(*kPath[0]))])
    parts = figures.fighter_body(kRunnerColors, [obj("Head", pos=figures.kHeadAt)] + [
        obj(n, pos=at) for n, at in (("LeftHand", figures.kHandAt["L"]), ("RightHand", figures.kHandAt["R"]),
                                     ("LeftFoot", figures.kFootAt["L"]), ("RightFoot", figures.kFootAt["R"]))])
    body = obj("Body", pos=[0, 1.0, 0], children=parts)
    # Scene references are paths from the runner, a root object.
    joints = {k: "Runner/Body" + ("/" + v if v else "") for k, v in (
        ("body", ""), ("head", "Head"), ("leftHand", "LeftHand"), ("rightHand", "RightHand"), ("leftFoot", "LeftFoot"),
        ("rightFoot", "RightFoot"))}
    runner = obj("Runner", oid="runner", pos=place(*kPath[0]), comps=[
        comp("NavMeshAgent", {"speed": kRunSpeed, "radius": 0.4, "acceleration": 20.0}),
        comp("Animator", {"controller": "StreetRunner"}),
        figures.figure_pose(joints, [walk_cycle("Run", stride=45, swing=35)]),
        comp("playerr", {"path1": ["#run%d" % k for k in range(len(kPath))],
                         "camPos": ["#runview%d" % k for k in range(len(kViews))], "playerPos": ["#runstart"],
                         "index": 0}),
    ], children=[
        body,
        # The camera mount: behind and over his shoulder.
        obj("CamPos2", pos=[0, 2.2, -4.0], rot=[12, 0, 0]),
        # Switched on when he sets off: the dust he kicks up.
        obj("1", pos=[0, 0.1, -0.3], active=False, comps=[particles(loop=True, rate=20, lifetime=0.6, speed=0.8,
                                                                      size=0.3, color=(0.6, 0.55, 0.45, 0.6))]),
        blob_shadow(0.9),
    ])
    return [runner, path, views]


kRunnerController = bool_controller("run", ("Idle", 2.0), ("Run", 0.6), into=0.15, back=0.2)


def write_runner_controller(out):
    out.add("data/anim/StreetRunner.json", dump(kRunnerController))
