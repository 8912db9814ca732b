// GDI+'s enumerated values and small structures that the library and the
// hosts pass to the entries, each defined once here: the public header
// (drawing/ornavell.h) keeps only what programs use, so these are not
// installed.
#pragma once

#include "gdiplus/flat.h"
#include "gdiplus/stream.h"

#include <cstdint>

namespace ornavell {

// Pixel formats (GdipCreateBitmapFromScan0, GdipCloneBitmapAreaI).
inline constexpr std::int32_t PixelFormat8bppIndexed = 0x00030803;
inline constexpr std::int32_t PixelFormat24bppRgb = 0x00021808;
inline constexpr std::int32_t PixelFormat32bppRgb = 0x00022009; ///< B, G, R, unused

// How a clip combines with the one in force.
inline constexpr std::int32_t CombineModeReplace = 0;
inline constexpr std::int32_t CombineModeIntersect = 1;

// How a brush or an image's edges repeat.
inline constexpr std::int32_t WrapModeTile = 0;
inline constexpr std::int32_t WrapModeTileFlipXY = 3;

// A path's fill rule.
inline constexpr std::int32_t FillModeAlternate = 0;
inline constexpr std::int32_t FillModeWinding = 1;

// The graphics' drawing qualities.
inline constexpr std::int32_t SmoothingModeNone = 3;
inline constexpr std::int32_t SmoothingModeAntiAlias = 4;
inline constexpr std::int32_t TextRenderingHintAntiAlias = 4;
inline constexpr std::int32_t CompositingModeSourceOver = 0;
inline constexpr std::int32_t CompositingQualityGammaCorrected = 3;
inline constexpr std::int32_t InterpolationModeNearestNeighbor = 5;
inline constexpr std::int32_t InterpolationModeHighQualityBilinear = 6;
inline constexpr std::int32_t InterpolationModeHighQualityBicubic = 7;
inline constexpr std::int32_t PixelOffsetModeNone = 3;
inline constexpr std::int32_t PixelOffsetModeHalf = 4;

// Image attributes' colour matrix: for every kind of colour, as given.
inline constexpr std::int32_t ColorAdjustTypeDefault = 0;
inline constexpr std::int32_t ColorMatrixFlagsDefault = 0;

// GDI+'s anchor caps run from the square one to the arrow (the round and
// the diamond between).
inline constexpr std::int32_t LineCapSquareAnchor = 0x11;
inline constexpr std::int32_t LineCapArrowAnchor = 0x14;

// A hatch brush's style of vertical lines.
inline constexpr std::int32_t HatchStyleVertical = 1;

// GdipTransformPoints' coordinate spaces.
inline constexpr std::int32_t CoordinateSpaceWorld = 0;
inline constexpr std::int32_t CoordinateSpaceDevice = 2;

// A path point's type: its kind under the mask (a Bezier's control or end
// point, say), and the flag of the point that closes its figure.
inline constexpr std::uint8_t PathPointTypePathTypeMask = 0x07;
inline constexpr std::uint8_t PathPointTypeBezier = 3;
inline constexpr std::uint8_t PathPointClosesFigure = 0x80;

// GDI+'s ColorPalette with room for 256 entries (GdipSetImagePalette).
struct ColorPalette {
    std::uint32_t flags;
    std::uint32_t count;
    ARGB entries[256];
};

// GDI+'s built-in encoders (GdipSaveImageToFile): one identifier but for its
// first word.
constexpr ComGuid ImageEncoder(std::uint32_t first) {
    return {first, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
}
inline constexpr ComGuid BmpEncoder = ImageEncoder(0x557CF400);
inline constexpr ComGuid JpegEncoder = ImageEncoder(0x557CF401);
inline constexpr ComGuid GifEncoder = ImageEncoder(0x557CF402);
inline constexpr ComGuid TiffEncoder = ImageEncoder(0x557CF405);
inline constexpr ComGuid PngEncoder = ImageEncoder(0x557CF406);

} // namespace ornavell
