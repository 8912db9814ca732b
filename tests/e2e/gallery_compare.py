#!/usr/bin/python3
"""Compares the gallery drawn by Wine's GDI+ with the gallery drawn by ours.

    gallery_compare.py WINE.ppm WINE_OFF_X WINE_OFF_Y LINUX.ppm LINUX_OFF_X LINUX_OFF_Y DPI

Both rasters are of the same sheet (a screenshot of the window's client
area, or a printed page) at DPI, the sheet's origin at the offsets given in
millimetres. Each cell's drawing area (gallery_cells.py's grid) is compared:

- a cell of shapes by the IoU of the two ink masks (intersection over
  union), a pixel being ink when one of its channels is more than half way
  from white: at least 0.97;
- a cell of text by its text lines: long straight strokes (8 mm or more:
  frames, baselines, clip edges) are set aside, the rest of the ink split
  into lines at the rows without ink, and each line's width, from its first
  inked column to its last, must be within 2% of the other side's (or 1.5
  pixels, the raster's own step), with as many lines on both.

For a cell of shapes it also prints, not as a check, the share of both
sides' ink lying within one pixel of the other's ink, which tells a cell
whose edges differ by anti-aliasing or half a pixel from one whose geometry
differs.

Prints one line a cell, then each failure; exits 1 on any.
"""
import sys

import numpy

import gallery_cells

# The cells whose drawing is text (their frames and guide lines aside).
TEXT_CELLS = {
    "serif", "sans-serif", "monospace", "outlined text", "rotated text",
    "DrawTextBox, aligned", "DrawTextBox, wrapped", "TextEllipsis", "TextBaseline",
    "GetFontMetrics", "SetTextAlign, GetTextAdvance", "SetTabWidth", "SetLineSpacing",
    "SetLetterSpacing", "TextJustify",
}
MIN_IOU = 0.97
WIDTH_SHARE = 0.02
STRAIGHT_MM = 8.0


def read_ppm(path):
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
    if fields[0] != b"P6" or fields[3] != b"255":
        raise SystemExit(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    rgb = numpy.frombuffer(data, numpy.uint8, width * height * 3, pos + 1)
    return rgb.reshape(height, width, 3)


def darkness(rgb):
    """How far each pixel is from white on its farthest channel, 0 to 255."""
    return (255 - rgb.astype(numpy.int16)).max(axis=2)


def runs(values):
    """(start, end) of each run of True in a 1-D array, end exclusive."""
    padded = numpy.concatenate(([False], values, [False]))
    edges = numpy.flatnonzero(padded[1:] != padded[:-1])
    return list(zip(edges[0::2], edges[1::2]))


def without_straight_strokes(mask, faint, length):
    """mask less every straight horizontal or vertical stroke of faint (a
    looser mask, so that an anti-aliased line is found whole) at least
    length long, with a pixel on each side of it."""
    out = mask.copy()
    h, w = mask.shape
    for y in range(h):
        for a, b in runs(faint[y]):
            if b - a >= length:
                out[max(y - 1, 0) : y + 2, a:b] = False
    for x in range(w):
        for a, b in runs(faint[:, x]):
            if b - a >= length:
                out[a:b, max(x - 1, 0) : x + 2] = False
    return out


def text_lines(dark, length):
    """Each text line's width in pixels, top to bottom."""
    text = without_straight_strokes(dark > 127, dark > 40, length)
    bands = [list(band) for band in runs(text.any(axis=1))]
    # A band much lower than the tallest is part of a line (an i's dot, an
    # accent, a comma parted from its line by a blank row): it joins the
    # nearer neighbour.
    tallest = max((b - a for a, b in bands), default=0)
    i = 0
    while len(bands) > 1 and i < len(bands):
        a, b = bands[i]
        if b - a >= 0.4 * tallest:
            i += 1
            continue
        above = a - bands[i - 1][1] if i > 0 else None
        below = bands[i + 1][0] - b if i + 1 < len(bands) else None
        if below is None or (above is not None and above <= below):
            bands[i - 1][1] = b
        else:
            bands[i + 1][0] = a
        del bands[i]
        i = 0
    widths = []
    for a, b in bands:
        cols = numpy.flatnonzero(text[a:b].any(axis=0))
        widths.append(int(cols[-1] - cols[0] + 1))
    return widths


def dilated(mask):
    """mask grown by one pixel in the eight directions."""
    out = mask.copy()
    padded = numpy.pad(mask, 1)
    h, w = mask.shape
    for dy in (0, 1, 2):
        for dx in (0, 1, 2):
            out |= padded[dy : dy + h, dx : dx + w]
    return out


def near_share(a, b):
    """The share of both masks' ink within a pixel of the other's ink."""
    total = a.sum() + b.sum()
    return (numpy.logical_and(a, dilated(b)).sum() + numpy.logical_and(b, dilated(a)).sum()) / total \
        if total else 1.0


def cell(mask, index, off_x, off_y, px_per_mm):
    x, y = gallery_cells.cell_origin(index, off_x, off_y)
    x0, y0 = int(round(x * px_per_mm)), int(round(y * px_per_mm))
    w = int(round(gallery_cells.CELL_W * px_per_mm))
    h = int(round(gallery_cells.DRAWING_H * px_per_mm))
    return mask[y0 : y0 + h, x0 : x0 + w]


def main(argv):
    if len(argv) != 8:
        raise SystemExit(__doc__)
    wine = darkness(read_ppm(argv[1]))
    linux = darkness(read_ppm(argv[4]))
    wine_off = float(argv[2]), float(argv[3])
    linux_off = float(argv[5]), float(argv[6])
    px_per_mm = float(argv[7]) / 25.4
    straight = STRAIGHT_MM * px_per_mm
    failures = []
    ious = []
    for i, label in enumerate(gallery_cells.LABELS):
        a = cell(wine, i, *wine_off, px_per_mm)
        b = cell(linux, i, *linux_off, px_per_mm)
        if a.shape != b.shape:
            failures.append(f"cell {i} ({label}): off the raster")
            continue
        if label in TEXT_CELLS:
            wa, wb = text_lines(a, straight), text_lines(b, straight)
            worst = 0.0
            if len(wa) != len(wb):
                failures.append(f"{label}: {len(wa)} text lines on Wine, {len(wb)} on Linux")
            for p, q in zip(wa, wb):
                share = abs(p - q) / max(p, q)
                worst = max(worst, share)
                if share > WIDTH_SHARE and abs(p - q) > 1.5:
                    failures.append(f"{label}: a line {p} px wide on Wine, {q} px on Linux "
                                    f"({100 * share:.1f}%)")
            print(f"{label:32s} text lines (px) Wine {wa} Linux {wb}, worst {100 * worst:.1f}%")
        else:
            a, b = a > 127, b > 127
            union = numpy.logical_or(a, b).sum()
            iou = numpy.logical_and(a, b).sum() / union if union else 1.0
            ious.append(iou)
            # Not a check: how much of the difference is within a pixel of
            # the other side's ink (anti-aliased against aliased edges, a
            # stroke half a pixel over), for telling those from real ones.
            print(f"{label:32s} IoU {iou:.3f}  (ink within 1 px of the other's: "
                  f"{near_share(a, b):.3f})")
            if iou < MIN_IOU:
                failures.append(f"{label}: IoU {iou:.3f}")
    if ious:
        print(f"shape cells: {len(ious)}, lowest IoU {min(ious):.3f}, mean {numpy.mean(ious):.3f}")
    for f in failures:
        print(f"FAIL {f}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
