// The GDI+ bitmap an image's pixels live in (image_record.h), and the
// handle ImageBitmap gives: that same bitmap, the "HBITMAP" the GDI+ module's
// GdipCreateBitmapFromHBITMAP takes (it copies the pixels). So the one
// handle shows the image as last drawn, as a DIB section does on Win32.
#include "gdiplus/values.h"
#include "host/linux/gdiplus_extras.h"
#include "host/linux/image_bitmaps.h"
#include "host/linux/image_record.h"

namespace ornavell {

namespace {

// Rows of B, G, R, x from the .bmp reader's rows of B, G, R.
void BringBgrIn(HostImage* image) {
    for (int y = 0; y < image->height; ++y) {
        const unsigned char* from = image->bgr.data() + static_cast<std::size_t>(y) * image->stride;
        unsigned char* to = image->bgrx.data() + static_cast<std::size_t>(y) * image->width * 4;
        for (int x = 0; x < image->width; ++x, from += 3, to += 4)
            to[0] = from[0], to[1] = from[1], to[2] = from[2];
    }
    // Rows a program may still write through stay the newer ones.
    image->newer = image->writable ? HostImage::Newer::Bgr : HostImage::Newer::Neither;
}

} // namespace

const unsigned char* CurrentBgrxRows(HostImage* image) {
    if (image->newer == HostImage::Newer::Bgr)
        BringBgrIn(image);
    return image->bgrx.data();
}

GpImage* BitmapOfImage(HostImage* image) {
    CurrentBgrxRows(image);
    if (image->bitmap != nullptr)
        return image->bitmap;
    const GdiPlusExtras* gdip = Extras();
    GpImage* bitmap = nullptr;
    if (gdip == nullptr ||
        gdip->GdipCreateBitmapFromScan0(image->width, image->height, image->width * 4,
                                        PixelFormat32bppRgb, image->bgrx.data(), &bitmap) != Ok ||
        bitmap == nullptr)
        return nullptr;
    if (gdip->GdipBitmapSetResolution(bitmap, image->dpiX, image->dpiY) != Ok) {
        gdip->GdipDisposeImage(bitmap);
        return nullptr;
    }
    image->bitmap = bitmap;
    return bitmap;
}

void DisposeBitmapOfImage(HostImage* image) {
    if (image->bitmap != nullptr)
        Extras()->GdipDisposeImage(image->bitmap);
    image->bitmap = nullptr;
}

void* ImageBitmap(HostImage* image) {
    return LiveImage(image) ? BitmapOfImage(image) : nullptr; // null before GDI+ starts
}

} // namespace ornavell
