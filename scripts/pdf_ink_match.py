#!/usr/bin/env python3
"""Compares the drawings of two printed pages: pdf_ink_match.py A.pdf B.pdf [TOLERANCE_MM]

For pages whose words cannot be read back (a printer driver's faces carry no character map), the first page of
each file is rendered at 300 dpi and the box around its ink and the amount of ink are compared. The same drawing
has a box of the same size (left and right edge moved alike, top and bottom alike, within TOLERANCE_MM, default
0.3) and the same ink within 10 %; where it lies on the page is each device's printable corner, and is printed,
not judged. Exits 1 when the drawings differ.
"""

import subprocess
import sys

DPI = 300


def ink(path):
    pgm = subprocess.run(["pdftoppm", "-r", str(DPI), "-gray", "-f", "1", "-l", "1", path],
                         check=True, capture_output=True).stdout
    fields, at = [], 0
    while len(fields) < 4:  # P5, width, height, maxval; no comments from pdftoppm
        while pgm[at:at + 1].isspace():
            at += 1
        start = at
        while not pgm[at:at + 1].isspace():
            at += 1
        fields.append(pgm[start:at])
    width, height = int(fields[1]), int(fields[2])
    pixels = pgm[at + 1:at + 1 + width * height]
    dark = [i for i, v in enumerate(pixels) if v < 128]
    if not dark:
        raise SystemExit(f"{path}: the page has no ink")
    rows = [i // width for i in dark]
    columns = [i % width for i in dark]
    return (min(columns), min(rows), max(columns), max(rows)), len(dark)


def main():
    tolerance = float(sys.argv[3]) if len(sys.argv) > 3 else 0.3
    (a_box, a_ink), (b_box, b_ink) = ink(sys.argv[1]), ink(sys.argv[2])
    left, top, right, bottom = ((b - a) * 25.4 / DPI for a, b in zip(a_box, b_box))
    share = b_ink / a_ink
    print(f"the drawing moved by {left:+.2f} mm across and {top:+.2f} mm down; its box {right - left:+.2f} mm "
          f"wider and {bottom - top:+.2f} mm taller; ink {share:.3f} of the first")
    same = abs(right - left) <= tolerance and abs(bottom - top) <= tolerance and abs(share - 1) <= 0.1
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main())
