/// @file
/// The slice of the GDI+ flat API that the library speaks: its value types,
/// its opaque object handles and its calling convention. GDI+ is bound at run
/// time (drawing/binding.cpp), so nothing here links against gdiplus.dll. The
/// library, its hosts and programs share these declarations.
#pragma once

#include <cstdint>

namespace ornavell {

#if defined(_WIN32) && (defined(__i386__) || defined(_M_IX86)) // GCC and Clang; MSVC
/// GDI+'s calling convention: __stdcall on 32-bit Windows, the only one
/// elsewhere.
#define GDIPLUS_CALL __stdcall
#else
/// GDI+'s calling convention: __stdcall on 32-bit Windows, the only one
/// elsewhere.
#define GDIPLUS_CALL
#endif

using GpStatus = std::int32_t;           ///< 0 is Ok
using REAL = float;                      ///< GDI+'s coordinates, extents and widths
using ARGB = std::uint32_t;              ///< 0xAARRGGBB
using GpUnit = std::int32_t;             ///< UnitWorld 0 ... UnitMillimeter 6 (below)
using GpMatrixOrder = std::int32_t;      ///< MatrixOrderPrepend or append (1)
using GraphicsState = std::uint32_t;     ///< a GdipSaveGraphics level
using GraphicsContainer = std::uint32_t; ///< a GdipBeginContainer2 level
using UtfText = const char16_t*;         ///< zero-terminated UTF-16

inline constexpr GpStatus Ok = 0;           ///< success
inline constexpr GpStatus GenericError = 1; ///< a failure GDI+ gives no other name
/// An argument GDI+ refused.
inline constexpr GpStatus InvalidParameter = 2;
/// No memory for the object, or a bitmap too large to make.
inline constexpr GpStatus OutOfMemory = 3;
inline constexpr GpStatus ObjectBusy = 4; ///< an object in use by another call
/// A function this GDI+ lacks (or, from GDI+ itself, a case it does not do).
inline constexpr GpStatus NotImplemented = 6;
inline constexpr GpStatus Win32Error = 7; ///< a system call under GDI+ failed
inline constexpr GpStatus WrongState = 8; ///< a call the object's state does not allow
/// A file that names nothing GDI+ can read.
inline constexpr GpStatus FileNotFound = 10;
/// A count beyond what is allowed (nesting, clips).
inline constexpr GpStatus ValueOverflow = 11;
/// A file in no format GDI+ decodes.
inline constexpr GpStatus UnknownImageFormat = 13;
/// A font family GDI+ does not have.
inline constexpr GpStatus FontFamilyNotFound = 14;
inline constexpr GpStatus GdiplusNotInitialized = 18; ///< a call made before startup
inline constexpr GpUnit UnitWorld = 0;                ///< world coordinates, no page unit
/// The display's unit: a device pixel on screens and images, 1/100 inch on
/// printers.
inline constexpr GpUnit UnitDisplay = 1;
inline constexpr GpUnit UnitPixel = 2;      ///< device pixels
inline constexpr GpUnit UnitPoint = 3;      ///< printer's points, 1/72 inch
inline constexpr GpUnit UnitInch = 4;       ///< inches
inline constexpr GpUnit UnitDocument = 5;   ///< 1/300 inch
inline constexpr GpUnit UnitMillimeter = 6; ///< millimetres
/// A new transform applies before the matrix's own.
inline constexpr GpMatrixOrder MatrixOrderPrepend = 0;

/// Opaque GDI+ objects. Each kind is its own type so that a pen can never be
/// handed where a brush is expected.
struct GpGraphics;
struct GpPen;
struct GpBrush;
struct GpFont;
struct GpFontFamily;
struct GpFontCollection;
struct GpMatrix;
struct GpPath;
struct GpRegion;
struct GpImage;
struct GpStringFormat;
struct GpImageAttributes;

/// Win32 handles that cross the flat API without the library looking inside:
/// a device context (HDC).
using NativeDC = void*;
using NativeBitmap = void*;  ///< a bitmap (HBITMAP)
using NativePalette = void*; ///< a palette (HPALETTE)

/// A rectangle: top-left corner, width and height.
struct RectF {
    REAL X;      ///< left
    REAL Y;      ///< top
    REAL Width;  ///< width
    REAL Height; ///< height
};

/// A point.
struct PointF {
    REAL X; ///< across
    REAL Y; ///< down
};

/// What GdiplusStartup is started with.
struct GdiplusStartupInput {
    std::uint32_t GdiplusVersion;          ///< 1
    void* DebugEventCallback;              ///< null: no debug events
    std::int32_t SuppressBackgroundThread; ///< nonzero: the caller runs GDI+'s hook itself
    std::int32_t SuppressExternalCodecs;   ///< nonzero: only GDI+'s own codecs
};

} // namespace ornavell
