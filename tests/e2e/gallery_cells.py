#!/usr/bin/env python3
"""Checks the gallery's sheet on a raster, in millimetres.

    gallery_cells.py screen|page IMAGE.pgm DPI OFFSET_X_MM OFFSET_Y_MM

The sheet's origin is at (OFFSET_X_MM, OFFSET_Y_MM) on the image: 0 0 on the
window's client area, the printable area's corner on a page. Every cell must
have ink in its drawing area; on the page a few cells are also measured:
the filled box 20 x 14 mm, the ellipse 20 x 14 mm, the image's box 24 x 18 mm
and the thickest of the line widths 2 mm. The grid is the one gallery.h
declares (GalleryLeft, GalleryTop, the cell size and its drawing height).
"""
import sys

import measure

LEFT, TOP = 3.0, 9.0
CELL_W, CELL_H, DRAWING_H = 32.5, 25.0, 22.0
COLUMNS, ROWS = 6, 10
LABELS = [
    "DrawBox", "DrawBox, outline", "DrawEllipse", "DrawEllipse, outline", "DrawLine",
    "DrawArc", "DrawPie", "DrawPie, outline", "DrawBezier", "DrawPolygon, convex",
    "DrawPolygon, crossing", "DrawPolygon, outline", "SetDashStyle", "SetLineCaps",
    "SetLineWidth", "SetHatch", "SetTexture", "RotateTexture", "DrawImage", "serif",
    "sans-serif", "monospace", "outlined text", "rotated text", "TranslateBy", "ShearBy",
    "SetTransform", "nested groups", "SaveState", "Rgba with alpha",
    "FillAlternate", "FillWinding", "StrokePath", "SetLineJoin", "SetMiterLimit",
    "DrawRoundedBox", "ClipBox", "ClipPath", "SetLinearGradient", "SetRadialGradient",
    "SetSmoothing", "DrawPolyline",
    "DrawTextBox, aligned", "DrawTextBox, wrapped", "TextEllipsis", "TextBaseline",
    "GetFontMetrics", "SetTextAlign, GetTextAdvance",
    "SetImageQuality", "SetImageTint", "SetDashPattern", "anchor caps", "DrawRegularPolygon",
    "WritableImagePixels", "SetTabWidth", "SetLineSpacing", "SetLetterSpacing", "TextJustify",
    "DrawTextRuns", "MeasureTextRuns",
]
# The grid holds the cells.
assert len(LABELS) <= COLUMNS * ROWS
# Colours count as ink here, not only dark grey levels: gold is light.
measure.INK_BELOW = 230


def cell_origin(index, off_x, off_y):
    return (off_x + LEFT + CELL_W * (index % COLUMNS), off_y + TOP + CELL_H * (index // COLUMNS))


def main(argv):
    if len(argv) != 6 or argv[1] not in ("screen", "page"):
        raise SystemExit(__doc__)
    kind, path, dpi, off_x, off_y = argv[1], argv[2], float(argv[3]), float(argv[4]), float(argv[5])
    r = measure.Raster(path, dpi)
    failures = []
    boxes = {}
    for i, label in enumerate(LABELS):
        x, y = cell_origin(i, off_x, off_y)
        box = r.bbox(r.px(x), r.px(y), r.px(x + CELL_W), r.px(y + DRAWING_H))
        if box is None:
            failures.append(f"cell {i} ({label}): no ink")
        boxes[label] = box
    print(f"{kind}: {sum(b is not None for b in boxes.values())} of {len(LABELS)} cells inked")
    if kind == "page":
        def size(label):
            left, top, right, bottom = boxes[label]
            return r.mm(right - left), r.mm(bottom - top)

        for label, want, tolerance in (("DrawBox", (20, 14), 0.3), ("DrawEllipse", (20, 14), 0.3),
                                       ("DrawImage", (24.2, 18.2), 0.4)):
            if boxes[label] is None:
                continue
            w, h = size(label)
            print(f"{label}: {w:.2f} x {h:.2f} mm")
            if abs(w - want[0]) > tolerance or abs(h - want[1]) > tolerance:
                failures.append(f"{label}: {w:.2f} x {h:.2f} mm, not {want[0]} x {want[1]}")
        # The 2 mm line of SetLineWidth, 18 mm down its cell, measured at its middle.
        x, y = cell_origin(LABELS.index("SetLineWidth"), off_x, off_y)
        column = r.column(int(r.px(x + 16)), int(r.px(y + 15.5)), int(r.px(y + 21)))
        run = measure.longest_run(column)
        thickness = r.mm(run[1] - run[0]) if run else 0.0
        print(f"SetLineWidth 2 mm line: {thickness:.2f} mm")
        if abs(thickness - 2.0) > 0.15:
            failures.append(f"SetLineWidth: the 2 mm line is {thickness:.2f} mm")
    for f in failures:
        print(f"FAIL {f}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
