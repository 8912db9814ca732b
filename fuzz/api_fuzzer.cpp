// libFuzzer target: a byte string is a run of library calls on the GDI+ test
// double, in any order and with any arguments, with GDI+ failures injected
// from the same bytes. After every input the canvas and GDI+ are ended and the
// double's ledger must be empty, with nothing deleted twice, no dead handle
// used, no library or output left open, no GDI+ call after GdiplusShutdown.
// The double runs lean (ledger and state, no call text) unless a trace is
// asked for, so each input costs what the library and the ledger do.
//
// Layout of an input: one byte of set-up flags (and their values), then
// operations, each an opcode byte followed by its arguments (byte_script.h).
// fuzz/corpus holds hand-made seeds in this layout and every input that once
// found a fault.
#include "byte_script.h"
#include "gallery.h"
#include "gdiplus_double.h"
#include "internal/ornavell_internal.h"
#include "test_picture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include <unistd.h>

using namespace ornavell;
namespace gd = gdiplus_double;

namespace {

// With ORNAVELL_FUZZ_IMAGES naming a directory, every picture file an input
// makes is also kept there (image-N, N counting up), so that the same
// files can be decoded by a real GDI+ (scripts/test hands them to the Linux
// GDI+'s decoders, tests/pixel/decode_files.cpp).
void KeepImageFile(const std::string& bytes) {
    static const char* const directory = std::getenv("ORNAVELL_FUZZ_IMAGES");
    static unsigned long count = 0;
    if (directory == nullptr || *directory == 0)
        return;
    std::string path = std::string(directory) + "/image-" + std::to_string(count++);
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

} // namespace

namespace {

const char* const entryNames[] = {
#define GDIPLUS_ENTRY(use, result, name, parameters) #name,
#include "gdiplus/entries.h"
#include "gdiplus/optional_entries.h"
#undef GDIPLUS_ENTRY
};

const char* AnyEntry(ByteScript& in) {
    return entryNames[in.Byte() % std::size(entryNames)];
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "api_fuzzer: %s\n", what.c_str());
    for (const std::string& error : gd::Double().errors)
        std::fprintf(stderr, "  ledger: %s\n", error.c_str());
    const std::vector<gd::Call>& calls = gd::Double().calls;
    std::size_t from = calls.size() > 40 ? calls.size() - 40 : 0;
    if (calls.empty())
        std::fprintf(stderr, "  (run with ORNAVELL_FUZZ_TRACE=1 to see the calls)\n");
    else
        std::fprintf(stderr, "  last calls:\n");
    for (std::size_t i = from; i < calls.size(); ++i)
        std::fprintf(stderr, "    %s\n", calls[i].text.c_str());
    std::abort();
}

void Check(bool holds, const std::string& what) {
    if (!holds)
        Fail(what);
}

bool Tracing() {
    static const bool tracing = std::getenv("ORNAVELL_FUZZ_TRACE") != nullptr;
    return tracing;
}

void SetUp(ByteScript& in) {
    gd::Reset();
    CanvasState = CanvasRecord{};
    GdiPlusApi = GdiPlusRecord{};
    gd::Config& config = gd::Double().config;
    config.lean = !Tracing();
    std::uint8_t flags = in.Byte();
    config.loadable = (flags & 0x03) != 0x03;
    config.pensOnlyInWorldAndPixel = (flags & 0x04) != 0;
    if (flags & 0x10)
        config.fontHeightOverride = in.Real();
    if (flags & 0x20) {
        config.dpiX = in.Real();
        config.dpiY = in.Real();
    }
    if (flags & 0x40)
        for (std::uint8_t n = in.Byte() % 3; n > 0; --n)
            config.unresolved.insert(AnyEntry(in));
    if (flags & 0x80)
        config.unopenableOutputs.insert(in.Byte() % 4);
    // Most interesting runs start where the program draws: bound, canvas open.
    if (flags & 0x08) {
        InitGdiPlus();
        BeginDrawing(1);
    }
}

// The operations added after the first seeds were made, behind the last
// opcode so that every seed still decodes as it did.
// Hatches, images and textures. Bitmaps are fake handles the double's host
// measures: a few it knows (of any size, 0 included), one it does not, null.
void StepFills(ByteScript& in) {
    auto anyBitmap = [&in]() -> void* {
        std::uint8_t n = in.Byte() % 5;
        return n == 4 ? nullptr : reinterpret_cast<void*>(std::uintptr_t{0xB100} + n * 0x10);
    };
    // Handles given out so far, one never given, and 0.
    auto anyImage = [&in] {
        return static_cast<ImageHandle>(in.Byte() % (CanvasState.lastImage + 2));
    };
    switch (in.Byte() % 11) {
    // The gallery's whole sheet, with any image (one for both of its
    // pictures), on any output and unit.
    case 10: {
        DrawingOutput output = in.Byte() % 4;
        std::int32_t unit = in.Byte() % 8;
        ImageHandle image = anyImage();
        DrawGallery(output, unit, image, image);
        break;
    }
    case 0: {
        std::uintptr_t bitmap = std::uintptr_t{0xB100} + (in.Byte() % 3) * 0x10;
        std::int32_t width = in.Byte() % 6;
        gd::Double().config.bitmaps[bitmap] = {width, in.Byte() % 6};
        break;
    }
    case 1: {
        std::int32_t style = static_cast<std::int32_t>(in.Byte() % 60) - 3;
        std::uint32_t fore = in.Rgba();
        SetHatch(style, fore, in.Rgba());
        break;
    }
    case 2:
        ImageFromBitmap(anyBitmap());
        break;
    case 3:
        DisposeImage(anyImage());
        break;
    case 4: {
        ImageHandle image = anyImage();
        float a[4];
        for (float& value : a)
            value = in.Real();
        DrawImage(image, a[0], a[1], a[2], a[3]);
        break;
    }
    case 5:
        SetTexture(anyImage());
        break;
    case 6: {
        float dx = in.Real();
        TranslateTexture(dx, in.Real());
        break;
    }
    case 7: {
        float sx = in.Real();
        ScaleTexture(sx, in.Real());
        break;
    }
    case 8:
        RotateTexture(in.Real());
        break;
    default:
        ResetTexture();
        break;
    }
}

// Paths, clips, joins, rounded boxes, gradients and smoothing.
void StepPaths(ByteScript& in) {
    float a[6];
    auto reals = [&in, &a](int n) {
        for (int i = 0; i < n; ++i)
            a[i] = in.Real();
    };
    switch (in.Byte() % 20) {
    case 0:
        BeginPath();
        break;
    case 1:
        reals(2);
        MoveTo(a[0], a[1]);
        break;
    case 2:
        reals(2);
        LineTo(a[0], a[1]);
        break;
    case 3:
        reals(6);
        BezierTo(a[0], a[1], a[2], a[3], a[4], a[5]);
        break;
    case 4:
        reals(6);
        ArcTo(a[0], a[1], a[2], a[3], a[4], a[5]);
        break;
    case 5:
        ClosePath();
        break;
    case 6:
        FillPath(in.AnyColor());
        break;
    case 7:
        StrokePath(in.AnyColor());
        break;
    case 8:
        SetFillRule(static_cast<std::int32_t>(in.Byte() % 4) - 1);
        break;
    case 9:
        reals(4);
        ClipBox(a[0], a[1], a[2], a[3]);
        break;
    case 10:
        ClipPath();
        break;
    case 11:
        ResetClip();
        break;
    case 12:
        SetLineJoin(static_cast<std::int32_t>(in.Byte() % 6) - 1);
        break;
    case 13:
        SetMiterLimit(in.Real());
        break;
    case 14: {
        reals(5);
        DrawRoundedBox(a[0], a[1], a[2], a[3], a[4], in.AnyColor());
        break;
    }
    case 15: {
        reals(4);
        std::uint32_t from = in.Rgba();
        std::uint32_t to = in.Rgba();
        if (in.Byte() % 2)
            SetLinearGradient(a[0], a[1], a[2], a[3], from, to);
        else
            SetRadialGradient(a[0], a[1], a[2], a[3], from, to);
        break;
    }
    case 16:
        SetSmoothing(in.Byte() % 3);
        break;
    // A path built long enough to show growth without bound.
    case 17:
        for (int i = in.Byte(); i > 0; --i)
            LineTo(static_cast<float>(i), static_cast<float>(i % 7));
        break;
    // Levels and clips piled beyond the library's bounds (512 levels, 1,000
    // clips), reading no byte, so that the inputs kept decode as before.
    case 18:
        for (int i = 0; i < 600; ++i) {
            i % 3 == 0 ? BeginGroup() : SaveState();
            ClipBox(0, 0, static_cast<float>(600 - i), 600);
            if (i % 5 == 0)
                ClipPath();
            if (i % 97 == 0)
                ResetClip();
        }
        GetLastStatus();
        break;
    default:
        GetLastStatus();
        break;
    }
}

// Picture files: generated bytes behind one of the five signatures (or
// none) written to a scratch file and loaded, a directory, a missing file, a
// UTF-8 path; then the images measured, drawn in part and disposed of.
void StepImages(ByteScript& in) {
    static const std::string scratch =
        "/tmp/ornavell-fuzz-" + std::to_string(static_cast<long>(getpid())) + ".img";
    auto anyImage = [&in] {
        return static_cast<ImageHandle>(in.Byte() % (CanvasState.lastImage + 2));
    };
    switch (in.Byte() % 6) {
    case 0:
    case 1: {
        static const char* const signatures[] = {
            "",     "\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", "GIF89a", "BM", "\xFF\xD8\xFF", "II*\0",
            "MM\0*"};
        std::uint8_t pick = in.Byte() % std::size(signatures);
        std::string bytes(signatures[pick], pick == 1 ? 16 : std::strlen(signatures[pick]));
        auto put = [&bytes](std::uint32_t v, int count) {
            for (int i = count - 1; i >= 0; --i)
                bytes.push_back(static_cast<char>(v >> (8 * i)));
        };
        if (pick == 4 && in.Byte() % 2) {
            // JPEG segments the checks walk: frames, tables, restart
            // intervals, scans and their coded data, comments, the end.
            static const unsigned char markers[] = {0xC0, 0xC2, 0xC4, 0xDD, 0xDA,
                                                    0xFE, 0xD9, 0xC9, 0xD0};
            for (int segment = in.Byte() % 12; segment > 0; --segment) {
                unsigned char marker = markers[in.Byte() % std::size(markers)];
                std::uint8_t length = in.Byte();
                bytes.push_back('\xFF');
                bytes.push_back(static_cast<char>(marker));
                put(length, 2);
                for (int i = 2; i < length; ++i)
                    bytes.push_back(static_cast<char>(marker == 0xC4 && i == 2   ? in.Byte() & 0x13
                                                      : marker == 0xC4 && i < 19 ? in.Byte() % 3
                                                                                 : in.Byte()));
                for (int i = marker == 0xDA ? in.Byte() : 0; i > 0; --i)
                    bytes.push_back(static_cast<char>(in.Byte() % 4 ? 0 : in.Byte()));
            }
        } else if (pick == 5 && in.Byte() % 2) {
            // A TIFF directory of the tags the checks read, little-endian.
            static const std::uint16_t tags[] = {256, 257, 273, 277, 278, 279,
                                                 284, 322, 323, 324, 325};
            bytes = std::string("II*\0\x08\0\0\0", 8);
            std::uint8_t entries = in.Byte() % 12;
            bytes.push_back(static_cast<char>(entries));
            bytes.push_back(0);
            for (std::uint8_t i = 0; i < entries; ++i) {
                std::uint16_t tag = tags[in.Byte() % std::size(tags)];
                std::uint32_t count = in.Byte() % 5,
                              value = in.Byte() % 2 ? in.Byte() : in.Byte() * 4u;
                unsigned char e[12] = {static_cast<unsigned char>(tag),
                                       static_cast<unsigned char>(tag >> 8),
                                       static_cast<unsigned char>(3 + in.Byte() % 2),
                                       0,
                                       static_cast<unsigned char>(count),
                                       0,
                                       0,
                                       0,
                                       static_cast<unsigned char>(value),
                                       static_cast<unsigned char>(value >> 8),
                                       0,
                                       0};
                bytes.append(reinterpret_cast<const char*>(e), 12);
            }
            put(in.Byte() % 2 ? 0 : 8, 4);
        }
        for (std::uint16_t n = in.Byte() % 2 ? in.Byte() : 300 + in.Byte(); n > 0; --n)
            bytes.push_back(static_cast<char>(in.Byte()));
        if (in.Byte() % 8 == 0)
            SetImageFileLimit(in.Byte() % 4 == 0 ? -1 : (in.Byte() + 1) * 100LL);
        if (std::FILE* file = std::fopen(scratch.c_str(), "wb")) {
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        KeepImageFile(bytes);
        gd::Double().config.decodedSize = {in.Byte() % 3 * 100u, in.Byte() % 3 * 100u};
        if (LoadImageFile(scratch.c_str()) != 0)
            Check(gd::LiveCount(gd::Kind::Image) == CanvasState.images.size(),
                  "an image LoadImageFile refused outlives it");
        std::remove(scratch.c_str());
        break;
    }
    case 2: {
        static const char* const paths[] = {"/tmp", "/nonexistent/x.png", "", "/dev/null",
                                            "\xC3(.png"};
        LoadImageFile(paths[in.Byte() % std::size(paths)]);
        break;
    }
    case 3: {
        std::int32_t w = -1, h = -1;
        ImageHandle image = anyImage();
        GetImageSize(image, in.Byte() % 4 ? &w : nullptr, &h);
        break;
    }
    case 4: {
        ImageHandle image = anyImage();
        float a[8];
        for (float& value : a)
            value = in.Real();
        DrawImagePart(image, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
        break;
    }
    default:
        DisposeImage(anyImage());
        break;
    }
}

// Tab stops, line spacing and letter spacing: sensible values mostly, any
// float (NaN, infinities, huge) sometimes, then a text that uses them.
void StepTextSettings(ByteScript& in) {
    auto value = [&in] {
        return in.Byte() % 4 ? static_cast<float>(in.Byte() % 64) - 8.0f : in.Real();
    };
    switch (in.Byte() % 6) {
    case 4:
    case 5: {
        // Up to eight runs of any texts, families (null ones too), sizes,
        // styles and colours, a count that may not match, laid out in a box.
        std::string texts[8], families[8];
        TextRun runs[8];
        std::int32_t made = in.Byte() % 9;
        for (std::int32_t r = 0; r < made; ++r) {
            const char* text = in.Utf8Text();
            runs[r].text = text != nullptr ? (texts[r] = text).c_str() : nullptr;
            const char* family = in.Byte() % 4 ? "Arial" : in.Utf8Text();
            runs[r].family = family != nullptr ? (families[r] = family).c_str() : nullptr;
            runs[r].size = in.Byte() % 4 ? static_cast<float>(in.Byte() % 48 + 1) : in.Real();
            runs[r].style = in.Style();
            runs[r].color = in.AnyColor();
        }
        std::int32_t count = in.Byte() % 8 ? made : static_cast<std::int32_t>(in.I32()) % 9;
        const TextRun* at = in.Byte() % 16 ? runs : nullptr;
        float x = in.Real(), y = in.Real(), w = in.Real(), h = in.Real();
        std::int32_t flags = in.Byte();
        std::int32_t lines = 0;
        if (count > made)
            count = made;
        MeasureTextRuns(w, at, count, flags, in.Byte() % 2 ? &lines : nullptr);
        DrawTextRuns(x, y, w, h, at, count, flags);
        break;
    }
    case 0:
        SetTabWidth(value());
        break;
    case 1:
        SetLineSpacing(in.Byte() % 4 ? static_cast<float>(in.Byte() % 16) / 4.0f : in.Real());
        break;
    case 2:
        SetLetterSpacing(value());
        break;
    default: {
        float x = in.Real(), w = in.Real();
        const char16_t* text = in.Text();
        DrawTextAt(x, 0, text, CurrentColor);
        DrawTextBox(x, 0, w, 200, text, TextJustify | (in.Byte() & ~3), CurrentColor);
        GetTextAdvance(text);
        break;
    }
    }
}

// Text in boxes, alignment, metrics and advances: any flags (stray bits
// too), any box, UTF-16 or UTF-8, and long texts made of a short one.
void StepText(ByteScript& in) {
    std::uint8_t op = in.Byte();
    // The settings came later: the top bytes, so that the kept inputs mostly
    // do what they did.
    if (op >= 240) {
        StepTextSettings(in);
        return;
    }
    switch (op % 7) {
    case 0:
    case 1: {
        float x = in.Real(), y = in.Real(), w = in.Real(), h = in.Real();
        std::int32_t flags = in.Byte();
        Color color = in.AnyColor();
        if (in.Byte() % 2)
            DrawTextBox(x, y, w, h, in.Text(), flags, color);
        else
            DrawTextBox(x, y, w, h, in.Utf8Text(), flags, color);
        break;
    }
    case 2: {
        float w = in.Real();
        std::int32_t flags = in.Byte();
        std::int32_t lines = 0;
        bool count = in.Byte() % 2;
        if (in.Byte() % 2)
            MeasureTextBox(w, in.Text(), flags, count ? &lines : nullptr);
        else
            MeasureTextBox(w, in.Utf8Text(), flags, count ? &lines : nullptr);
        break;
    }
    case 3:
        SetTextAlign(in.Byte());
        break;
    case 4: {
        FontMetrics metrics{};
        GetFontMetrics(in.Byte() % 4 == 0 ? nullptr : &metrics);
        break;
    }
    case 5:
        if (in.Byte() % 2)
            GetTextAdvance(in.Text());
        else
            GetTextAdvance(in.Utf8Text());
        break;
    default: {
        // A short text repeated into a long one, laid out in a box: up to
        // 4,096 units, hundreds of lines in a narrow box. (Up to 126,000,
        // they made one input cost a second, and the campaign a third of
        // its speed while it was among the seeds; the layout's time in the
        // length is a native test's.)
        const char16_t* unit = in.Text();
        std::u16string text;
        std::size_t times = 1 + in.Byte() * 16u;
        for (std::size_t i = 0; i < times && unit != nullptr && unit[0] != 0 && text.size() < 4096;
             ++i)
            text += unit;
        float w = in.Real(), h = in.Real();
        std::int32_t flags = in.Byte();
        DrawTextBox(0, 0, w, h, text.c_str(), flags, CurrentColor);
        MeasureTextBox(w, text.c_str(), flags, nullptr);
        break;
    }
    }
}

// Image quality and tint (then an image drawn with them), free dash
// patterns of any length and values, regular polygons of any count.
void StepSecondRound(ByteScript& in) {
    switch (in.Byte() % 5) {
    case 0:
        SetImageQuality(in.Byte() % 2 ? in.Byte() % 4 : static_cast<std::int32_t>(in.I32()));
        break;
    case 1:
        SetImageTint(in.Byte() % 4 ? static_cast<Color>(in.AnyColor())
                                   : static_cast<Color>(in.I32()) << 8);
        break;
    case 2: {
        ImageHandle image = static_cast<ImageHandle>(in.Byte() % (CanvasState.lastImage + 2));
        float x = in.Real(), y = in.Real(), w = in.Real();
        DrawImage(image, x, y, w, in.Real());
        break;
    }
    case 3: {
        float lengths[9];
        for (float& length : lengths)
            length = in.Byte() % 4 ? static_cast<float>(in.Byte() % 40 + 1) : in.Real();
        std::int32_t count = in.Byte() % 11 - 1;
        float offset = in.Real();
        SetDashPattern(in.Byte() % 8 ? lengths : nullptr, count > 9 ? 9 : count, offset);
        break;
    }
    default: {
        float cx = in.Real(), cy = in.Real(), radius = in.Real();
        std::int32_t sides = in.Byte() % 4 ? in.Byte() % 12 : static_cast<std::int32_t>(in.I32());
        float rotation = in.Real();
        DrawRegularPolygon(cx, cy, radius, sides, rotation, in.AnyColor());
        break;
    }
    }
}

void StepFurther(ByteScript& in) {
    switch (in.Byte() % 24) {
    case 0:
        gd::Double().failures.clear();
        gd::Double().nullHandles.clear();
        break;
    case 1: {
        float dx = in.Real();
        TranslateBy(dx, in.Real());
        break;
    }
    case 2: {
        float shx = in.Real();
        ShearBy(shx, in.Real());
        break;
    }
    case 3: {
        float m[6];
        for (float& element : m)
            element = in.Real();
        SetTransform(m[0], m[1], m[2], m[3], m[4], m[5]);
        break;
    }
    case 4:
        ResetTransform();
        break;
    case 5:
    case 6:
        BeginGroup();
        break;
    case 7:
        EndGroup();
        break;
    case 8: {
        GpUnit unit = in.Byte() % 8;
        SetPageUnit(unit, in.Real());
        break;
    }
    case 9:
        GetDpiX();
        GetDpiY();
        break;
    case 10:
    case 11: {
        float a[6];
        for (float& value : a)
            value = in.Real();
        Color color = in.AnyColor();
        if (in.Byte() % 2)
            DrawArc(a[0], a[1], a[2], a[3], a[4], a[5], color);
        else
            DrawPie(a[0], a[1], a[2], a[3], a[4], a[5], color);
        break;
    }
    case 12: {
        float a[8];
        for (float& value : a)
            value = in.Real();
        DrawBezier(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], in.AnyColor());
        break;
    }
    case 13: {
        std::int32_t count = 0;
        const PointF* points = in.Points(count);
        Color color = in.AnyColor();
        if (in.Byte() % 2)
            DrawPolyline(points, count, color);
        else
            DrawPolygon(points, count, color);
        break;
    }
    case 14:
        SetLineWidth(in.Real());
        break;
    case 15:
        SetDashStyle(in.DashStyle());
        break;
    case 16: {
        std::int32_t start = in.Cap();
        SetLineCaps(start, in.Cap());
        break;
    }
    case 17: {
        float x = in.Real(), y = in.Real();
        const char* text = in.Utf8Text();
        DrawTextAt(x, y, text, in.AnyColor());
        break;
    }
    case 18:
        GetTextWidth(in.Utf8Text());
        GetTextHeight(in.Utf8Text());
        break;
    case 19: {
        const char* name = in.Utf8Text();
        float size = in.Real();
        SetFont(name, size, in.Style());
        break;
    }
    case 20:
        StepFills(in);
        break;
    case 21:
        StepSecondRound(in);
        break;
    case 22:
        StepImages(in);
        break;
    case 23:
        StepText(in);
        break;
    default:
        StepPaths(in);
        break;
    }
}

// One library call, or one change of what GDI+ does next.
void Step(ByteScript& in) {
    std::uint8_t op = in.Byte() % 31;
    switch (op) {
    case 0:
        InitGdiPlus();
        break;
    case 1:
        ShutdownGdiPlus();
        // GDI+ and its module are gone: an object still alive now can never
        // be deleted. (A call after GdiplusShutdown is a ledger error.)
        Check(gd::LiveCount() == 0, "objects outlive ShutdownGdiPlus");
        break;
    case 2:
        BeginDrawing(in.Byte() % 4);
        break;
    case 3:
        EndDrawing();
        break;
    case 4:
        ClearCanvas(in.Rgba());
        break;
    case 5:
        SetDrawMode(in.DrawMode());
        break;
    case 6: {
        std::uint32_t rgba = in.Rgba();
        SetColor(rgba, in.Real());
        break;
    }
    case 7:
        RebuildBrush();
        break;
    // RebuildPen, BrushFor and PenFor are the building blocks of the drawing
    // calls and rely on their callers having tested for an open canvas; they
    // are driven here the way those callers use them.
    case 8:
        if (CanvasState.graphics != nullptr)
            RebuildPen();
        break;
    case 9:
        if (CanvasState.graphics != nullptr) {
            Color color = in.AnyColor();
            GpBrush* brush = BrushFor(color);
            GdiPlusApi.GdipFillRectangle(CanvasState.graphics, brush, 0, 0, 1, 1);
            if (color != CurrentColor)
                GdiPlusApi.GdipDeleteBrush(brush);
        }
        break;
    case 10:
        if (CanvasState.graphics != nullptr) {
            Color color = in.AnyColor();
            GpPen* pen = PenFor(color);
            GdiPlusApi.GdipDrawLine(CanvasState.graphics, pen, 0, 0, 1, 1);
            if (color != CurrentColor)
                GdiPlusApi.GdipDeletePen(pen);
        }
        break;
    case 11: {
        const char16_t* name = in.Text();
        float size = in.Real();
        SetFont(name, size, in.Style());
        break;
    }
    case 12:
    case 13:
    case 14:
    case 15: {
        float a = in.Real(), b = in.Real(), c = in.Real(), d = in.Real();
        Color color = in.AnyColor();
        switch (op) {
        case 12:
            DrawBox(a, b, c, d, color);
            break;
        case 13:
            DrawEllipse(a, b, c, d, color);
            break;
        case 14:
            DrawLineXY(a, b, c, d, color);
            break;
        default:
            DrawLine(a, b, c, d, color);
            break;
        }
        break;
    }
    case 16: {
        float x = in.Real(), y = in.Real();
        const char16_t* text = in.Text();
        DrawTextAt(x, y, text, in.AnyColor());
        break;
    }
    case 17:
        GetTextHeight(in.Text());
        break;
    case 18:
        GetTextWidth(in.Text());
        break;
    case 19: {
        float x = in.Real(), y = in.Real();
        RotateAt(x, y, in.Real());
        break;
    }
    case 20: {
        float sx = in.Real();
        ScaleBy(sx, in.Real());
        break;
    }
    case 21:
    case 22:
        SaveState();
        break;
    case 23:
        RestoreState();
        break;
    // The test picture sets the page unit and scale on the graphics itself.
    case 24:
        if (CanvasState.graphics != nullptr)
            GdiPlusApi.GdipSetPageUnit(CanvasState.graphics, in.Byte() % 8);
        break;
    case 25:
        if (CanvasState.graphics != nullptr)
            GdiPlusApi.GdipSetPageScale(CanvasState.graphics, in.Real());
        break;
    case 26:
    case 27: {
        const char* name = AnyEntry(in);
        GpStatus status = 1 + in.Byte() % 20;
        int times = in.Byte() % 4;
        gd::FailCall(name, status, times == 0 ? -1 : times);
        break;
    }
    case 28:
        gd::NullHandleFrom(AnyEntry(in));
        break;
    // The whole picture, as the program draws it, on any output and unit.
    case 29: {
        DrawingOutput output = in.Byte() % 4;
        DrawTestPicture(output, in.Byte() % 8);
        break;
    }
    default:
        StepFurther(in);
        break;
    }
}

void TearDown() {
    EndDrawing();
    ShutdownGdiPlus();
    // To read what an input does: ORNAVELL_FUZZ_TRACE=1 api_fuzzer INPUT
    if (Tracing())
        for (const gd::Call& call : gd::Double().calls)
            std::fprintf(stderr, "%s\n", call.text.c_str());
    Check(gd::LiveCount() == 0, "GDI+ objects left alive");
    Check(gd::Double().errors.empty(), "ledger errors");
    Check(gd::Double().librariesOpen == 0, "gdiplus.dll left loaded");
    Check(gd::Double().currentOutput == 0, "a drawing output left open");
    Check(CanvasState.graphics == nullptr && CanvasState.pen == nullptr &&
              CanvasState.brush == nullptr && CanvasState.font == nullptr &&
              CanvasState.matrix == nullptr && CanvasState.savedStates.empty() &&
              CanvasState.groups.empty() && CanvasState.matrixInEffect == nullptr &&
              CanvasState.images.empty() && CanvasState.path.path == nullptr &&
              CanvasState.refusedLevels.empty() && CanvasState.clips == 0,
          "the canvas still names objects");
    Check(GdiPlusApi.ready == 0 && GdiPlusApi.library == nullptr, "GDI+ still bound");
    // What the input made is freed within it: an input that ends with more
    // allocations than frees has libFuzzer run it again under the leak
    // checker, which made that check a sixth of a campaign's time.
    gd::Reset();
    CanvasState = CanvasRecord{};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteScript in(data, size);
    SetUp(in);
    for (int steps = 0; !in.AtEnd() && steps < 4000; ++steps)
        Step(in);
    TearDown();
    return 0;
}
