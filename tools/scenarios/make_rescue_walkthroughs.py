#!/usr/bin/env python3
"""Writes tests/scenarios/rescue_level_NN.scn: one walkthrough of each rescue mission.

Run from the repository root:  python3 tools/scenarios/make_rescue_walkthroughs.py
The fights are long runs of key presses, which the scenario language writes out line by line; this
script writes them so that the ten files stay alike. The output is committed; run the script again after
changing it. The elapsed-time texts are what the deterministic headless run shows (same build, seed and
script give the same run); they change only when the fighting or the city changes.
"""
import os

HEROES = ["Nova", "Volt", "Atlas", "Ember", "Tide"]

# level: (limit s, reward, clock text, fighters, victim object under the group, introduction)
LEVELS = {
    1: (200, 100, "03:20", ["EnemyRig01"], "RescueStage",
        "Kill the Gangster and rescue the man to the hospital."),
    2: (180, 100, "03:00", ["Gangster01"], "RescueStage",
        "The girl is kidnapped by the Gangsters, kill the gangster and rescue the girl to her home. \\n GOOD LUCK"),
    3: (170, 100, "02:50", [], None, "Rescue the man injured in fire blast near the gas station."),
    4: (135, 200, "02:15", [], None, "Rescue a man Injured in a car accident."),
    5: (135, 170, "02:15", [], None, "Rescue the man injured in a fireblast on petrol pump."),
    6: (150, 100, "02:30", ["Gangster01", "Gangster02"], "RescueStage",
        "Kill the gangster's and rescue the girl. \\n GOOD LUCK"),
    7: (165, 100, "02:45", [], None, "Rescue the man stuck in a building on fire."),
    8: (150, 100, "02:30", ["Gangster01", "Gangster02"], "RescueStage",
        "Kill the gangster's and rescue the man. \\n GOOD LUCK"),
    9: (175, 100, "02:55", [], None, "Rescue the man stuck in a building on fire."),
    10: (180, 100, "03:00", ["Gangster01", "Gangster02", "Gangster03"], "RescueStage",
         "Kill the gangster's and rescue the man. \\n GOOD LUCK"),
}

# Rounds of fighting per level, and the time the success panel shows, from the headless run.
MELEE_ROUNDS = {1: 30}
LASER_ROUNDS = {2: 30, 6: 34, 8: 34, 10: 50}
ELAPSED = {1: "01:33", 2: "01:15", 3: "00:17", 4: "00:17", 5: "00:17", 6: "01:32", 7: "00:17", 8: "01:32",
           9: "00:17", 10: "02:06"}  # level: "mm:ss"; a level left out only prints its text


def melee_round():
    # A kick combo and a punch combo at arm's length.
    return ["key G", "wait 0.3", "key G", "wait 0.3", "key G", "wait 0.6",
            "key H", "wait 0.3", "key H", "wait 0.3", "key H", "wait 0.6"]


def laser_round():
    # Laser, then two steps back: the gang never gets a clean hit in.
    return ["key E", "wait 0.9", "axis Vertical -1", "wait 0.6", "axis Vertical 0"]


def walkthrough(level):
    limit, reward, clock, fighters, stage, intro = LEVELS[level]
    hero = (level - 1) % len(HEROES)
    out = [
        f"# Level {level}, played to the end by hero {hero} ({HEROES[hero]}): the table's clock and",
        "# introduction, " + ("the fight won with the hero's own attack keys, the victim revealed, "
                              if fighters else "") + "the pick-up and the",
        "# delivery walked into, both fades waited out, the success panel, the reward, the completion flag",
        "# and the elapsed time. Written by tools/scenarios/make_rescue_walkthroughs.py.",
        "seed 1",
        f"prefs set Level {level}",
        f"prefs set currentSelectedCar {hero}",
        "load 1",
        "step 10",
        f'expect GameManager.timeTxt.text == "{clock}"',
        f'expect GameManager.playerNameTxt.text == "{HEROES[hero]}"',
        f"expect @Level{level}.active == true",
        f'until GameManager.introductionTxt.text == "{intro}" within 10',
        "wait 1",
        f'expect GameManager.timeTxt.text == "{clock}"',
        "expect GameManager.isGame == false",
        "click @Canvas/IntroductionPanel/Start",
        "expect GameManager.isGame == true",
    ]
    if fighters:
        out.append(f"expect @Level{level}/{stage}.active == false")
        for name in fighters:
            out.append(f"expect @Level{level}/{name}.EnemyAI_2.enabled == true")
        out.append("step 2")
        if level in MELEE_ROUNDS:
            out += ["# Walk up to the fighter and trade blows.", "axis Vertical 1",
                    "until tag:Enemy.EnemyAI_2.distance < 1.25 within 10", "axis Vertical 0"]
            for _ in range(MELEE_ROUNDS[level]):
                out += melee_round()
        else:
            out.append("# Keep the gang at a distance with the laser.")
            for _ in range(LASER_ROUNDS[level]):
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
        f'expect GameManager.levelScoreTxt.text == "{reward}"',
        f"expect prefs Cash == {reward}",
        f"expect prefs level{level - 1} == 1",
    ]
    if level in ELAPSED:
        out.append(f'expect GameManager.timeTake.text == "{ELAPSED[level]}"')
    else:
        out.append("get GameManager.timeTake.text")
    return "\n".join(out) + "\n"


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    for level in LEVELS:
        path = os.path.join(root, "tests", "scenarios", f"rescue_level_{level:02d}.scn")
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(walkthrough(level))


if __name__ == "__main__":
    main()
