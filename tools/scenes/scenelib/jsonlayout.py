# The JSON layout every generated file uses: short lists and records on one line, the rest indented by
# two spaces. Keep it stable: any change here rewrites every generated file.
import json

kWidth = 110       # characters per line, indentation included
kShortRecord = 60  # a record or list this short stays on one line whatever it holds


def compact(value, level=0):
    flat = json.dumps(value, ensure_ascii=False, separators=(", ", ": "))
    if not isinstance(value, (list, dict)) or len(flat) + 2 * level <= kWidth and "\n" not in flat and (
            isinstance(value, list) and all(not isinstance(x, (list, dict)) for x in value)
            or isinstance(value, dict) and all(not isinstance(x, dict) for x in value.values())
            or len(flat) <= kShortRecord):
        return flat
    pad = "  " * (level + 1)
    if isinstance(value, list):
        inner = ",\n".join(pad + compact(x, level + 1) for x in value)
        return "[\n" + inner + "\n" + "  " * level + "]"
    inner = ",\n".join(pad + json.dumps(k) + ": " + compact(x, level + 1) for k, x in value.items())
    return "{\n" + inner + "\n" + "  " * level + "}"


def dump(value):
    """The whole text of a generated JSON file."""
    return compact(value) + "\n"
