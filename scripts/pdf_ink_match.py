#!/usr/bin/env python3
"""Compares where two printed pages put their ink: pdf_ink_match.py A.pdf B.pdf [TOLERANCE_MM]

For pages whose words cannot be read back (a printer driver's faces carry no character map), the first page of
each file is rendered at 100 dpi and the box around its ink and the amount of ink are compared: every edge of
the box within TOLERANCE_MM (default 0.5) and the ink within 10 %. Exits 1 when they differ.
"""

import subprocess
import sys

DPI = 100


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
    tolerance = float(sys.argv[3]) if len(sys.argv) > 3 else 0.5
    (a_box, a_ink), (b_box, b_ink) = ink(sys.argv[1]), ink(sys.argv[2])
    mm = [(b - a) * 25.4 / DPI for a, b in zip(a_box, b_box)]
    share = b_ink / a_ink
    print(f"ink box edges moved by {', '.join(f'{m:+.2f}' for m in mm)} mm (left, top, right, bottom); "
          f"ink {share:.3f} of the first")
    return 0 if max(abs(m) for m in mm) <= tolerance and abs(share - 1) <= 0.1 else 1


if __name__ == "__main__":
    sys.exit(main())
