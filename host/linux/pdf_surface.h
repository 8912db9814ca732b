// Pages drawn straight to PDF. The GDI+ module draws a PostScript page on a cairo
// PostScript surface, made by cairo_ps_surface_create and then used only as
// a surface (cairo_create, cairo_show_page, cairo_surface_destroy: nothing
// PostScript-specific). The runtime defines cairo_ps_surface_create itself
// and exports it from the program (the host's link options), so that
// the GDI+ module's call comes here: while a page of the runtime's is being made
// it gives the GDI+ module cairo's PDF surface of the same size over the same
// file instead, from the libcairo the module loaded; every other call goes
// on to cairo's own. The page is then a whole PDF once it ends, with no
// conversion and no second process.
//
// Where the program does not export the definition (linked without the
// host's options), the GDI+ module's call never comes here and the page is
// PostScript; the page then knows it and is converted as before.
#pragma once

namespace ornavell {

// Makes the next surface the GDI+ module asks for, within the page's making, a
// PDF one; then tells whether it was.
void WantPdfSurface();
bool MadePdfSurface();

} // namespace ornavell
