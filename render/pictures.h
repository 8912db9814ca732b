// The pictures ornavell-render can draw, by the name --picture takes. Each
// opens its own canvas on the output it is given, in the GDI+ page unit given
// (UnitPixel for the screen image, UnitMillimeter for the page).
#pragma once

#include "gallery.h"
#include "host/image.h"
#include "host/output.h"
#include "test_picture.h"

#include <cstdint>

struct Picture {
    const char* name;
    void (*draw)(ornavell::DrawingOutput output, std::int32_t unit);
    int screenHeight; // of the 800-pixel-wide screen image, as the program's window
};

// The gallery with its picture, drawn by the library into a small image of
// the host's, as the gallery program does on Win32; GDI+ keeps its own copy.
inline void DrawGalleryHere(ornavell::DrawingOutput output, std::int32_t unit) {
    ornavell::HostImage* tile = ornavell::CreateImage(GalleryTileSize, GalleryTileSize, 24);
    DrawGalleryTile(ornavell::ImageOutput(tile));
    ornavell::ImageHandle picture = ornavell::ImageFromBitmap(ornavell::ImageBitmap(tile));
    ornavell::FreeImage(tile);
    ornavell::HostImage* rows = ornavell::CreateImage(GalleryPixelsSize, GalleryPixelsSize, 24);
    WriteGalleryPixels(ornavell::WritableImagePixels(rows), ornavell::ImageStride(rows));
    ornavell::ImageHandle written = ornavell::ImageFromBitmap(ornavell::ImageBitmap(rows));
    ornavell::FreeImage(rows);
    DrawGallery(output, unit, picture, written);
    ornavell::DisposeImage(written);
    ornavell::DisposeImage(picture);
}

// The first is the default.
inline constexpr Picture Pictures[] = {
    {"test", DrawTestPicture, 600},
    {"gallery", DrawGalleryHere, 980},
};
