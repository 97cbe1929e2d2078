"""Primitives of the native .sch format, their quarter turns and mirrors, and the writer.

Coordinates are document units (16 to a grid step), x to the right and y downwards. A component
is drawn around its own origin; it is moved to where it belongs when it is written.
"""

from dataclasses import dataclass, replace
import math

GRID = 16
BLACK = 0

# Text alignment flags of the format: 1 centre horizontally, 2 end at the anchor, 4 centre
# vertically, 8 stand on the anchor. Without a flag of a pair the anchor is the left or top edge.
LEFT_TOP, CENTRE, RIGHT = 0, 1, 2
MIDDLE, BOTTOM = 4, 8


def turn(point, op):
    """A point or vector under 'R' (quarter turn clockwise on screen), 'L', 'H' or 'V'."""
    x, y = point
    return {"R": (-y, x), "L": (y, -x), "H": (-x, y), "V": (x, -y)}[op]


def shift(point, by):
    return (point[0] + by[0], point[1] + by[1])


def along(a, b, t):
    """The point at fraction t of the way from a to b."""
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def rounded(point):
    return (round(point[0]), round(point[1]))


def arrow_head(tip, tail, length=7, half_width=3):
    """The corners of a filled arrow head pointing at tip, coming from the direction of tail."""
    dx, dy = tip[0] - tail[0], tip[1] - tail[1]
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    bx, by = tip[0] - ux * length, tip[1] - uy * length
    return [rounded(tip), rounded((bx - uy * half_width, by + ux * half_width)),
            rounded((bx + uy * half_width, by - ux * half_width))]


def _spread(align):
    """The direction a text extends from its anchor, one of -1, 0, 1 on each axis."""
    ex = 0 if align & CENTRE else -1 if align & RIGHT else 1
    ey = 0 if align & MIDDLE else -1 if align & BOTTOM else 1
    return (ex, ey)


def _align(spread):
    ex, ey = spread
    return {0: CENTRE, -1: RIGHT, 1: LEFT_TOP}[ex] | {0: MIDDLE, -1: BOTTOM, 1: LEFT_TOP}[ey]


@dataclass(frozen=True)
class Line:
    a: tuple
    b: tuple
    width: int = 1

    def turned(self, op):
        return replace(self, a=turn(self.a, op), b=turn(self.b, op))

    def moved(self, by):
        return replace(self, a=shift(self.a, by), b=shift(self.b, by))

    def record(self, group):
        return f"l;{BLACK};{group};{self.a[0]};{self.a[1]};{self.b[0]};{self.b[1]};{self.width};0:"


@dataclass(frozen=True)
class Wire:
    a: tuple
    b: tuple

    def turned(self, op):
        return replace(self, a=turn(self.a, op), b=turn(self.b, op))

    def moved(self, by):
        return replace(self, a=shift(self.a, by), b=shift(self.b, by))

    def record(self, group):
        return f"w;{BLACK};{group};{self.a[0]};{self.a[1]};{self.b[0]};{self.b[1]};1:"


@dataclass(frozen=True)
class Pin:
    """A pin runs from the body (inner) to the point where wires attach (outer)."""
    inner: tuple
    outer: tuple
    label: str = ""

    def turned(self, op):
        return replace(self, inner=turn(self.inner, op), outer=turn(self.outer, op))

    def moved(self, by):
        return replace(self, inner=shift(self.inner, by), outer=shift(self.outer, by))

    def record(self, group):
        (ix, iy), (ox, oy) = self.inner, self.outer
        return f"p;{BLACK};{group};{ix};{iy};{ox};{oy};1:{self.label}"


@dataclass(frozen=True)
class Circle:
    """A circle, or the arc of it left by the cuts: clip (x, y) in percent of the diameter,
    positive keeps the left (top) part, negative the right (bottom) part. The cuts turn like a
    vector, so a quarter turn of the drawing carries them along."""
    centre: tuple
    radius: int
    clip: tuple = (0, 0)
    width: int = 1

    def turned(self, op):
        return replace(self, centre=turn(self.centre, op), clip=turn(self.clip, op))

    def moved(self, by):
        return replace(self, centre=shift(self.centre, by))

    def record(self, group):
        (x, y), (cx, cy) = self.centre, self.clip
        return f"c;{BLACK};{group};{x};{y};{self.width};{self.radius};{cx};{cy}"


@dataclass(frozen=True)
class Area:
    points: tuple

    def turned(self, op):
        return replace(self, points=tuple(turn(p, op) for p in self.points))

    def moved(self, by):
        return replace(self, points=tuple(shift(p, by) for p in self.points))

    def record(self, group):
        return f"a;{BLACK};{group};" + ";".join(f"{x};{y}" for x, y in self.points)


@dataclass(frozen=True)
class Text:
    """A text; role 'designator' or 'value' marks the texts a placed component fills in. Texts
    stay upright when a component turns: the anchor turns, and the alignment keeps the text on
    the same side of its anchor as the drawing turned."""
    at: tuple
    text: str
    size: int = 12
    align: int = CENTRE | MIDDLE
    role: str = ""

    def turned(self, op):
        return replace(self, at=turn(self.at, op), align=_align(turn(_spread(self.align), op)))

    def moved(self, by):
        return replace(self, at=shift(self.at, by))

    def record(self, group):
        return f"t;{BLACK};{group};{self.at[0]};{self.at[1]};{self.size};0;{self.align}:{self.text}"


def sch_file(description, records):
    """The bytes of a .sch file: header, description line, one record per line."""
    return "\n".join(["KV5F v1.1.0", description] + records) + "\n"


def write_file(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(text.encode("ascii"))
