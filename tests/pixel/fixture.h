// Pixel tests against a real GDI+ on an 800x600 24-bit image: Wine's
// gdiplus.dll in the Windows build, ours (gdiplus/linux) natively on Linux. The tests
// see the portable host only (images, pixels, the loaded module); where the
// two GDI+s differ, a test says what the library relies on.
#pragma once

#include "gdiplus/entry_types.h"
#include "host/image.h"
#include "host/internal/loader.h"
#include "internal/ornavell_internal.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace ornavell;

// GDI+ getters the library never binds, fetched from the module the library
// loaded, for reading state back.
template <typename Function> Function ExtraEntry(const char* name) {
    std::u16string wide(name, name + std::char_traits<char>::length(name));
    void* address = GdiPlusApi.library != nullptr
                        ? GetLibraryFunction(GdiPlusApi.library, wide.c_str())
                        : nullptr;
    return reinterpret_cast<Function>(address);
}

// The Linux host: an image's bitmap there is a GDI+ bitmap, had only once
// GDI+ is started.
inline constexpr bool OnLinuxHost =
#if defined(_WIN32)
    false;
#else
    true;
#endif

// Wine's GDI+, where it departs from Windows' documented behaviour (it draws
// aliased on a device context whatever the smoothing mode, and ignores the
// pen's miter limit).
inline constexpr bool OnWine = !OnLinuxHost;

struct Bgr {
    int b, g, r;
    bool operator==(const Bgr&) const = default;
};

class PixelTest : public ::testing::Test {
  protected:
    static constexpr int Width = 800;
    static constexpr int Height = 600;
    HostImage* image = nullptr;

    void SetUp() override {
        ASSERT_EQ(InitGdiPlus(), 1) << "GDI+ cannot be loaded and started";
        image = CreateImage(Width, Height, 24);
        ASSERT_NE(image, nullptr);
    }

    void TearDown() override {
        if (CanvasState.graphics != nullptr)
            EndDrawing();
        if (GdiPlusApi.ready)
            ShutdownGdiPlus();
        FreeImage(image);
    }

    void Open() { ASSERT_NE(BeginDrawing(ImageOutput(image)), nullptr); }

    // A white canvas with the current colour black, the pen penWidth pixels.
    void OpenWhite(float penWidth, std::int32_t mode) {
        Open();
        ClearCanvas(0xFFFFFFFFu);
        SetColor(0xFF000000u, penWidth);
        SetDrawMode(mode);
    }

    // The canvas's world transform as GDI+ holds it: m11 m12 m21 m22 dx dy.
    static std::array<REAL, 6> WorldElements() {
        GpMatrix* world = nullptr;
        GdiPlusApi.GdipCreateMatrix(&world);
        GdiPlusApi.GdipGetWorldTransform(CanvasState.graphics, world);
        std::array<REAL, 6> elements{};
        ExtraEntry<entry_type::GdipGetMatrixElements>("GdipGetMatrixElements")(world,
                                                                               elements.data());
        GdiPlusApi.GdipDeleteMatrix(world);
        return elements;
    }

    // Pixels read once the canvas is ended: on Linux the drawing reaches the
    // image's pixels when its output closes.
    Bgr Pixel(int x, int y) const {
        const unsigned char* p = ImagePixels(image) + y * ImageStride(image) + x * 3;
        return {p[0], p[1], p[2]};
    }
    // Ink: a pixel darker than mid-grey on every channel. Wine's GDI+ draws
    // no grey on an image, so there ink is exactly black; the Linux GDI+
    // anti-aliases edges, and a one-pixel curved stroke may have no pixel
    // that is quite black.
    bool Ink(int x, int y) const {
        Bgr p = Pixel(x, y);
        return p.b < 128 && p.g < 128 && p.r < 128;
    }
    // Pixels in [x0, x1) x [y0, y1) that are ink.
    int InkIn(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += Ink(x, y);
        return n;
    }
};

// The name the tests were first written against.
using WineTest = PixelTest;
