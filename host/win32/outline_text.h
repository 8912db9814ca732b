// Glyph outlines as GDI+ lays text out with no string format, on a GDI+
// that refuses GdipAddPathString without one (measured on Wine 8's:
// InvalidParameter and an empty path, so outlined text could only be filled)
// and lays the glyphs out with a format as typographic text, without the
// sixth of an em of padding GDI+ puts before a line with no format (the
// caption's "O" at 22 pixels instead of 44 on the test picture).
//
// The runtime hands the library GdipAddPathString wrapped. A probe, made
// once at the first outline asked for with no format, adds one letter to a
// path of its own with no format and with a new default format. When only
// the second is taken, every outline asked for with no format is added with
// a new default format, its layout moved right by a sixth of the em and,
// when it has a width, narrowed by a sixth on each side: where GDI+ would
// lay the line out. Otherwise the call goes straight through.
#pragma once

namespace ornavell {

// The wrapper for GdipAddPathString found in module, calling function;
// function itself for any other name.
void* OutlineTextEntry(void* module, const char* name, void* function);

// Forgets the probe's finding; called before GdiplusShutdown.
void ReleaseOutlineText();

} // namespace ornavell
