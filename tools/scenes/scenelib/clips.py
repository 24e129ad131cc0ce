# The synthesized clips (data/audio/<name>.json, played by engine/audio's synthesizer): frequencies in
# Hz, times in s, volumes 0 to 1. Coin, Kick, Music and Punch in data/audio/ are hand-made, not these (the
# scenes no longer play them; the loader's tests read them as fixed examples of the format).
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


# Mix levels, as peaks: a blow's hit and its hurt cry start in the same frame, the killing blow adds the
# death cry twice, and the music runs under all of it at its source's volume (0.5 in both scenes). Blows
# peak near 0.5, the cries stay under a quarter, the music under 0.2 once halved: together they stay
# under full scale, and the blows sit well above the music.


def swing_clip(*, hiss, swoosh, to, length, vol=0.2):
    """The air a limb moves: noise (drawn `hiss` times a second: lower is darker) swelling and fading,
    with a faint saw sliding from `swoosh` to `to`."""
    return clip(length=length, voices=[
        voice("noise", freq=hiss, vol=vol, attack=length * 0.35, decay=length * 0.6),
        voice("saw", freq=swoosh, vol=vol * 0.3, attack=length * 0.3, decay=length * 0.6, to=to)])


def punch_clip(*, snap, thump, thump_to, length):
    """A fist: a bright snap over a short body thump."""
    return clip(length=length, voices=[
        voice("noise", freq=snap, vol=0.26, attack=0.001, decay=0.035),
        voice("sine", freq=thump, vol=0.4, attack=0.002, decay=length - 0.02, to=thump_to)])


def kick_clip(*, slap, thump, thump_to, length):
    """A foot: a darker slap and a longer, lower thud."""
    return clip(length=length, voices=[
        voice("noise", freq=slap, vol=0.22, attack=0.002, decay=0.06),
        voice("triangle", freq=thump, vol=0.38, attack=0.003, decay=length - 0.02, to=thump_to)])


def body_hit_clip(*, thud, thud_to, length):
    """A gang fighter's blow landing on the hero: dull, no snap, a low grunt of the body."""
    return clip(length=length, voices=[
        voice("noise", freq=1100, vol=0.2, attack=0.003, decay=0.07),
        voice("sine", freq=thud, vol=0.38, attack=0.003, decay=length - 0.02, to=thud_to),
        voice("square", freq=thud * 0.75, vol=0.06, attack=0.003, decay=length * 0.5, to=thud_to * 0.75)])


def hurt_clip(*, cry, cry_to, length):
    return clip(length=length, voices=[
        voice("saw", freq=cry, vol=0.14, attack=0.02, decay=length - 0.03, to=cry_to),
        voice("triangle", freq=cry * 1.5, vol=0.07, attack=0.02, decay=length * 0.6, to=cry_to * 1.5)])


def tune(wave, notes, *, vol, attack, last_vol, last_decay):
    """Notes (frequency, start, length) one after another; the last rings out over `last_decay`."""
    out = []
    for i, (freq, start, length) in enumerate(notes):
        last = i == len(notes) - 1
        out.append(voice(wave, freq=freq, vol=last_vol if last else vol, attack=attack, start=start or None,
                         decay=last_decay if last else None, length=None if last else length))
    return out


def note(n):
    """Equal-tempered frequency of MIDI note `n` (69 = A 440 Hz), to the hundredth of a Hz."""
    return round(440.0 * 2 ** ((n - 69) / 12.0), 2)


class Loop:
    """Voices laid on a grid of bars and beats. Every voice starts with an attack and ends before the
    loop does, so the last sample runs into the first without a click."""

    def __init__(self, *, bpm, bars, beats=4):
        self.beat = 60.0 / bpm
        self.beats = beats
        self.length = round(self.beat * beats * bars, 4)
        self.voices = []

    def at(self, bar, beat):
        return round((bar * self.beats + beat) * self.beat, 4)

    def add(self, wave, *, bar, beat, vol, beats=None, decay=None, freq=None, to=None, attack=0.005):
        start = self.at(bar, beat)
        length = None if beats is None else round(min(beats * self.beat, self.length - start) - 0.01, 4)
        if decay is not None:
            decay = round(min(decay, self.length - start - attack - 0.01), 4)
        self.voices.append(voice(wave, freq=freq, vol=vol, attack=attack, start=start or None, length=length,
                                 decay=decay, to=to))

    def kick(self, bar, beat, vol):
        self.add("sine", bar=bar, beat=beat, freq=110, to=42, vol=vol, attack=0.003, decay=0.16)

    def snare(self, bar, beat, vol):
        self.add("noise", bar=bar, beat=beat, freq=5200, vol=vol, attack=0.002, decay=0.11)

    def hat(self, bar, beat, vol):
        self.add("noise", bar=bar, beat=beat, vol=vol, attack=0.001, decay=0.03)

    def clip(self):
        return clip(length=self.length, loop=True, voices=self.voices)


def menu_music():
    """The menu: easy and bright, 96 beats a minute, four bars of C, A minor, F and G: a soft pad, a
    bass on the first and third beats, a plucked line walking up the chord, a light hat."""
    m = Loop(bpm=96, bars=4)
    chords = [(48, [60, 64, 67]), (45, [57, 60, 64]), (41, [57, 60, 65]), (43, [59, 62, 67])]
    for bar, (root, triad) in enumerate(chords):
        for n in triad:
            m.add("sine", bar=bar, beat=0, beats=4, freq=note(n), vol=0.05, attack=0.25, decay=2.1)
        for beat in (0, 2):
            m.add("triangle", bar=bar, beat=beat, beats=1.5, freq=note(root), vol=0.16, attack=0.01, decay=0.9)
        line = triad + [triad[0] + 12]
        for i in range(4):
            m.add("triangle", bar=bar, beat=i + 0.5, freq=note(line[i] + 12), vol=0.07, attack=0.004, decay=0.3)
        for beat in (1, 3):
            m.hat(bar, beat, 0.025)
    return m.clip()


def mission_music():
    """The rescue: driving, 132 beats a minute, four bars of A minor, F, C and G: a pulsing bass in
    eighths, a kick on every beat and a snare on two and four kept low under the fight, square stabs on
    the off-beats."""
    m = Loop(bpm=132, bars=4)
    chords = [(45, [57, 60, 64]), (41, [57, 60, 65]), (48, [55, 60, 64]), (43, [55, 59, 62])]
    for bar, (root, triad) in enumerate(chords):
        for eighth in range(8):
            octave = 12 if eighth % 4 == 3 else 0
            m.add("saw", bar=bar, beat=eighth / 2, beats=0.4, freq=note(root + octave), vol=0.08, attack=0.004)
        for beat in range(4):
            m.kick(bar, beat, 0.18)
            m.hat(bar, beat + 0.5, 0.03)
            for n in triad:
                m.add("square", bar=bar, beat=beat + 0.5, freq=note(n), vol=0.022, attack=0.004, decay=0.12)
        for beat in (1, 3):
            m.snare(bar, beat, 0.09)
    return m.clip()


def clips():
    c = {
        # Swings, played by the hero's attack animations: punch (B), heavy blow (C), throw (E), kick (G).
        "SlashB": swing_clip(hiss=6500, swoosh=700, to=350, length=0.16),
        "SlashC": clip(length=0.34, voices=[
            voice("noise", freq=2200, vol=0.22, attack=0.12, decay=0.2),
            voice("saw", freq=160, vol=0.08, attack=0.1, decay=0.22, to=70)]),
        "SlashE": clip(length=0.3, voices=[
            voice("noise", freq=3600, vol=0.16, attack=0.08, decay=0.2),
            voice("triangle", freq=260, vol=0.1, attack=0.06, decay=0.22, to=620)]),
        "SlashG": swing_clip(hiss=4000, swoosh=420, to=180, length=0.24),
        # Blows landing. punchHit1 and punchHit2 hold a hand blow then a foot blow (the hero's table
        # picks the second entry for kicks); punchHit3 holds the knockdown blows: the heavy crunch (the
        # heavy combo and the kick combo's last stage) and the punch combo's finishing kick.
        "PunchHit1a": punch_clip(snap=7000, thump=240, thump_to=90, length=0.14),
        "PunchHit2a": punch_clip(snap=9500, thump=290, thump_to=120, length=0.12),
        "PunchHit1b": kick_clip(slap=2400, thump=150, thump_to=52, length=0.24),
        "PunchHit2b": kick_clip(slap=1700, thump=125, thump_to=44, length=0.27),
        "PunchHit3a": clip(length=0.42, voices=[
            voice("noise", freq=3000, vol=0.2, attack=0.002, decay=0.08),
            voice("square", freq=100, vol=0.08, attack=0.002, decay=0.25, to=35),
            voice("sine", freq=72, vol=0.34, attack=0.004, decay=0.38, to=28),
            voice("noise", freq=800, vol=0.14, attack=0.004, start=0.04, decay=0.14)]),
        "PunchHit3b": clip(length=0.36, voices=[
            voice("noise", freq=8500, vol=0.24, attack=0.001, decay=0.03),
            voice("noise", freq=5000, vol=0.2, attack=0.001, start=0.07, decay=0.05),
            voice("sine", freq=190, vol=0.36, attack=0.002, decay=0.3, to=55),
            voice("triangle", freq=420, vol=0.08, attack=0.002, decay=0.2, to=160)]),
        # A gang fighter's blow on the hero.
        "HeavyHit1": body_hit_clip(thud=130, thud_to=55, length=0.22),
        "HeavyHit2": body_hit_clip(thud=115, thud_to=48, length=0.24),
        "HeavyHit3": body_hit_clip(thud=95, thud_to=38, length=0.28),
        "Hurt1": hurt_clip(cry=420, cry_to=260, length=0.3),
        "Hurt2": hurt_clip(cry=380, cry_to=220, length=0.34),
        "Hurt3": hurt_clip(cry=460, cry_to=300, length=0.28),
        "Hurt4": hurt_clip(cry=340, cry_to=200, length=0.38),
        "EnemyDeath": clip(length=0.9, voices=[voice("saw", freq=300, vol=0.085, attack=0.01, decay=0.85, to=70),
                                               voice("noise", freq=1200, vol=0.04, attack=0.01, decay=0.5)]),
        "PlayerDeath": clip(length=1.4, voices=tune("triangle", [(392, 0, 0.4), (311, 0.4, 0.4), (262, 0.8, None)],
                                                    vol=0.3, attack=0.01, last_vol=0.3, last_decay=0.55)),
        # A fighter knocked down hits the floor, and bounces once.
        "DropThud": clip(length=0.45, voices=[voice("sine", freq=85, vol=0.45, attack=0.002, decay=0.3, to=32),
                                              voice("noise", freq=500, vol=0.22, attack=0.002, decay=0.12),
                                              voice("noise", freq=350, vol=0.1, attack=0.002, start=0.12,
                                                    decay=0.08)]),
        # The eye laser leaving the hero: a bright buzz falling away.
        "LaserZap": clip(length=0.32, voices=[
            voice("square", freq=1900, vol=0.07, attack=0.003, decay=0.28, to=420),
            voice("saw", freq=2600, vol=0.05, attack=0.003, decay=0.2, to=700),
            voice("sine", freq=1100, vol=0.14, attack=0.003, decay=0.3, to=300)]),
        # Touching the victim: a rising lift; the fade's chime (Alert2) follows once they are carried.
        "PickUp": clip(length=0.4, voices=[
            voice("triangle", freq=300, vol=0.16, attack=0.02, decay=0.36, to=640),
            voice("noise", freq=2500, vol=0.06, attack=0.08, decay=0.28)]),
        # Reaching the destination: three warm notes up, before the success fanfare.
        "Delivery": clip(length=0.75, voices=tune("triangle", [(392, 0, 0.14), (523.25, 0.12, 0.14),
                                                               (659.25, 0.24, None)],
                                                  vol=0.2, attack=0.006, last_vol=0.22, last_decay=0.48)),
        "LevelComplete": clip(length=1.3, voices=tune("square", [(523.25, 0, 0.2), (659.25, 0.2, 0.2),
                                                                 (783.99, 0.4, 0.2), (1046.5, 0.6, None)],
                                                      vol=0.18, attack=0.005, last_vol=0.22, last_decay=0.65)),
        "LevelFailed": clip(length=1.3, voices=tune("saw", [(392, 0, 0.3), (370, 0.3, 0.3), (349.23, 0.6, 0.3),
                                                         (329.63, 0.9, None)],
                                                    vol=0.2, attack=0.01, last_vol=0.24, last_decay=0.38)),
        "Alert1": clip(length=0.6, voices=[voice("square", freq=880, vol=0.2, attack=0.005, length=0.15),
                                           voice("square", freq=660, vol=0.2, attack=0.005, start=0.2, length=0.15),
                                           voice("square", freq=880, vol=0.2, attack=0.005, start=0.4, length=0.15)]),
        "Alert2": clip(length=0.5, voices=[voice("sine", freq=1200, vol=0.3, attack=0.005, decay=0.2),
                                           voice("sine", freq=1600, vol=0.3, attack=0.005, start=0.2, decay=0.28)]),
        # The menu's three: a click, a confirming two-note blip (selection), a soft tick (browse).
        "ButtonClick": clip(length=0.08, voices=[voice("square", freq=1800, vol=0.2, attack=0.001, decay=0.05),
                                                 voice("noise", freq=6000, vol=0.08, attack=0.001, decay=0.02)]),
        "UiSelect": clip(length=0.2, voices=[voice("sine", freq=880, vol=0.25, attack=0.003, length=0.07),
                                             voice("sine", freq=1318.51, vol=0.25, attack=0.003, start=0.07,
                                                   decay=0.12)]),
        "UiNext": clip(length=0.1, voices=[voice("triangle", freq=620, vol=0.2, attack=0.002, decay=0.07, to=930),
                                           voice("noise", freq=7000, vol=0.05, attack=0.002, decay=0.03)]),
        "MenuMusic": menu_music(),
        "MissionMusic": mission_music(),
        # Six key clicks, a little off the beat.
        "Typing": clip(length=0.6, loop=True, voices=[
            voice("noise", freq=5000 + 700 * i, vol=0.15, attack=0.001, decay=0.03,
                  start=round(0.1 * i + 0.013 * (i % 3), 3)) for i in range(6)]),
        "Crash": clip(length=1.2, voices=[voice("noise", freq=1800, vol=0.45, attack=0.002, decay=1.1),
                                          voice("square", freq=70, vol=0.3, attack=0.002, decay=0.5, to=30),
                                          voice("noise", freq=7000, vol=0.2, attack=0.05, start=0.15, decay=0.8)]),
        # A low roar under eight crackles.
        "FireCrackle": clip(length=1.5, loop=True, voices=[voice("noise", freq=900, vol=0.12, attack=0.2, length=1.5)] + [
            voice("noise", freq=5500 - 400 * i, vol=0.25, attack=0.001, decay=0.025,
                  start=round(0.17 * i + 0.05 * (i % 2), 3)) for i in range(8)]),
    }
    return c


def write_clips(out):
    for name, value in clips().items():
        out.add("data/audio/%s.json" % name, dump(value))
