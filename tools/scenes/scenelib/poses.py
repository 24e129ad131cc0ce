# Figure poses: what FigurePose (engine/anim/FigurePose.h) does to a fighter in each animator state.
# A key turns joints away from the authored (rest) pose in Euler degrees: the hands about the shoulders,
# the feet about the hips, the body about its own origin (1 m up, at the hips) and the head about the neck.
# Signs: the figure faces +z; a positive x pitch leans the body (or head) forward, and a negative one
# swings a hanging arm or leg forward and up. The ranged states leave the body and the head alone, so the
# launch points under them ("LaserPoint", "Projectile_*_Point") stay exactly where the template puts them.
# Times are normalized (0 to 1 over the state's clip).

kPunch = (-20, 0, 0)       # the fist out at shoulder height
kPunchBack = (40, 0, 0)    # drawn back before it
kKick = (-75, 0, 0)        # the leg up in front
kKickBack = (20, 0, 0)
kLying = {"body": (-90, 0, 0), "bodyOffset": (0, -0.8, 0)}  # on the back, the hips a body's depth up


def key(*, time, **joints):
    k = {"time": time}
    for name, value in joints.items():
        k[name] = [round(float(x), 3) for x in value]
    return k


def state_pose(state, *keys):
    return {"state": state, "keys": list(keys)}


def blow(state, joint, *, hit, strike, back, lean):
    """An attack that lands at `hit`: drawn back, out at the hit, held a moment, back."""
    start = round(max(0.05, hit - 0.25), 3)
    held = round(min(hit + 0.15, 0.9), 3)
    return state_pose(state, key(time=0.0), key(time=start, **{joint: back}),
                      key(time=hit, **{joint: strike, "body": lean}), key(time=held, **{joint: strike, "body": lean}),
                      key(time=1.0))


def punch_pose(state, hand, *, hit):
    return blow(state, hand, hit=hit, strike=kPunch, back=kPunchBack, lean=(10, 0, 0))


def kick_pose(state, foot, *, hit, height=1.0):
    """A kick; `height` scales how high the leg goes (1 = waist)."""
    return blow(state, foot, hit=hit, strike=[x * height for x in kKick], back=kKickBack, lean=(-12 * height, 0, 0))


def flinch(state, *, amount):
    back = {"body": (-15 * amount, 0, 0), "head": (-20 * amount, 0, 0), "leftHand": (25 * amount, 0, 0),
            "rightHand": (25 * amount, 0, 0), "bodyOffset": (0, 0, -0.08 * amount),
            # the legs turn back against the body's lean: the feet stay under the hips
            "leftFoot": (15 * amount, 0, 0), "rightFoot": (15 * amount, 0, 0)}
    return state_pose(state, key(time=0.0), key(time=0.2, **back), key(time=1.0))


def fall(state, *, at):
    """Down on the back by `at` and lying still after, arms out."""
    arms = {"leftHand": (-60, 0, 0), "rightHand": (-60, 0, 0)}
    return state_pose(state, key(time=0.0), key(time=at, **arms, **kLying), key(time=1.0, **arms, **kLying))


def rise(state):
    return state_pose(state, key(time=0.0, **kLying),
                      key(time=0.45, body=(-40, 0, 0), bodyOffset=(0, -0.45, 0), leftFoot=(-60, 0, 0),
                          rightFoot=(-60, 0, 0)),
                      key(time=1.0))


def walk_cycle(state, *, stride=25, swing=15):
    """Legs `stride` and arms `swing` degrees either side of hanging, one step each half."""
    f = lambda a: (a, 0, 0)
    step = lambda t, s: key(time=t, leftFoot=f(-s * stride), rightFoot=f(s * stride), leftHand=f(s * swing),
                            rightHand=f(-s * swing))
    return state_pose(state, step(0.0, 1), step(0.5, -1), step(1.0, 1))


def hold(state, *, start, end, **joints):
    """Out by `start`, held until `end`, back at the end."""
    return state_pose(state, key(time=0.0), key(time=start, **joints), key(time=end, **joints), key(time=1.0))


def throw(state, hand, *, back_at, out_at, until):
    """A ranged throw: the hand drawn back, out at the target, held, back."""
    return state_pose(state, key(time=0.0), key(time=back_at, **{hand: kPunchBack}), key(time=out_at, **{hand: kPunch}),
                      key(time=until, **{hand: kPunch}), key(time=1.0))


kHeroPoses = [
    # Base layer. Idle has no record: the authored guard stance.
    kick_pose("Kick/A", "leftFoot", hit=0.45), kick_pose("Kick/B", "rightFoot", hit=0.45),
    kick_pose("Kick/C", "rightFoot", hit=0.55, height=1.3),
    punch_pose("Punch/A", "rightHand", hit=0.45), punch_pose("Punch/B", "leftHand", hit=0.45),
    kick_pose("Punch/C", "leftFoot", hit=0.5),
    blow("Strong/A", "rightHand", hit=0.5, strike=kPunch, back=(70, 0, 0), lean=(18, 0, 0)),
    kick_pose("Strong/B", "rightFoot", hit=0.5, height=1.3),
    state_pose("Strong/C", key(time=0.0), key(time=0.2, leftHand=kPunchBack),
               key(time=0.35, leftHand=kPunch, body=(12, 0, 0)), key(time=0.45, rightHand=kPunchBack, body=(5, 0, 0)),
               key(time=0.6, rightHand=kPunch, body=(15, 0, 0)), key(time=0.75, rightHand=kPunch, body=(15, 0, 0)),
               key(time=1.0)),
    # Ranged: the arm that throws points at the target; the body and the head stay put (launch points).
    hold("EyeLaser", start=0.3, end=0.7, leftHand=(20, 0, 0), rightHand=(20, 0, 0)),
    throw("Projectile4", "rightHand", back_at=0.3, out_at=0.5, until=0.7),
    throw("Projectile3", "leftHand", back_at=0.25, out_at=0.45, until=0.65),
    flinch("Hit1", amount=1.0), flinch("Hit2", amount=1.6),
    fall("KnockDown", at=0.3), rise("StandingUp"), fall("Death", at=0.3), rise("StandUp"),
    # Locomotion layer: Stand has no record.
    walk_cycle("Walk"),
    state_pose("Fly", key(time=0.0, body=(80, 0, 0), leftHand=(-150, 0, 0), rightHand=(-150, 0, 0),
                          leftFoot=(10, 0, 0), rightFoot=(10, 0, 0))),
    # Carry layer: arms up round the victim across the shoulders.
    state_pose("LeftUp", key(time=0.0, leftHand=(-140, 0, 0), rightHand=(-140, 0, 0))),
]

kEnemyPoses = [
    walk_cycle("Walk"), walk_cycle("WalkBack"),
    punch_pose("Punch1", "leftHand", hit=0.45), punch_pose("Punch2", "rightHand", hit=0.45),
    punch_pose("Punch3", "leftHand", hit=0.5),
    kick_pose("Kick1", "rightFoot", hit=0.5), kick_pose("Kick2", "rightFoot", hit=0.45),
    kick_pose("Kick3", "rightFoot", hit=0.55, height=1.3),
    flinch("Hit1", amount=1.0), flinch("Hit2", amount=1.6),
    fall("Died1", at=0.3), fall("Died2", at=0.3), fall("Died3", at=0.3), rise("StandingUp"), fall("Death", at=0.3),
]
