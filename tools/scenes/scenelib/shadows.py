# Blob shadows: a soft dark disc on the ground under a character or a car (engine/render/BlobShadow.h,
# the "blob" pattern of engine/render/MeshRenderer.h). Drawn only: no collider, tag or navigation.
from .records import comp, obj


def blob_shadow(size, *, darkness=0.55, y=None):
    """The disc, `size` m across and `darkness` (alpha) in the middle. Without `y` its BlobShadow keeps
    it on the ground under its parent wherever the parent goes; with `y` it is a plain shape that high
    under a parent that never moves."""
    renderer = comp("MeshRenderer", {"mesh": "plane", "color": [0.0, 0.0, 0.0, darkness], "pattern": "blob"})
    if y is not None:
        return obj("BlobShadow", pos=[0, y, 0], scale=[round(size / 10, 3), 1, round(size / 10, 3)],
                   comps=[renderer])
    return obj("BlobShadow", comps=[renderer, comp("BlobShadow", {"size": size, "darkness": darkness})])
