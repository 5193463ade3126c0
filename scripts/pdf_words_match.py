#!/usr/bin/env python3
"""Compares the words of two PDF files: pdf_words_match.py A.pdf B.pdf [TOLERANCE_PT]

The same pages, the same words, and every word's left and right edge and its baseline within
TOLERANCE_PT points (default 0.567, which is 0.2 mm). The boxes come from `pdftotext -bbox`. Their top and bottom
are the baseline plus the ascent and minus the descent that each file's font descriptors state, and two font
engines state different ones for the same face (GDI scales both to the em square): so the baseline, where the
word lands, is compared, found from each box by the ascent's share of its height. That share must be the same
for every face of a file. Prints the largest difference; exits 1 with the first differences when the files do
not match.
"""

import html
import re
import subprocess
import sys

PAGE = re.compile(r'<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>', re.S)
WORD = re.compile(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*?)</word>', re.S)


DESCRIPTOR = re.compile(rb"/Ascent\s+(-?[\d.]+)\s*/Descent\s+(-?[\d.]+)")


def ascent_share(path):
    """The ascent's share of a word box's height, for the faces of the file, and how far the faces differ."""
    with open(path, "rb") as f:
        found = [(float(a), float(d)) for a, d in DESCRIPTOR.findall(f.read())]
    if not found:
        raise SystemExit(f"{path}: no font descriptor with Ascent and Descent outside a compressed stream")
    shares = [a / (a - d) for a, d in found]
    return sum(shares) / len(shares), max(shares) - min(shares)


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
    shares = []
    for path in (a_path, b_path):
        share, spread = ascent_share(path)
        if spread > 0.002:
            faults.append(f"{path}: the faces' ascents differ in share ({spread:.4f}): no one baseline rule")
        shares.append(share)

    def edges(box, share):
        x_min, y_min, x_max, y_max = box
        return x_min, x_max, y_min + (y_max - y_min) * share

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
        a_edges = [(w, box, edges(box, shares[0])) for w, box in a_words]
        b_edges = [(w, box, edges(box, shares[1])) for w, box in b_words]
        pairs = sorted((max(abs(x - y) for x, y in zip(ae, be)), i, j)
                       for i, (aw, _, ae) in enumerate(a_edges)
                       for j, (bw, _, be) in enumerate(b_edges) if aw == bw)
        used_a, used_b = set(), set()
        for off, i, j in pairs:
            if i in used_a or j in used_b:
                continue
            used_a.add(i)
            used_b.add(j)
            words += 1
            worst = max(worst, off)
            if off > tolerance:
                faults.append(f"page {number}: 「{a_edges[i][0]}」 at {a_edges[i][1]} against {b_edges[j][1]} "
                              f"({off:.3f} pt)")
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
