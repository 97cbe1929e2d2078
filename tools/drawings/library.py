"""The component library: one function per symbol, drawn in the ANSI style around the origin.

Every pin's outer end lies on the 16-unit grid, so a component placed on whole grid steps keeps
its pins on the grid. Two-terminal parts run from left to right (anode, positive plate or pin 1
on the left) unless they are usually drawn upright (sources, batteries, meters, motors).
"""

import math

from sch import BOTTOM, CENTRE, LEFT_TOP, MIDDLE, RIGHT, along, arrow_head, rounded
from symbol import Symbol

# ---------------------------------------------------------------------------------------------
# Passives


def resistor():
    s = Symbol("Resistor", "Resistor, fixed", "R", "10k")
    s.line((-24, 0), (-20, -8), (-12, 8), (-4, -8), (4, 8), (12, -8), (20, 8), (24, 0))
    s.pin("1", (-24, 0), (-32, 0))
    s.pin("2", (24, 0), (32, 0))
    s.labels_above_below(-12, 12)
    return s


def potentiometer():
    s = Symbol("Potentiometer", "Potentiometer: resistor with a sliding wiper", "R", "10k")
    s.line((-24, 0), (-20, -8), (-12, 8), (-4, -8), (4, 8), (12, -8), (20, 8), (24, 0))
    s.pin("1", (-24, 0), (-32, 0))
    s.pin("3", (24, 0), (32, 0))
    s.area((0, -10), (-4, -18), (4, -18))
    s.pin("2", (0, -18), (0, -32))
    s.designator_at((-8, -16), RIGHT | BOTTOM)
    s.value_at((0, 12), CENTRE)
    return s


def capacitor():
    s = Symbol("Capacitor", "Capacitor, non-polarised", "C", "100n")
    s.line((-4, -12), (-4, 12), width=2)
    s.line((4, -12), (4, 12), width=2)
    s.pin("1", (-4, 0), (-16, 0))
    s.pin("2", (4, 0), (16, 0))
    s.labels_above_below(-16, 16)
    return s


def electrolytic_capacitor():
    s = Symbol("Electrolytic capacitor",
               "Capacitor, polarised (electrolytic); positive on the left", "C", "100u")
    s.line((-4, -12), (-4, 12), width=2)
    s.circle((30, 0), 24, clip=(7, 0), width=2)  # the curved negative plate
    s.plus((-12, -11))
    s.pin("+", (-4, 0), (-16, 0))
    s.pin("-", (6, 0), (16, 0))
    s.labels_above_below(-16, 16)
    return s


def inductor():
    s = Symbol("Inductor", "Inductor (coil)", "L", "10u")
    for x in (-18, -6, 6, 18):
        s.circle((x, 0), 6, clip=(0, 50))
    s.pin("1", (-24, 0), (-32, 0))
    s.pin("2", (24, 0), (32, 0))
    s.labels_above_below(-10, 4)
    return s


def transformer():
    s = Symbol("Transformer", "Transformer with iron core; primary on the left", "T", "230V/9V")
    for side, clip in ((-1, (-50, 0)), (1, (50, 0))):
        x = 12 * side
        for y in (-18, -6, 6, 18):
            s.circle((x, y), 6, clip=clip)
        s.line((x, -24), (x, -32))
        s.line((x, 24), (x, 32))
        s.line((2 * side, -26), (2 * side, 26))
    s.pin("P1", (-12, -32), (-32, -32))
    s.pin("P2", (-12, 32), (-32, 32))
    s.pin("S1", (12, -32), (32, -32))
    s.pin("S2", (12, 32), (32, 32))
    s.labels_above_below(-36, 36)
    return s


def crystal():
    s = Symbol("Crystal", "Quartz crystal resonator", "Y", "16MHz")
    s.rect(-5, -10, 5, 10)
    s.line((-10, -8), (-10, 8), width=2)
    s.line((10, -8), (10, 8), width=2)
    s.pin("1", (-10, 0), (-16, 0))
    s.pin("2", (10, 0), (16, 0))
    s.labels_above_below(-14, 14)
    return s


def fuse():
    s = Symbol("Fuse", "Fuse", "F", "1A")
    s.rect(-16, -6, 16, 6)
    s.line((-16, 0), (16, 0))
    s.pin("1", (-16, 0), (-32, 0))
    s.pin("2", (16, 0), (32, 0))
    s.labels_above_below(-10, 10)
    return s


# ---------------------------------------------------------------------------------------------
# Semiconductors


def _diode(name, description, cathode_bar=None, value="1N4148"):
    """A diode from anode (left) to cathode (right) with the given drawing of the bar."""
    s = Symbol(name, description, "D", value)
    s.area((-8, -8), (-8, 8), (8, 0))
    if cathode_bar:
        cathode_bar(s)
    else:
        s.line((8, -8), (8, 8), width=2)
    s.pin("A", (-8, 0), (-16, 0))
    s.pin("K", (8, 0), (16, 0))
    return s


def diode():
    s = _diode("Diode", "Rectifier or signal diode; anode on the left")
    s.labels_above_below(-12, 12)
    return s


def zener_diode():
    s = _diode("Zener diode", "Zener diode; cathode on the right",
               lambda s: s.line((4, -12), (8, -8), (8, 8), (12, 12), width=2), "BZX79C5V1")
    s.labels_above_below(-14, 14)
    return s


def schottky_diode():
    s = _diode("Schottky diode", "Schottky diode; cathode on the right",
               lambda s: s.line((12, -5), (12, -8), (8, -8), (8, 8), (4, 8), (4, 5), width=2),
               "BAT85")
    s.labels_above_below(-12, 12)
    return s


def led():
    s = _diode("LED", "Light-emitting diode; anode on the left", value="red")
    for x in (0, 7):
        s.arrow((x, -10), (x + 9, -19), length=5, half_width=3)
    s.designator_at((0, 12), CENTRE)
    s.value_at((0, 27), CENTRE)
    return s


def thyristor():
    s = _diode("Thyristor", "Thyristor (SCR); gate beside the cathode", value="TYN612")
    s.pin("G", (8, 6), (16, 16))
    s.designator_at((0, -26), CENTRE | BOTTOM)
    s.value_at((0, -12), CENTRE | BOTTOM)
    return s


def bridge_rectifier():
    s = Symbol("Bridge rectifier", "Bridge rectifier: AC at top and bottom, + right, - left",
               "D", "W04")
    left, top, right, bottom = (-32, 0), (0, -32), (32, 0), (0, 32)
    for anode, cathode in ((left, top), (top, right), (left, bottom), (bottom, right)):
        _diode_on_edge(s, anode, cathode)
    s.pin("AC1", top, (0, -48))
    s.pin("AC2", bottom, (0, 48))
    s.pin("+", right, (48, 0))
    s.pin("-", left, (-48, 0))
    s.text((6, -42), "~", 12, LEFT_TOP | MIDDLE)
    s.text((6, 42), "~", 12, LEFT_TOP | MIDDLE)
    s.text((42, -3), "+", 12, CENTRE | BOTTOM)
    s.text((-42, -3), "-", 12, CENTRE | BOTTOM)
    s.designator_at((22, -26), LEFT_TOP | BOTTOM)
    s.value_at((22, 26), LEFT_TOP)
    return s


def _diode_on_edge(s, anode, cathode, half=6):
    """A small diode in the middle of the edge from anode to cathode, with the edge's leads."""
    length = math.dist(anode, cathode)
    ux, uy = (cathode[0] - anode[0]) / length, (cathode[1] - anode[1]) / length
    mid = along(anode, cathode, 0.5)
    base = (mid[0] - ux * half, mid[1] - uy * half)
    tip = (mid[0] + ux * half, mid[1] + uy * half)
    side = (-uy * half, ux * half)
    s.line(anode, rounded(base))
    s.area(rounded(tip), rounded((base[0] + side[0], base[1] + side[1])),
           rounded((base[0] - side[0], base[1] - side[1])))
    s.line(rounded((tip[0] + side[0], tip[1] + side[1])),
           rounded((tip[0] - side[0], tip[1] - side[1])), width=2)
    s.line(rounded(tip), cathode)


def _bipolar(name, description, value, emitter_up):
    """A bipolar transistor: base on the left, collector and emitter on the right. The emitter
    arrow points out of the base for NPN (emitter below) and into it for PNP (emitter above)."""
    s = Symbol(name, description, "Q", value)
    s.circle((8, 0), 18)
    s.line((0, -10), (0, 10), width=2)
    upper, lower = ((0, -5), (16, -15)), ((0, 5), (16, 15))
    emitter, collector = (upper, lower) if emitter_up else (lower, upper)
    s.line(*collector)
    s.line(*emitter)
    if emitter_up:
        s.area(*_head(along(*emitter, 0.25), emitter[1]))
    else:
        s.area(*_head(along(*emitter, 0.85), emitter[0]))
    ends = {True: (16, -32), False: (16, 32)}
    # The pins in the order of a SPICE Q line: collector, base, emitter.
    s.pin("C", collector[1], ends[not emitter_up])
    s.pin("B", (0, 0), (-16, 0))
    s.pin("E", emitter[1], ends[emitter_up])
    s.labels_right(30)
    return s


def _head(tip, tail):
    return arrow_head(tip, tail, length=7, half_width=4)


def npn_transistor():
    return _bipolar("NPN transistor", "NPN bipolar transistor: base left, collector up",
                    "BC547", emitter_up=False)


def pnp_transistor():
    return _bipolar("PNP transistor", "PNP bipolar transistor: base left, emitter up",
                    "BC557", emitter_up=True)


def _mosfet(name, description, value, n_channel):
    """An enhancement MOSFET: gate on the left, drain and source on the right, the body tied to
    the source. The body arrow points into the channel for N and out of it for P; the source
    is below for N and above for P."""
    s = Symbol(name, description, "Q", value)
    s.circle((8, 0), 18)
    s.line((-3, -10), (-3, 10), width=2)
    for y0, y1 in ((-12, -6), (-3, 3), (6, 12)):
        s.line((3, y0), (3, y1), width=2)
    source_y = 9 if n_channel else -9
    drain_y = -source_y
    s.line((3, drain_y), (16, drain_y))
    s.line((3, source_y), (16, source_y))
    s.line((16, 0), (16, source_y))
    if n_channel:
        s.arrow((16, 0), (4, 0), length=7, half_width=4)
    else:
        s.line((3, 0), (9, 0))
        s.area(*_head((16, 0), (3, 0)))
    # The pins in the order of a SPICE M line: drain, gate, source.
    s.pin("D", (16, drain_y), (16, -32 if n_channel else 32))
    s.pin("G", (-3, 0), (-16, 0))
    s.pin("S", (16, source_y), (16, 32 if n_channel else -32))
    s.labels_right(30)
    return s


def n_mosfet():
    return _mosfet("N-channel MOSFET", "N-channel enhancement MOSFET: gate left, drain up",
                   "2N7000", n_channel=True)


def p_mosfet():
    return _mosfet("P-channel MOSFET", "P-channel enhancement MOSFET: gate left, source up",
                   "BS250", n_channel=False)


# ---------------------------------------------------------------------------------------------
# Integrated circuits


def _amplifier(name, description, value, pins):
    """The triangle of an op-amp or comparator: inverting input above, supply pins on top and
    bottom. pins are the pin numbers of -, +, out, V+ and V-."""
    s = Symbol(name, description, "U", value)
    s.polygon((-24, -32), (-24, 32), (32, 0))
    minus, plus, out, vplus, vminus = pins
    s.pin("-", (-24, -16), (-48, -16), minus)
    s.pin("+", (-24, 16), (-48, 16), plus)
    s.pin("OUT", (32, 0), (48, 0), out)
    s.pin("V+", (0, -18), (0, -32), vplus)
    s.pin("V-", (0, 18), (0, 32), vminus)
    s.minus((-16, -16), 4)
    s.plus((-16, 16), 4)
    s.designator_at((14, -18), LEFT_TOP | BOTTOM)
    s.value_at((14, 18), LEFT_TOP)
    return s


def op_amp():
    return _amplifier("Op-amp", "Operational amplifier (single, 8-pin numbering)", "TL071",
                      ("2", "3", "6", "7", "4"))


def comparator():
    s = _amplifier("Comparator", "Voltage comparator (first of a dual, 8-pin numbering)",
                   "LM393", ("2", "3", "1", "8", "4"))
    s.line((-8, 5), (-2, 5), (-2, -5), (4, -5))  # the step of a switching output
    return s


def timer_555():
    s = Symbol("555 timer", "555 timer, 8-pin numbering", "U", "NE555")
    s.rect(-32, -64, 32, 64)
    for name, number, y in (("DIS", "7", -32), ("THR", "6", 0), ("TRIG", "2", 32)):
        s.pin(name, (-32, y), (-64, y), number)
        s.text((-29, y), name, align=LEFT_TOP | MIDDLE)
    for name, number, y in (("OUT", "3", -32), ("CV", "5", 32)):
        s.pin(name, (32, y), (64, y), number)
        s.text((29, y), name, align=RIGHT | MIDDLE)
    for name, number, x in (("VCC", "8", -16), ("RST", "4", 16)):
        s.pin(name, (x, -64), (x, -80), number)
        s.text((x, -61), name, align=CENTRE)
    s.pin("GND", (0, 64), (0, 80), "1")
    s.text((0, 61), "GND", align=CENTRE | BOTTOM)
    s.designator_at((36, -68), LEFT_TOP | BOTTOM)
    s.value_at((36, 68), LEFT_TOP)
    return s


def voltage_regulator():
    s = Symbol("Voltage regulator", "Three-terminal positive voltage regulator (78xx)", "U",
               "7805")
    s.rect(-32, -16, 32, 16)
    s.pin("IN", (-32, 0), (-48, 0), "1")
    s.pin("OUT", (32, 0), (48, 0), "3")
    s.pin("GND", (0, 16), (0, 32), "2")
    s.text((-29, 0), "IN", align=LEFT_TOP | MIDDLE)
    s.text((29, 0), "OUT", align=RIGHT | MIDDLE)
    s.text((0, 13), "GND", align=CENTRE | BOTTOM)
    s.designator_at((-32, -20), LEFT_TOP | BOTTOM)
    s.value_at((32, -20), RIGHT | BOTTOM)
    return s


def _gate(name, description, value, numbers, body, input_x, bubble=False):
    """A two-input gate: inputs at y = -16 and 16 ending at x = -48, output at x = 48."""
    s = Symbol(name, description, "U", value)
    body(s)
    out_x = 24
    if bubble:
        s.circle((28, 0), 4)
        out_x = 32
    in1, in2, out = numbers
    s.pin("A", (input_x, -16), (-48, -16), in1)
    s.pin("B", (input_x, 16), (-48, 16), in2)
    s.pin("Y", (out_x, 0), (48, 0), out)
    s.labels_above_below(-28, 28)
    return s


def _and_body(s):
    s.line((0, -24), (-24, -24), (-24, 24), (0, 24))
    s.circle((0, 0), 24, clip=(-50, 0))


def _or_body(s):
    # The back is an arc bulging 8 into the body; the front two arcs of radius 60 meet at the tip.
    s.circle((-56, 0), 40, clip=(-10, 0))
    s.circle((-24, 36), 60, clip=(-50, 20))
    s.circle((-24, -36), 60, clip=(-50, -20))


def _xor_body(s):
    _or_body(s)
    s.circle((-62, 0), 40, clip=(-10, 0))


OR_INPUT_X = -19  # where the back arc of an OR crosses y = +-16
XOR_INPUT_X = -25


def and_gate():
    return _gate("AND gate", "Two-input AND gate", "74HC08", ("1", "2", "3"), _and_body, -24)


def nand_gate():
    return _gate("NAND gate", "Two-input NAND gate", "74HC00", ("1", "2", "3"), _and_body, -24,
                 bubble=True)


def or_gate():
    return _gate("OR gate", "Two-input OR gate", "74HC32", ("1", "2", "3"), _or_body,
                 OR_INPUT_X)


def nor_gate():
    return _gate("NOR gate", "Two-input NOR gate", "74HC02", ("2", "3", "1"), _or_body,
                 OR_INPUT_X, bubble=True)


def xor_gate():
    return _gate("XOR gate", "Two-input exclusive-OR gate", "74HC86", ("1", "2", "3"),
                 _xor_body, XOR_INPUT_X)


def not_gate():
    s = Symbol("NOT gate", "Inverter (NOT gate)", "U", "74HC04")
    s.polygon((-24, -20), (-24, 20), (16, 0))
    s.circle((20, 0), 4)
    s.pin("A", (-24, 0), (-48, 0), "1")
    s.pin("Y", (24, 0), (48, 0), "2")
    s.labels_above_below(-24, 24)
    return s


# ---------------------------------------------------------------------------------------------
# Power. Ground, chassis and supply rail are net symbols: one pin and the name of the net it
# joins, no designator.


def ground():
    s = Symbol("Ground", "Ground (0 V reference); connects at the top")
    s.pin("GND", (0, 0), (0, -16))
    s.line((-12, 0), (12, 0), width=2)
    s.line((-8, 4), (8, 4), width=2)
    s.line((-4, 8), (4, 8), width=2)
    s.text((0, 11), "GND", align=CENTRE)
    return s


def chassis():
    s = Symbol("Chassis", "Chassis or frame ground; connects at the top")
    s.pin("GND", (0, 0), (0, -16))
    s.line((-12, 0), (12, 0), width=2)
    for x in (-12, 0, 12):
        s.line((x, 0), (x - 6, 9))
    s.text((0, 12), "CHASSIS", align=CENTRE)
    return s


def supply_rail():
    s = Symbol("Supply rail", "Positive supply rail; connects at the bottom", value="+5V")
    s.pin("V", (0, 0), (0, 16))
    s.line((-12, 0), (12, 0), width=2)
    s.value_at((0, -4), CENTRE | BOTTOM)
    return s


def battery():
    s = Symbol("Battery", "Battery of cells; positive at the top", "BT", "9V")
    for y in (-10, 4):
        s.line((-12, y), (12, y))  # positive plate
        s.line((-6, y + 6), (6, y + 6), width=3)  # negative plate
    s.plus((-14, -16))
    s.pin("+", (0, -10), (0, -32))
    s.pin("-", (0, 10), (0, 32))
    s.labels_right(18)
    return s


def cell():
    s = Symbol("Cell", "Single cell; positive at the top", "BT", "1.5V")
    s.line((-12, -4), (12, -4))
    s.line((-6, 4), (6, 4), width=3)
    s.plus((-14, -10))
    s.pin("+", (0, -4), (0, -16))
    s.pin("-", (0, 4), (0, 16))
    s.labels_right(18)
    return s


# ---------------------------------------------------------------------------------------------
# Switches and relays


def _contacts(s, *points):
    for x, y in points:
        s.circle((x, y), 2)


def switch():
    s = Symbol("Switch", "On-off switch (SPST)", "S", "SPST")
    _contacts(s, (-14, 0), (14, 0))
    s.line((-12, -1), (13, -12))
    s.pin("1", (-16, 0), (-32, 0))
    s.pin("2", (16, 0), (32, 0))
    s.designator_at((0, 4), CENTRE)
    s.value_at((0, 18), CENTRE)
    return s


def push_button():
    s = Symbol("Push button", "Push button, normally open", "S", "NO")
    _contacts(s, (-14, 0), (14, 0))
    s.line((-16, -6), (16, -6))
    s.line((0, -6), (0, -16))
    s.line((-6, -16), (6, -16))
    s.pin("1", (-16, 0), (-32, 0))
    s.pin("2", (16, 0), (32, 0))
    s.designator_at((0, 4), CENTRE)
    s.value_at((0, 18), CENTRE)
    return s


def changeover_switch():
    s = Symbol("Changeover switch", "Changeover switch (SPDT)", "S", "SPDT")
    _contacts(s, (-14, 0), (14, -16), (14, 16))
    s.line((-12, -1), (12, -14))
    s.pin("COM", (-16, 0), (-32, 0))
    s.pin("A", (16, -16), (32, -16))
    s.pin("B", (16, 16), (32, 16))
    s.designator_at((-8, 6), CENTRE)
    s.value_at((-8, 20), CENTRE)
    return s


def relay():
    s = Symbol("Relay", "Relay: coil on the left, changeover contact on the right", "K", "12V")
    s.rect(-44, -12, -20, 12)
    s.line((-44, 12), (-20, -12))
    s.pin("A1", (-32, -12), (-32, -32))
    s.pin("A2", (-32, 12), (-32, 32))
    s.line((0, -12), (8, -12))
    s.line((24, -12), (32, -12))
    s.line((16, 12), (5, -12))
    for x0 in range(-20, 8, 7):  # the mechanical link from the coil to the moving contact
        s.line((x0, 0), (min(x0 + 4, 10), 0))
    s.pin("NC", (0, -12), (0, -32))
    s.pin("NO", (32, -12), (32, -32))
    s.pin("COM", (16, 12), (16, 32))
    s.labels_right(40)
    return s


# ---------------------------------------------------------------------------------------------
# Connectors


def header(n):
    def draw():
        s = Symbol(f"Header {n}", f"Pin header, 1 row of {n}; pin 1 at the top", "J", f"1x{n}")
        s.rect(-8, -8, 8, 16 * (n - 1) + 8)
        for i in range(n):
            y = 16 * i
            s.area((-3, y - 3), (3, y - 3), (3, y + 3), (-3, y + 3))
            s.pin(str(i + 1), (-8, y), (-32, y))
            s.text((-20, y - 1), str(i + 1), align=CENTRE | BOTTOM)
        s.designator_at((0, -12), CENTRE | BOTTOM)
        s.value_at((0, 16 * (n - 1) + 12), CENTRE)
        return s
    return draw


def jack():
    s = Symbol("Jack", "Mono audio jack: tip and sleeve", "J", "3.5mm")
    s.area((-24, -20), (-18, -20), (-18, 0), (-24, 0))
    s.line((-21, 0), (-21, 16), (16, 16))
    s.line((16, -16), (0, -16), (-4, -9), (-8, -16))
    s.pin("T", (16, -16), (32, -16))
    s.pin("S", (16, 16), (32, 16))
    s.designator_at((-4, -22), CENTRE | BOTTOM)
    s.value_at((0, 20), CENTRE)
    return s


def terminal():
    s = Symbol("Terminal", "Single terminal (solder or test point)", "J", "pin")
    s.circle((0, 0), 4)
    s.pin("1", (4, 0), (16, 0))
    s.designator_at((0, -6), CENTRE | BOTTOM)
    s.value_at((0, 6), CENTRE)
    return s


def terminal_block():
    s = Symbol("Terminal block 2", "Screw terminal block, 2 ways", "J", "5.08mm")
    s.rect(-10, -10, 10, 26)
    for i in range(2):
        y = 16 * i
        s.circle((0, y), 5)
        s.line((-3, y + 3), (3, y - 3))
        s.pin(str(i + 1), (10, y), (32, y))
    s.designator_at((0, -14), CENTRE | BOTTOM)
    s.value_at((0, 30), CENTRE)
    return s


# ---------------------------------------------------------------------------------------------
# Sources and meters: upright, positive at the top.


def _round_part(name, description, designator, value, letter=None):
    s = Symbol(name, description, designator, value)
    s.circle((0, 0), 16)
    if letter:
        s.text((0, 1), letter, 16, CENTRE | MIDDLE)
    s.pin("+", (0, -16), (0, -32))
    s.pin("-", (0, 16), (0, 32))
    s.labels_right(22)
    return s


def voltage_source():
    s = _round_part("Voltage source", "DC voltage source; positive at the top", "V", "5V")
    s.plus((0, -8), 4)
    s.minus((0, 8), 4)
    return s


def ac_voltage_source():
    s = _round_part("AC voltage source", "AC (sine) voltage source", "V", "230V~")
    s.circle((-4, 0), 4, clip=(0, 50))
    s.circle((4, 0), 4, clip=(0, -50))
    return s


def current_source():
    s = _round_part("Current source", "Current source; current leaves at the top", "I", "1mA")
    s.arrow((0, 10), (0, -10), length=7, half_width=4)
    return s


def voltmeter():
    return _round_part("Voltmeter", "Voltmeter; positive at the top", "PV", "DC", "V")


def ammeter():
    return _round_part("Ammeter", "Ammeter; current enters at the top", "PA", "DC", "A")


# ---------------------------------------------------------------------------------------------
# Electromechanical


def motor():
    return _round_part("Motor", "DC motor", "M", "12V", "M")


def speaker():
    s = Symbol("Speaker", "Loudspeaker", "LS", "8R")
    s.rect(-22, -12, -10, 12)
    s.line((-10, -12), (2, -24), (2, 24), (-10, 12))
    s.pin("1", (-16, -12), (-16, -32))
    s.pin("2", (-16, 12), (-16, 32))
    s.labels_right(8)
    return s


def microphone():
    s = Symbol("Microphone", "Microphone", "MK", "electret")
    s.circle((0, 0), 12)
    s.line((-12, -12), (-12, 12), width=2)
    s.pin("1", (0, -12), (0, -32))
    s.pin("2", (0, 12), (0, 32))
    s.labels_right(18)
    return s


def lamp():
    s = Symbol("Lamp", "Incandescent lamp", "DS", "12V")
    s.circle((0, 0), 12)
    s.line((-8, -8), (8, 8))
    s.line((-8, 8), (8, -8))
    s.pin("1", (-12, 0), (-32, 0))
    s.pin("2", (12, 0), (32, 0))
    s.labels_above_below(-16, 16)
    return s


# ---------------------------------------------------------------------------------------------

CATEGORIES = {
    "Passives": [resistor, potentiometer, capacitor, electrolytic_capacitor, inductor,
                 transformer, crystal, fuse],
    "Semiconductors": [diode, zener_diode, schottky_diode, led, bridge_rectifier,
                       npn_transistor, pnp_transistor, n_mosfet, p_mosfet, thyristor],
    "Integrated circuits": [op_amp, comparator, timer_555, voltage_regulator, and_gate, or_gate,
                            nand_gate, nor_gate, not_gate, xor_gate],
    "Power": [ground, chassis, supply_rail, battery, cell],
    "Switches and relays": [switch, push_button, changeover_switch, relay],
    "Connectors": [header(2), header(3), header(4), jack, terminal, terminal_block],
    "Sources and meters": [voltage_source, ac_voltage_source, current_source, voltmeter,
                           ammeter],
    "Electromechanical": [motor, speaker, microphone, lamp],
}
