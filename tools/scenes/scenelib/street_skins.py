# The street fighters' skins: small PNG pictures (data/render/skins/) the game lays over a torso
# (MeshRenderer.texture, multiplied with the renderer's white). Written here by a plain PNG writer (zlib
# stored blocks, no filter), so the files come out the same with every zlib. 32 x 32 pixels: a suit or
# jacket colour, a darker band at the belt, a seam down the front and a chest mark, which reads on a
# capsule whatever its picture mapping.
import struct
import zlib

kSize = 32

# Hero skins by showroom index: suit, band, mark (red, green, blue 0 to 255).
kHeroSkins = [
    ((40, 90, 230), (20, 40, 120), (250, 215, 50)),
    ((215, 40, 40), (110, 15, 15), (250, 240, 235)),
    ((30, 170, 90), (10, 80, 40), (240, 240, 90)),
    ((130, 60, 200), (60, 25, 100), (90, 230, 240)),
    ((240, 140, 30), (120, 60, 10), (30, 30, 40)),
]
# Enemy skins in pairs per kind (names starting "1": 0-1, "2": 2-3, "3": 4-5): dark jackets, one red
# accent each, the pairs told apart by the jacket's tone.
kEnemySkins = [
    ((34, 34, 40), (20, 20, 24), (215, 25, 25)),
    ((48, 44, 40), (26, 24, 22), (215, 25, 25)),
    ((40, 30, 24), (22, 16, 12), (200, 40, 30)),
    ((56, 40, 30), (30, 20, 14), (200, 40, 30)),
    ((26, 38, 32), (14, 22, 18), (220, 30, 60)),
    ((36, 50, 44), (18, 28, 24), (220, 30, 60)),
]


def hero_skin(k):
    return "render/skins/hero%d.png" % k


def enemy_skin(k):
    return "render/skins/enemy%d.png" % k


def picture(suit, band, mark):
    rows = []
    for y in range(kSize):
        row = []
        for x in range(kSize):
            c = suit
            if 20 <= y < 24:
                c = band
            elif x in (15, 16) and y < 20:
                c = band
            elif 5 <= y < 10 and 19 <= x < 25:
                c = mark
            row.append(c)
        rows.append(row)
    return rows


def png(rows):
    """The bytes of an 8-bit RGB PNG of `rows` (lists of (r, g, b))."""
    h, w = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 0)) + chunk(b"IEND", b""))


def write_skins(out):
    for k, colors in enumerate(kHeroSkins):
        out.add("data/" + hero_skin(k), png(picture(*colors)))
    for k, colors in enumerate(kEnemySkins):
        out.add("data/" + enemy_skin(k), png(picture(*colors)))
