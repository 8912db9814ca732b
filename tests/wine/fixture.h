// Tests under Wine against its real gdiplus.dll, on an 800x600 24-bit image.
#pragma once

#include "host/image.h"
#include "ornavell.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cstdint>

using namespace ornavell;

// GDI+ getters the library never binds, fetched for reading state back.
template <typename Function> Function ExtraEntry(const char* name) {
    HMODULE module = GetModuleHandleW(L"gdiplus.dll");
    void* address = module ? reinterpret_cast<void*>(GetProcAddress(module, name)) : nullptr;
    return reinterpret_cast<Function>(address);
}

struct Bgr {
    int b, g, r;
    bool operator==(const Bgr&) const = default;
};

class WineTest : public ::testing::Test {
  protected:
    static constexpr int Width = 800;
    static constexpr int Height = 600;
    HostImage* image = nullptr;

    void SetUp() override {
        ASSERT_EQ(InitGdiPlus(), 1);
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
        using GetElements = GpStatus(GDIPLUS_CALL*)(GpMatrix*, REAL*);
        GpMatrix* world = nullptr;
        GdiPlusApi.GdipCreateMatrix(&world);
        GdiPlusApi.GdipGetWorldTransform(CanvasState.graphics, world);
        std::array<REAL, 6> elements{};
        ExtraEntry<GetElements>("GdipGetMatrixElements")(world, elements.data());
        GdiPlusApi.GdipDeleteMatrix(world);
        return elements;
    }

    Bgr Pixel(int x, int y) const {
        const unsigned char* p = ImagePixels(image) + y * ImageStride(image) + x * 3;
        return {p[0], p[1], p[2]};
    }
    bool Ink(int x, int y) const { return Pixel(x, y) == Bgr{0, 0, 0}; }
    // Pixels in [x0, x1) x [y0, y1) that are black.
    int InkIn(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += Ink(x, y);
        return n;
    }
};
