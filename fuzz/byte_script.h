// Reads a fuzzer's byte string as the arguments of library calls: each value
// takes a selector byte that picks either one of the values most likely to
// break something (NaN, infinities, huge numbers, CurrentColor and its
// neighbours, null and empty texts) or raw bytes. Past the end every byte
// reads as 0, so any prefix of an input is itself a valid input.
#pragma once

#include "ornavell.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace ornavell;

class ByteScript {
  public:
    ByteScript(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool AtEnd() const { return at_ >= size_; }

    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

    std::uint32_t U32() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return value;
    }

    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }

    float Real() {
        constexpr float inf = std::numeric_limits<float>::infinity();
        static const float special[] = {0.0f,
                                        1.0f,
                                        -1.0f,
                                        5.0f,
                                        100.0f,
                                        0.5f,
                                        -0.0f,
                                        std::numeric_limits<float>::quiet_NaN(),
                                        inf,
                                        -inf,
                                        1e30f,
                                        -1e30f,
                                        std::numeric_limits<float>::max(),
                                        std::numeric_limits<float>::denorm_min(),
                                        3.7795276641845703f};
        std::uint8_t pick = Byte() % 16;
        if (pick < std::size(special))
            return special[pick];
        std::uint32_t bits = U32(); // any pattern, signalling NaNs included
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    Color AnyColor() {
        switch (Byte() % 6) {
        case 0:
            return CurrentColor;
        case 1:
            return 0xFFFFFFFFLL; // opaque white, not the current colour
        case 2:
            return 0xFF000000LL;
        case 3:
            return static_cast<Color>(0xFFFFFFFFFF0000FFULL); // sign-extended red
        case 4:
            return CurrentColor - 1;
        default: {
            // One read a statement: the order of operands' evaluation is the
            // compiler's, and a seed must decode the same under any of them.
            std::uint64_t high = U32();
            std::uint64_t low = U32();
            return static_cast<Color>(high << 32 | low);
        }
        }
    }

    std::uint32_t Rgba() { return Byte() % 2 ? U32() : 0xFF000000u; }

    std::int32_t DrawMode() {
        switch (Byte() % 4) {
        case 0:
            return 0;
        case 1:
            return DrawModeOutline;
        case 2:
            return DrawModeOutline | 1;
        default:
            return I32();
        }
    }

    std::int32_t Style() {
        switch (Byte() % 5) {
        case 0:
            return -1;
        case 1:
            return 0;
        case 2:
            return FontBold | FontItalic;
        case 3:
            return FontBold | FontUnderline | FontStrikeOut;
        default:
            return I32();
        }
    }

    // A text for one call: null, empty, a few fixed ones or raw code units.
    // The result points into held_ and lives until the next Text().
    const char16_t* Text() {
        switch (Byte() % 8) {
        case 0:
            return nullptr;
        case 1:
            return u"";
        case 2:
            return u"Ornavell";
        case 3:
            return u"96 x 96 DPI";
        case 4:
            return u"Arial";
        case 5:
            return u"No such face";
        case 6:
            return u"\u00e9\U0001F600\xD800"; // a lone surrogate at the end
        default:
            break;
        }
        held_.clear();
        for (std::uint8_t n = Byte() % 32; n > 0; --n) {
            std::uint8_t low = Byte();
            std::uint8_t high = Byte();
            char16_t unit = static_cast<char16_t>(low | high << 8);
            if (unit != 0)
                held_ += unit;
        }
        return held_.c_str();
    }

    // Points for one polygon call and their count: null, a count of 0 or
    // below, or up to 64 points of any reals. The points live in points_
    // until the next Points().
    const PointF* Points(std::int32_t& count) {
        switch (Byte() % 4) {
        case 0:
            count = 3;
            return nullptr;
        case 1:
            points_.assign(1, PointF{1, 1});
            count = Byte() % 2 ? -1 : 0;
            return points_.data();
        default:
            break;
        }
        points_.clear();
        for (std::uint8_t n = Byte() % 64 + 1; n > 0; --n) {
            float x = Real();
            points_.push_back(PointF{x, Real()});
        }
        count = static_cast<std::int32_t>(points_.size());
        return points_.data();
    }

    // A UTF-8 text for one call: null, a few fixed ones (ill-formed among
    // them) or raw bytes. Lives in bytes_ until the next Utf8Text().
    const char* Utf8Text() {
        switch (Byte() % 5) {
        case 0:
            return nullptr;
        case 1:
            return "Ornavell \xC3\xA9\xF0\x9F\x98\x80";
        case 2:
            return "\xED\xA0\x80\xC3\xF4\x90\x80\x80\xE2\x82";
        default:
            break;
        }
        bytes_.clear();
        for (std::uint16_t n = Byte() % 2 ? Byte() : 600 + Byte(); n > 0; --n)
            if (std::uint8_t byte = Byte())
                bytes_ += static_cast<char>(byte);
        return bytes_.c_str();
    }

    // GDI+'s dash styles and line caps, and values beyond them.
    std::int32_t DashStyle() { return Byte() % 2 ? Byte() % 6 : I32(); }
    std::int32_t Cap() {
        switch (Byte() % 3) {
        case 0:
            return Byte() % 4;
        case 1:
            return 0x10 + Byte() % 5; // the anchor caps
        default:
            return I32();
        }
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    std::u16string held_;
    std::vector<PointF> points_;
    std::string bytes_;
};
