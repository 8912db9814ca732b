#include "host/linux/pdf_surface.h"
#include "host/linux/module_entry.h"

namespace {

// A cairo surface maker, the surface left opaque.
using SurfaceMaker = void* (*)(const char* fileName, double width, double height);

bool wanted;
bool made;

// cairo's own maker of that name, from the libcairo already loaded (by
// the GDI+ module); null when there is none.
SurfaceMaker Cairo(const char* name) {
    SurfaceMaker maker = nullptr;
    ornavell::ResolveLoadedEntry("libcairo.so.2", maker, name);
    return maker;
}

} // namespace

// cairo's declaration, with its surface left opaque.
extern "C" __attribute__((visibility("default"))) void*
cairo_ps_surface_create(const char* fileName, double width, double height) {
    static const SurfaceMaker postScript = Cairo("cairo_ps_surface_create");
    static const SurfaceMaker pdf = Cairo("cairo_pdf_surface_create");
    bool asPdf = wanted && pdf != nullptr;
    wanted = false;
    made = asPdf;
    SurfaceMaker maker = asPdf ? pdf : postScript;
    return maker != nullptr ? maker(fileName, width, height) : nullptr;
}

namespace ornavell {

void WantPdfSurface() {
    wanted = true;
    made = false;
}

bool MadePdfSurface() {
    bool was = made;
    wanted = made = false;
    return was;
}

} // namespace ornavell
