# The street fighters' poses: what FigurePose does to the hero and the gang in each state of
# data/anim/StreetHero.json and data/anim/StreetEnemy.json. Signs and keys as in poses.py (the figure
# faces +z; a negative x turn swings a hanging limb forward and up, a positive one back); a positive z
# turn swings a hanging leg out to the figure's right (+x), a negative one to its left.
#
# The gang fights from four sides of the hero, 1 m away (by the first character of their names): the
# hero's five attacks reach all four. The plain punch and the double punch land in front, the flip kick
# behind him, the right-leg kick on his right and the roundhouse on his left. Each striking limb goes out
# far enough, with the body's lunge, that its collider touches a fighter standing 1 m away.
from .poses import key, state_pose, walk_cycle, flinch, fall, rise, kLying

kLungeIn = 0.45  # m the body moves toward the blow
# A punch: the fist up to shoulder height and turned in to the middle line, where the fighter in front
# stands (the hands hang 0.4 m to either side).
kJab = {"rightHand": (-30, -45, 0), "leftHand": (-30, 45, 0)}


def strike(state, *, hit, joints, lean, back=None):
    """Drawn back (`back`), out at `hit` with the body's `lean` (turn and offset), held, and back."""
    start = round(max(0.05, hit - 0.25), 3)
    held = round(min(hit + 0.2, 0.9), 3)
    return state_pose(state, key(time=0.0), key(time=start, **(back or {})),
                      key(time=hit, **joints, **lean), key(time=held, **joints, **lean), key(time=1.0))


def front_punch(state, hand, *, hit):
    return strike(state, hit=hit, joints={hand: kJab[hand]}, back={hand: (40, 0, 0)},
                  lean={"body": (15, 0, 0), "bodyOffset": (0, 0, kLungeIn)})


def double_punch(state):
    lean = {"body": (15, 0, 0), "bodyOffset": (0, 0, kLungeIn)}
    left, right = kJab["leftHand"], kJab["rightHand"]
    return state_pose(state, key(time=0.0), key(time=0.15, leftHand=(40, 0, 0), rightHand=(40, 0, 0)),
                      key(time=0.3, leftHand=left, rightHand=(40, 0, 0), **lean),
                      key(time=0.5, leftHand=left, rightHand=right, **lean),
                      key(time=0.7, leftHand=left, rightHand=right, **lean), key(time=1.0))


def back_kick(state, foot, *, hit):
    """The leg swung back and up behind the hero, the body bent forward over it."""
    return strike(state, hit=hit, joints={foot: (95, 0, 0)}, back={foot: (-30, 0, 0)},
                  lean={"body": (10, 0, 0), "bodyOffset": (0, 0, -0.2)})


def side_kick(state, foot, *, hit, side):
    """The leg swung out to the hero's right (`side` +1) or left (-1), the body leaning away from it."""
    return strike(state, hit=hit, joints={foot: (0, 0, 80 * side)}, back={foot: (0, 0, -10 * side)},
                  lean={"body": (0, 0, -15 * side), "bodyOffset": (0.2 * side, 0, 0)})


def front_kick(state, foot, *, hit, height=1.0):
    return strike(state, hit=hit, joints={foot: (-80 * height, 0, 0)}, back={foot: (20, 0, 0)},
                  lean={"body": (-12 * height, 0, 0), "bodyOffset": (0, 0, 0.2)})


def cheer(state):
    """Both fists up, pumped twice a cycle (the state loops)."""
    up = {"leftHand": (-160, 0, 0), "rightHand": (-160, 0, 0)}
    high = {"leftHand": (-175, 0, 0), "rightHand": (-175, 0, 0), "head": (-15, 0, 0)}
    return state_pose(state, key(time=0.0, **up), key(time=0.25, **high), key(time=0.5, **up),
                      key(time=0.75, **high), key(time=1.0, **up))


def doubled_over(state):
    """A kick to the groin: bent forward, both hands in front of the belly."""
    bent = {"body": (40, 0, 0), "head": (20, 0, 0), "leftHand": (-30, 0, 0), "rightHand": (-30, 0, 0),
            "bodyOffset": (0, -0.1, -0.1), "leftFoot": (-30, 0, 0), "rightFoot": (-30, 0, 0)}
    return state_pose(state, key(time=0.0), key(time=0.2, **bent), key(time=0.8, **bent), key(time=1.0))


def lying(state):
    return state_pose(state, key(time=0.0, leftHand=(-60, 0, 0), rightHand=(-60, 0, 0), **kLying))


kHeroPoses = [
    # Idle has no record: the authored guard stance.
    walk_cycle("Run", stride=40, swing=30),
    front_punch("Punching", "rightHand", hit=0.4),
    back_kick("Flip Kick", "leftFoot", hit=0.45),
    side_kick("rightLeg", "rightFoot", hit=0.4, side=1),
    double_punch("DoublePunch"),
    side_kick("Roundhouse Kick", "leftFoot", hit=0.45, side=-1),
    cheer("victory"),
    flinch("Hit", amount=1.2),
    fall("Death", at=0.3),
]

kEnemyPoses = [
    walk_cycle("walk"), walk_cycle("Walk", stride=35, swing=25),
    rise("Standing Up"),
    doubled_over("Kick To The Groin"),
    fall("Big Body Blow", at=0.4), lying("wait"), fall("Death", at=0.3),
    flinch("Receive Punch To The Face", amount=1.4), flinch("Hit Reaction", amount=1.0),
    state_pose("Big Stomach Hit", key(time=0.0), key(time=0.2, body=(30, 0, 0), head=(15, 0, 0),
                                                     bodyOffset=(0, 0, -0.15)), key(time=1.0)),
    # The gang's blows, aimed in front of them: they face the hero when they strike.
    front_punch("Punching", "rightHand", hit=0.45),
    front_kick("Flip Kick", "rightFoot", hit=0.5, height=1.2),
    front_kick("rightLeg", "rightFoot", hit=0.45),
    front_kick("Roundhouse Kick", "leftFoot", hit=0.55, height=1.3),
    double_punch("DoublePunch"),
]
