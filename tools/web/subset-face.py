#!/usr/bin/python3
"""Cuts a face down to what the page's program can draw: the characters of Windows-1252,
the text encoding of every control. Hinting stays, so that the page rasterises exactly as
the full face does on Linux.

    subset-face.py <face> <output>
"""
import sys

from fontTools import subset


def windows_1252_characters():
    characters = set()
    for byte in range(0x20, 0x100):
        try:
            characters.add(ord(bytes([byte]).decode("cp1252")))
        except UnicodeDecodeError:
            pass  # the five bytes Windows-1252 leaves undefined
    return characters


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: subset-face.py <face> <output>")
    unicodes = ",".join("U+%04X" % c for c in sorted(windows_1252_characters()))
    subset.main([sys.argv[1], "--unicodes=" + unicodes, "--output-file=" + sys.argv[2], "--notdef-outline",
                 "--name-IDs=*", "--name-languages=*", "--layout-features=", "--no-layout-closure",
                 "--ignore-missing-unicodes",
                 # Tables of font editors that no renderer reads, dropped without a word.
                 "--drop-tables+=FFTM,BDF"])


if __name__ == "__main__":
    main()
