"""The sample schematics: components from the library placed on the grid and wired together.

A wire connects only where one of its ends meets a pin's outer end or another wire's end, so the
sheet splits every wire at the ends that rest on it, checks that no wire or pin end is left
open, and prints the nets it finds, to be read against the circuit.
"""

from dataclasses import replace

import library as lib
from sch import CENTRE, GRID, LEFT_TOP, MIDDLE, RIGHT, Text, Wire, sch_file, shift, turn

NOTE_SIZE = 12


def g(x, y):
    """A point given in grid steps."""
    return (round(x * GRID), round(y * GRID))


class Sheet:
    def __init__(self, name, description):
        self.name = name
        self.description = description
        self.parts = []  # (group, items), each item already placed
        self.nets_of_pins = []  # (name of the pin, its outer end)
        self.wires = []
        self.notes = []

    def place(self, build, at, ops="", ref="", value=None, labels_at=None):
        """Places a library symbol with its origin at the grid point at, turned and mirrored by
        the letters of ops ('R', 'L', 'H', 'V', applied in order). labels_at, in units from the
        origin, puts the designator and the value one above the other instead of where the
        turned symbol carries them: starting there when its x is positive, ending there when it
        is negative. Returns its pins' outer ends by pin name."""
        symbol = build()
        origin = g(*at)
        stacked = {"designator": -7, "value": 8}
        items = []
        for item in symbol.items:
            if isinstance(item, Text) and item.role == "designator":
                item = replace(item, text=ref)
            elif isinstance(item, Text) and item.role == "value" and value is not None:
                if not value:
                    continue  # a part that needs no value here: no empty text
                item = replace(item, text=value)
            for op in ops:
                item = item.turned(op)
            if isinstance(item, Text) and item.role and labels_at:
                side = RIGHT if labels_at[0] < 0 else LEFT_TOP
                item = replace(item, at=(labels_at[0], labels_at[1] + stacked[item.role]),
                               align=side | MIDDLE)
            items.append(item.moved(origin))
        self.parts.append(items)
        pins = {}
        for name, end in symbol.pins.items():
            for op in ops:
                end = turn(end, op)
            pins[name] = shift(end, origin)
            self.nets_of_pins.append((f"{ref or value or symbol.name}.{name}", pins[name]))
        return pins

    def wire(self, *points):
        """Wires along the points, which are pin ends or points from g()."""
        for a, b in zip(points, points[1:]):
            assert a[0] == b[0] or a[1] == b[1], f"wire {a}-{b} is not straight"
            self.wires.append(Wire(a, b))

    def note(self, at, text, align=LEFT_TOP | MIDDLE, size=NOTE_SIZE):
        self.notes.append(Text(g(*at), text, size, align))

    def file(self):
        wires = self._split_wires()
        self._check_and_print_nets(wires)
        records = [item.record(group) for group, items in enumerate(self.parts, 1)
                   for item in items]
        records += [w.record(0) for w in wires]
        records += [t.record(0) for t in self.notes]
        return sch_file(self.description, records)

    def _ends(self, wires):
        return [p for _, p in self.nets_of_pins] + [e for w in wires for e in (w.a, w.b)]

    def _split_wires(self):
        """Wires broken at every wire or pin end that lies on them between their ends."""
        ends = set(self._ends(self.wires))
        split = []
        for w in self.wires:
            inside = sorted(p for p in ends if _strictly_inside(p, w))
            points = sorted([w.a, w.b] + inside)
            split += [Wire(a, b) for a, b in zip(points, points[1:])]
        return split

    def _check_and_print_nets(self, wires):
        ends = self._ends(wires)
        for point in ends:
            assert ends.count(point) > 1, f"{self.name}: open end at {point}"
        parent = {p: p for p in ends}

        def root(p):
            while parent[p] != p:
                p = parent[p]
            return p

        for w in wires:
            parent[root(w.a)] = root(w.b)
        nets = {}
        for name, point in self.nets_of_pins:
            nets.setdefault(root(point), []).append(name)
        print(f"{self.name}:")
        for names in sorted(sorted(n) for n in nets.values()):
            print("  " + " ".join(names))


def _strictly_inside(p, w):
    (x1, y1), (x2, y2) = w.a, w.b
    within = min(x1, x2) <= p[0] <= max(x1, x2) and min(y1, y2) <= p[1] <= max(y1, y2)
    return within and p not in (w.a, w.b)


# ---------------------------------------------------------------------------------------------


def common_emitter_amplifier():
    s = Sheet("Common-emitter amplifier",
              "Common-emitter amplifier: BC547, divider bias, bypassed emitter, +12 V supply")
    q1 = s.place(lib.npn_transistor, (36, 20), ref="Q1", value="BC547")
    r1 = s.place(lib.resistor, (33, 12), "R", "R1", "47k", labels_at=(12, 0))
    r2 = s.place(lib.resistor, (33, 26), "R", "R2", "10k", labels_at=(12, 0))
    r3 = s.place(lib.resistor, (37, 12), "R", "R3", "4k7", labels_at=(12, 0))
    r4 = s.place(lib.resistor, (37, 26), "R", "R4", "1k", labels_at=(12, 0))
    c1 = s.place(lib.electrolytic_capacitor, (29, 20), "H", "C1", "10u")
    c2 = s.place(lib.electrolytic_capacitor, (41, 16), "", "C2", "10u")
    c3 = s.place(lib.electrolytic_capacitor, (41, 26), "R", "C3", "100u", labels_at=(18, 2))
    j1 = s.place(lib.terminal, (22, 20), "", "J1", "")
    j2 = s.place(lib.terminal, (47, 16), "H", "J2", "")
    vcc = s.place(lib.supply_rail, (35, 7), value="+12V")
    gnd = s.place(lib.ground, (37, 33))

    s.wire(g(33, 8), g(37, 8))
    s.wire(r1["1"], g(33, 8))
    s.wire(r3["1"], g(37, 8))
    s.wire(vcc["V"], g(35, 8))
    s.wire(r1["2"], g(33, 20), r2["1"])
    s.wire(c1["+"], g(33, 20), q1["B"])
    s.wire(j1["1"], c1["-"])
    s.wire(r3["2"], q1["C"])
    s.wire(g(37, 16), c2["+"])
    s.wire(c2["-"], j2["1"])
    s.wire(q1["E"], r4["1"])
    s.wire(g(37, 24), g(41, 24), c3["+"])
    s.wire(r2["2"], g(33, 32), g(41, 32), c3["-"])
    s.wire(r4["2"], g(37, 32), gnd["GND"])
    s.note((22, 20.5), "in", CENTRE)
    s.note((47, 16.5), "out", CENTRE)
    return s


def linear_power_supply():
    s = Sheet("Linear power supply",
              "Linear power supply: 230 V AC in, 9 V transformer, bridge, 7805, +5 V out")
    j1 = s.place(lib.terminal, (4, 18), "", "J1", "")
    j2 = s.place(lib.terminal, (4, 22), "", "J2", "")
    f1 = s.place(lib.fuse, (9, 18), "", "F1", "100mA")
    t1 = s.place(lib.transformer, (16, 20), "", "T1", "230V/9V")
    d1 = s.place(lib.bridge_rectifier, (26, 20), "", "D1", "W04")
    c1 = s.place(lib.electrolytic_capacitor, (33, 22), "R", "C1", "2200u", labels_at=(18, 2))
    u1 = s.place(lib.voltage_regulator, (40, 20), "", "U1", "7805")
    c2 = s.place(lib.capacitor, (46, 22), "R", "C2", "100n", labels_at=(18, 2))
    r1 = s.place(lib.resistor, (50, 22), "R", "R1", "1k", labels_at=(12, 0))
    d2 = s.place(lib.led, (50, 27), "R", "D2", "green", labels_at=(-14, 0))
    j3 = s.place(lib.terminal, (55, 20), "H", "J3", "")
    j4 = s.place(lib.terminal, (55, 30), "H", "J4", "")
    gnd_bridge = s.place(lib.ground, (23, 22))
    gnd = s.place(lib.ground, (37, 31))

    s.wire(j1["1"], f1["1"])
    s.wire(f1["2"], t1["P1"])
    s.wire(j2["1"], t1["P2"])
    s.wire(t1["S1"], g(18, 15), g(26, 15), d1["AC1"])
    s.wire(t1["S2"], g(18, 25), g(26, 25), d1["AC2"])
    s.wire(d1["-"], gnd_bridge["GND"])
    s.wire(d1["+"], g(33, 20), u1["IN"])
    s.wire(g(33, 20), c1["+"])
    s.wire(c1["-"], g(33, 30))
    s.wire(u1["GND"], g(40, 30))
    s.wire(u1["OUT"], j3["1"])
    s.wire(g(46, 20), c2["1"])
    s.wire(c2["2"], g(46, 30))
    s.wire(g(50, 20), r1["1"])
    s.wire(r1["2"], d2["A"])
    s.wire(d2["K"], g(50, 30))
    s.wire(g(33, 30), j4["1"])
    s.wire(gnd["GND"], g(37, 30))
    s.note((2.5, 20), "230V AC", LEFT_TOP | MIDDLE)
    s.note((55.5, 20), "+5V", LEFT_TOP | MIDDLE)
    s.note((55.5, 30), "0V", LEFT_TOP | MIDDLE)
    return s


def led_blinker_555():
    s = Sheet("555 LED blinker",
              "555 astable: LED blinks at about 1.5 Hz (R1 1k, R2 10k, C1 47u), 9 V battery")
    u1 = s.place(lib.timer_555, (30, 21), "", "U1", "NE555")
    r1 = s.place(lib.resistor, (20, 13), "R", "R1", "1k", labels_at=(12, 0))
    r2 = s.place(lib.resistor, (20, 22), "R", "R2", "10k", labels_at=(12, 0))
    c1 = s.place(lib.electrolytic_capacitor, (20, 27), "R", "C1", "47u", labels_at=(18, 2))
    c2 = s.place(lib.capacitor, (38, 26), "R", "C2", "10n", labels_at=(18, 2))
    r3 = s.place(lib.resistor, (38, 19), "", "R3", "470")
    d1 = s.place(lib.led, (42, 21), "R", "D1", "red", labels_at=(-14, 0))
    bt1 = s.place(lib.battery, (12, 21), "", "BT1", "9V")
    gnd = s.place(lib.ground, (26, 33))

    s.wire(bt1["+"], g(12, 10), g(31, 10), u1["RST"])
    s.wire(u1["VCC"], g(29, 10))
    s.wire(r1["1"], g(20, 10))
    s.wire(r1["2"], g(20, 19), u1["DIS"])
    s.wire(g(20, 19), r2["1"])
    s.wire(r2["2"], g(20, 25), c1["+"])
    s.wire(g(20, 25), g(24, 25), g(24, 21), u1["THR"])
    s.wire(g(24, 23), u1["TRIG"])
    s.wire(u1["CV"], g(38, 23), c2["1"])
    s.wire(u1["OUT"], r3["1"])
    s.wire(r3["2"], g(42, 19), d1["A"])
    s.wire(bt1["-"], g(12, 32), g(42, 32), d1["K"])
    s.wire(c1["-"], g(20, 32))
    s.wire(u1["GND"], g(30, 32))
    s.wire(c2["2"], g(38, 32))
    s.wire(gnd["GND"], g(26, 32))
    return s


def inverting_amplifier():
    s = Sheet("Inverting amplifier",
              "Op-amp inverting amplifier: gain -R2/R1 = -10, supplies +12 V and -12 V")
    u1 = s.place(lib.op_amp, (30, 20), "", "U1", "TL071")
    r1 = s.place(lib.resistor, (22, 19), "", "R1", "10k")
    r2 = s.place(lib.resistor, (29, 13), "", "R2", "100k")
    j1 = s.place(lib.terminal, (16, 19), "", "J1", "")
    j2 = s.place(lib.terminal, (39, 20), "H", "J2", "")
    vplus = s.place(lib.supply_rail, (30, 16), value="+12V")
    vminus = s.place(lib.supply_rail, (30, 24), "V", value="-12V")
    gnd = s.place(lib.ground, (26, 24))

    s.wire(j1["1"], r1["1"])
    s.wire(r1["2"], g(25, 19), u1["-"])
    s.wire(g(25, 19), g(25, 13), r2["1"])
    s.wire(r2["2"], g(35, 13), g(35, 20))
    s.wire(u1["OUT"], j2["1"])
    s.wire(u1["+"], g(26, 21), gnd["GND"])
    s.wire(vplus["V"], u1["V+"])
    s.wire(u1["V-"], vminus["V"])
    s.note((16, 19.5), "in", CENTRE)
    s.note((39, 20.5), "out", CENTRE)
    return s


SHEETS = [common_emitter_amplifier, linear_power_supply, led_blinker_555, inverting_amplifier]
