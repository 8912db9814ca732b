// The Linux runtime's image, shared by the files that each do one job with
// it: the images and their drawing output (image.cpp), the GDI+ bitmap
// their pixels live in (image_bitmap.cpp), their resolution
// (image_resolution.cpp) and saving them (save_image.cpp).
//
// The pixels live where the GDI+ module draws them: 32-bit B, G, R, x rows under
// a GDI+ bitmap of the runtime's, made at the first canvas, the first
// ImageBitmap or the first save, and kept until the image is freed. Opening
// and closing a canvas copies nothing. (A GDI+ may copy a 24-bit bitmap
// over the caller's memory, or fail to draw on it; a 32-bit RGB one draws
// into the memory on every GDI+.) The 24-bit rows ImagePixels
// gives are made from them when asked after a drawing, and the .bmp reader
// fills them before any bitmap is made; whichever copy is newer is brought
// over to the other only when the other is next needed.
#pragma once

#include "gdiplus/flat.h"
#include "host/image.h"
#include "host/output.h"

#include <vector>

namespace ornavell {

struct HostImage {
    int width;
    int height;
    int stride;                      // of the 24-bit rows
    std::vector<unsigned char> bgrx; // the pixels, width * 4 bytes a row, top row first
    std::vector<unsigned char> bgr;  // ImagePixels's rows, made on asking
    enum class Newer { Neither, Bgrx, Bgr } newer;
    // WritableImagePixels handed the 24-bit rows out: from then on they are
    // the image's, brought over to the 32-bit ones whenever those are read,
    // and brought up to date after each drawing.
    bool writable;
    float dpiX;
    float dpiY;
    GpImage* bitmap;      // over bgrx, once made
    GpGraphics* graphics; // the bitmap's own graphics, while a canvas is open
    DrawingOutput output;
};

// Whether image is an image of the runtime's not yet freed.
bool LiveImage(const HostImage* image);

// The image's bitmap over its pixels, made now if it is not yet, with the
// .bmp reader's pixels brought in; null when GDI+ cannot make it.
GpImage* BitmapOfImage(HostImage* image);

// The image's 32-bit rows, with the .bmp reader's pixels brought in when
// they are newer.
const unsigned char* CurrentBgrxRows(HostImage* image);

// Disposes of the image's bitmap, if made.
void DisposeBitmapOfImage(HostImage* image);

} // namespace ornavell
