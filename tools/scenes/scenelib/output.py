# The set of generated files: each path (relative to the repository root) has exactly one writer.
import os


class DuplicateOutput(Exception):
    pass


class Output:
    def __init__(self):
        self.files = {}  # root-relative path with "/" separators: text

    def add(self, path, text):
        if path in self.files:
            raise DuplicateOutput("%s is generated twice: every generated file has exactly one writer" % path)
        self.files[path] = text

    def write(self, root):
        """Writes the files that differ; returns their paths."""
        written = []
        for path, text in self.files.items():
            full = os.path.join(root, *path.split("/"))
            os.makedirs(os.path.dirname(full), exist_ok=True)
            if _read(full) != text:
                with open(full, "w", encoding="utf-8", newline="\n") as f:
                    f.write(text)
                written.append(path)
        return written

    def differences(self, root):
        """The paths whose file under `root` is missing or differs from what the builder writes."""
        return [path for path, text in self.files.items()
                if _read(os.path.join(root, *path.split("/"))) != text]


def _read(path):
    try:
        with open(path, encoding="utf-8", newline="") as f:
            return f.read()
    except (FileNotFoundError, UnicodeDecodeError):
        return None
