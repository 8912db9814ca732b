// The gallery: every operation of the library on one sheet, laid out in
// millimetres on any drawing target, each cell labelled with the call that
// drew it. Portable: no platform header, so any host can draw it.
#pragma once

#include "ornavell.h"

#include <cstdint>

/// The side in pixels of the small picture DrawGalleryTile draws, the one
/// the image and texture cells show.
inline constexpr int GalleryTileSize = 16;

/// The sheet's grid, in millimetres from the target's top-left corner: six
/// columns and eight rows of cells below the title. A cell draws in its top
/// GalleryDrawingHeight millimetres; its label is below that.
inline constexpr float GalleryLeft = 3.0f;
/// The top of the first row of cells.
inline constexpr float GalleryTop = 10.0f;
/// A cell's width.
inline constexpr float GalleryCellWidth = 32.5f;
/// A cell's height, its label included.
inline constexpr float GalleryCellHeight = 28.0f;
/// How far down a cell its drawing may reach; the label starts below.
inline constexpr float GalleryDrawingHeight = 22.0f;
/// Cells per row and rows.
inline constexpr int GalleryColumns = 6;
/// Rows of cells.
inline constexpr int GalleryRows = 8;

/// Draws the tile picture on output, GalleryTileSize pixels square: four
/// coloured quadrants (red, green, blue and yellow clockwise from the top
/// left) and a dark disc in the middle. Nothing when no canvas can be
/// opened.
void DrawGalleryTile(ornavell::DrawingOutput output);

/// Opens a canvas on output and draws the sheet in the GDI+ page unit given
/// (UnitPixel, its world scaled to millimetres by the target's resolution, or
/// UnitMillimeter, unscaled, as on a printed page), with image (of DrawGalleryTile, or
/// any other; 0 leaves the image and texture cells without their picture)
/// for the image and texture cells. Draws nothing when no canvas can be
/// opened.
void DrawGallery(ornavell::DrawingOutput output, std::int32_t unit, ornavell::ImageHandle image);
