# The street-fight level table (tables/street_levels.toml): read and checked into StreetLevel records.
# The counts a level must hold come from the game's own level table (Level_ManagerFightingGame): the
# builder checks the table against them, so a level that could never be won is an error here.
from dataclasses import dataclass, field

from . import tables
from .city import district_name

# Level L: (enemies that must fall, falls after which the arrow points on) in the game's table.
kGameCounts = {1: (3, 1), 2: (4, 2), 3: (5, 3), 4: (5, 3), 5: (5, 2), 6: (5, 2), 7: (6, 2), 8: (6, 3), 9: (6, 3),
               10: (6, 3)}
# The first character of a fighter's name: the side of the hero it fights from (and its skin pair).
kSides = {"E": "behind", "1": "left", "2": "right", "3": "in front"}
kHeroCount = 5


@dataclass
class Fighter:
    name: str
    pos: list
    heading: float


@dataclass
class StreetWalkthrough:
    hero: int
    first_rounds: int
    walk: float
    second_rounds: int


@dataclass
class StreetLevel:
    level: int
    district: str
    spawn_pos: list
    spawn_heading: float
    look_at: list
    enemies: list            # Fighter: the first group
    area_pos: list           # the second area, in the group's frame
    area_enemies: list       # Fighter, in the area's frame
    patrol: list             # points in the group's frame
    walkthrough: StreetWalkthrough = None

    @property
    def total(self):
        return len(self.enemies) + len(self.area_enemies)


@dataclass
class StreetTable:
    path: str
    levels: list = field(default_factory=list)


def _fighters(entry, key, seen):
    out = []
    sides = set()
    for slot in entry.tables(key):
        name = slot.string("name")
        if not name or name[0] not in kSides:
            raise slot.error("name", "expected a name starting with %s (the side it fights from), got '%s'"
                             % (", ".join('"%s"' % k for k in kSides), name))
        if name[0] in sides:
            raise slot.error("name", "a second fighter of this group fights from %s of the hero ('%s')"
                             % (kSides[name[0]], name))
        if name in seen:
            raise slot.error("name", "two fighters of the level are named '%s'" % name)
        sides.add(name[0])
        seen.add(name)
        out.append(Fighter(name, slot.vector("at"), slot.number("heading", default=180)))
        slot.done()
    return out


def read_level(entry, districts, number):
    """Level `number` (its place in the table) from its entry."""
    level = entry.integer("level")
    if level != number:
        raise entry.error("level", "expected %d (levels run 1, 2, 3... in table order), got %d" % (number, level))
    spawn, area = entry.table("spawn"), entry.table("second_area")
    seen = set()
    lv = StreetLevel(
        level=level, district=district_name(entry, "district", districts),
        spawn_pos=spawn.vector("at"), spawn_heading=spawn.number("heading"), look_at=entry.vector("look_at"),
        enemies=_fighters(entry, "enemies", seen), area_pos=area.vector("at"),
        area_enemies=_fighters(area, "enemies", seen),
        patrol=entry.custom("patrol", "a list of points (3 numbers each)",
                            lambda v: isinstance(v, list) and v and all(
                                isinstance(p, list) and len(p) == 3 and all(isinstance(x, (int, float)) for x in p)
                                for p in v)))
    counts = kGameCounts.get(lv.level)
    if counts:
        total, first = counts
        if len(lv.enemies) != first:
            raise entry.error("enemies", "expected %d fighter%s in the first group (the arrow shows after %d fall%s), "
                              "got %d" % (first, "" if first == 1 else "s", first, "" if first == 1 else "s",
                                          len(lv.enemies)))
        if lv.total != total:
            raise area.error("enemies", "expected %d fighter%s here (%d must fall in level %d), got %d"
                             % (total - first, "" if total - first == 1 else "s", total, lv.level,
                                len(lv.area_enemies)))
    w = entry.table("walkthrough")
    lv.walkthrough = StreetWalkthrough(w.integer("hero"), w.integer("first_rounds"), w.number("walk", positive=True),
                                       w.integer("second_rounds"))
    if not 0 <= lv.walkthrough.hero < kHeroCount:
        raise w.error("hero", "expected a hero index from 0 to %d, got %d" % (kHeroCount - 1, lv.walkthrough.hero))
    for e in (spawn, area, w, entry):
        e.done()
    return lv


def read_street_levels(path, city):
    t = tables.load(path, "")
    table = StreetTable(path)
    for i, entry in enumerate(t.tables("levels", name="level")):
        table.levels.append(read_level(entry, city.districts, i + 1))
    t.done()
    if len(table.levels) != len(kGameCounts):
        raise t.error(None, "expected %d [[levels]] entries (the game's levels), got %d"
                      % (len(kGameCounts), len(table.levels)))
    return table
