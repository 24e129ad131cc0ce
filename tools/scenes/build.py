#!/usr/bin/env python3
# Writes every generated file of the project from the tables in tools/scenes/tables/:
#   data/scenes/rescue.json, data/scenes/menu.json, the hero, effect, projectile and car templates in
#   data/prefabs/, data/render/materials.json, the synthesized clips in data/audio/,
#   data/anim/Pedestrian.json, data/ui/sprites.json and tests/scenarios/rescue_level_NN.scn; the street-fight
#   scene data/scenes/street.json with its templates, skins, clips and tests/scenarios/street_level_NN.scn.
# The output is deterministic (no randomness; every list in a fixed order); commit it.
#
#   python3 tools/scenes/build.py                  write the files that differ
#   python3 tools/scenes/build.py --check          write nothing; exit 1 if any file differs or is missing
#   --root DIR        the tree to write or check instead of the repository (DIR/data/..., DIR/tests/...)
#   --missions FILE   another rescue mission table instead of tables/rescue_missions.toml
#   --street FILE     another street-fight level table instead of tables/street_levels.toml
# A bad table prints one line (the file, the entry, what was expected) and exits 2.
import argparse
import os
import sys

sys.dont_write_bytecode = True
kHere = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, kHere)

from scenelib import ads, dressing, cameras, city, clips, effects, figures, heroes, menu, missions, rescue, tables, traffic, walkthroughs  # noqa: E402
from scenelib import street, street_levels, street_walkthroughs  # noqa: E402
from scenelib.output import Output, DuplicateOutput  # noqa: E402

kRoot = os.path.normpath(os.path.join(kHere, "..", ".."))
kTables = os.path.join(kHere, "tables")


def build_all(missions_path, street_path=os.path.join(kTables, "street_levels.toml")):
    """Every generated file, in memory."""
    city_table = city.read_city(os.path.join(kTables, "city.toml"))
    hero_list = heroes.read_heroes(os.path.join(kTables, "heroes.toml"))
    menu_table = menu.read_menu(os.path.join(kTables, "menu.toml"))
    mission_table = missions.read_missions(missions_path, city_table)
    street_table = street_levels.read_street_levels(street_path, city_table)
    out = Output()
    rescue.write_rescue(out, mission_table, city_table, hero_list, menu_table.links["rateUsUrl"])
    heroes.write_heroes(out, hero_list)
    figures.write_gang_fighter(out)
    ads.write_ad_manager(out)
    effects.write_effects(out)
    effects.write_projectiles(out)
    traffic.write_cars(out, city_table)
    dressing.write_dressing_templates(out, city_table)
    clips.write_clips(out)
    menu.write_menu(out, menu_table, hero_list)
    walkthroughs.write_walkthroughs(out, mission_table, hero_list)
    cameras.write_debug_mover(out)
    street.write_street(out, street_table, city_table, menu_table.links["rateUsUrl"])
    street_walkthroughs.write_street_walkthroughs(out, street_table)
    return out


def main(argv):
    parser = argparse.ArgumentParser(prog="build.py", description="Writes (or checks) every generated file.")
    parser.add_argument("--check", action="store_true", help="write nothing; exit 1 when a file differs")
    parser.add_argument("--root", default=kRoot, help="the tree to write or check (default: the repository)")
    parser.add_argument("--missions", default=os.path.join(kTables, "rescue_missions.toml"),
                        help="the rescue mission table")
    parser.add_argument("--street", default=os.path.join(kTables, "street_levels.toml"),
                        help="the street-fight level table")
    args = parser.parse_args(argv)
    try:
        out = build_all(args.missions, args.street)
    except tables.TableError as e:
        print("build.py: %s" % e, file=sys.stderr)
        return 2
    except DuplicateOutput as e:
        print("build.py: %s" % e, file=sys.stderr)
        return 2
    if args.check:
        differ = out.differences(args.root)
        if differ:
            print("build.py --check: %d generated file%s differ%s from what the builder writes:" % (
                len(differ), "" if len(differ) == 1 else "s", "s" if len(differ) == 1 else ""))
            for path in differ:
                print(path)
            print("build.py --check: run python3 tools/scenes/build.py to rewrite them (edit the tables, not the "
                  "output)", file=sys.stderr)
            return 1
        print("build.py --check: %d generated files match the builder" % len(out.files))
        return 0
    written = out.write(args.root)
    print("build.py: %d generated files, %d rewritten" % (len(out.files), len(written)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
