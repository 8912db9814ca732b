#!/usr/bin/python3
"""Compares unit_probe's cases drawn by Wine's GDI+ and by the Linux GDI+.

    unit_boxes.py WINE.txt WINE_PAGES LINUX.txt LINUX_PAGES [BOUND_MM]
    unit_boxes.py --expected LINUX.txt LINUX_PAGES

WINE.txt and LINUX.txt are what unit_probe printed on each side; WINE_PAGES
and LINUX_PAGES the documents it printed (PostScript or PDF), one case a
page. The image boxes come from the probe's own lines; each page is
rasterised here by Ghostscript at the resolution the probe reports and its
ink's bounding box (grey below 128) measured in millimetres from the
printable area's corner, the drawing origin. Each case's four edges, on the
image and on the page, must agree between the two sides within BOUND_MM
(0.3), and each side's must lie within BOUND_MM of where GDI+ documents the
case's ink (EXPECTED), or of the same drawing made in another unit
(SAME_AS). Prints a table of both sides' boxes, how far apart they are and
how far each is off its expectation, then each failure, naming the side;
exits 1 on any. With --expected, one side alone (the Linux GDI+'s) is held to
the expectations.

The rows of README.md's table of differences that come from this probe are
LISTED: where Wine's page departs from GDI+'s documented behaviour, ours is
still held to the expectation and Wine's must still depart from it (a row
that no longer shows is a failure: take it out of the table); where the two
sides' ink ends differ on the 96-dpi image by where each rasterises glyphs,
both are held to each other within the pixels listed.
"""

import os
import subprocess
import sys
import tempfile

import numpy


PT = 25.4 / 72
# Where each case's ink must be by GDI+'s documented behaviour, as left,
# top, right, bottom: in millimetres, or ("px", ...) in device pixels, or
# ("display", ...) in GDI+'s display unit. A
# gradient's ink is where it is darker than mid-grey; a logo's its black
# quarter. Text has none: its extent is the font's.
EXPECTED = {
    "mm_box": (12, 8, 53, 35),
    "halfmm_box": (12, 8, 53, 35),
    "halfmm_group_box": (15, 10, 45, 30),
    "group_halfmm_box": (15, 11, 47, 29),
    "halfmm_clip": (20, 15, 45, 35),
    "px2_box": ("px", 40, 30, 160, 110),
    "pt_half_box": (30 * PT, 20 * PT, 130 * PT, 80 * PT),
    "inch_box": (12.7, 10.16, 38.1, 25.4),
    "mm_pen_outline": (19, 14, 51, 36),
    # (15, 20)-(45, 40) turned by 30 degrees about (30, 30).
    "mm_rotated_box": (12.01, 13.84, 47.99, 46.16),
    "mm_gradient": (10, 10, 35, 30),
    "pt2_gradient": (20 * PT, 60 * PT, 100 * PT, 100 * PT),
    "mm_image": (20, 15, 25, 20),
    "pt_image": (50 * PT, 40 * PT, 80 * PT, 55 * PT),
    "px_path": ("px", 12, 14, 52, 44),
    "pt_clip_path": (40 * PT, 30 * PT, 140 * PT, 80 * PT),
    "mm_texture": (22, 22, 35, 25),
    "pt_radial": (80 * PT, 65 * PT, 120 * PT, 95 * PT),
    "pt_ellipse": (50 * PT, 50 * PT, 150 * PT, 110 * PT),
    "inch_ellipse": (0.4 * 25.4, 0.4 * 25.4, 1.6 * 25.4, 1.2 * 25.4),
    "document_box": (25.4, 200 / 300 * 25.4, 3 * 25.4, 500 / 300 * 25.4),
    # GDI+'s display unit: a pixel on a screen's image, 1/100 inch on a printer.
    "display_box": ("display", 50, 40, 150, 100),
    "restored_unit_box": ("px", 12, 8, 53, 35),
    "mm_group_scaled_clip": (10, 12, 30, 28),
}
# Cases drawn at the same place as another, in another unit or scale.
SAME_AS = {"halfmm_text": "mm_text", "mm2_text_box": "mm_text_box"}
# README.md's table of differences, the rows this probe shows. "departs":
# Wine's ink lies more than the bound off the expected geometry, ours within
# it. A number: the two sides' edges lie within that many device pixels of
# each other, not within the bound.
WINE_PAGE_PAINTS_TRANSPARENT = "departs"
LISTED = {
    ("pt2_gradient", "page"): WINE_PAGE_PAINTS_TRANSPARENT,
    ("mm_image", "page"): WINE_PAGE_PAINTS_TRANSPARENT,
    ("pt_image", "page"): WINE_PAGE_PAINTS_TRANSPARENT,
    ("pt_radial", "page"): WINE_PAGE_PAINTS_TRANSPARENT,
    ("mm_upright_caption", "image"): 2,
    ("mm_turned_text", "image"): 2,
    ("mm_turned_text_box", "image"): 2,
}


def expected_mm(name, on, dpi):
    box = EXPECTED.get(name)
    if box is None or not isinstance(box[0], str):
        return box
    per_inch = 100.0 if box[0] == "display" and on == "page" else dpi
    return tuple(v * 25.4 / per_inch for v in box[1:])


def read_pgm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos : pos + 1].isspace():
            pos += 1
        if data[pos : pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    width, height = int(fields[1]), int(fields[2])
    return numpy.frombuffer(data, numpy.uint8, width * height, pos + 1).reshape(height, width)


def ink_box(grey):
    """(left, top, right, bottom) in pixels, right and bottom exclusive."""
    ink = grey < 128
    rows = numpy.flatnonzero(ink.any(axis=1))
    cols = numpy.flatnonzero(ink.any(axis=0))
    if rows.size == 0:
        return None
    return cols[0], rows[0], cols[-1] + 1, rows[-1] + 1


def read_probe(path):
    images, pages, stopped, statuses = {}, [], None, []
    with open(path, encoding="ascii", errors="replace") as f:
        for line in f:
            w = line.split()
            if not w:
                continue
            if w[0] == "image":
                images[w[1]] = None if w[2] == "none" else tuple(float(v) for v in w[2:6])
            elif w[0] == "page":
                pages.append((int(w[1]), w[2], float(w[3]), float(w[4]), float(w[5])))
            elif w[0] == "stopped":
                stopped = int(w[1])
            elif w[0] == "status":
                statuses.append(line.strip())
    return images, pages, stopped, statuses


def page_boxes(document, pages, work):
    """Each page's ink box in mm from its drawing origin, by case name."""
    boxes = {}
    if not pages:
        return boxes
    dpi = pages[0][4]
    out = os.path.join(work, "page-%d.pgm")
    subprocess.run(["gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=pgmraw",
                    f"-r{dpi:.0f}", f"-sOutputFile={out}", document], check=True)
    for index, name, left, top, page_dpi in pages:
        path = out % index
        if not os.path.exists(path):
            boxes[name] = None
            continue
        box = ink_box(read_pgm(path))
        os.remove(path)
        mm = 25.4 / page_dpi
        boxes[name] = None if box is None else (box[0] * mm - left, box[1] * mm - top,
                                                box[2] * mm - left, box[3] * mm - top)
    return boxes


def fmt(box):
    return "none" if box is None else "%.2f..%.2f x %.2f..%.2f" % (box[0], box[2], box[1], box[3])


def load(label, text, document, work, failures):
    """The side's image and page boxes by case name, and its page dpi."""
    images, pages, stopped, statuses = read_probe(text)
    failures += [f"{label}: {s}" for s in statuses]
    if stopped != 1:
        failures.append(f"{label}: StopPrinting gave {stopped}")
    boxes = page_boxes(document, pages, work) if stopped == 1 else {}
    return {"image": images, "page": boxes}, (pages[0][4] if pages else 300.0)


def off_expected(name, on, side, dpi, bound, failures):
    """How far the side's box is from its expectation (None: it has none)."""
    box = side[1][on].get(name)
    want = expected_mm(name, on, 96.0 if on == "image" else dpi) if name not in SAME_AS \
        else side[1][on].get(SAME_AS[name])
    if box is None or want is None:
        return None
    off = max(abs(a - b) for a, b in zip(box, want))
    if side[0] == "Wine" and LISTED.get((name, on)) == WINE_PAGE_PAINTS_TRANSPARENT:
        if off <= bound:
            failures.append(f"{name} on the {on}: Wine's edges within {bound} mm of the expected "
                            f"geometry, as ours: the row is no difference any more")
        return off
    if off > bound:
        what = f"the same drawing as {SAME_AS[name]}" if name in SAME_AS else "the expected geometry"
        failures.append(f"{name} on the {on}: {side[0]}'s edges {off:.2f} mm off {what} "
                        f"({fmt(box)}, not {fmt(want)})")
    return off


def main(argv):
    alone = len(argv) == 4 and argv[1] == "--expected"
    if not alone and len(argv) not in (5, 6):
        raise SystemExit(__doc__)
    bound = float(argv[5]) if len(argv) == 6 else 0.3
    failures = []
    with tempfile.TemporaryDirectory() as work:
        if alone:
            sides = [("Linux",) + load("Linux", argv[2], argv[3], work, failures)]
        else:
            sides = [(label,) + load(label, text, document, work, failures)
                     for label, text, document in (("Wine", argv[1], argv[2]),
                                                   ("Linux", argv[3], argv[4]))]
    names = list(sides[0][1]["image"])
    if any(set(names) != set(side[1]["image"]) for side in sides):
        failures.append("the two sides drew different cases")
    print("%-20s %-6s " % ("case", "on") + "".join("%-30s " % f"{side[0]} (mm)" for side in sides) +
          ("%-6s " % "apart" if len(sides) == 2 else "") + "off the expected geometry")
    for name in names:
        for on in ("image", "page"):
            # Against what GDI+ documents, or the same drawing elsewhere.
            offs = []
            for side in sides:
                off = off_expected(name, on, side, side[2], bound, failures)
                if off is not None:
                    offs.append(f"{side[0]} {off:.2f}")
            boxes = [side[1][on].get(name) for side in sides]
            line = "%-20s %-6s " % (name, on) + "".join("%-30s " % fmt(b) for b in boxes)
            if any(b is None for b in boxes):
                print(line)
                failures.append(f"{name} on the {on}: no ink (" +
                                ", ".join(f"{side[0]} {fmt(b)}" for side, b in zip(sides, boxes)) + ")")
                continue
            if len(sides) == 2:
                worst = max(abs(a - b) for a, b in zip(*boxes))
                line += "%-6.2f " % worst
                listed = LISTED.get((name, on))
                pixels = 25.4 / (96.0 if on == "image" else sides[0][2])
                allowed = bound if listed is None else None if listed == WINE_PAGE_PAINTS_TRANSPARENT \
                    else listed * pixels + 0.005
                if listed is not None:
                    line += "(listed) "
                if allowed is not None and worst > allowed:
                    failures.append(f"{name} on the {on}: edges {worst:.2f} mm apart "
                                    f"(Wine {fmt(boxes[0])}, Linux {fmt(boxes[1])})")
            print(line + " ".join(offs))
    for f in failures:
        print(f"FAIL {f}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
