# The synthesized clips (data/audio/<name>.json, played by engine/audio's synthesizer): frequencies in
# Hz, times in s, volumes 0 to 1. Coin, Kick, Music and Punch in data/audio/ are hand-made, not these.
from .jsonlayout import dump


def voice(wave, *, freq=None, vol=0.4, attack=0.003, decay=None, start=None, length=None, to=None):
    """One voice: `wave` at `freq` (sliding to `to`), up in `attack`, fading over `decay` or cut after
    `length`, starting `start` into the clip."""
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


def clip(*, length, voices, loop=False):
    c = {"length": length}
    if loop:
        c["loop"] = True
    c["voices"] = list(voices)
    return c


def slash_clip(*, hiss, swoosh, length):
    return clip(length=length, voices=[
        voice("noise", freq=hiss, vol=0.35, attack=0.01, decay=length - 0.02),
        voice("saw", freq=swoosh * 4, vol=0.12, attack=0.005, decay=length * 0.6, to=swoosh)])


def punch_clip(*, thump, thump_to, slap, length):
    return clip(length=length, voices=[
        voice("noise", freq=slap, vol=0.35, attack=0.002, decay=0.05),
        voice("sine", freq=thump, vol=0.65, attack=0.002, decay=length - 0.02, to=thump_to)])


def heavy_clip(*, thump, thump_to, length):
    return clip(length=length, voices=[
        voice("noise", freq=2500, vol=0.45, attack=0.002, decay=0.09),
        voice("square", freq=thump, vol=0.3, attack=0.002, decay=length * 0.7, to=thump_to),
        voice("sine", freq=thump / 2, vol=0.6, attack=0.004, decay=length - 0.02, to=thump_to / 2)])


def hurt_clip(*, cry, cry_to, length):
    return clip(length=length, voices=[
        voice("saw", freq=cry, vol=0.3, attack=0.02, decay=length - 0.03, to=cry_to),
        voice("triangle", freq=cry * 1.5, vol=0.15, attack=0.02, decay=length * 0.6, to=cry_to * 1.5)])


def tune(wave, notes, *, vol, attack, last_vol, last_decay):
    """Notes (frequency, start, length) one after another; the last rings out over `last_decay`."""
    out = []
    for i, (freq, start, length) in enumerate(notes):
        last = i == len(notes) - 1
        out.append(voice(wave, freq=freq, vol=last_vol if last else vol, attack=attack, start=start or None,
                         decay=last_decay if last else None, length=None if last else length))
    return out


def clips():
    c = {
        "SlashB": slash_clip(hiss=5000, swoosh=300, length=0.22),
        "SlashC": slash_clip(hiss=6500, swoosh=380, length=0.2),
        "SlashE": slash_clip(hiss=4200, swoosh=260, length=0.26),
        "SlashG": slash_clip(hiss=7600, swoosh=450, length=0.18),
        "PunchHit1a": punch_clip(thump=180, thump_to=60, slap=3500, length=0.18),
        "PunchHit1b": punch_clip(thump=200, thump_to=70, slap=4200, length=0.16),
        "PunchHit2a": punch_clip(thump=150, thump_to=50, slap=3000, length=0.2),
        "PunchHit2b": punch_clip(thump=170, thump_to=55, slap=5000, length=0.19),
        "PunchHit3a": punch_clip(thump=130, thump_to=45, slap=2600, length=0.22),
        "PunchHit3b": punch_clip(thump=140, thump_to=40, slap=3800, length=0.24),
        "HeavyHit1": heavy_clip(thump=120, thump_to=40, length=0.3),
        "HeavyHit2": heavy_clip(thump=100, thump_to=35, length=0.34),
        "HeavyHit3": heavy_clip(thump=90, thump_to=30, length=0.38),
        "Hurt1": hurt_clip(cry=420, cry_to=260, length=0.3),
        "Hurt2": hurt_clip(cry=380, cry_to=220, length=0.34),
        "Hurt3": hurt_clip(cry=460, cry_to=300, length=0.28),
        "Hurt4": hurt_clip(cry=340, cry_to=200, length=0.38),
        "EnemyDeath": clip(length=0.9, voices=[voice("saw", freq=300, vol=0.3, attack=0.01, decay=0.85, to=70),
                                               voice("noise", freq=1200, vol=0.15, attack=0.01, decay=0.5)]),
        "PlayerDeath": clip(length=1.4, voices=tune("triangle", [(392, 0, 0.4), (311, 0.4, 0.4), (262, 0.8, None)],
                                                    vol=0.35, attack=0.01, last_vol=0.35, last_decay=0.55)),
        "DropThud": clip(length=0.4, voices=[voice("sine", freq=90, vol=0.8, attack=0.002, decay=0.35, to=35),
                                             voice("noise", freq=600, vol=0.3, attack=0.002, decay=0.12)]),
        "LevelComplete": clip(length=1.3, voices=tune("square", [(523.25, 0, 0.2), (659.25, 0.2, 0.2),
                                                                 (783.99, 0.4, 0.2), (1046.5, 0.6, None)],
                                                      vol=0.25, attack=0.005, last_vol=0.3, last_decay=0.65)),
        "LevelFailed": clip(length=1.3, voices=tune("saw", [(392, 0, 0.3), (370, 0.3, 0.3), (349.23, 0.6, 0.3),
                                                         (329.63, 0.9, None)],
                                                    vol=0.25, attack=0.01, last_vol=0.3, last_decay=0.38)),
        "Alert1": clip(length=0.6, voices=[voice("square", freq=880, vol=0.25, attack=0.005, length=0.15),
                                           voice("square", freq=660, vol=0.25, attack=0.005, start=0.2, length=0.15),
                                           voice("square", freq=880, vol=0.25, attack=0.005, start=0.4, length=0.15)]),
        "Alert2": clip(length=0.5, voices=[voice("sine", freq=1200, vol=0.35, attack=0.005, decay=0.2),
                                           voice("sine", freq=1600, vol=0.35, attack=0.005, start=0.2, decay=0.28)]),
        "ButtonClick": clip(length=0.08, voices=[voice("square", freq=1800, vol=0.25, attack=0.001, decay=0.05),
                                                 voice("noise", freq=6000, vol=0.1, attack=0.001, decay=0.02)]),
        # Six key clicks, a little off the beat.
        "Typing": clip(length=0.6, loop=True, voices=[
            voice("noise", freq=5000 + 700 * i, vol=0.18, attack=0.001, decay=0.03,
                  start=round(0.1 * i + 0.013 * (i % 3), 3)) for i in range(6)]),
        "Crash": clip(length=1.2, voices=[voice("noise", freq=1800, vol=0.6, attack=0.002, decay=1.1),
                                          voice("square", freq=70, vol=0.4, attack=0.002, decay=0.5, to=30),
                                          voice("noise", freq=7000, vol=0.25, attack=0.05, start=0.15, decay=0.8)]),
        # A low roar under eight crackles.
        "FireCrackle": clip(length=1.5, loop=True, voices=[voice("noise", freq=900, vol=0.12, attack=0.2, length=1.5)] + [
            voice("noise", freq=5500 - 400 * i, vol=0.25, attack=0.001, decay=0.025,
                  start=round(0.17 * i + 0.05 * (i % 2), 3)) for i in range(8)]),
    }
    return c


def write_clips(out):
    for name, value in clips().items():
        out.add("data/audio/%s.json" % name, dump(value))
