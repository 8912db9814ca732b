// The test picture's shapes and text drawn with cairo directly, as
// app/test_picture.cpp lays them out in millimetres: the floor the library
// is measured against (bench/cairo_picture, bench/document_cost).
#pragma once

#include <cairo.h>

#include <cmath>

// The picture in millimetres on a context already scaled to them.
inline void DrawCairoPicture(cairo_t* cr, const char* resolution) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1.0);
    cairo_select_font_face(cr, "Arial", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 30.0);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    cairo_text_extents_t text;
    cairo_text_extents(cr, "Ornavell", &text);
    // The caption's top-left corner at (5, 5), outlined.
    cairo_move_to(cr, 5.0, 5.0 + font.ascent);
    cairo_text_path(cr, "Ornavell");
    cairo_stroke(cr);
    double lineHeight = std::nearbyint(font.height);
    double squareTop = lineHeight + 5.0;
    cairo_rectangle(cr, 5.0, 5.0, text.x_advance, lineHeight);
    cairo_rectangle(cr, 5.0, squareTop, 100.0, 100.0);
    cairo_move_to(cr, 5.0, squareTop);
    cairo_line_to(cr, 105.0, squareTop + 100.0);
    cairo_stroke(cr);
    cairo_set_font_size(cr, 12.0);
    cairo_font_extents(cr, &font);
    cairo_move_to(cr, 105.0, squareTop + font.ascent);
    cairo_show_text(cr, resolution);
}
