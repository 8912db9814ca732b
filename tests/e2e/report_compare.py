#!/usr/bin/python3
"""Compares report_probe's pages printed by Wine's GDI+ and by ours.

    report_compare.py WINE.txt WINE_PAGES LINUX.txt LINUX_PAGES

WINE.txt and LINUX.txt are what report_probe printed on each side; WINE_PAGES
and LINUX_PAGES the documents it printed (PostScript or PDF). Each page is
rasterised here by Ghostscript at the resolution the probe reports and taken
from its drawing origin (the printable area's corner), so both sides' pixels
stand for the same place. On each page:

- outside the text (every box the probe names, 1 mm larger all round), the
  IoU of the two ink masks (a pixel more than half way from white on a
  channel) must be at least 0.97;
- in each text box, each text line (gallery_compare.py's lines: straight
  strokes of 8 mm or more set aside; a turned caption read along its
  length; white text on a dark header as the ink) must be within 2% of the
  other side's width, or 1.5 pixels, with as many lines on both.

Prints each page's IoU and its widest line difference, then each failure;
exits 1 on any.
"""
import os
import subprocess
import sys
import tempfile

import numpy

import gallery_compare

MIN_IOU = 0.97
WIDTH_SHARE = 0.02
MARGIN_MM = 1.0
SIZE_MM = (200.0, 285.0)  # of each page compared, from its drawing origin


def read_probe(path):
    pages, texts, stopped, statuses = [], [], None, []
    with open(path, encoding="ascii", errors="replace") as f:
        for line in f:
            w = line.split()
            if not w:
                continue
            if w[0] == "page":
                pages.append((int(w[1]), float(w[2]), float(w[3]), float(w[4])))
            elif w[0] == "text":
                texts.append((int(w[1]), tuple(float(v) for v in w[2:6]), w[6]))
            elif w[0] == "stopped":
                stopped = int(w[1])
            elif w[0] == "status":
                statuses.append(line.strip())
    return pages, texts, stopped, statuses


def rasterise(document, pages, work, label):
    """Each page's darkness (0 white to 255) from its drawing origin."""
    dpi = pages[0][3]
    out = os.path.join(work, label + "-%d.ppm")
    subprocess.run(["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=ppmraw",
                    f"-r{dpi:.0f}", f"-sOutputFile={out}", document], check=True)
    rasters = {}
    for index, left, top, page_dpi in pages:
        k = page_dpi / 25.4
        dark = gallery_compare.darkness(gallery_compare.read_ppm(out % index))
        os.remove(out % index)
        x0, y0 = int(round(left * k)), int(round(top * k))
        rasters[index] = dark[y0 : y0 + int(SIZE_MM[1] * k), x0 : x0 + int(SIZE_MM[0] * k)]
    return rasters, dpi / 25.4


def region(box, k, margin, shape):
    left, top, right, bottom = box
    return (slice(max(int((top - margin) * k), 0), min(int((bottom + margin) * k) + 1, shape[0])),
            slice(max(int((left - margin) * k), 0), min(int((right + margin) * k) + 1, shape[1])))


def main(argv):
    if len(argv) != 5:
        raise SystemExit(__doc__)
    failures = []
    sides = []
    with tempfile.TemporaryDirectory() as work:
        for label, text, document in (("Wine", argv[1], argv[2]), ("Linux", argv[3], argv[4])):
            pages, texts, stopped, statuses = read_probe(text)
            failures += [f"{label}: {s}" for s in statuses]
            if stopped != 1 or not pages:
                failures.append(f"{label}: StopPrinting gave {stopped}")
                sides.append(({}, 1.0, texts))
                continue
            rasters, k = rasterise(document, pages, work, label)
            sides.append((rasters, k, texts))
    (wine, k, texts), (linux, k_linux, linux_texts) = sides
    # The boxes come from each side's own measures of its text: Wine's are
    # used for both, once they agree within half a millimetre or 2% of the
    # box's extent.
    def agree(a, b):
        extent = max(a[2] - a[0], a[3] - a[1])
        return max(abs(p - q) for p, q in zip(a, b)) <= max(0.5, WIDTH_SHARE * extent)

    if len(texts) != len(linux_texts) or any(
            i != j or w != v or not agree(a, b) for (i, a, w), (j, b, v) in zip(texts, linux_texts)):
        failures.append("the two sides drew their text in different boxes")
    for index in sorted(wine):
        a, b = wine[index], linux.get(index)
        if b is None or a.shape != b.shape:
            failures.append(f"page {index}: not on both sides, or not the same size")
            continue
        outside = numpy.ones(a.shape, bool)
        page_texts = [(box, what) for i, box, what in texts if i == index]
        for box, _ in page_texts:
            outside[region(box, k, MARGIN_MM, a.shape)] = False
        ink_a, ink_b = (a > 127) & outside, (b > 127) & outside
        union = numpy.logical_or(ink_a, ink_b).sum()
        iou = numpy.logical_and(ink_a, ink_b).sum() / union if union else 1.0
        near = gallery_compare.near_share(ink_a, ink_b)
        worst, worst_line = 0.0, ""
        lines = 0
        for box, what in page_texts:
            where = region(box, k, 0.5, a.shape)
            pa, pb = a[where], b[where]
            if what == "head":  # white on the header's fill
                pa, pb = 255 - pa, 255 - pb
            if what == "turned":  # read along the caption
                pa, pb = pa.T, pb.T
            wa = gallery_compare.text_lines(pa, gallery_compare.STRAIGHT_MM * k)
            wb = gallery_compare.text_lines(pb, gallery_compare.STRAIGHT_MM * k)
            lines += len(wa)
            if len(wa) != len(wb):
                failures.append(f"page {index}, {what} at {box[0]:.0f}, {box[1]:.0f} mm: "
                                f"{len(wa)} lines on Wine, {len(wb)} on Linux")
            for p, q in zip(wa, wb):
                share = abs(p - q) / max(p, q)
                if share > worst:
                    worst, worst_line = share, f"{what} at {box[0]:.0f}, {box[1]:.0f} mm: {p} / {q} px"
                if share > WIDTH_SHARE and abs(p - q) > 1.5:
                    failures.append(f"page {index}, {what} at {box[0]:.0f}, {box[1]:.0f} mm: a line "
                                    f"{p} px wide on Wine, {q} px on Linux ({100 * share:.1f}%)")
        print(f"page {index}: IoU outside text {iou:.3f} (ink within 1 px of the other's: "
              f"{near:.3f}); {lines} text lines, widest difference {100 * worst:.1f}% "
              f"({worst_line})")
        if iou < MIN_IOU:
            failures.append(f"page {index}: IoU outside text {iou:.3f}")
    for f in failures:
        print(f"FAIL {f}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
