# tests/scenarios/rescue_level_NN.scn: one walkthrough of each mission that has a [missions.walkthrough]
# table. The fights are long runs of key presses, which the scenario language writes out line by line;
# writing them here keeps the files alike. The elapsed-time texts are what the deterministic headless run
# shows (same build, seed and script give the same run); they change only when the fighting or the city
# changes.


def melee_round():
    # A kick combo and a punch combo at arm's length.
    return ["key G", "wait 0.3", "key G", "wait 0.3", "key G", "wait 0.6",
            "key H", "wait 0.3", "key H", "wait 0.3", "key H", "wait 0.6"]


def laser_round():
    # Laser, then two steps back: the gang never gets a clean hit in.
    return ["key E", "wait 0.9", "axis Vertical -1", "wait 0.6", "axis Vertical 0"]


def walkthrough(mission, heroes):
    w = mission.walkthrough
    level = mission.level
    fighters = [e.name for e in mission.enemies]
    stage = "RescueStage"
    hero = (level - 1) % len(heroes)
    name = heroes[hero].display_name
    out = [
        f"# Level {level}, played to the end by hero {hero} ({name}): the table's clock and",
        "# introduction, " + ("the fight won with the hero's own attack keys, the victim revealed, "
                              if fighters else "") + "the pick-up and the",
        "# delivery walked into, both fades waited out, the success panel, the reward, the completion flag",
        "# and the elapsed time. Written by tools/scenes/build.py.",
        "seed 1",
        f"prefs set Level {level}",
        f"prefs set currentSelectedCar {hero}",
        "load 1",
        "step 10",
        f'expect GameManager.timeTxt.text == "{w.clock}"',
        f'expect GameManager.playerNameTxt.text == "{name}"',
        f"expect @Level{level}.active == true",
        f'until GameManager.introductionTxt.text == "{w.introduction}" within 10',
        "wait 1",
        f'expect GameManager.timeTxt.text == "{w.clock}"',
        "expect GameManager.isGame == false",
        "click @Canvas/IntroductionPanel/Start",
        "expect GameManager.isGame == true",
    ]
    if fighters:
        out.append(f"expect @Level{level}/{stage}.active == false")
        for fighter in fighters:
            out.append(f"expect @Level{level}/{fighter}.EnemyAI_2.enabled == true")
        out.append("step 2")
        if w.attack == "melee":
            out += ["# Walk up to the fighter and trade blows.", "axis Vertical 1",
                    "until tag:Enemy.EnemyAI_2.distance < 1.25 within 10", "axis Vertical 0"]
            for _ in range(w.rounds):
                out += melee_round()
        else:
            out.append("# Keep the gang at a distance with the laser.")
            for _ in range(w.rounds):
                out += laser_round()
        out += [f"until GameManager.enemyDied == {len(fighters)} within 5",
                f"expect @Level{level}/{stage}.active == true", "wait 3.1", "count tag:Enemy == 0"]
    out += [
        "# Straight on to the victim.",
        "axis Vertical 1",
        "until GameManager.bodyLefted == true within 40",
        "expect @Canvas/PadeImage.active == true",
        f"until @Level{level}/LastObject.active == true within 3",
        "until @Canvas/PadeImage.active == false within 4",
        "expect tag:Player.Animator.bool.leftUp == true",
        "# On to the destination.",
        f"until @Level{level}/LastObject.exists == false within 40",
        "axis Vertical 0",
        "until @Canvas/LevelCompletePanel.active == true within 5",
        "expect @Canvas/PadeImage.active == false",
        "expect tag:Player.Animator.bool.leftUp == false",
        "expect GameManager.isGame == false",
        f'expect GameManager.levelScoreTxt.text == "{w.reward}"',
        f"expect prefs Cash == {w.reward}",
        f"expect prefs level{level - 1} == 1",
    ]
    # Without a known elapsed time the walkthrough only prints it.
    out.append(f'expect GameManager.timeTake.text == "{w.elapsed}"' if w.elapsed else "get GameManager.timeTake.text")
    return "\n".join(out) + "\n"


def write_walkthroughs(out, table, heroes):
    for mission in table.missions:
        if mission.walkthrough:
            out.add("tests/scenarios/rescue_level_%02d.scn" % mission.level, walkthrough(mission, heroes))
