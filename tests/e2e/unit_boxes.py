#!/usr/bin/python3
"""Compares unit_probe's cases drawn by Wine's GDI+ and by the Linux GDI+.

    unit_boxes.py WINE.txt WINE_PAGES LINUX.txt LINUX_PAGES [BOUND_MM]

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
exits 1 on any.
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


def main(argv):
    if len(argv) not in (5, 6):
        raise SystemExit(__doc__)
    bound = float(argv[5]) if len(argv) == 6 else 0.3
    sides = []
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for label, text, document in (("Wine", argv[1], argv[2]), ("Linux", argv[3], argv[4])):
            images, pages, stopped, statuses = read_probe(text)
            failures += [f"{label}: {s}" for s in statuses]
            if stopped != 1:
                failures.append(f"{label}: StopPrinting gave {stopped}")
            sides.append((images, page_boxes(document, pages, work) if stopped == 1 else {}))
    (wine_images, wine_pages), (linux_images, linux_pages) = sides
    names = list(wine_images)
    if set(names) != set(linux_images):
        failures.append("the two sides drew different cases")
    page_dpi = 300.0
    for text in (argv[1], argv[3]):
        pages = read_probe(text)[1]
        if pages:
            page_dpi = pages[0][4]
    print("%-20s %-6s %-30s %-30s %-6s %s" % ("case", "on", "Wine (mm)", "Linux (mm)", "apart",
                                              "off the expected geometry"))
    for name in names:
        for on, wine, linux in (("image", wine_images.get(name), linux_images.get(name)),
                                ("page", wine_pages.get(name), linux_pages.get(name))):
            # Against what GDI+ documents, or the same drawing elsewhere.
            expected = expected_mm(name, on, 96.0 if on == "image" else page_dpi)
            off = {}
            for side, box, boxes in (("Wine", wine, wine_images if on == "image" else wine_pages),
                                     ("Linux", linux, linux_images if on == "image" else linux_pages)):
                want = expected if name not in SAME_AS else boxes.get(SAME_AS[name])
                if box is not None and want is not None:
                    off[side] = max(abs(a - b) for a, b in zip(box, want))
                    if off[side] > bound:
                        what = f"the same drawing as {SAME_AS[name]}" if name in SAME_AS else \
                            "the expected geometry"
                        failures.append(f"{name} on the {on}: {side}'s edges {off[side]:.2f} mm off "
                                        f"{what} ({fmt(box)}, not {fmt(want)})")
            offs = " ".join(f"{side} {v:.2f}" for side, v in off.items())
            if wine is None or linux is None:
                print("%-20s %-6s %-30s %-30s" % (name, on, fmt(wine), fmt(linux)))
                failures.append(f"{name} on the {on}: no ink (Wine {fmt(wine)}, Linux {fmt(linux)})")
                continue
            worst = max(abs(a - b) for a, b in zip(wine, linux))
            print("%-20s %-6s %-30s %-30s %-6.2f %s" % (name, on, fmt(wine), fmt(linux), worst, offs))
            if worst > bound:
                failures.append(f"{name} on the {on}: edges {worst:.2f} mm apart "
                                f"(Wine {fmt(wine)}, Linux {fmt(linux)})")
    for f in failures:
        print(f"FAIL {f}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
