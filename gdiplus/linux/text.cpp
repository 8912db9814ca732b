// Font families found through fontconfig, their design metrics read with
// FreeType, and strings laid out and drawn with pango as GDI+ lays them out
// with no string format: a sixth of an em of padding on each side, lines
// the family's line spacing apart, broken at words to the box's width.
#include "common/utf_path.h"
#include "gdiplus/linux/exports.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <new>
#include <unordered_map>

namespace ornavell {

namespace {

std::string Utf8Of(const char16_t* text, std::int32_t length) {
    std::string out;
    if (length > 0)
        out.reserve(static_cast<std::size_t>(length) * 3);
    for (std::int32_t i = 0; length < 0 ? text[i] != 0 : i < length; ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && (length < 0 || i + 1 < length) && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        else if (c >= 0xD800 && c < 0xE000)
            c = 0xFFFD;
        PutUtf8(c, out);
    }
    return out;
}

std::string Lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Names programs ask for that the fonts installed answer by metric-alike
// families (fontconfig's own aliases say the same).
bool Aliases(const std::string& asked, const std::string& found) {
    static const char* const pairs[][2] = {
        {"arial", "liberation sans"},
        {"helvetica", "liberation sans"},
        {"microsoft sans serif", "liberation sans"},
        {"tahoma", "dejavu sans"},
        {"times new roman", "liberation serif"},
        {"courier new", "liberation mono"},
    };
    for (const auto& p : pairs)
        if (asked == p[0] && found == p[1])
            return true;
    return false;
}

// The family fontconfig matches for name, when it is that family (or an
// alias of it); false otherwise.
bool FindFamily(const std::string& name, GpFontFamily& family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(""));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr)
        return false;
    FcChar8* found = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    bool ok = FcPatternGetString(match, FC_FAMILY, 0, &found) == FcResultMatch &&
              FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    if (ok) {
        std::string f = reinterpret_cast<const char*>(found);
        ok = Lower(f) == Lower(name) || Aliases(Lower(name), Lower(f));
        family.name = f;
        family.file = reinterpret_cast<const char*>(file);
        family.index = index;
    }
    FcPatternDestroy(match);
    if (!ok)
        return false;
    // Design metrics as GDI+ gives them: the em, the Windows ascent and
    // descent of the OS/2 table, and the line spacing from the horizontal
    // header (ascender, descender and gap), at least ascent plus descent.
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    FT_Face face;
    if (FT_New_Face(library, family.file.c_str(), family.index, &face) == 0) {
        family.em = face->units_per_EM;
        auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
        if (os2 != nullptr && os2->version != 0xFFFF) {
            family.ascent = os2->usWinAscent;
            family.descent = os2->usWinDescent;
        } else {
            family.ascent = static_cast<std::uint16_t>(face->ascender);
            family.descent = static_cast<std::uint16_t>(-face->descender);
        }
        int spacing =
            hhea != nullptr ? hhea->Ascender - hhea->Descender + hhea->Line_Gap : face->height;
        family.lineSpacing =
            static_cast<std::uint16_t>(std::max(spacing, family.ascent + family.descent));
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return true;
}

GpStatus NewFamily(const std::string& name, GpFontFamily** out) {
    if (out == nullptr)
        return InvalidParameter;
    // A family is asked for by name on every canvas (a document's every
    // page): fontconfig's match and the face's metrics are found once for
    // as long as fontconfig's configuration is the same.
    struct Found {
        bool found;
        GpFontFamily family;
    };
    static std::unordered_map<std::string, Found> known;
    static FcConfig* knownFor = nullptr;
    if (FcConfig* config = FcConfigGetCurrent(); config != knownFor) {
        known.clear();
        knownFor = config;
    }
    auto it = known.find(name);
    if (it == known.end()) {
        Found found{};
        found.found = FindFamily(name, found.family);
        it = known.emplace(name, found).first;
    }
    if (!it->second.found)
        return FontFamilyNotFound;
    *out = Register(new GpFontFamily(it->second.family));
    return Ok;
}

// The em in world units on graphics (pixels when there is none).
double EmInWorld(const GpFont* font, const GpGraphics* g) {
    if (font->unit == 0 || g == nullptr)
        return font->size;
    double pixels = font->size * PixelsPerUnit(g, font->unit);
    const DrawState& s = g->state;
    double page = PixelsPerUnit(g, s.pageUnit) * (s.pageUnit == 1 ? 1.0 : s.pageScale);
    return pixels / page;
}

// A layout of text in font, em units as given, unbroken or broken to width.
PangoLayout* Layout(cairo_t* cr, const GpFont* font, double em, const std::string& text,
                    double width, bool round) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_context_set_round_glyph_positions(pango_layout_get_context(layout), round);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
    cairo_font_options_destroy(options);
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, font->family.name.c_str());
    pango_font_description_set_absolute_size(d, em * PANGO_SCALE);
    pango_font_description_set_weight(d, font->style & 1 ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(d, font->style & 2 ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, d);
    pango_font_description_free(d);
    pango_layout_context_changed(layout);
    pango_layout_set_text(layout, text.c_str(), -1);
    if (width > 0) {
        pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
    }
    return layout;
}

// Layouts made lately, kept so that a string measured and then drawn (or
// drawn again) at the same size on the same kind of surface is shaped once:
// shaping is most of a string's cost, and a program measures a text to place
// it, then draws it. A layout is taken again only for exactly what it was
// made from: the font map, the family, style and size, the text, the width
// it was broken to, the rounding, the context's matrix (which pango sizes
// the fonts for the device by) and the surface's font options (which the
// glyphs are drawn with).
struct KeptLayout {
    PangoFontMap* map = nullptr;
    std::string family;
    std::int32_t style = 0;
    double em = 0, width = 0;
    bool round = false;
    cairo_matrix_t matrix{};
    cairo_font_options_t* options = nullptr;
    std::string text;
    PangoLayout* layout = nullptr;
};

constexpr std::size_t KeptLayouts = 8;

std::vector<KeptLayout>& Kept() {
    static std::vector<KeptLayout> kept;
    return kept;
}

void Release(KeptLayout& kept) {
    if (kept.layout != nullptr)
        g_object_unref(kept.layout);
    if (kept.options != nullptr)
        cairo_font_options_destroy(kept.options);
    kept.layout = nullptr;
    kept.options = nullptr;
}

// Layout's result, a reference of the caller's: one kept, or made now and
// kept in place of the one least lately used.
PangoLayout* KeptLayoutFor(cairo_t* cr, const GpFont* font, double em, const std::string& text,
                           double width, bool round) {
    KeptLayout key;
    key.map = pango_cairo_font_map_get_default();
    key.style = font->style & 3;
    key.em = em;
    key.width = width;
    key.round = round;
    cairo_get_matrix(cr, &key.matrix);
    key.options = cairo_font_options_create();
    cairo_surface_get_font_options(cairo_get_target(cr), key.options);
    std::vector<KeptLayout>& kept = Kept();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const KeptLayout& k = kept[i];
        const cairo_matrix_t &a = k.matrix, &b = key.matrix;
        if (k.map == key.map && k.style == key.style && k.em == key.em && k.width == key.width &&
            k.round == key.round && a.xx == b.xx && a.xy == b.xy && a.yx == b.yx && a.yy == b.yy &&
            k.text == text && k.family == font->family.name &&
            cairo_font_options_equal(k.options, key.options)) {
            cairo_font_options_destroy(key.options);
            std::rotate(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(i),
                        kept.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return static_cast<PangoLayout*>(g_object_ref(kept.front().layout));
        }
    }
    key.layout = Layout(cr, font, em, text, width, round);
    try {
        key.family = font->family.name;
        key.text = text;
        if (kept.size() == KeptLayouts) {
            Release(kept.back());
            kept.pop_back();
        }
        kept.insert(kept.begin(), key);
    } catch (const std::bad_alloc&) {
        cairo_font_options_destroy(key.options);
        return key.layout;
    }
    return static_cast<PangoLayout*>(g_object_ref(key.layout));
}

struct Placed {
    double width = 0; // widest line, padding included
    int lines = 0;
};

cairo_t* MeasuringContext();

// Lays text out in the box and, with draw, fills or outlines its lines.
// The box's width and height of 0 mean unbounded. GDI+ places each glyph
// at its advance rounded to whole pixels of the size it is drawn at: the
// layout is made at pixels device pixels per world unit, rounded there
// (pixels 0: unrounded, for glyph outlines), and the result given back in
// world units.
Placed Place(cairo_t* cr, const GpFont* font, double em, const std::string& text, const RectF& box,
             bool path, bool draw, double pixels) {
    bool round = pixels > 0;
    double k = round ? pixels : 1.0;
    double pad = em / 6;
    double width = box.Width > 0 ? std::max(box.Width - 2 * pad, 1e-3) : 0;
    // Laid out in device pixels on the measuring context (its matrix the
    // identity) whatever the target, then shown on it: so pango places the
    // glyphs alike on an image, on a page (whose matrix would leave it the
    // page's points per pixel) and in a measure, and a string measured and
    // then drawn is shaped once. Laid out on the target, an 11-pixel "says."
    // on a 300-dpi page drew 2.5 pixels narrower than it measured, and under
    // a 600-dpi page's millimetres measured 24 pixels and drew 27.
    cairo_t* shaping = MeasuringContext();
    if (shaping == nullptr)
        return {};
    PangoLayout* layout = KeptLayoutFor(shaping, font, em * k, text, width * k, round);
    cairo_save(cr);
    cairo_scale(cr, 1 / k, 1 / k);
    double line = em * font->family.lineSpacing / font->family.em;
    double ascent = em * font->family.ascent / font->family.em;
    Placed placed;
    int count = pango_layout_get_line_count(layout);
    for (int i = 0; i < count; ++i) {
        double top = i * line;
        // The last line started inside the box is drawn whole.
        if (box.Height > 0 && i > 0 && top >= box.Height)
            break;
        PangoLayoutLine* l = pango_layout_get_line_readonly(layout, i);
        // The logical extents alone: the ink's would have every glyph's
        // outline measured, and nothing here needs them.
        PangoRectangle logical;
        pango_layout_line_get_extents(l, nullptr, &logical);
        placed.width = std::max(placed.width, logical.width / double(PANGO_SCALE) / k + 2 * pad);
        placed.lines = i + 1;
        if (draw) {
            cairo_move_to(cr, (box.X + pad) * k, (box.Y + top + ascent) * k);
            if (path)
                pango_cairo_layout_line_path(cr, l);
            else
                pango_cairo_show_layout_line(cr, l);
        }
    }
    g_object_unref(layout);
    cairo_restore(cr);
    return placed;
}

// Device pixels per world unit, the world's scale included: text is measured
// at the pixel size it is drawn at, rounded as it is drawn, so that a string
// measured under a world that scales is as wide as it draws there (measured
// at the page's scale alone, a 3.4-unit word under a world of 3.78 came out
// in whole units, up to a pixel and a half wider than drawn).
double PagePixels(const GpGraphics* g) {
    const DrawState& s = g->state;
    return PixelsPerUnit(g, s.pageUnit) * (s.pageUnit == 1 ? 1.0 : s.pageScale);
}
double DevicePixels(const GpGraphics* g) {
    cairo_matrix_t m = DeviceMatrix(g);
    double scale = std::sqrt(std::fabs(m.xx * m.yy - m.xy * m.yx));
    return scale > 0 && std::isfinite(scale) ? scale : PagePixels(g);
}

cairo_t*& Measuring() {
    static cairo_t* measuring = nullptr;
    return measuring;
}

// A context on a 1x1 surface that strings are measured on, kept from one
// measure to the next (Place leaves its matrix as it found it, and a
// measure draws nothing); null without memory.
cairo_t* MeasuringContext() {
    cairo_t*& cr = Measuring();
    if (cr == nullptr) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cr = cairo_create(s);
        cairo_surface_destroy(s); // the context holds it
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
            cairo_destroy(cr);
            cr = nullptr;
        }
    }
    return cr;
}

} // namespace

void ForgetKeptLayouts() {
    if (Measuring() != nullptr)
        cairo_destroy(Measuring());
    Measuring() = nullptr;
    for (KeptLayout& kept : Kept())
        Release(kept);
    Kept().clear();
}

extern "C" {

GpStatus GdipCreateFontFamilyFromName(UtfText name, GpFontCollection* collection,
                                      GpFontFamily** family) {
    if (name == nullptr || family == nullptr || collection != nullptr)
        return InvalidParameter;
    return NewFamily(Utf8Of(name, -1), family);
}
GpStatus GdipGetGenericFontFamilySansSerif(GpFontFamily** family) {
    return NewFamily("Liberation Sans", family);
}
GpStatus GdipGetGenericFontFamilySerif(GpFontFamily** family) {
    return NewFamily("Liberation Serif", family);
}
GpStatus GdipGetGenericFontFamilyMonospace(GpFontFamily** family) {
    return NewFamily("Liberation Mono", family);
}
GpStatus GdipDeleteFontFamily(GpFontFamily* family) {
    if (!IsLive(family))
        return InvalidParameter;
    Unregister(family);
    delete family;
    return Ok;
}
GpStatus GdipGetFamilyName(const GpFontFamily* family, char16_t* name, std::uint16_t) {
    if (!IsLive(family) || name == nullptr)
        return InvalidParameter;
    std::size_t i = 0; // LF_FACESIZE: 32 with the terminator; ASCII names
    for (; i < family->name.size() && i < 31; ++i)
        name[i] = static_cast<unsigned char>(family->name[i]);
    name[i] = 0;
    return Ok;
}
GpStatus GdipGetEmHeight(const GpFontFamily* family, std::int32_t, std::uint16_t* v) {
    if (!IsLive(family) || v == nullptr)
        return InvalidParameter;
    *v = family->em;
    return Ok;
}
GpStatus GdipGetCellAscent(const GpFontFamily* family, std::int32_t, std::uint16_t* v) {
    if (!IsLive(family) || v == nullptr)
        return InvalidParameter;
    *v = family->ascent;
    return Ok;
}
GpStatus GdipGetCellDescent(const GpFontFamily* family, std::int32_t, std::uint16_t* v) {
    if (!IsLive(family) || v == nullptr)
        return InvalidParameter;
    *v = family->descent;
    return Ok;
}
GpStatus GdipGetLineSpacing(const GpFontFamily* family, std::int32_t, std::uint16_t* v) {
    if (!IsLive(family) || v == nullptr)
        return InvalidParameter;
    *v = family->lineSpacing;
    return Ok;
}

GpStatus GdipCreateFont(GpFontFamily* family, REAL emSize, std::int32_t style, GpUnit unit,
                        GpFont** font) {
    if (!IsLive(family) || font == nullptr || !(emSize > 0) || !Finite(emSize) || unit < 0 ||
        unit > 6 || unit == 1 || style < 0 || style > 15)
        return InvalidParameter;
    *font = Register(new GpFont{*family, emSize, style, unit});
    return Ok;
}
GpStatus GdipDeleteFont(GpFont* font) {
    if (!IsLive(font))
        return InvalidParameter;
    Unregister(font);
    delete font;
    return Ok;
}
GpStatus GdipGetFamily(GpFont* font, GpFontFamily** family) {
    if (!IsLive(font) || family == nullptr)
        return InvalidParameter;
    *family = Register(new GpFontFamily(font->family));
    return Ok;
}
GpStatus GdipGetFontStyle(GpFont* font, std::int32_t* style) {
    if (!IsLive(font) || style == nullptr)
        return InvalidParameter;
    *style = font->style;
    return Ok;
}
GpStatus GdipGetFontSize(GpFont* font, REAL* size) {
    if (!IsLive(font) || size == nullptr)
        return InvalidParameter;
    *size = font->size;
    return Ok;
}
GpStatus GdipGetFontHeight(GpFont* font, GpGraphics* g, REAL* height) {
    if (!IsLive(font) || height == nullptr || (g != nullptr && !IsLive(g)))
        return InvalidParameter;
    double em = EmInWorld(font, g);
    *height = static_cast<REAL>(em * font->family.lineSpacing / font->family.em);
    return Ok;
}

GpStatus GdipDrawString(GpGraphics* g, UtfText text, std::int32_t length, GpFont* font,
                        const RectF* layout, GpStringFormat* format, GpBrush* brush) {
    if (!IsLive(g) || text == nullptr || !IsLive(font) || layout == nullptr || !IsLive(brush) ||
        format != nullptr || !AllFinite(layout->X, layout->Y, layout->Width, layout->Height))
        return InvalidParameter;
    cairo_t* cr = BeginDraw(g, Ink::Stroke);
    if (cr == nullptr)
        return OutOfMemory;
    SetSource(cr, *brush);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    // On a page under a clip, the text is drawn unclipped into a group that
    // is then painted through the clip: drawn straight, the PDF clips each
    // run of glyphs to the clip and its own estimate of their extents, which
    // cut letters that lay well inside the clip (a box's first letters at 6
    // pixels on a 600-dpi page; a letter's last stem at 11).
    bool grouped = g->target->page && !g->state.clip.parts.empty();
    if (grouped) {
        cairo_save(cr);
        cairo_reset_clip(cr);
        cairo_push_group(cr);
    }
    Place(cr, font, EmInWorld(font, g), Utf8Of(text, length), *layout, false, true,
          DevicePixels(g));
    if (grouped) {
        cairo_pattern_t* group = cairo_pop_group(cr);
        cairo_restore(cr);
        cairo_set_source(cr, group);
        cairo_paint(cr);
        cairo_pattern_destroy(group);
    }
    EndDraw(cr);
    return Ok;
}

GpStatus GdipMeasureString(GpGraphics* g, UtfText text, std::int32_t length, GpFont* font,
                           const RectF* layout, GpStringFormat* format, RectF* bounds,
                           std::int32_t* fitted, std::int32_t* lines) {
    if (!IsLive(g) || text == nullptr || !IsLive(font) || layout == nullptr || bounds == nullptr ||
        format != nullptr)
        return InvalidParameter;
    cairo_t* cr = MeasuringContext();
    if (cr == nullptr)
        return OutOfMemory;
    double em = EmInWorld(font, g);
    std::string utf8 = Utf8Of(text, length);
    RectF box = *layout;
    Placed p = Place(cr, font, em, utf8, box, false, false, DevicePixels(g));
    double line = em * font->family.lineSpacing / font->family.em;
    *bounds = {layout->X, layout->Y, static_cast<REAL>(p.width), static_cast<REAL>(p.lines * line)};
    if (fitted != nullptr)
        *fitted = length < 0 ? static_cast<std::int32_t>(std::char_traits<char16_t>::length(text))
                             : length;
    if (lines != nullptr)
        *lines = p.lines;
    return Ok;
}

GpStatus GdipAddPathString(GpPath* path, UtfText text, std::int32_t length, GpFontFamily* family,
                           std::int32_t style, REAL emSize, const RectF* layout,
                           GpStringFormat* format) {
    if (!IsLive(path) || text == nullptr || !IsLive(family) || layout == nullptr ||
        format != nullptr || !(emSize > 0) || !Finite(emSize))
        return InvalidParameter;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    GpFont font{*family, emSize, style, 0};
    Place(cr, &font, emSize, Utf8Of(text, length), *layout, true, true, 0);
    cairo_path_t* outline = cairo_copy_path(cr);
    for (int i = 0; i < outline->num_data; i += outline->data[i].header.length) {
        const cairo_path_data_t* d = &outline->data[i];
        switch (d->header.type) {
        case CAIRO_PATH_MOVE_TO:
            path->ops.push_back({PathOp::Move, {d[1].point.x, 0, 0}, {d[1].point.y, 0, 0}});
            break;
        case CAIRO_PATH_LINE_TO:
            path->ops.push_back({PathOp::Line, {d[1].point.x, 0, 0}, {d[1].point.y, 0, 0}});
            break;
        case CAIRO_PATH_CURVE_TO:
            path->ops.push_back({PathOp::Curve,
                                 {d[1].point.x, d[2].point.x, d[3].point.x},
                                 {d[1].point.y, d[2].point.y, d[3].point.y}});
            break;
        case CAIRO_PATH_CLOSE_PATH:
            path->ops.push_back({PathOp::Close, {}, {}});
            break;
        }
    }
    path->figureOpen = false;
    cairo_path_destroy(outline);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return Ok;
}

} // extern "C"

} // namespace ornavell
