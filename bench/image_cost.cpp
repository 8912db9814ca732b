// DrawImage and DrawImagePart against GDI+'s raw draw-image calls on the same
// graphics and image, on Wine's GDI+ and on the Linux GDI+ (gdiplus/linux): an 800x600 image
// onto an 800x600 canvas at 1:1 and at 0.685, and against the road DrawImage
// took before (the box filled with the image as a texture). Batches
// alternate library and raw; each line is the median ratio over the pairs:
//   image GDI+ NAME RATIO LIBRARY_US RAW_US
// The last case is no draw but what a writable view of an image's rows
// costs: an image of an 800x600 host image whose rows were handed out
// (WritableImagePixels) against one of an image whose were not.
// Usage: image_cost [BATCHES]
#include "host/image.h"
#include "host/internal/loader.h"
#include "internal/ornavell_internal.h"

#include "timing.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace ornavell;

namespace {

using DrawImageRectI = GpStatus(GDIPLUS_CALL*)(GpGraphics*, GpImage*, std::int32_t, std::int32_t,
                                               std::int32_t, std::int32_t);

ImageHandle picture;
GpImage* pictureImage;
DrawImageRectI drawImageRectI;
HostImage* written; // its rows handed out
HostImage* unwritten;

// The road DrawImage took before: a texture brush placed on the box, filled.
void FillWithTexture(float x, float y, float w, float h) {
    GpBrush* texture = nullptr;
    GdiPlusApi.GdipCreateTexture(pictureImage, 3, &texture);
    GdiPlusApi.GdipTranslateTextureTransform(texture, x, y, MatrixOrderPrepend);
    GdiPlusApi.GdipScaleTextureTransform(texture, w / 800.0f, h / 600.0f, MatrixOrderPrepend);
    GdiPlusApi.GdipFillRectangle(CanvasState.graphics, texture, x, y, w, h);
    GdiPlusApi.GdipDeleteBrush(texture);
}

struct Case {
    const char* name;
    int calls;
    void (*library)();
    void (*raw)();
    bool rectI = false; // the raw call is GdipDrawImageRectI
};

const Case cases[] = {
    {"DrawImage-1:1", 20, [] { DrawImage(picture, 0, 0, 800, 600); },
     [] { drawImageRectI(CanvasState.graphics, pictureImage, 0, 0, 800, 600); }, true},
    {"DrawImagePart-1:1", 20, [] { DrawImagePart(picture, 0, 0, 800, 600, 0, 0, 800, 600); },
     [] {
         GdiPlusApi.GdipDrawImageRectRect(CanvasState.graphics, pictureImage, 0, 0, 800, 600, 0, 0,
                                          800, 600, UnitPixel, nullptr, nullptr, nullptr);
     }},
    {"DrawImage-0.685", 20, [] { DrawImage(picture, 0, 0, 548, 411); },
     [] {
         GdiPlusApi.GdipDrawImageRectRect(CanvasState.graphics, pictureImage, 0, 0, 548, 411, 0, 0,
                                          800, 600, UnitPixel, nullptr, nullptr, nullptr);
     }},
    // Enlarged: mirrored at its edges, against the raw call without that.
    {"DrawImage-2x-mirrored", 4, [] { DrawImage(picture, 0, 0, 1600, 1200); },
     [] {
         GdiPlusApi.GdipDrawImageRectRect(CanvasState.graphics, pictureImage, 0, 0, 1600, 1200, 0,
                                          0, 800, 600, UnitPixel, nullptr, nullptr, nullptr);
     }},
    {"DrawImage-1:1-vs-texture-fill", 2, [] { DrawImage(picture, 0, 0, 800, 600); },
     [] { FillWithTexture(0, 0, 800, 600); }},
    {"ImageFromBitmap-written", 10, [] { DisposeImage(ImageFromBitmap(ImageBitmap(written))); },
     [] { DisposeImage(ImageFromBitmap(ImageBitmap(unwritten))); }},
};

double TimeBatch(void (*body)(), int calls) {
    double start = Now();
    for (int i = 0; i < calls; ++i)
        body();
    return Now() - start;
}

} // namespace

int main(int argc, char** argv) {
    int batches = argc > 1 ? std::atoi(argv[1]) : 15;
    if (batches < 1 || InitGdiPlus() == 0) {
        std::fprintf(stderr, "image_cost: GDI+ cannot be started\n");
        return 1;
    }
    drawImageRectI = reinterpret_cast<DrawImageRectI>(
        GetLibraryFunction(GdiPlusApi.library, u"GdipDrawImageRectI"));
    // The picture: a gradient with shapes, drawn once and taken as an image.
    HostImage* source = CreateImage(800, 600, 24);
    HostImage* canvas = CreateImage(800, 600, 24);
    if (BeginDrawing(ImageOutput(source)) == nullptr) {
        std::fprintf(stderr, "image_cost: no canvas\n");
        return 1;
    }
    // The Linux GDI+ writes only what the library binds, and the library
    // does not bind GdipDrawImageRectI.
    if (drawImageRectI == nullptr)
        std::fprintf(stderr, "image_cost: no GdipDrawImageRectI, so no DrawImage-1:1 row\n");
    SetLinearGradient(0, 0, 800, 600, 0xFF2040C0u, 0xFF40C020u);
    DrawBox(0, 0, 800, 600, CurrentColor);
    SetColor(0xFF000000u, 3);
    DrawEllipse(400, 300, 300, 200, CurrentColor);
    EndDrawing();
    picture = ImageFromBitmap(ImageBitmap(source));
    pictureImage = CanvasState.images.back().image;
    if (picture == 0 || BeginDrawing(ImageOutput(canvas)) == nullptr) {
        std::fprintf(stderr, "image_cost: no image\n");
        return 1;
    }
    written = CreateImage(800, 600, 24);
    unwritten = CreateImage(800, 600, 24);
    unsigned char* rows = WritableImagePixels(written);
    if (rows == nullptr) {
        std::fprintf(stderr, "image_cost: no writable rows\n");
        return 1;
    }
    rows[0] = 255;
    for (const Case& c : cases) {
        if (c.rectI && drawImageRectI == nullptr)
            continue;
        TimeBatch(c.library, c.calls);
        TimeBatch(c.raw, c.calls);
        std::vector<double> ratios, library, raw;
        for (int b = 0; b < batches; ++b) {
            double l, r;
            if (b % 2 == 0) {
                l = TimeBatch(c.library, c.calls);
                r = TimeBatch(c.raw, c.calls);
            } else {
                r = TimeBatch(c.raw, c.calls);
                l = TimeBatch(c.library, c.calls);
            }
            ratios.push_back(l / r);
            library.push_back(l / c.calls);
            raw.push_back(r / c.calls);
        }
        std::printf("image %s %s %.3f %.1f %.1f\n", GdiPlusName, c.name, Median(ratios),
                    Median(library) * 1e6, Median(raw) * 1e6);
        std::fflush(stdout);
    }
    EndDrawing();
    FreeImage(unwritten);
    FreeImage(written);
    FreeImage(canvas);
    FreeImage(source);
    ShutdownGdiPlus();
    return 0;
}
