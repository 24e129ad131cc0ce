# The set of generated files: each path (relative to the repository root) has exactly one writer.
import os


class DuplicateOutput(Exception):
    pass


class Output:
    def __init__(self):
        self.files = {}  # root-relative path with "/" separators: text, or bytes for a picture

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
            if _read(full, binary=isinstance(text, bytes)) != text:
                if isinstance(text, bytes):
                    with open(full, "wb") as f:
                        f.write(text)
                else:
                    with open(full, "w", encoding="utf-8", newline="\n") as f:
                        f.write(text)
                written.append(path)
        return written

    def differences(self, root):
        """The paths whose file under `root` is missing or differs from what the builder writes."""
        return [path for path, text in self.files.items()
                if _read(os.path.join(root, *path.split("/")), binary=isinstance(text, bytes)) != text]


def _read(path, *, binary=False):
    try:
        if binary:
            with open(path, "rb") as f:
                return f.read()
        with open(path, encoding="utf-8", newline="") as f:
            return f.read()
    except (FileNotFoundError, UnicodeDecodeError):
        return None
