#!/usr/bin/env python3
"""Writes the component library (resources/lib) and the sample schematics (resources/schemes).

Run from anywhere: python3 tools/drawings/generate.py
The .sch files it writes are committed; run it again after changing a drawing.
"""

from pathlib import Path

from library import CATEGORIES
from sch import sch_file, write_file
import schemes

RESOURCES = Path(__file__).resolve().parents[2] / "resources"

# Where a library component's origin lands: far enough from 0 that no coordinate is negative.
LIBRARY_ORIGIN = (160, 160)
LIBRARY_GROUP = 1


def component_file(symbol):
    records = [item.moved(LIBRARY_ORIGIN).record(LIBRARY_GROUP) for item in symbol.items]
    return sch_file(symbol.description, records)


def write_library():
    for category, builders in CATEGORIES.items():
        for build in builders:
            symbol = build()
            write_file(RESOURCES / "lib" / category / f"{symbol.name}.sch",
                       component_file(symbol))


def write_schemes():
    for sheet in schemes.SHEETS:
        built = sheet()
        write_file(RESOURCES / "schemes" / f"{built.name}.sch", built.file())


if __name__ == "__main__":
    write_library()
    write_schemes()
