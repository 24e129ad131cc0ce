#!/usr/bin/env python3
# The scene builder (tools/scenes/build.py) end to end, on copies of the tree in temp dirs:
#   Clean       --check on the repository finds nothing to rewrite
#   Drift       a hand edit or a missing file in a copy is named by --check --root COPY (exit 1)
#   Eleven      the shipped mission table with an eleventh mission appended, built into a copy of data/ and loaded by the
#               real game with a scenario that expects the eleventh group complete
#   BadTables   a bad table gives one line with the file, the mission and what was expected (exit 2)
#   StreetTable a bad street-fight level table gives one line with the file, the level and what was expected
# Usage: scene_builder_test.py --source REPO [--herocity BINARY] [unittest arguments, e.g. Drift]
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

args = None


def builder(*extra):
    run = subprocess.run([sys.executable, os.path.join(args.source, "tools", "scenes", "build.py"), *extra],
                         capture_output=True, text=True)
    return run.returncode, run.stdout, run.stderr


def copy_tree(root):
    """data/ and the generated walkthroughs of the repository under `root`."""
    shutil.copytree(os.path.join(args.source, "data"), os.path.join(root, "data"))
    scenarios = os.path.join(root, "tests", "scenarios")
    os.makedirs(scenarios)
    source = os.path.join(args.source, "tests", "scenarios")
    for name in os.listdir(source):
        if name.startswith(("rescue_level_", "street_level_")):
            shutil.copy(os.path.join(source, name), scenarios)


def fixture(name):
    return os.path.join(args.source, "tests", "fixtures", "tables", name)


class Clean(unittest.TestCase):
    def test_repository_matches_the_builder(self):
        code, out, err = builder("--check")
        self.assertEqual(code, 0, out + err)
        self.assertRegex(out, r"^build.py --check: [0-9]+ generated files match the builder\n$")


    def test_a_path_has_one_writer(self):
        sys.path.insert(0, os.path.join(args.source, "tools", "scenes"))
        sys.dont_write_bytecode = True
        from scenelib.output import Output, DuplicateOutput
        out = Output()
        out.add("data/prefabs/HeroNova.json", "{}\n")
        with self.assertRaisesRegex(DuplicateOutput, "data/prefabs/HeroNova.json is generated twice"):
            out.add("data/prefabs/HeroNova.json", "{}\n")


class Drift(unittest.TestCase):
    def edit_rescue_value(self, root):
        path = os.path.join(root, "data", "scenes", "rescue.json")
        with open(path, encoding="utf-8") as f:
            text = f.read()
        self.assertIn('"totalCars": 8', text)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace('"totalCars": 8', '"totalCars": 9'))

    def remove_clip(self, root):
        os.remove(os.path.join(root, "data", "audio", "Crash.json"))

    def remove_walkthrough(self, root):
        os.remove(os.path.join(root, "tests", "scenarios", "rescue_level_04.scn"))

    def test_check_names_what_differs(self):
        cases = [  # (change to the copy, the paths --check must name)
            (self.edit_rescue_value, ["data/scenes/rescue.json"]),
            (self.remove_clip, ["data/audio/Crash.json"]),
            (self.remove_walkthrough, ["tests/scenarios/rescue_level_04.scn"]),
        ]
        for change, paths in cases:
            with self.subTest(change=change.__name__), tempfile.TemporaryDirectory() as root:
                copy_tree(root)
                self.assertEqual(builder("--check", "--root", root)[0], 0, "the copy starts clean")
                change(root)
                code, out, err = builder("--check", "--root", root)
                self.assertEqual(code, 1, out + err)
                lines = out.splitlines()
                self.assertEqual(lines[0], "build.py --check: 1 generated file differs from what the builder writes:")
                self.assertEqual(lines[1:], paths)
                # Building into the copy puts it right; the repository's own files are not touched.
                self.assertEqual(builder("--root", root)[0], 0)
                self.assertEqual(builder("--check", "--root", root)[0], 0)

    def test_hand_made_files_are_not_generated(self):
        with tempfile.TemporaryDirectory() as root:
            copy_tree(root)
            for hand_made in ("audio/Coin.json", "audio/Music.json", "prefabs/DemoCrate.json", "anim/Hero.json"):
                path = os.path.join(root, "data", *hand_made.split("/"))
                with open(path, "a", encoding="utf-8") as f:
                    f.write(" ")
            self.assertEqual(builder("--check", "--root", root)[0], 0)


class Eleven(unittest.TestCase):
    def test_eleventh_mission_is_built_and_loads(self):
        self.assertTrue(args.herocity, "--herocity BINARY is needed")
        with tempfile.TemporaryDirectory() as root:
            copy_tree(root)
            # The shipped table with the fixture's eleventh mission (and its district) after its ten.
            with open(os.path.join(args.source, "tools", "scenes", "tables", "rescue_missions.toml"), encoding="utf-8") as f:
                table = f.read()
            with open(fixture("rescue_mission_eleventh.toml"), encoding="utf-8") as f:
                table += "\n" + f.read()
            eleven = os.path.join(root, "rescue_missions_eleven.toml")
            with open(eleven, "w", encoding="utf-8") as f:
                f.write(table)
            code, out, err = builder("--missions", eleven, "--root", root)
            self.assertEqual(code, 0, out + err)
            # Only the scene changes: the walkthroughs and the other files stay as shipped.
            code, out, _ = builder("--check", "--root", root)
            self.assertEqual(out.splitlines()[1:], ["data/scenes/rescue.json"])
            scratch = os.path.join(root, "scratch")
            script = os.path.join(args.source, "tests", "scenarios", "rescue_eleven_missions.scn")
            env = dict(os.environ, HEROCITY_DATA_ROOT=os.path.join(root, "data"))
            run = subprocess.run([args.herocity, "--headless", "--data-dir", scratch, "--script", script],
                                 env=env, stdin=subprocess.DEVNULL, capture_output=True, text=True)
            self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
            self.assertRegex(run.stdout + run.stderr, r"scenario: [0-9]+ passed, 0 failed")


class BadTables(unittest.TestCase):
    def write(self, root, name, text):
        path = os.path.join(root, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def shipped_with(self, old, new):
        """The shipped table with one piece of text replaced."""
        with open(os.path.join(args.source, "tools", "scenes", "tables", "rescue_missions.toml"), encoding="utf-8") as f:
            text = f.read()
        self.assertIn(old, text)
        return text.replace(old, new, 1)

    def test_one_line_with_file_mission_and_expectation(self):
        with tempfile.TemporaryDirectory() as root:
            cases = [  # (table, the error line after "build.py: ")
                (fixture("rescue_missions_missing_key.toml"),
                 fixture("rescue_missions_missing_key.toml") + ": mission 2: missing required key 'pickup' (a table)"),
                (fixture("rescue_missions_wrong_type.toml"),
                 fixture("rescue_missions_wrong_type.toml")
                 + ": mission 1: pickup: distance: expected a positive number, got a string '20'"),
            ]
            inline = [  # (name, old text of the shipped table, new text, expected error after the file)
                ("district.toml", 'district = "Crossroads"', 'district = "Nowhere"',
                 ": mission 4: district: expected one of the districts (Docks, "),
                ("hazard.toml", 'kind = "pump_blast"', 'kind = "pump_fire"',
                 ": mission 5: hazards[0]: kind: expected one of portal, gas_station_blast, "),
                ("typo.toml", "marker = { height = 20.0 }\n", "marker = { hieght = 20.0 }\n",
                 ": mission 1: marker: missing required key 'height' (a number)"),
                ("order.toml", "level = 3\n", "level = 4\n",
                 ": mission 3: level: expected 3 (levels run 1, 2, 3... in table order), got 4"),
                ("victim.toml", 'model = "PumpWorker"', 'model = "Nobody"', ": mission 5: victim: model: expected one of "),
                ("syntax.toml", "[gang]", "[gang", ": not valid TOML: "),
            ]
            for name, old, new, message in inline:
                path = self.write(root, name, self.shipped_with(old, new))
                cases.append((path, path + message))
            for path, message in cases:
                with self.subTest(table=os.path.basename(path)):
                    code, out, err = builder("--check", "--missions", path)
                    self.assertEqual(code, 2, out + err)
                    self.assertEqual(out, "")
                    self.assertEqual(len(err.splitlines()), 1, err)
                    self.assertTrue(err.startswith("build.py: " + message), err)

    def test_unknown_key_is_an_error(self):
        with tempfile.TemporaryDirectory() as root:
            path = self.write(root, "extra.toml", self.shipped_with("marker = { height = 20.0 }\n",
                                                                    "marker = { height = 20.0, colour = 1 }\n"))
            code, _, err = builder("--check", "--missions", path)
            self.assertEqual(code, 2)
            self.assertEqual(err, "build.py: %s: mission 1: marker: unexpected key 'colour' (misspelt, or not used "
                                  "by the builder)\n" % path)


class StreetTable(unittest.TestCase):
    def shipped_with(self, old, new, *, count=1):
        with open(os.path.join(args.source, "tools", "scenes", "tables", "street_levels.toml"), encoding="utf-8") as f:
            text = f.read()
        self.assertIn(old, text)
        return text.replace(old, new, count)

    def test_one_line_with_file_level_and_expectation(self):
        level3_area = ('second_area = { at = [0.0, 0.0, 45.0], enemies = [{ name = "3Brick", at = [0.0, 0.0, 0.0] },\n'
                       '                                                  { name = "EMace", at = [-2.0, 0.0, 2.0] }] }\n'
                       'patrol = [[-2.0, 0.0, 6.0], [2.0, 0.0, 10.0], [0.0, 0.0, 14.0]]\n'
                       'walkthrough = { hero = 4, first_rounds = 12')
        cases = [  # (name, old text of the shipped table, new text, expected error after the file)
            # Level 1 needs 1 fighter in the first group (the arrow shows after 1 fall).
            ("first.toml", 'enemies = [{ name = "3Rook", at = [0.0, 0.0, 7.0] }]\n',
             'enemies = [{ name = "3Rook", at = [0.0, 0.0, 7.0] }, { name = "1Fang", at = [-2.0, 0.0, 8.0] }]\n',
             ": level 1: enemies: expected 1 fighter in the first group (the arrow shows after 1 fall), got 2"),
            # Level 3 needs 5 in all: one fighter short in the second area.
            ("total.toml", level3_area,
             level3_area.replace(',\n                                                  { name = "EMace", at = [-2.0, 0.0, 2.0] }', ''),
             ": level 3: second_area: enemies: expected 2 fighters here (5 must fall in level 3), got 1"),
            ("side.toml", '{ name = "1Fang", at = [-2.0, 0.0, 8.0] }]', '{ name = "3Fang", at = [-2.0, 0.0, 8.0] }]',
             ": level 2: enemies[1]: name: a second fighter of this group fights from in front of the hero ('3Fang')"),
            ("name.toml", '{ name = "3Rook", at = [0.0, 0.0, 7.0] }]\n', '{ name = "Rook", at = [0.0, 0.0, 7.0] }]\n',
             ': level 1: enemies[0]: name: expected a name starting with "E", "1", "2", "3"'),
            ("district.toml", 'district = "Market"', 'district = "Harbour"',
             ": level 8: district: expected one of the districts (Docks, "),
            ("hero.toml", "walkthrough = { hero = 4, first_rounds = 6,", "walkthrough = { hero = 5, first_rounds = 6,",
             ": level 1: walkthrough: hero: expected a hero index from 0 to 4, got 5"),
            ("order.toml", "level = 7\n", "level = 8\n",
             ": level 7: level: expected 7 (levels run 1, 2, 3... in table order), got 8"),
            ("typo.toml", "look_at = [0.0, 1.0, 20.0]\n", "look_at = [0.0, 1.0, 20.0]\nlookat = 1\n",
             ": level 1: unexpected key 'lookat' (misspelt, or not used by the builder)"),
        ]
        with tempfile.TemporaryDirectory() as root:
            for name, old, new, message in cases:
                with self.subTest(table=name):
                    path = os.path.join(root, name)
                    with open(path, "w", encoding="utf-8") as f:
                        f.write(self.shipped_with(old, new))
                    code, out, err = builder("--check", "--street", path)
                    self.assertEqual(code, 2, out + err)
                    self.assertEqual(out, "")
                    self.assertEqual(len(err.splitlines()), 1, err)
                    self.assertTrue(err.startswith("build.py: " + path + message), err)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(add_help=False)
    parser.add_argument("--source", required=True)
    parser.add_argument("--herocity", default="")
    args, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
