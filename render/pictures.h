// The pictures ornavell-render can draw, by the name --picture takes. Each
// opens its own canvas on the output it is given, in the GDI+ page unit given
// (UnitPixel for the screen image, UnitMillimeter for the page).
#pragma once

#include "host/output.h"
#include "test_picture.h"

#include <cstdint>

struct Picture {
    const char* name;
    void (*draw)(ornavell::DrawingOutput output, std::int32_t unit);
};

// The first is the default.
inline constexpr Picture Pictures[] = {
    {"test", DrawTestPicture},
};
