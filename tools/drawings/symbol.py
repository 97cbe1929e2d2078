"""A component symbol: its drawing around its own origin, its pins by name and its texts."""

from sch import BOTTOM, CENTRE, LEFT_TOP, MIDDLE, Area, Circle, Line, Pin, Text, arrow_head

DESIGNATOR_SIZE = 14
VALUE_SIZE = 12
NAME_SIZE = 10


class Symbol:
    def __init__(self, name, description, designator="", value=""):
        self.name = name
        self.description = description
        self.designator = designator  # the prefix of the designator, "R" for R?
        self.value = value
        self.items = []
        self.pins = {}  # name -> outer end

    def line(self, *points, width=1):
        """A polyline through the points."""
        for a, b in zip(points, points[1:]):
            self.items.append(Line(a, b, width))

    def rect(self, left, top, right, bottom, width=1):
        self.line((left, top), (right, top), (right, bottom), (left, bottom), (left, top),
                  width=width)

    def polygon(self, *points):
        self.line(*points, points[0])

    def circle(self, centre, radius, clip=(0, 0), width=1):
        self.items.append(Circle(centre, radius, clip, width))

    def area(self, *points):
        self.items.append(Area(tuple(points)))

    def arrow(self, tail, tip, length=7, half_width=3):
        """A line from tail to the base of a filled head whose point is at tip."""
        head = arrow_head(tip, tail, length, half_width)
        base = ((head[1][0] + head[2][0]) // 2, (head[1][1] + head[2][1]) // 2)
        self.line(tail, base)
        self.area(*head)

    def plus(self, centre, half=3):
        x, y = centre
        self.line((x - half, y), (x + half, y))
        self.line((x, y - half), (x, y + half))

    def minus(self, centre, half=3):
        x, y = centre
        self.line((x - half, y), (x + half, y))

    def pin(self, name, inner, outer, label=""):
        self.items.append(Pin(inner, outer, label))
        self.pins[name] = outer

    def text(self, at, text, size=NAME_SIZE, align=CENTRE | MIDDLE):
        self.items.append(Text(at, text, size, align))

    def designator_at(self, at, align):
        self.items.append(Text(at, self.designator + "?", DESIGNATOR_SIZE, align, "designator"))

    def value_at(self, at, align):
        self.items.append(Text(at, self.value, VALUE_SIZE, align, "value"))

    def labels_above_below(self, top, bottom):
        """Designator standing above y = top, value hanging below y = bottom, both centred."""
        self.designator_at((0, top), CENTRE | BOTTOM)
        if self.value:
            self.value_at((0, bottom), CENTRE)

    def labels_right(self, x, y=0):
        """Designator and value one above the other, starting at x right of the body."""
        self.designator_at((x, y - 7), LEFT_TOP | MIDDLE)
        if self.value:
            self.value_at((x, y + 8), LEFT_TOP | MIDDLE)
