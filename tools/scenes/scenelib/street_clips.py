# The street scene's own synthesized clips (data/audio/<name>.json), beside the shared ones of clips.py:
# the teleport's hum and burst, the projectile's blast, the introduction's next and skip clicks, the
# victory and defeat jingles and the health pickup's chime. Frequencies in Hz, times in s, volumes 0 to 1;
# the peaks stay under the blows' (about 0.5) so a fight's mix keeps its order.
from .clips import clip, voice, tune, note
from .jsonlayout import dump


def street_clips():
    return {
        # A rising shimmer while the sparks gather, then the burst the hero steps out of.
        "TeleportHum": clip(length=2.0, voices=[
            voice("sine", freq=220, vol=0.12, attack=0.6, decay=1.3, to=660),
            voice("triangle", freq=440, vol=0.06, attack=0.8, decay=1.1, to=1320),
            voice("noise", freq=6000, vol=0.04, attack=1.0, decay=0.9)]),
        "TeleportBurst": clip(length=0.9, voices=[
            voice("noise", freq=4000, vol=0.25, attack=0.002, decay=0.5),
            voice("sine", freq=1200, vol=0.2, attack=0.002, decay=0.8, to=300),
            voice("square", freq=600, vol=0.05, attack=0.002, decay=0.3, to=150)]),
        # The fireball going off on a fighter: a crack, a low boom and a rumble.
        "ExplosionBoom": clip(length=1.1, voices=[
            voice("noise", freq=3000, vol=0.4, attack=0.001, decay=0.15),
            voice("sine", freq=110, vol=0.45, attack=0.003, decay=0.9, to=35),
            voice("noise", freq=400, vol=0.2, attack=0.02, start=0.05, decay=0.9)]),
        # The introduction: a light tick onward, a quick sweep for skip.
        "NextClick": clip(length=0.09, voices=[voice("triangle", freq=1400, vol=0.2, attack=0.001, decay=0.06),
                                               voice("noise", freq=8000, vol=0.05, attack=0.001, decay=0.02)]),
        "SkipClick": clip(length=0.25, voices=[voice("saw", freq=500, vol=0.12, attack=0.003, decay=0.2, to=1500),
                                               voice("noise", freq=5000, vol=0.05, attack=0.01, decay=0.15)]),
        # Victory: a short brass-like rise; defeat: two falling notes under a low thud.
        "StreetClear": clip(length=1.5, voices=tune("saw", [(note(67), 0, 0.15), (note(72), 0.15, 0.15),
                                                             (note(76), 0.3, 0.15), (note(79), 0.45, 0.2),
                                                             (note(84), 0.7, None)],
                                                    vol=0.14, attack=0.006, last_vol=0.18, last_decay=0.75)),
        "StreetFailed": clip(length=1.4, voices=tune("triangle", [(note(62), 0, 0.35), (note(58), 0.35, 0.35),
                                                                   (note(53), 0.7, None)],
                                                      vol=0.22, attack=0.01, last_vol=0.24, last_decay=0.65) + [
            voice("sine", freq=70, vol=0.25, attack=0.003, start=0.7, decay=0.5, to=40)]),
        # A health pickup appearing: two bright notes up.
        "HealthChime": clip(length=0.45, voices=[voice("sine", freq=note(81), vol=0.2, attack=0.003, length=0.12),
                                                 voice("sine", freq=note(88), vol=0.22, attack=0.003, start=0.12,
                                                       decay=0.3)]),
    }


def write_street_clips(out):
    for name, value in street_clips().items():
        out.add("data/audio/%s.json" % name, dump(value))

