#!/usr/bin/env python3
"""Compares where two renderings of the same sheet put their ink.

Usage: inkcompare.py A.pgm B.pgm DPI EXPECT_DX_MM EXPECT_DY_MM TOLERANCE_MM

A and B are binary greyscale images (pdftoppm -gray, P5). B's ink is expected at A's ink moved by
(EXPECT_DX_MM, EXPECT_DY_MM), within TOLERANCE_MM. The shift is found from the row and column ink profiles,
then the ink bounding boxes are compared after the shift. Exit 0 when they agree, 1 otherwise.
"""
import sys


def read_pgm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            while data[pos:pos + 1] not in (b"\n", b""):
                pos += 1
            continue
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    if fields[0] != b"P5" or int(fields[3]) > 255:
        raise SystemExit(f"{path}: not an 8-bit binary PGM")
    w, h = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:pos + 1 + w * h]
    return w, h, pixels


def profiles(w, h, pixels):
    cols = [0] * w
    rows = [0] * h
    for y in range(h):
        line = pixels[y * w:(y + 1) * w]
        n = 0
        for x, v in enumerate(line):
            if v < 128:
                cols[x] += 1
                n += 1
        rows[y] = n
    return cols, rows


def bbox(profile):
    idx = [i for i, v in enumerate(profile) if v]
    return (idx[0], idx[-1]) if idx else None


def best_shift(a, b, expect, radius):
    best, best_score = expect, -1
    for s in range(expect - radius, expect + radius + 1):
        score = 0
        for i, v in enumerate(a):
            j = i + s
            if 0 <= j < len(b):
                score += v * b[j]
        if score > best_score:
            best, best_score = s, score
    return best


def main():
    a_path, b_path, dpi, edx, edy, tol = sys.argv[1:7]
    dpi, edx, edy, tol = float(dpi), float(edx), float(edy), float(tol)
    mm = dpi / 25.4
    wa, ha, pa = read_pgm(a_path)
    wb, hb, pb = read_pgm(b_path)
    ca, ra = profiles(wa, ha, pa)
    cb, rb = profiles(wb, hb, pb)
    if not any(ca) or not any(cb):
        print("no ink on one of the pages")
        return 1
    radius = int(3 * mm) + 2
    dx = best_shift(ca, cb, round(edx * mm), radius)
    dy = best_shift(ra, rb, round(edy * mm), radius)
    ok = True
    for name, got, want in (("x shift", dx / mm, edx), ("y shift", dy / mm, edy)):
        err = abs(got - want)
        print(f"{name}: {got:.2f} mm, expected {want:.2f} mm, off by {err:.2f} mm")
        ok &= err <= tol
    for name, pa_, pb_, shift in (("left/right", ca, cb, edx), ("top/bottom", ra, rb, edy)):
        ba, bb = bbox(pa_), bbox(pb_)
        for edge in (0, 1):
            err = abs((bb[edge] - ba[edge]) / mm - shift)
            print(f"ink {name} edge {edge}: off by {err:.2f} mm")
            ok &= err <= tol
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
