#!/usr/bin/env python3
"""Compares the words of two PDF files: pdf_words_match.py A.pdf B.pdf [TOLERANCE_PT]

The same pages, the same words, and every word's left and right edge and its baseline within TOLERANCE_PT points
(default 0.567, which is 0.2 mm). The boxes come from `pdftotext -bbox`. Their top and bottom are the baseline
plus the ascent and minus the descent that the file's font descriptor states for the word's face, and two font
engines state different ones for the same face: so the baseline, where the word lands, is compared. It is found
from each box through the descriptor of the face whose ascent and descent give the two words the same size.
Prints the largest difference; exits 1 with the first differences when the files do not match.
"""

import html
import re
import subprocess
import sys

PAGE = re.compile(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', re.S)
WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>', re.S)


DESCRIPTOR = re.compile(rb"/Ascent\s+(-?[\d.]+)\s*/Descent\s+(-?[\d.]+)")


def faces(path):
    """The (ascent, descent) of every face of the file, as shares of the em."""
    with open(path, "rb") as f:
        found = {(float(a) / 1000, float(d) / 1000) for a, d in DESCRIPTOR.findall(f.read())}
    if not found:
        raise SystemExit(f"{path}: no font descriptor with Ascent and Descent outside a compressed stream")
    return sorted(found)


def edges(a_box, b_box, a_faces, b_faces):
    """Left edge, right edge and baseline of both words, through the faces that give them the same size."""
    best = None
    for a_ascent, a_descent in a_faces:
        a_size = (a_box[3] - a_box[1]) / (a_ascent - a_descent)
        for b_ascent, b_descent in b_faces:
            b_size = (b_box[3] - b_box[1]) / (b_ascent - b_descent)
            apart = abs(a_size - b_size) / max(a_size, b_size, 1e-9)
            if best is None or apart < best[0]:
                best = (apart, a_box[1] + a_ascent * a_size, b_box[1] + b_ascent * b_size)
    apart, a_base, b_base = best
    if apart > 0.01:
        return None
    return (a_box[0], a_box[2], a_base), (b_box[0], b_box[2], b_base)


def pages(path):
    out = subprocess.run(["pdftotext", "-bbox", path, "-"], check=True, capture_output=True, text=True).stdout
    return [((float(w), float(h)),
             [(html.unescape(m[4]), tuple(float(v) for v in m[:4])) for m in WORD.findall(body)])
            for w, h, body in PAGE.findall(out)]


def main():
    a_path, b_path = sys.argv[1], sys.argv[2]
    tolerance = float(sys.argv[3]) if len(sys.argv) > 3 else 0.567
    a, b = pages(a_path), pages(b_path)
    faults = []
    a_faces, b_faces = faces(a_path), faces(b_path)
    if len(a) != len(b):
        faults.append(f"{len(a)} pages against {len(b)}")
    worst = 0.0
    words = 0
    for number, ((a_size, a_words), (b_size, b_words)) in enumerate(zip(a, b), 1):
        if max(abs(x - y) for x, y in zip(a_size, b_size)) > tolerance:
            faults.append(f"page {number}: size {a_size} against {b_size}")
        # pdftotext orders words by reading order, which a small shift can change: each word is paired with the
        # nearest word of the same text in the other file.
        if sorted(w for w, _ in a_words) != sorted(w for w, _ in b_words):
            only_a = [w for w, _ in a_words if w not in {v for v, _ in b_words}]
            only_b = [w for w, _ in b_words if w not in {v for v, _ in a_words}]
            faults.append(f"page {number}: other words ({len(a_words)} against {len(b_words)}); "
                          f"only in the first: {only_a[:8]}, only in the second: {only_b[:8]}")
            continue
        pairs = []
        for i, (aw, a_box) in enumerate(a_words):
            for j, (bw, b_box) in enumerate(b_words):
                if aw != bw:
                    continue
                found = edges(a_box, b_box, a_faces, b_faces)
                # Words of sizes no two faces reconcile are not the same word.
                if found:
                    pairs.append((max(abs(x - y) for x, y in zip(*found)), i, j))
        pairs.sort()
        used_a, used_b = set(), set()
        for off, i, j in pairs:
            if i in used_a or j in used_b:
                continue
            used_a.add(i)
            used_b.add(j)
            words += 1
            worst = max(worst, off)
            if off > tolerance:
                faults.append(f"page {number}: 「{a_words[i][0]}」 at {a_words[i][1]} against {b_words[j][1]} "
                              f"({off:.3f} pt)")
        if len(used_a) < len(a_words):
            missing = [a_words[i][0] for i in range(len(a_words)) if i not in used_a]
            faults.append(f"page {number}: {len(missing)} words of another size in the second file: {missing[:8]}")
    if not faults and words == 0:
        faults.append("no words found")
    print(f"{len(a)} pages, {words} words, largest difference {worst:.3f} pt ({worst * 25.4 / 72:.3f} mm)"
          f" in a left edge, right edge or baseline")
    if faults:
        print("\n".join(faults[:20]), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
