# Reading the TOML tables with checked errors. An Entry wraps one TOML table and knows where it came
# from ("mission 4", "districts[2]", ...); its getters check the type and remember the keys read, and
# done() rejects keys nobody read (a misspelt key is an error, not a silent default).
import tomllib


class TableError(Exception):
    """One line: the table file, the entry and what was expected."""

    def __init__(self, path, where, message):
        super().__init__("%s: %s: %s" % (path, where, message) if where else "%s: %s" % (path, message))


def load(path, where_name):
    """The whole file as an Entry named `where_name` (used for keys at the top level)."""
    try:
        with open(path, "rb") as f:
            data = tomllib.load(f)
    except FileNotFoundError:
        raise TableError(path, "", "no such file") from None
    except tomllib.TOMLDecodeError as e:
        raise TableError(path, "", "not valid TOML: %s" % e) from None
    return Entry(path, where_name, data)


def _kind(value):
    if isinstance(value, bool):
        return "a boolean"
    if isinstance(value, (int, float)):
        return "a number"
    if isinstance(value, str):
        return "a string"
    if isinstance(value, list):
        return "a list"
    if isinstance(value, dict):
        return "a table"
    return type(value).__name__


def _is_number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


class Entry:
    def __init__(self, path, where, data):
        self.path, self.where, self.data = path, where, data
        self.read = set()

    def error(self, key, message):
        where = self.where if key is None else ("%s: %s" % (self.where, key) if self.where else key)
        return TableError(self.path, where, message)

    def has(self, key):
        return key in self.data

    def _get(self, key, expected, check, default):
        self.read.add(key)
        if key not in self.data:
            if default is not _required:
                return default
            raise self.error(None, "missing required key '%s' (%s)" % (key, expected))
        value = self.data[key]
        if not check(value):
            raise self.error(key, "expected %s, got %s %r" % (expected, _kind(value), value))
        return value

    def number(self, key, default=None, *, positive=False):
        # Integers stay integers: the generated JSON writes them as the table does.
        expected = "a positive number" if positive else "a number"
        return self._get(key, expected, lambda v: _is_number(v) and (not positive or v > 0),
                         _required if default is None else default)

    def integer(self, key, default=None):
        return self._get(key, "an integer", lambda v: isinstance(v, int) and not isinstance(v, bool),
                         _required if default is None else default)

    def string(self, key, default=None, *, choices=None):
        expected = "one of %s" % ", ".join(choices) if choices else "a string"
        return self._get(key, expected, lambda v: isinstance(v, str) and (not choices or v in choices),
                         _required if default is None else default)

    def boolean(self, key, default=None):
        return self._get(key, "true or false", lambda v: isinstance(v, bool),
                         _required if default is None else default)

    def vector(self, key, size=3, default=None):
        return self._get(key, "a list of %d numbers" % size,
                         lambda v: isinstance(v, list) and len(v) == size and all(_is_number(x) for x in v),
                         _required if default is None else default)

    def numbers(self, key, default=None):
        return self._get(key, "a list of numbers",
                         lambda v: isinstance(v, list) and all(_is_number(x) for x in v),
                         _required if default is None else default)

    def strings(self, key, default=None):
        return self._get(key, "a list of strings",
                         lambda v: isinstance(v, list) and all(isinstance(x, str) for x in v),
                         _required if default is None else default)

    def colors(self, key):
        return self._get(key, "a list of colours (3 or 4 numbers each)",
                         lambda v: isinstance(v, list) and all(_is_color(c) for c in v), _required)

    def color(self, key, default=None):
        return self._get(key, "a colour (3 or 4 numbers from 0 to 1)", _is_color,
                         _required if default is None else default)

    def custom(self, key, expected, check, default=None):
        """A value of another shape: `check` tells it, `expected` says it in the error."""
        return self._get(key, expected, check, _required if default is None else default)

    def table(self, key, default=None):
        """A sub-table as an Entry; with `default` (a dict) the key may be absent."""
        value = self._get(key, "a table", lambda v: isinstance(v, dict), _required if default is None else default)
        where = "%s: %s" % (self.where, key) if self.where else key
        return Entry(self.path, where, value)

    def tables(self, key, name=None, default=None):
        """A list of tables as Entries named `name N` (1-based) or `key[N]` (0-based)."""
        value = self._get(key, "a list of tables",
                          lambda v: isinstance(v, list) and all(isinstance(x, dict) for x in v),
                          _required if default is None else default)
        out = []
        for i, item in enumerate(value):
            label = "%s %d" % (name, i + 1) if name else "%s[%d]" % (key, i)
            where = label if name or not self.where else "%s: %s" % (self.where, label)
            out.append(Entry(self.path, where, item))
        return out

    def done(self):
        """Rejects the keys no getter asked for."""
        extra = [k for k in self.data if k not in self.read]
        if extra:
            raise self.error(None, "unexpected key '%s' (misspelt, or not used by the builder)" % extra[0])


_required = object()


def _is_color(v):
    return isinstance(v, list) and len(v) in (3, 4) and all(_is_number(x) and 0 <= x <= 1 for x in v)
