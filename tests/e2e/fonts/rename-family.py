#!/usr/bin/python3
"""Writes a copy of a TrueType or OpenType font whose family is another name.

Usage: rename-family.py SOURCE TARGET FAMILY

The name table carries the family, the full and the PostScript names of the face; every
record of each is replaced, so that fontconfig and FreeType both read the new family.
"""
import sys

from fontTools.ttLib import TTFont


def main(source, target, family):
    font = TTFont(source)
    style = font["name"].getDebugName(2) or "Regular"
    names = {
        1: family,
        2: style,
        3: family + " " + style,
        4: family if style == "Regular" else family + " " + style,
        6: (family + "-" + style).replace(" ", ""),
        16: family,
        17: style,
    }
    table = font["name"]
    table.names = [record for record in table.names if record.nameID not in names]
    for name_id, text in names.items():
        table.setName(text, name_id, 3, 1, 0x409)  # Windows, Unicode BMP, English
        table.setName(text, name_id, 1, 0, 0)  # Macintosh, Roman, English
    font.save(target)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
