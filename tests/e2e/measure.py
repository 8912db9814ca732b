#!/usr/bin/python3
"""Measures the test picture on a raster of the screen or of the printed page.

    measure.py screen SHOT.pgm DPI CAPTION OTHER... [--outlined]
    measure.py page PAGE.pgm DPI PROBE.txt CAPTION OTHER... [--outlined]
                [--caption-elsewhere] [--pen-mm=W]

Both find the square's two vertical edges (the only unbroken strokes longer
than 50 mm), and from them the square's top, the caption frame and the diagonal;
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

A frame measured wider than the paper runs off its right edge; the check is
then that it does. --outlined also wants the outlined caption "Ornavell"
inked inside the frame, across most of it (a GDI+ that draws no glyph paths
leaves the frame empty). --caption-elsewhere wants the resolution caption NOT
beside the square, for a GDI+ known to place millimetre text in device units:
the check then fails once that GDI+ puts it where the picture asks.
--pen-mm=W wants the page's pen W mm wide instead of 1 mm, for a GDI+ known to
draw a millimetre pen as wide in device units.

Prints what it measured, one item a line, then each failed check; exits 1 on
any failure.
"""

import subprocess
import sys
import tempfile

from netpbm import read_netpbm

INK_BELOW = 128  # grey levels below this are ink


def read_pgm(path):
    width, height, data, start = read_netpbm(path, b"P5")
    pixels = data[start : start + width * height]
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


def longest_length(data):
    run = longest_run(data)
    return run[1] - run[0] if run else 0


class Failed(Exception):
    pass


def measure(r, clipped_ok):
    """The picture's strokes in pixels: a dict of stroke centres and widths."""
    m = {}
    long_px = r.px(50)
    # A column is on an edge when one unbroken stroke runs down it over 50 mm:
    # a heavy pen makes columns through the caption add up to as much ink,
    # but in pieces.
    counts = [r.column(x).count(1) for x in range(r.width)]
    edges = runs([c >= long_px and longest_length(r.column(x)) >= long_px
                  for x, c in enumerate(counts)])
    if len(edges) != 2:
        raise Failed(f"expected the square's two edges as the only strokes over 50 mm, found {len(edges)}")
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
    if not sides and r.column(r.width - 1, int(m["frame_top"]), int(m["frame_top"]) + 1)[0]:
        # No right edge, and the frame's top runs to the raster's edge: the
        # frame goes on beyond it. Its bottom edge is the second stroke down
        # the last column.
        m["frame_right"] = None
        strokes = runs([v == 1 for v in r.column(r.width - 1)])
        if len(strokes) < 2:
            raise Failed("the frame runs off the raster, but its bottom edge cannot be found")
        m["frame_bottom"] = strokes[1][1] - half
        return m
    if not sides:
        raise Failed("no right edge of the frame")
    # The frame holds the caption: a heavy outline inks some of its columns
    # through the band too, all left of the frame's right edge.
    m["frame_right"] = (sides[-1][0] + sides[-1][1]) / 2
    # Its bottom is where that edge ends, wherever the square's top is.
    _, frame_bottom = longest_run(r.column(int(m["frame_right"])))
    m["frame_bottom"] = frame_bottom - half
    return m


def outline_faults(r, m, text_width_px):
    """Faults unless the outlined caption is inked inside the frame, across most of it."""
    right = m["frame_right"] if m["frame_right"] is not None else r.width
    pen = m["pen"]
    box = r.bbox(m["left"] + pen, m["frame_top"] + pen, right - pen, m["frame_bottom"] - pen)
    if box is None:
        return ["no outlined caption inside the frame"]
    left, top, right_ink, bottom = box
    inside_w = min(right, m["left"] + text_width_px) - m["left"]
    inside_h = m["frame_bottom"] - m["frame_top"]
    print(f"outline_mm {r.mm(right_ink - left):.2f} x {r.mm(bottom - top):.2f} inside a frame "
          f"{r.mm(inside_w):.2f} x {r.mm(inside_h):.2f}")
    if right_ink - left < 0.6 * inside_w or bottom - top < 0.4 * inside_h:
        return ["the ink inside the frame is too small for the outlined caption"]
    return []


# The title "Ornavell" is drawn at the frame's top-left corner in 30 mm Arial,
# whose line is 2355/2048 em high. Where GDI+ cannot outline it, the library
# fills it; on Wine's printed page its frame is sized by a font height Wine
# converts with 96 dpi, so the filled title then reaches below the frame, over
# the square's top and the resolution caption.
TITLE_LINE_MM = 30.0 * 2355 / 2048


def title_reach(r, m):
    """The bottom of the title's line box, in raster rows."""
    return m["frame_top"] + r.px(TITLE_LINE_MM)


def frame_right(r, m):
    """The frame's right edge, or the raster's where the frame runs off it."""
    return m["frame_right"] if m["frame_right"] is not None else r.width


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
        under_title = y - 1 <= title_reach(r, m) and xo - 1 <= frame_right(r, m)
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
        x0 = max(x0, frame_right(r, m) + m["pen"])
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


def likeness(r, box, text, em_px, cut=False, hidden_px=0):
    """Ink in common over ink in either, best over small shifts: 1 is a perfect match.

    Where the caption runs off the raster's edge only the visible part is
    compared; up to hidden_px of its left and top may be hidden under the
    square's edges (a heavy pen), and shifts that far are tried too; where its
    left side is cut (caption_box), only its right part is compared, against
    the same part of the rendered text.
    """
    left, top, right, bottom = box
    seen_w = right - left
    seen = ink_rows(r.ink, r.width, left, top, right, bottom)
    cand_w, cand = rendered_rows(text, em_px)
    span = seen_w if right >= r.width or cut else max(seen_w, cand_w) + 4
    mask = (1 << (8 * span)) - 1
    seen = [(row << 8 * (span - seen_w)) & mask for row in seen]
    best = 0.0
    for dy in range(-2 - int(hidden_px), 3):
        for dx in range(-2 - int(hidden_px), 3):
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


def caption_reads(r, box, cut, em_mm, want, others, hidden_px=0):
    """Faults unless the caption looks most like want among want and others."""
    em_px = r.px(em_mm)
    scores = {text: likeness(r, box, text, em_px, cut, hidden_px) for text in [want] + others}
    print("caption_likeness " + ", ".join(f"'{t}' {v:.2f}" for t, v in scores.items()))
    best = max(scores, key=scores.get)
    if best != want or scores[want] < 0.6:
        return [f"the caption does not read '{want}'"]
    return []


def check(failures, what, value, want, tolerance):
    print(f"{what} {value:.3f} (want {want:.3f} +- {tolerance})")
    if abs(value - want) > tolerance:
        failures.append(f"{what} is {value:.3f}, not {want:.3f} +- {tolerance}")


def screen(path, dpi, captions, flags):
    r = Raster(path, dpi)
    m = measure(r, clipped_ok=True)
    failures = []
    check(failures, "square_edges_px", m["right"] - m["left"], r.px(100), 1.0)
    pen_mm = next((float(f.split("=", 1)[1]) for f in flags if f.startswith("--pen-mm=")), None)
    if pen_mm is not None:
        check(failures, "pen_mm", r.mm(m["pen"]), pen_mm, 0.3)
    if "--outlined" in flags:
        right = m["frame_right"] if m["frame_right"] is not None else r.width
        failures += outline_faults(r, m, right - m["left"])
    bottom = m["bottom"] if m["bottom"] is not None else m["top"] + r.px(100)
    failures += diagonal_faults(r, m, bottom)
    box, cut = caption_box(r, m)
    print(f"caption_px {box}{' cut' if cut else ''}")
    if box is None:
        failures.append("no ink right of the square's top-right corner")
    else:
        # The caption starts on the square's edge lines: a heavy pen covers
        # some of its first glyph and of its top.
        hidden = m["pen"] if m["pen"] > r.px(1.5) else 0
        failures += caption_reads(r, box, cut, 12.0, captions[0], captions[1:], hidden)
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


def page(path, dpi, probe_path, captions, flags):
    probe = read_probe(probe_path)
    r = Raster(path, dpi)
    m = measure(r, clipped_ok=False)
    failures = []
    off_x, off_y = probe["offset_mm"]
    line_height = round(probe["line_height_mm"][0])  # ties to even, as the picture rounds
    pen_mm = next((float(f.split("=", 1)[1]) for f in flags if f.startswith("--pen-mm=")), 1.0)
    check(failures, "pen_mm", r.mm(m["pen"]), pen_mm, 0.15)
    check(failures, "square_width_mm", r.mm(m["right"] - m["left"]), 100.0, 0.3)
    check(failures, "square_height_mm", r.mm(m["bottom"] - m["top"]), 100.0, 0.3)
    text_width = probe["text_width_mm"][0]
    if m["frame_right"] is not None:
        check(failures, "frame_width_mm", r.mm(m["frame_right"] - m["left"]), text_width, 0.3)
    else:
        paper_left = r.mm(r.width) - r.mm(m["left"])
        print(f"frame_width_mm beyond the paper's edge, {paper_left:.3f} from the frame's left "
              f"(want {text_width:.3f})")
        if text_width < paper_left:
            failures.append(f"the frame runs off the paper, but GDI+ measured it {text_width:.3f} mm")
    check(failures, "frame_height_mm", r.mm(m["frame_bottom"] - m["frame_top"]), line_height, 0.3)
    check(failures, "square_below_frame_mm", r.mm(m["top"] - m["frame_bottom"]), 0.0, 0.3)
    check(failures, "left_margin_mm", r.mm(m["left"]) - off_x, 5.0, 0.3)
    check(failures, "top_margin_mm", r.mm(m["frame_top"]) - off_y, 5.0, 0.3)
    failures += diagonal_faults(r, m, m["bottom"])
    if "--outlined" in flags:
        failures += outline_faults(r, m, r.px(text_width))
    box, cut = caption_box(r, m)
    if "--caption-elsewhere" in flags:
        print(f"caption beside the square: {'none' if box is None else box}")
        if box is not None:
            failures.append("ink right of the square's top-right corner, where this GDI+ was "
                            "known not to put the caption")
    elif box is None:
        failures.append("no ink right of the square's top-right corner")
    else:
        left, top, right, bottom = (r.mm(v) for v in box)
        print(f"caption_mm left {left - r.mm(m['right']):.2f} right of the corner"
              f"{' (cut at the frame)' if cut else ''}, "
              f"top {top - r.mm(m['top']):.2f} below it, {right - left:.2f} x {bottom - top:.2f}")
        failures += caption_reads(r, box, cut, 12.0, captions[0], captions[1:])
    return failures


def main(argv):
    flags = [a for a in argv if a.startswith("--")]
    argv = [a for a in argv if not a.startswith("--")]
    try:
        if len(argv) >= 5 and argv[1] == "screen":
            failures = screen(argv[2], float(argv[3]), argv[4:], flags)
        elif len(argv) >= 6 and argv[1] == "page":
            failures = page(argv[2], float(argv[3]), argv[4], argv[5:], flags)
        else:
            raise SystemExit(__doc__)
    except Failed as e:
        failures = [str(e)]
    for f in failures:
        print(f"FAIL {f}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
