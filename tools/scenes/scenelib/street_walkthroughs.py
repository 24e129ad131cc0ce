# tests/scenarios/street_level_NN.scn: each street-fight level played to the end from the table's
# walkthrough plan (tables/street_levels.toml). The fights are rounds of the hero's five attack keys and
# the projectile: the gang comes to him and stands on four sides, and each attack reaches one side (the
# punches in front, the flip kick behind, the right-leg kick right, the roundhouse left), so a round
# lands a blow on every fighter round him.

# Attack key, then the wait (s) before the next: long enough for the attack to be past the point where
# the next one may cut in.
kRound = [("G", 0.8), ("H", 0.8), ("J", 0.8), ("K", 1.0), ("L", 0.8), ("E", 0.4)]


def fight(rounds):
    out = []
    for _ in range(rounds):
        for k, wait in kRound:
            out += ["key " + k, "wait %s" % wait]
    return out


def walkthrough(lv):
    w = lv.walkthrough
    n = lv.level
    first = len(lv.enemies)
    unlock = [f"prefs set level{n - 2} 1"] if n >= 2 else []
    out = [
        f"# Level {n}, played to the end by hero {w.hero}: chosen in the menu's street-fight list, the",
        "# introduction skipped, the fade and the teleport waited out, the first group beaten with the hero's",
        "# own keys, the arrow followed up the avenue, the rest beaten, then the level-complete panel, the",
        "# reward and the unlocked level. Written by tools/scenes/build.py.",
        "seed 1",
        f"prefs set currentSelectedCar {w.hero}",
    ] + unlock + [
        "load 0",
        "step 2",
        "click @Canvas/MainMenu/Levels",
        "click @Canvas/LevelSelection/StreetTab",
        f"click @Canvas/LevelSelection/List/Level{n}",
        "until Scene.index == 1 within 5",
        "step 2",
        'expect Scene.name == "street"',
        f"expect prefs Level == {n}",
        f"expect @Levels/Level{n}.active == true",
        f"expect GMScript.noOfEnemy == {lv.total}",
        f"expect GMScript.firstTimeEnemies == {first}",
        "expect GMScript.isGame == false",
        "click @Canvas/IntroductionPanel/skipBtn",
        "until GMScript.isStarted == true within 15",
        "expect GMScript.isGame == true",
        "expect @Player.active == true",
        "# The first group.",
    ]
    out += fight(w.first_rounds)
    out += [
        f"until GMScript.noOfDiedEnemy >= {first} within 10",
        "expect @Arrow.active == true",
        "# Up the avenue after the arrow, to the second area.",
        "axis Vertical 1",
        f"wait {w.walk}",
        "axis Vertical 0",
    ]
    out += fight(w.second_rounds)
    out += [
        f"until GMScript.noOfDiedEnemy == {lv.total} within 10",
        "until GMScript.levelCompletePanel.active == true within 6",
        "expect GMScript.isGame == false",
        'expect GMScript.levelScoreTxt.text == "100"',
        "expect prefs Cash > 100",
        f"expect prefs level{n - 1} == 1",
    ]
    return "\n".join(out) + "\n"


def write_street_walkthroughs(out, table):
    for lv in table.levels:
        out.add("tests/scenarios/street_level_%02d.scn" % lv.level, walkthrough(lv))
