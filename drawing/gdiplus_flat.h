// The slice of the GDI+ flat API that the library speaks: its value types,
// its opaque object handles and its calling convention. GDI+ is bound at run
// time (see binding.cpp), so nothing here links against gdiplus.dll.
#pragma once

#include <cstdint>

namespace ornavell {

#if defined(_WIN32) && defined(__i386__)
#define GDIPLUS_CALL __stdcall
#else
#define GDIPLUS_CALL
#endif

using GpStatus = std::int32_t; // 0 is Ok
using REAL = float;
using ARGB = std::uint32_t;  // 0xAARRGGBB
using GpUnit = std::int32_t; // 0 World, 2 Pixel, 6 Millimeter, ...
using GpMatrixOrder = std::int32_t;
using GraphicsState = std::uint32_t;
using GraphicsContainer = std::uint32_t;
using UtfText = const char16_t*; // zero-terminated UTF-16

inline constexpr GpStatus Ok = 0;
inline constexpr GpStatus InvalidParameter = 2;
inline constexpr GpStatus GdiplusNotInitialized = 18; // a call made before startup
inline constexpr GpUnit UnitWorld = 0;
inline constexpr GpUnit UnitPixel = 2;
inline constexpr GpUnit UnitMillimeter = 6;
inline constexpr GpMatrixOrder MatrixOrderPrepend = 0;

// Opaque GDI+ objects. Each kind is its own type so that a pen can never be
// handed where a brush is expected.
struct GpGraphics;
struct GpPen;
struct GpBrush;
struct GpFont;
struct GpFontFamily;
struct GpFontCollection;
struct GpMatrix;
struct GpPath;
struct GpImage;
struct GpStringFormat;

// Win32 handles that cross the flat API without the library looking inside.
using NativeDC = void*;
using NativeBitmap = void*;
using NativePalette = void*;

struct RectF {
    REAL X;
    REAL Y;
    REAL Width;
    REAL Height;
};

struct PointF {
    REAL X;
    REAL Y;
};

struct GdiplusStartupInput {
    std::uint32_t GdiplusVersion;
    void* DebugEventCallback;
    std::int32_t SuppressBackgroundThread;
    std::int32_t SuppressExternalCodecs;
};

} // namespace ornavell
