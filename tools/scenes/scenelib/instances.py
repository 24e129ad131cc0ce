"""Template instances worked out from the object they must build.

A builder describes the object it wants in full (the records of records.py); `instance_of` compares it with
the template's root record and writes only what differs: the root's own values and components, an
"overrides" entry per nested child that changes (by its path from the root), the children to "remove", and
the children added at the end. The loader applies such an instance exactly as `apply_instance` does here,
which the builder uses to prove every instance it writes rebuilds the object it was made from.

What an instance cannot say raises InstanceError: a field or tag the template sets and the object leaves
out (there is no "back to the default"), components or children in another order than the copy would
build them, and two children of one object with the same name (a path would not tell them apart).
"""

import copy

OBJECT_DEFAULTS = {"active": True, "layer": 0}
TRANSFORM_DEFAULTS = {"position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]}
# The key order of a written instance, after "template".
INSTANCE_KEYS = ("name", "id", "tag", "active", "layer", "transform", "components", "overrides", "remove",
                 "children")


class InstanceError(ValueError):
    pass


def instance_of(template, base, want):
    """The instance record of template `template` (whose root record is `base`) that builds `want`."""
    out = {}
    overrides = {}
    removes = []
    _diff_object(base, want, "", out, overrides, removes)
    record = {"template": template}
    if overrides:
        out["overrides"] = overrides
    if removes:
        out["remove"] = removes
    for key in INSTANCE_KEYS:
        if key in out:
            record[key] = out[key]
    check = apply_instance(base, record)
    if check != _normalised(want):
        raise InstanceError("instance of %s does not rebuild %r" % (template, want.get("name")))
    return record


def apply_instance(base, record):
    """The object a copy of `base` becomes under the instance `record` (the loader's rules)."""
    built = _normalised(base)
    targets = {path: _find(built, path) for path in list(record.get("overrides", {})) + record.get("remove", [])}
    for path, entry in record.get("overrides", {}).items():
        _apply_entry(targets[path], entry)
    for path in record.get("remove", []):
        parent_path, _, name = path.rpartition("/")
        parent = _find(built, parent_path) if parent_path else built
        parent["children"] = [c for c in parent["children"] if c is not targets[path]]
    _apply_entry(built, {k: v for k, v in record.items() if k not in ("template", "overrides", "remove")})
    return built


# ---------------------------------------------------------------------------------------------------


def _children(o):
    return o.get("children", [])


def _names(o, where):
    names = [c["name"] for c in _children(o)]
    if len(set(names)) != len(names):
        raise InstanceError("%s: two children share a name (%s)" % (where or "root", ", ".join(names)))
    return names


def _diff_object(base, want, path, out, overrides, removes):
    where = path or base.get("name", "root")
    if path and want.get("name") != base.get("name"):
        raise InstanceError("%s: children are matched by name" % where)
    if not path and want.get("name") != base.get("name"):
        out["name"] = want["name"]
    if "id" in want:
        out["id"] = want["id"]
    for key in ("tag", "active", "layer"):
        has_default = key in OBJECT_DEFAULTS
        b = base.get(key, OBJECT_DEFAULTS.get(key))
        w = want.get(key, OBJECT_DEFAULTS.get(key))
        if b != w:
            if w is None and not has_default:
                raise InstanceError("%s: the template sets %s and the object does not" % (where, key))
            out[key] = w
    transform = {}
    bt, wt = base.get("transform", {}), want.get("transform", {})
    for key, default in TRANSFORM_DEFAULTS.items():
        b, w = bt.get(key, default), wt.get(key, default)
        if b != w:
            transform[key] = w
    if transform:
        out["transform"] = transform
    components = _diff_components(base.get("components", []), want.get("components", []), where)
    if components:
        out["components"] = components

    base_names, want_names = _names(base, where), _names(want, where)
    kept = [n for n in base_names if n in want_names]
    added = [c for c in _children(want) if c["name"] not in base_names]
    if [n for n in want_names if n in base_names] != kept or want_names != kept + [c["name"] for c in added]:
        raise InstanceError("%s: children %s cannot come from the template's %s" % (where, want_names, base_names))
    for child in _children(base):
        child_path = (path + "/" if path else "") + child["name"]
        if child["name"] not in want_names:
            removes.append(child_path)
            continue
        entry = {}
        # Entries go in depth-first order, each before the entries of its own children.
        overrides[child_path] = entry
        _diff_object(child, next(c for c in _children(want) if c["name"] == child["name"]), child_path, entry,
                     overrides, removes)
        if entry:
            overrides[child_path] = {k: entry[k] for k in INSTANCE_KEYS if k in entry}
        else:
            del overrides[child_path]
    if added:
        out["children"] = copy.deepcopy(added)


def _diff_components(base, want, where):
    def keyed(components):
        seen = {}
        out = []
        for c in components:
            k = seen.get(c["type"], 0)
            seen[c["type"]] = k + 1
            out.append(((c["type"], k), c))
        return out

    base_keyed = dict(keyed(base))
    entries = []
    emitted = {}
    result_order = [c["type"] for c in base]
    for (type_name, k), c in keyed(want):
        b = base_keyed.get((type_name, k))
        implicit = emitted.get(type_name, 0)
        if b is None:
            if any(t == type_name for t, _ in base_keyed):
                raise InstanceError("%s: a second %s cannot be added by an instance" % (where, type_name))
            entry = {"type": type_name}
            if "enabled" in c:
                entry["enabled"] = c["enabled"]
            if c.get("fields"):
                entry["fields"] = copy.deepcopy(c["fields"])
            entries.append(entry)
            emitted[type_name] = implicit + 1
            result_order.append(type_name)
            continue
        entry = {"type": type_name}
        if k != implicit:
            entry["index"] = k
        if b.get("enabled", True) != c.get("enabled", True):
            entry["enabled"] = c.get("enabled", True)
        bf, wf = b.get("fields", {}), c.get("fields", {})
        missing = [f for f in bf if f not in wf]
        if missing:
            raise InstanceError("%s: %s leaves out %s, which the template sets" % (where, type_name,
                                                                                  ", ".join(missing)))
        fields = {f: copy.deepcopy(v) for f, v in wf.items() if bf.get(f) != v}
        if fields:
            entry["fields"] = fields
        if len(entry) > 1 + ("index" in entry):
            entries.append(entry)
            emitted[type_name] = implicit + 1
    if result_order != [c["type"] for c in want]:
        raise InstanceError("%s: components %s cannot come from the template's %s"
                            % (where, [c["type"] for c in want], [c["type"] for c in base]))
    return entries


def _normalised(o):
    """A deep copy with every default written out, so two records of one object compare equal."""
    n = {"name": o.get("name")}
    for key in ("tag", "id"):
        if key in o:
            n[key] = o[key]
    for key, default in OBJECT_DEFAULTS.items():
        n[key] = o.get(key, default)
    t = o.get("transform", {})
    n["transform"] = {k: list(t.get(k, d)) for k, d in TRANSFORM_DEFAULTS.items()}
    n["components"] = [{"type": c["type"], "enabled": c.get("enabled", True),
                        "fields": copy.deepcopy(c.get("fields", {}))} for c in o.get("components", [])]
    n["children"] = [_normalised(c) for c in _children(o)]
    return n


def _find(o, path):
    for name in path.split("/"):
        matches = [c for c in o["children"] if c["name"] == name]
        if not matches:
            raise InstanceError("no child %r under %r" % (name, o["name"]))
        o = matches[0]
    return o


def _apply_entry(o, entry):
    for key in ("name", "id", "tag", "active", "layer"):
        if key in entry:
            o[key] = entry[key]
    for key, value in entry.get("transform", {}).items():
        o["transform"][key] = list(value)
    emitted = {}
    for c in entry.get("components", []):
        # Without "index", the n-th entry of a type (indexed ones counted) overrides the n-th component.
        k = c.get("index", emitted.get(c["type"], 0))
        emitted[c["type"]] = emitted.get(c["type"], 0) + 1
        same = [x for x in o["components"] if x["type"] == c["type"]]
        if k < len(same):
            target = same[k]
        else:
            if "index" in c:
                raise InstanceError("no %s #%d on %r" % (c["type"], k, o["name"]))
            target = {"type": c["type"], "enabled": True, "fields": {}}
            o["components"].append(target)
        if "enabled" in c:
            target["enabled"] = c["enabled"]
        target["fields"].update(copy.deepcopy(c.get("fields", {})))
    for child in entry.get("children", []):
        o["children"].append(_normalised(child))
