"""Painters for png.supersample and png.sample: functions of (u, v) in 0..1 (v down) that give a colour
or None. The inside tests are plain predicates; `fill` turns one into a painter."""
import math


def fill(inside, color):
    """A painter of one colour where inside(u, v) holds."""
    return lambda u, v: color if inside(u, v) else None


def layered(layers):
    """layers: (inside, colour) drawn in order; a point takes the colour of the last layer holding it."""
    def paint(u, v):
        for inside, color in reversed(layers):
            if inside(u, v):
                return color
        return None
    return paint


def disc(radius=0.46, cx=0.5, cy=0.5):
    return lambda u, v: math.hypot(u - cx, v - cy) <= radius


def star(u, v):
    """A five-pointed star, point up."""
    x, y = u - 0.5, 0.5 - v
    r, a = math.hypot(x, y), math.atan2(y, x) - math.pi / 2
    # The radius swings between 0.2 and 0.48 with the angle.
    k = abs(((a / (2 * math.pi / 5)) % 1) - 0.5) * 2
    return r <= 0.2 + 0.28 * k


def heart(u, v):
    x, y = (u - 0.5) * 2.6, (0.53 - v) * 2.6
    return (x * x + y * y - 1) ** 3 - x * x * y ** 3 <= 0


def dress(u, v):
    """A dress with straps, widening downwards."""
    half = 0.18 + 0.3 * v if v > 0.3 else 0.2
    return abs(u - 0.5) <= half and v >= 0.06 and not (v < 0.2 and abs(u - 0.5) < 0.08)


def bow(u, v):
    x, y = abs(u - 0.5) * 2, abs(v - 0.5) * 2
    return x <= 1 and y <= x * 0.9 + 0.25 or (x < 0.2 and y < 0.5)


def rounded_rect(radius=0.2):
    """A rectangle filling the picture with rounded corners."""
    def inside(u, v):
        dx = max(abs(u - 0.5) - (0.5 - radius), 0)
        dy = max(abs(v - 0.5) - (0.5 - radius), 0)
        return math.hypot(dx, dy) <= radius
    return inside


def rounded(color, border, radius=0.2, edge=0.06):
    """A rounded rectangle of colour with a border of width edge."""
    def paint(u, v):
        dx = max(abs(u - 0.5) - (0.5 - radius), 0)
        dy = max(abs(v - 0.5) - (0.5 - radius), 0)
        d = math.hypot(dx, dy)
        if d > radius:
            return None
        return border if d > radius - edge or abs(u - 0.5) > 0.5 - edge or abs(v - 0.5) > 0.5 - edge else color
    return paint


def ring(outer=0.46, inner=0.3):
    return lambda u, v: inner <= math.hypot(u - 0.5, v - 0.5) <= outer


def arrow_right(u, v):
    """A right-pointing arrow: a shaft and a head."""
    shaft = 0.15 <= u <= 0.6 and abs(v - 0.5) <= 0.1
    head = 0.55 <= u <= 0.88 and abs(v - 0.5) <= (0.88 - u) * 1.1
    return shaft or head


def rays(color, count=12, floor=0.35, sharpness=6):
    """A glow of color fading from the middle, brighter along count spokes (floor: the share of the
    glow between spokes; sharpness: how narrow the spokes are)."""
    def paint(u, v):
        x, y = u - 0.5, v - 0.5
        r = math.hypot(x, y) * 2
        if r >= 1:
            return None
        spoke = abs(math.sin(math.atan2(y, x) * count / 2))
        alpha = max(0.0, 1 - r) * (floor + (1 - floor) * spoke ** sharpness)
        return color[:3] + (round(color[3] * alpha),) if alpha > 0.02 else None
    return paint
