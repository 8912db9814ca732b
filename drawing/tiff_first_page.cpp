// A TIFF's first page, checked before GDI+ decodes it: its strips or tiles
// must lie in the file and cover the page (a decoder handed a page they do
// not cover can give uninitialised memory as the picture, or an image with
// no frame at all), and the file is made to end after it, so that a file of
// thousands of pages costs one page's decode (only the first is used).
#include "internal/picture_bytes.h"

namespace ornavell {

namespace {

constexpr std::uint32_t LargestEntries = 4096;

struct Directory {
    PictureBytes& file;
    bool big; // big-endian ("MM")
    std::int64_t at;
    std::uint32_t entries;

    std::uint32_t U16(const unsigned char* b) const { return big ? Big16(b) : Little16(b); }
    std::uint32_t U32(const unsigned char* b) const { return big ? Big32(b) : Little32(b); }
    // The entry for tag, or null.
    const unsigned char* Find(std::uint32_t tag) const {
        for (std::uint32_t i = 0; i < entries; ++i) {
            const unsigned char* e = file.data + at + 2 + 12 * static_cast<std::int64_t>(i);
            if (U16(e) == tag)
                return e;
        }
        return nullptr;
    }
    // Where the entry's values lie (in the entry when they fit in four
    // bytes), and their size each; false for another type or beyond the file.
    bool Values(const unsigned char* e, std::int64_t& where, std::int64_t& count,
                int& width) const {
        std::uint32_t type = U16(e + 2);
        width = type == 3 ? 2 : type == 4 ? 4 : 0;
        count = U32(e + 4);
        if (width == 0 || count == 0)
            return false;
        where = count * width <= 4 ? (e + 8) - file.data : U32(e + 8);
        return file.Has(where, count * width);
    }
    // The tag's first value, or fallback when it is absent; -1 when it is
    // there but unreadable.
    std::int64_t Value(std::uint32_t tag, std::int64_t fallback) const {
        const unsigned char* e = Find(tag);
        if (e == nullptr)
            return fallback;
        std::int64_t where = 0, count = 0;
        int width = 0;
        if (!Values(e, where, count, width))
            return -1;
        return width == 2 ? U16(file.data + where) : U32(file.data + where);
    }
    // Whether the offsets and byte counts under the two tags give at least
    // needed pieces, each of some bytes within the file.
    bool Covers(std::uint32_t offsetsTag, std::uint32_t countsTag, std::int64_t needed) const {
        const unsigned char* offsets = Find(offsetsTag);
        const unsigned char* counts = Find(countsTag);
        std::int64_t o = 0, c = 0, on = 0, cn = 0;
        int ow = 0, cw = 0;
        if (offsets == nullptr || counts == nullptr || !Values(offsets, o, on, ow) ||
            !Values(counts, c, cn, cw) || on < needed || cn < needed)
            return false;
        for (std::int64_t i = 0; i < needed; ++i) {
            const unsigned char* ob = file.data + o + i * ow;
            const unsigned char* cb = file.data + c + i * cw;
            std::int64_t offset = ow == 2 ? U16(ob) : U32(ob);
            std::int64_t length = cw == 2 ? U16(cb) : U32(cb);
            if (length == 0 || !file.Has(offset, length))
                return false;
        }
        return true;
    }
};

std::int64_t Across(std::int64_t extent, std::int64_t piece) {
    return (extent + piece - 1) / piece;
}

} // namespace

PictureSize TiffFirstPage(PictureBytes& file) {
    bool big = file.data[0] == 'M';
    if (!file.Has(0, 8))
        return {};
    Directory d{file, big, 0, 0};
    d.at = d.U32(file.data + 4);
    if (!file.Has(d.at, 2) || d.U16(file.data + d.at) > LargestEntries)
        return {};
    d.entries = d.U16(file.data + d.at);
    if (!file.Has(d.at, 2 + 12 * static_cast<std::int64_t>(d.entries)))
        return {};
    std::int64_t width = d.Value(256, -1), height = d.Value(257, -1);
    // Big enough for the caller to refuse, but not for the counts below.
    if (width <= 0 || height <= 0)
        return {};
    if (width > 1 << 20 || height > 1 << 20)
        return {width, height};
    std::int64_t planes = d.Value(284, 1) == 2 ? d.Value(277, 1) : 1;
    if (planes < 1 || planes > 16)
        return {};
    bool covered = false;
    if (d.Find(322) != nullptr || d.Find(324) != nullptr) { // tiles
        std::int64_t tileWidth = d.Value(322, -1), tileLength = d.Value(323, -1);
        covered =
            tileWidth > 0 && tileLength > 0 &&
            d.Covers(324, 325, Across(width, tileWidth) * Across(height, tileLength) * planes);
    } else { // strips; without RowsPerStrip, one strip
        std::int64_t rows = d.Value(278, 0xFFFFFFFF);
        covered = rows > 0 && d.Covers(273, 279, Across(height, rows) * planes);
    }
    if (!covered)
        return {};
    // The first page is the last: its link to the next page is cleared.
    std::int64_t next = d.at + 2 + 12 * static_cast<std::int64_t>(d.entries);
    if (file.Has(next, 4))
        file.data[next] = file.data[next + 1] = file.data[next + 2] = file.data[next + 3] = 0;
    return {width, height};
}

} // namespace ornavell
