// The text operations for UTF-8 and wide texts: each converts once and calls
// its UTF-16 counterpart.
#include "internal/ornavell_internal.h"
#include "internal/text_parts.h"

#include <string>

namespace ornavell {

namespace {

constexpr char16_t Replacement = 0xFFFD;

bool Continuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return byte >= low && byte <= high;
}

// Decodes zero-terminated UTF-8 into UTF-16 units handed to put. Each
// maximal ill-formed part (a byte that cannot start a sequence, or a sequence
// cut short) becomes one U+FFFD, so that no valid character next to it is
// lost. Overlong forms, surrogates and values beyond U+10FFFF are ill-formed.
template <typename Put> void DecodeUtf8(const unsigned char* in, Put put) {
    while (*in != 0) {
        unsigned char lead = *in;
        if (lead < 0x80) {
            put(lead);
            ++in;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80, high = 0xBF; // the second byte's range
        char32_t value = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
            if (lead == 0xE0)
                low = 0xA0; // overlong below
            if (lead == 0xED)
                high = 0x9F; // surrogates above
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F; // beyond U+10FFFF above
        }
        int taken = 1;
        if (length != 0 && Continuation(in[1], low, high)) {
            value = value << 6 | (in[1] & 0x3F);
            taken = 2;
            while (taken < length && Continuation(in[taken])) {
                value = value << 6 | (in[taken] & 0x3F);
                ++taken;
            }
        }
        in += taken;
        if (taken != length || length == 0) {
            put(Replacement);
        } else if (value >= 0x10000) {
            value -= 0x10000;
            put(static_cast<char16_t>(0xD800 + (value >> 10)));
            put(static_cast<char16_t>(0xDC00 + (value & 0x3FF)));
        } else {
            put(static_cast<char16_t>(value));
        }
    }
}

// A UTF-8 text as zero-terminated UTF-16 for the length of one call: on the
// stack up to LocalUnits units (and its terminator), on the heap beyond.
class Utf16 {
  public:
    static constexpr std::size_t LocalUnits = 500;

    explicit Utf16(const char* utf8) {
        if (utf8 == nullptr)
            return;
        const auto* in = reinterpret_cast<const unsigned char*>(utf8);
        std::size_t units = 0;
        DecodeUtf8(in, [&units](char16_t) { ++units; });
        char16_t* out = local_;
        if (units > LocalUnits) {
            heap_.resize(units);
            out = heap_.data();
        }
        std::size_t at = 0;
        DecodeUtf8(in, [out, &at](char16_t unit) { out[at++] = unit; });
        out[at] = 0;
        text_ = out;
    }
    Utf16(const Utf16&) = delete;
    Utf16& operator=(const Utf16&) = delete;

    const char16_t* Text() const { return text_; }

  private:
    char16_t local_[LocalUnits + 1];
    std::u16string heap_;
    const char16_t* text_ = nullptr;
};

} // namespace

void AppendUtf8(const char* utf8, std::u16string& out) {
    DecodeUtf8(reinterpret_cast<const unsigned char*>(utf8),
               [&out](char16_t unit) { out.push_back(unit); });
}

std::int32_t DrawTextAt(float x, float y, const char* text, Color color) {
    // Nothing to convert for a call that draws nothing.
    if (CanvasState.graphics == nullptr || text == nullptr)
        return 0;
    return DrawTextAt(x, y, Utf16(text).Text(), color);
}

float GetTextWidth(const char* text) {
    if (CanvasState.graphics == nullptr || CanvasState.font == nullptr || text == nullptr)
        return 0.0f;
    return GetTextWidth(Utf16(text).Text());
}

float GetTextHeight(const char* text) {
    return GetTextHeight(text == nullptr ? nullptr : u"");
}

std::int32_t SetFont(const char* name, float size, std::int32_t style) {
    return SetFont(Utf16(name).Text(), size, style);
}

std::int32_t DrawTextBox(float x, float y, float w, float h, const char* text, std::int32_t flags,
                         Color color) {
    if (CanvasState.graphics == nullptr || text == nullptr)
        return 0;
    return DrawTextBox(x, y, w, h, Utf16(text).Text(), flags, color);
}

float MeasureTextBox(float w, const char* text, std::int32_t flags, std::int32_t* lines) {
    if (CanvasState.graphics == nullptr || text == nullptr)
        return MeasureTextBox(w, static_cast<const char16_t*>(nullptr), flags, lines);
    return MeasureTextBox(w, Utf16(text).Text(), flags, lines);
}

float GetTextAdvance(const char* text) {
    if (CanvasState.graphics == nullptr || CanvasState.font == nullptr || text == nullptr)
        return 0.0f;
    return GetTextAdvance(Utf16(text).Text());
}

#ifdef _WIN32
static_assert(sizeof(wchar_t) == sizeof(char16_t), "wide texts are UTF-16 on Windows");

std::int32_t DrawTextAt(float x, float y, const wchar_t* text, Color color) {
    return DrawTextAt(x, y, reinterpret_cast<const char16_t*>(text), color);
}

float GetTextWidth(const wchar_t* text) {
    return GetTextWidth(reinterpret_cast<const char16_t*>(text));
}

float GetTextHeight(const wchar_t* text) {
    return GetTextHeight(reinterpret_cast<const char16_t*>(text));
}

std::int32_t SetFont(const wchar_t* name, float size, std::int32_t style) {
    return SetFont(reinterpret_cast<const char16_t*>(name), size, style);
}

std::int32_t DrawTextBox(float x, float y, float w, float h, const wchar_t* text,
                         std::int32_t flags, Color color) {
    return DrawTextBox(x, y, w, h, reinterpret_cast<const char16_t*>(text), flags, color);
}

float MeasureTextBox(float w, const wchar_t* text, std::int32_t flags, std::int32_t* lines) {
    return MeasureTextBox(w, reinterpret_cast<const char16_t*>(text), flags, lines);
}

float GetTextAdvance(const wchar_t* text) {
    return GetTextAdvance(reinterpret_cast<const char16_t*>(text));
}
#endif

} // namespace ornavell
