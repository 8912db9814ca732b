#!/usr/bin/python3
"""Measures the test picture on a raster of the screen or of the printed page.

    measure.py screen SHOT.pgm DPI CAPTION OTHER...
    measure.py page PAGE.pgm DPI PROBE.txt CAPTION OTHER...

Both find the square's two vertical edges (the only strokes longer than
40 mm), and from them the square's top, the caption frame and the diagonal;
positions are stroke centres, in millimetres at the raster's resolution.

The screen check wants the square's edges 100 mm apart and the resolution
caption inked right of the square's top-right corner. The page check wants,
besides, the whole square 100 mm on both axes, its diagonal, the frame as wide
as the caption's measured width and as high as its line height (whole
millimetres, as the picture rounds it), the square's top on the frame's
bottom, the picture 5 mm in from the printable area's corner, and a 1 mm pen;
PROBE.txt is what printer_probe printed for the same printer. On both, the
resolution caption must look more like CAPTION, rendered in the same font,
than like any OTHER caption.

The title "Ornavell" is ink too where GDI+ cannot outline it and the library
fills it instead; on Wine's page it then reaches below its frame. The other
diagonal is not probed under the title's line box, and where that box reaches
below the square's top the resolution caption is read from the frame's right
edge on.

Prints what it measured, one item a line, then each failed check; exits 1 on
any failure.
"""

import subprocess
import sys
import tempfile

INK_BELOW = 128  # grey levels below this are ink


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
    if fields[0] != b"P5" or fields[3] != b"255":
        raise SystemExit(f"{path}: not an 8-bit binary PGM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1 : pos + 1 + width * height]
    table = bytes(1 if v < INK_BELOW else 0 for v in range(256))
    return width, height, pixels.translate(table)


class Raster:
    def __init__(self, path, dpi):
        self.width, self.height, self.ink = read_pgm(path)
        self.px_per_mm = dpi / 25.4

    def mm(self, px):
        return px / self.px_per_mm

    def px(self, mm):
        return mm * self.px_per_mm

    def column(self, x, y0=0, y1=None):
        y1 = self.height if y1 is None else y1
        return self.ink[y0 * self.width + x : y1 * self.width : self.width]

    def row(self, y, x0=0, x1=None):
        x1 = self.width if x1 is None else x1
        return self.ink[y * self.width + x0 : y * self.width + x1]

    def at(self, x, y):
        x, y = int(x), int(y)
        return 0 <= x < self.width and 0 <= y < self.height and self.ink[y * self.width + x] == 1

    def ink_near(self, x, y, radius):
        return any(self.at(x + dx, y + dy) for dx in range(-radius, radius + 1)
                   for dy in range(-radius, radius + 1))

    def bbox(self, x0, y0, x1, y1):
        """Ink bounding box [x0, x1) x [y0, y1) as (left, top, right, bottom), or None."""
        x0, y0 = max(0, int(x0)), max(0, int(y0))
        x1, y1 = min(self.width, int(x1)), min(self.height, int(y1))
        rows = [y for y in range(y0, y1) if 1 in self.row(y, x0, x1)]
        if not rows:
            return None
        cols = [x for x in range(x0, x1) if 1 in self.column(x, rows[0], rows[-1] + 1)]
        return cols[0], rows[0], cols[-1] + 1, rows[-1] + 1


def runs(flags):
    """[start, end) of each stretch of true values."""
    found, start = [], None
    for i, flag in enumerate(flags):
        if flag and start is None:
            start = i
        elif not flag and start is not None:
            found.append((start, i))
            start = None
    if start is not None:
        found.append((start, len(flags)))
    return found


def longest_run(data):
    found = runs([v == 1 for v in data])
    return max(found, key=lambda r: r[1] - r[0]) if found else None


class Failed(Exception):
    pass


def measure(r, clipped_ok):
    """The picture's strokes in pixels: a dict of stroke centres and widths."""
    m = {}
    long_px = r.px(40)
    counts = [r.column(x).count(1) for x in range(r.width)]
    edges = runs([c >= long_px for c in counts])
    if len(edges) != 2:
        raise Failed(f"expected the square's two edges as the only strokes over 40 mm, found {len(edges)}")
    (l0, l1), (r0, r1) = edges
    m["left"], m["right"] = (l0 + l1) / 2, (r0 + r1) / 2
    m["pen"] = ((l1 - l0) + (r1 - r0)) / 2
    half = m["pen"] / 2

    # The right edge runs from the square's top to its bottom, the left edge
    # from the frame's top (the frame stands on the square) to the same bottom.
    top, bottom = longest_run(r.column(int(m["right"])))
    m["top"] = top + half
    m["clipped"] = bottom >= r.height
    if m["clipped"] and not clipped_ok:
        raise Failed("the square's bottom edge is off the raster")
    m["bottom"] = None if m["clipped"] else bottom - half
    frame_top, _ = longest_run(r.column(int(m["left"])))
    m["frame_top"] = frame_top + half

    # The frame's right edge: the one other column inked through the band
    # between the frame's top and bottom edges.
    y0, y1 = int(m["frame_top"] + m["pen"]), int(m["top"] - m["pen"])
    if y1 - y0 < 2:
        raise Failed("no room between the frame's top and the square's top")
    band = [r.column(x, y0, y1).count(1) >= 0.9 * (y1 - y0) for x in range(r.width)]
    sides = [s for s in runs(band) if s[0] > l1]
    if len(sides) != 1:
        raise Failed(f"expected one right edge of the frame, found {len(sides)}")
    m["frame_right"] = (sides[0][0] + sides[0][1]) / 2
    # Its bottom is where that edge ends, wherever the square's top is.
    _, frame_bottom = longest_run(r.column(int(m["frame_right"])))
    m["frame_bottom"] = frame_bottom - half
    return m


# The title "Ornavell" is drawn at the frame's top-left corner in 30 mm Arial,
# whose line is 2355/2048 em high. Where GDI+ cannot outline it, the library
# fills it; on Wine's printed page its frame is sized by a font height Wine
# converts with 96 dpi, so the filled title then reaches below the frame, over
# the square's top and the resolution caption.
TITLE_LINE_MM = 30.0 * 2355 / 2048


def title_reach(r, m):
    """The bottom of the title's line box, in raster rows."""
    return m["frame_top"] + r.px(TITLE_LINE_MM)


def diagonal_faults(r, m, bottom):
    """Points on the diagonal without ink, and points on the other diagonal with ink.

    Points on the other diagonal that lie under the title's line box are
    the title's to ink and are not looked at.
    """
    faults = []
    for i in range(1, 10):
        t = i / 10
        x, y = m["left"] + t * (m["right"] - m["left"]), m["top"] + t * (bottom - m["top"])
        if y >= r.height:
            break
        if not r.ink_near(x, y, 1):
            faults.append(f"no diagonal at {int(t * 100)}%")
        xo = m["right"] - t * (m["right"] - m["left"])
        under_title = y - 1 <= title_reach(r, m) and xo - 1 <= m["frame_right"]
        if i != 5 and not under_title and r.ink_near(xo, y, 1):
            faults.append(f"ink on the other diagonal at {int(t * 100)}%")
    return faults


def caption_box(r, m):
    """The ink right of the square's top-right corner, where the resolution caption goes.

    It starts a pen's width below the corner: the frame, wider than the square,
    stands on the same line. Returns the box and whether its left side is a
    cut: where the title's line box reaches below the corner, the title may
    ink the caption's start, so only what lies right of the frame is taken,
    from the frame's right edge on.
    """
    x0, y0 = m["right"] + m["pen"], m["top"] + m["pen"]
    cut = title_reach(r, m) > y0
    if cut:
        x0 = max(x0, m["frame_right"] + m["pen"])
    box = r.bbox(x0, y0, m["right"] + r.px(120), m["top"] + r.px(15))
    if box is not None and cut:
        box = (int(x0), box[1], box[2], box[3])
    return box, cut


CAPTION_FONT = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"


def ink_rows(ink, width, x0, y0, x1, y1):
    """Each row of [x0, x1) x [y0, y1) as an integer, one byte (0 or 1) a pixel."""
    return [int.from_bytes(ink[y * width + x0 : y * width + x1], "big") for y in range(y0, y1)]


def rendered_rows(text, em_px):
    """text in the caption's font at em_px pixels, trimmed to its ink."""
    with tempfile.NamedTemporaryFile(suffix=".pgm") as f:
        subprocess.run(["/usr/bin/convert", "-font", CAPTION_FONT, "-pointsize", f"{em_px:.2f}",
                        f"label:{text}", "-trim", "+repage", "-depth", "8", f.name], check=True)
        width, height, ink = read_pgm(f.name)
    return width, ink_rows(ink, width, 0, 0, width, height)


def likeness(r, box, text, em_px, cut=False):
    """Ink in common over ink in either, best over small shifts: 1 is a perfect match.

    Where the caption runs off the raster's edge only the visible part is
    compared; where its left side is cut (caption_box), only its right part,
    against the same part of the rendered text.
    """
    left, top, right, bottom = box
    seen_w = right - left
    seen = ink_rows(r.ink, r.width, left, top, right, bottom)
    cand_w, cand = rendered_rows(text, em_px)
    span = seen_w if right >= r.width or cut else max(seen_w, cand_w) + 4
    mask = (1 << (8 * span)) - 1
    seen = [(row << 8 * (span - seen_w)) & mask for row in seen]
    best = 0.0
    for dy in range(-2, 3):
        for dx in range(-2, 3):
            both = either = 0
            for y, row in enumerate(seen):
                c = cand[y - dy] if 0 <= y - dy < len(cand) else 0
                if cut:  # right-aligned: the rendered text's last span pixels
                    c = (c >> 8 * dx if dx >= 0 else c << -8 * dx) & mask
                else:
                    c = ((c << 8 * span) >> 8 * (cand_w + dx)) & mask
                both += (row & c).bit_count()
                either += (row | c).bit_count()
            best = max(best, both / either if either else 0.0)
    return best


def caption_reads(r, box, cut, em_mm, want, others):
    """Faults unless the caption looks most like want among want and others."""
    em_px = r.px(em_mm)
    scores = {text: likeness(r, box, text, em_px, cut) for text in [want] + others}
    print("caption_likeness " + ", ".join(f"'{t}' {v:.2f}" for t, v in scores.items()))
    best = max(scores, key=scores.get)
    if best != want or scores[want] < 0.6:
        return [f"the caption does not read '{want}'"]
    return []


def check(failures, what, value, want, tolerance):
    print(f"{what} {value:.3f} (want {want:.3f} +- {tolerance})")
    if abs(value - want) > tolerance:
        failures.append(f"{what} is {value:.3f}, not {want:.3f} +- {tolerance}")


def screen(path, dpi, captions):
    r = Raster(path, dpi)
    m = measure(r, clipped_ok=True)
    failures = []
    check(failures, "square_edges_px", m["right"] - m["left"], r.px(100), 1.0)
    bottom = m["bottom"] if m["bottom"] is not None else m["top"] + r.px(100)
    failures += diagonal_faults(r, m, bottom)
    box, cut = caption_box(r, m)
    print(f"caption_px {box}{' cut' if cut else ''}")
    if box is None:
        failures.append("no ink right of the square's top-right corner")
    else:
        failures += caption_reads(r, box, cut, 12.0, captions[0], captions[1:])
    return failures


def read_probe(path):
    values = {}
    with open(path) as f:
        for line in f:
            key, *fields = line.split()
            if key == "error":
                raise SystemExit(f"printer probe: {line.strip()}")
            if key != "printer":
                values[key] = [float(n) for n in fields]
    return values


def page(path, dpi, probe_path, captions):
    probe = read_probe(probe_path)
    r = Raster(path, dpi)
    m = measure(r, clipped_ok=False)
    failures = []
    off_x, off_y = probe["offset_mm"]
    line_height = round(probe["line_height_mm"][0])  # ties to even, as the picture rounds
    check(failures, "pen_mm", r.mm(m["pen"]), 1.0, 0.15)
    check(failures, "square_width_mm", r.mm(m["right"] - m["left"]), 100.0, 0.3)
    check(failures, "square_height_mm", r.mm(m["bottom"] - m["top"]), 100.0, 0.3)
    check(failures, "frame_width_mm", r.mm(m["frame_right"] - m["left"]),
          probe["text_width_mm"][0], 0.3)
    check(failures, "frame_height_mm", r.mm(m["frame_bottom"] - m["frame_top"]), line_height, 0.3)
    check(failures, "square_below_frame_mm", r.mm(m["top"] - m["frame_bottom"]), 0.0, 0.3)
    check(failures, "left_margin_mm", r.mm(m["left"]) - off_x, 5.0, 0.3)
    check(failures, "top_margin_mm", r.mm(m["frame_top"]) - off_y, 5.0, 0.3)
    failures += diagonal_faults(r, m, m["bottom"])
    box, cut = caption_box(r, m)
    if box is None:
        failures.append("no ink right of the square's top-right corner")
    else:
        left, top, right, bottom = (r.mm(v) for v in box)
        print(f"caption_mm left {left - r.mm(m['right']):.2f} right of the corner"
              f"{' (cut at the frame)' if cut else ''}, "
              f"top {top - r.mm(m['top']):.2f} below it, {right - left:.2f} x {bottom - top:.2f}")
        failures += caption_reads(r, box, cut, 12.0, captions[0], captions[1:])
    return failures


def main(argv):
    try:
        if len(argv) >= 5 and argv[1] == "screen":
            failures = screen(argv[2], float(argv[3]), argv[4:])
        elif len(argv) >= 6 and argv[1] == "page":
            failures = page(argv[2], float(argv[3]), argv[4], argv[5:])
        else:
            raise SystemExit(__doc__)
    except Failed as e:
        failures = [str(e)]
    for f in failures:
        print(f"FAIL {f}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
