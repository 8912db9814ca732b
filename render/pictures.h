// The pictures ornavell-render can draw, by the name --picture takes. Each
// opens its own canvas on the output it is given, in the GDI+ page unit given
// (UnitPixel for the screen image, UnitMillimeter for the page).
#pragma once

#include "gallery.h"
#include "host/output.h"
#include "test_picture.h"

#include <cstdint>

struct Picture {
    const char* name;
    void (*draw)(ornavell::DrawingOutput output, std::int32_t unit);
};

// The gallery without its image: this host's images are not bitmaps a GDI+
// image can be made from, so its image and texture cells show their frames
// and labels only.
inline void DrawGalleryHere(ornavell::DrawingOutput output, std::int32_t unit) {
    DrawGallery(output, unit, 0);
}

// The first is the default.
inline constexpr Picture Pictures[] = {
    {"test", DrawTestPicture},
    {"gallery", DrawGalleryHere},
};
