// File names between UTF-8 and UTF-16, strictly: a name that is not well
// formed is refused rather than mended, since a mended name would open or
// write some other file. Header-only, so the library, both runtimes and the
// Linux GDI+ share it without linking anything more.
#pragma once

#include <string>

namespace ornavell {

// Hands each code unit of the UTF-16 form of a zero-terminated UTF-8 name to
// put; false for a null name or any ill-formed sequence (a stray
// continuation byte, a sequence cut short, an overlong form, a surrogate, a
// value beyond U+10FFFF).
template <typename Put> bool DecodeUtf8Path(const char* utf8, Put put) {
    if (utf8 == nullptr)
        return false;
    const auto* in = reinterpret_cast<const unsigned char*>(utf8);
    while (*in != 0) {
        unsigned char lead = *in++;
        int length = lead < 0x80                    ? 0
                     : lead >= 0xC2 && lead <= 0xDF ? 1
                     : lead >= 0xE0 && lead <= 0xEF ? 2
                     : lead >= 0xF0 && lead <= 0xF4 ? 3
                                                    : -1;
        if (length < 0)
            return false;
        char32_t value = length == 0 ? lead : lead & (0x3F >> length);
        for (int i = 0; i < length; ++i, ++in) {
            if ((*in & 0xC0) != 0x80) // the terminator included
                return false;
            value = value << 6 | (*in & 0x3F);
        }
        bool overlong = (length == 2 && value < 0x800) || (length == 3 && value < 0x10000);
        if (overlong || (value >= 0xD800 && value < 0xE000) || value > 0x10FFFF)
            return false;
        if (value >= 0x10000) {
            put(static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10)));
            put(static_cast<char16_t>(0xDC00 + ((value - 0x10000) & 0x3FF)));
        } else {
            put(static_cast<char16_t>(value));
        }
    }
    return true;
}

// The UTF-16 form of a zero-terminated UTF-8 name; false, as DecodeUtf8Path,
// for a null or ill-formed name.
inline bool PathToUtf16(const char* utf8, std::u16string& out) {
    out.clear();
    return DecodeUtf8Path(utf8, [&out](char16_t unit) { out.push_back(unit); });
}

// Whether a zero-terminated UTF-8 name is well formed, as PathToUtf16 takes it.
inline bool WellFormedUtf8Path(const char* utf8) {
    return DecodeUtf8Path(utf8, [](char16_t) {});
}

// Appends code, a value up to U+10FFFF, in UTF-8.
inline void PutUtf8(char32_t code, std::string& out) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// The UTF-8 form of a zero-terminated UTF-16 name; false for a null name or
// an unpaired surrogate.
inline bool PathToUtf8(const char16_t* utf16, std::string& out) {
    out.clear();
    if (utf16 == nullptr)
        return false;
    for (const char16_t* c = utf16; *c != 0; ++c) {
        char32_t code = *c;
        if (code >= 0xD800 && code < 0xDC00 && c[1] >= 0xDC00 && c[1] < 0xE000)
            code = 0x10000 + ((code - 0xD800) << 10) + (*++c - 0xDC00);
        else if (code >= 0xD800 && code < 0xE000)
            return false;
        PutUtf8(code, out);
    }
    return true;
}

} // namespace ornavell
