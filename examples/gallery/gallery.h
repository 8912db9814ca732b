// The gallery: every operation of the library on one sheet, laid out in
// millimetres on any drawing target, each cell labelled with the call that
// drew it. Portable: no platform header, so any host can draw it.
#pragma once

#include "ornavell.h"

#include <cstdint>

/// The side in pixels of the small picture DrawGalleryTile draws, the one
/// the image and texture cells show.
inline constexpr int GalleryTileSize = 16;

/// The side in pixels of the picture WriteGalleryPixels computes, the one
/// the written-pixels cell shows.
inline constexpr int GalleryPixelsSize = 32;

/// The sheet's grid, in millimetres from the target's top-left corner: six
/// columns and ten rows of cells below the title (259 mm in all: 979 pixels
/// at 96 dpi, and within an A4 or Letter page's printable height). A cell
/// draws in its top GalleryDrawingHeight millimetres; its label is below
/// that.
inline constexpr float GalleryLeft = 3.0f;
/// The top of the first row of cells.
inline constexpr float GalleryTop = 9.0f;
/// A cell's width.
inline constexpr float GalleryCellWidth = 32.5f;
/// A cell's height, its label included.
inline constexpr float GalleryCellHeight = 25.0f;
/// How far down a cell its drawing may reach; the label starts below.
inline constexpr float GalleryDrawingHeight = 22.0f;
/// Cells per row and rows.
inline constexpr int GalleryColumns = 6;
/// Rows of cells.
inline constexpr int GalleryRows = 10;
/// The cells drawn, row by row from the top left, filling the grid.
inline constexpr int GalleryCells = 60;

/// Draws the tile picture on output, GalleryTileSize pixels square: four
/// coloured quadrants (red, green, blue and yellow clockwise from the top
/// left) and a dark disc in the middle. Nothing when no canvas can be
/// opened.
void DrawGalleryTile(ornavell::DrawingOutput output);

/// Computes the written-pixels cell's picture into rows of B, G, R triples,
/// top row first, stride bytes apart, GalleryPixelsSize pixels square: a
/// ring pattern from blue to gold, as a program computes a heat map. Nothing
/// for null rows.
void WriteGalleryPixels(unsigned char* rows, int stride);

/// Opens a canvas on output and draws the sheet in the GDI+ page unit given
/// (UnitPixel, its world scaled to millimetres by the target's resolution, or
/// UnitMillimeter, unscaled, as on a printed page), with image (of
/// DrawGalleryTile, or any other; 0 leaves the image and texture cells
/// without their picture) for the image and texture cells, and written (of
/// WriteGalleryPixels through a host image's writable rows, or any other)
/// for the written-pixels cell. Draws nothing when no canvas can be opened.
void DrawGallery(ornavell::DrawingOutput output, std::int32_t unit, ornavell::ImageHandle image,
                 ornavell::ImageHandle written);
