#!/usr/bin/env python3
# The builder's template instances (tools/scenes/scenelib/instances.py): what it writes for a changed
# object, what it refuses, and, end to end, that the loader builds a variant into the same objects as the
# object written out in full (compared through herocity_scene_dump).
# Usage: instances_test.py --source REPO [--dump BINARY] [unittest arguments]
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

args = None


def lib():
    sys.dont_write_bytecode = True
    sys.path.insert(0, os.path.join(args.source, "tools", "scenes"))
    from scenelib import instances
    return instances


def o(name, comps=(), children=(), **keys):
    r = {"name": name}
    r.update(keys)
    if comps:
        r["components"] = list(comps)
    if children:
        r["children"] = list(children)
    return r


def c(type_name, **fields):
    r = {"type": type_name}
    if fields:
        r["fields"] = fields
    return r


kBase = o("Base", [c("A", x=1), c("M", color=[1, 0, 0]), c("M", color=[0, 1, 0])], [
    o("Body", children=[o("Head", [c("M", color=[1, 1, 1])]), o("Hand", [c("M", color=[0, 0, 0])])]),
    o("Extra"),
])


class Records(unittest.TestCase):
    def test_only_what_differs_is_written(self):
        inst = lib()
        want = o("Var", [c("A", x=2), c("M", color=[1, 0, 0]), c("M", color=[0, 0, 1])], [
            o("Body", children=[o("Head", [c("M", color=[0.5, 1, 1])]), o("Hand", [c("M", color=[0, 0, 0])]),
                                o("New")]),
            o("Suit")])
        record = inst.instance_of("Base", kBase, want)
        self.assertEqual(record, {
            "template": "Base", "name": "Var",
            # the second M is picked by index: the first is not written
            "components": [{"type": "A", "fields": {"x": 2}}, {"type": "M", "index": 1, "fields": {"color": [0, 0, 1]}}],
            # a parent's entry comes before its children's
            "overrides": {"Body": {"children": [{"name": "New"}]},
                          "Body/Head": {"components": [{"type": "M", "fields": {"color": [0.5, 1, 1]}}]}},
            "remove": ["Extra"],
            "children": [{"name": "Suit"}],
        })
        self.assertEqual(inst.instance_of("Base", kBase, kBase), {"template": "Base"})

    def test_an_index_counts_like_the_loader(self):
        # The loader: an entry without "index" takes the next component of its type after as many as there
        # are earlier entries of that type, indexed ones included.
        inst = lib()
        base = o("B", [c("M", v=0), c("M", v=1), c("M", v=2)])
        want = o("B", [c("M", v=0), c("M", v=5), c("M", v=6)])
        record = inst.instance_of("B", base, want)
        self.assertEqual(record["components"], [{"type": "M", "index": 1, "fields": {"v": 5}},
                                                {"type": "M", "index": 2, "fields": {"v": 6}}])
        self.assertEqual(inst.apply_instance(base, {"template": "B", "components": [
            {"type": "M", "index": 1, "fields": {"v": 5}}, {"type": "M", "fields": {"v": 6}}]})["components"][1]["fields"],
            {"v": 6}, "the unindexed entry after index 1 is the second entry: component 1 again")

    def test_what_an_instance_cannot_say(self):
        inst = lib()
        cases = [  # (the wanted object, the words of the error)
            (o("Base", [c("A"), c("M", color=[1, 0, 0]), c("M", color=[0, 1, 0])], kBase["children"]),
             "leaves out x"),
            (o("Base", kBase["components"], [o("Extra"), kBase["children"][0]]), "cannot come from"),
            (o("Base", [c("M", color=[1, 0, 0]), c("A", x=1), c("M", color=[0, 1, 0])], kBase["children"]),
             "cannot come from"),
            (o("Base", kBase["components"] + [c("A", x=3)], kBase["children"]), "a second A"),
            (o("Base", kBase["components"], kBase["children"] + [o("Extra")]), "share a name"),
        ]
        for want, words in cases:
            with self.subTest(words=words):
                with self.assertRaisesRegex(inst.InstanceError, words):
                    inst.instance_of("Base", kBase, want)


class Runtime(unittest.TestCase):
    """A variant the builder writes builds the very objects of the full record it was made from."""

    def dump(self, root, template):
        run = subprocess.run([args.dump, "--data-root", root, "--template", template], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stderr)
        return run.stdout

    def test_variants_build_their_full_objects(self):
        self.assertTrue(args.dump, "--dump BINARY is needed")
        sys.dont_write_bytecode = True
        sys.path.insert(0, os.path.join(args.source, "tools", "scenes"))
        from scenelib import city, heroes, jsonlayout, traffic
        tables = os.path.join(args.source, "tools", "scenes", "tables")
        hero = heroes.read_heroes(os.path.join(tables, "heroes.toml"))[1]
        city_table = city.read_city(os.path.join(tables, "city.toml"))
        bus = next(car for car in city_table.traffic.cars if car["bus"])
        full = {  # template name: (the variant as shipped, the same object in full)
            hero.template: heroes.hero_object(hero.template, colors=hero.colors, fly_speed=hero.fly_speed,
                                              suit="Suit_" + hero.template[4:], look=hero.look),
            bus["name"]: traffic.car_object(bus),
        }
        with tempfile.TemporaryDirectory() as root:
            shutil.copytree(os.path.join(args.source, "data"), root, dirs_exist_ok=True)
            for name, record in full.items():
                with self.subTest(template=name):
                    with open(os.path.join(root, "prefabs", name + "Full.json"), "w", encoding="utf-8") as f:
                        f.write(jsonlayout.dump({"object": record}))
                    with open(os.path.join(root, "prefabs", name + ".json"), encoding="utf-8") as f:
                        self.assertIn('"template"', f.read(), "the shipped template is a variant")
                    self.assertEqual(self.dump(root, name), self.dump(root, name + "Full"))

    def test_the_dressed_city_builds_the_pieces_in_full(self):
        """The rescue scene places its street furniture, paint and passers-by as template instances; the
        same scene with every piece written out builds the same world, object for object."""
        self.assertTrue(args.dump, "--dump BINARY is needed")
        sys.dont_write_bytecode = True
        sys.path.insert(0, os.path.join(args.source, "tools", "scenes"))
        from scenelib import city, dressing, jsonlayout
        tables = os.path.join(args.source, "tools", "scenes", "tables")
        city_table = city.read_city(os.path.join(tables, "city.toml"))
        with open(os.path.join(args.source, "data", "scenes", "rescue.json"), encoding="utf-8") as f:
            scene = json.load(f)
        town = next(o for o in scene["objects"] if o.get("name") == "City")
        dressed = next(o for o in town["children"] if o["name"] == "Dressing")
        placed = [p for g in dressed["children"] for p in g.get("children", [])]
        self.assertTrue(placed and all("template" in p for p in placed), "every piece is an instance")
        self.assertEqual({p["template"] for p in placed} - set(dressing.kTemplates.values()), set())
        dressed["children"] = dressing.dressing_groups(city_table)
        with tempfile.TemporaryDirectory() as root:
            shutil.copytree(os.path.join(args.source, "data"), root, dirs_exist_ok=True)
            with open(os.path.join(root, "scenes", "rescue_full.json"), "w", encoding="utf-8") as f:
                f.write(jsonlayout.dump(scene))
            runs = [subprocess.run([args.dump, "--data-root", root, "scenes/" + name], capture_output=True,
                                   text=True) for name in ("rescue.json", "rescue_full.json")]
            for run in runs:
                self.assertEqual(run.returncode, 0, run.stderr)
            self.assertIn("City/Dressing/Trees/Tree2/Crown", runs[0].stdout, "the dump shows the pieces")
            self.assertEqual(runs[0].stdout, runs[1].stdout)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--dump")
    args, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest)
