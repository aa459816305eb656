"""PNG pictures: 8-bit RGBA, rows top first, each pixel an (r, g, b, a) tuple."""
import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode(rows):
    """The PNG file of rows (all of one length)."""
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\x00" + b"".join(bytes(p) for p in row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(raw, 9))
            + _chunk(b"IEND", b""))


def write(path, rows):
    with open(path, "wb") as f:
        f.write(encode(rows))


def blank(width, height, color=(0, 0, 0, 0)):
    return [[color] * width for _ in range(height)]


def sample(width, height, paint):
    """A picture whose pixels are paint(u, v) at their centres (u, v in 0..1, v down)."""
    return [[tuple(paint((x + 0.5) / width, (y + 0.5) / height)) for x in range(width)] for y in range(height)]


def supersample(width, height, paint, n=4):
    """A picture with soft edges: paint(u, v) gives (r, g, b, a) or None at n x n points of every pixel;
    a pixel takes the mean colour of the points painted and the sum of their alphas over n x n."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            hits = [paint((x + (i + 0.5) / n) / width, (y + (j + 0.5) / n) / height) for i in range(n) for j in range(n)]
            inside = [h for h in hits if h]
            if not inside:
                row.append((0, 0, 0, 0))
                continue
            r, g, b = (round(sum(h[k] for h in inside) / len(inside)) for k in range(3))
            row.append((r, g, b, round(sum(h[3] for h in inside) / (n * n))))
        rows.append(row)
    return rows


def coverage(width, height, inside, color, n=4):
    """A picture of one colour whose alpha is the colour's alpha times the share of n x n points of each
    pixel where inside(u, v) holds (uncovered pixels keep the colour at alpha 0)."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            hits = sum(inside((x + (i + 0.5) / n) / width, (y + (j + 0.5) / n) / height) for i in range(n) for j in range(n))
            row.append(tuple(color[:3]) + (round(color[3] * hits / (n * n)),))
        rows.append(row)
    return rows


def blit(target, picture, left, top):
    """Copies picture into target with its top-left pixel at (left, top)."""
    for y, row in enumerate(picture):
        target[top + y][left:left + len(row)] = row


def turned_clockwise(rows):
    """The picture turned a quarter clockwise: its top row becomes the right column."""
    height, width = len(rows), len(rows[0])
    return [[rows[height - 1 - x][y] for x in range(height)] for y in range(width)]
