// A JPEG checked before GDI+ decodes it. Its segments must each be whole
// and the file must end with the end marker; and since a decoder fills
// what the data does not reach with grey and reports success (a file cut in
// half, its end marker appended, loads as a half-grey picture), the
// Huffman-coded scans are walked, without decoding the pixels, to see that
// they reach every block: in a sequential file every component's, in a
// progressive one every component's first DC values (later scans refine a
// picture that is there already). Arithmetic-coded, lossless and
// hierarchical files, which GDI+ does not decode, are refused.
#include "internal/picture_bytes.h"

#include <cstring>

namespace ornavell {

namespace {

// One Huffman table, as the decoding procedure of the JPEG standard keeps
// it: per code length, the largest code and where its values start.
struct Huffman {
    bool defined = false;
    std::int32_t maxCode[18];
    std::int32_t valueAt[17];
    std::int32_t minCode[17];
    unsigned char values[256];
};

struct Component {
    int id, h, v;
    bool covered;
};

// The entropy-coded bits of one scan, stuffed bytes undone; at a marker
// the bits end (a restart marker is passed only when asked for).
struct BitReader {
    const PictureBytes& file;
    std::int64_t at;
    std::uint32_t byte = 0;
    int left = 0; // bits of byte not yet read
    bool ended = false;

    int Bit() {
        if (left == 0) {
            if (ended || !file.Has(at, 1))
                return ended = true, -1;
            unsigned char b = file.data[at];
            if (b == 0xFF) {
                if (!file.Has(at, 2) || file.data[at + 1] != 0)
                    return ended = true, -1; // a marker
                ++at;
            }
            ++at;
            byte = b;
            left = 8;
        }
        --left;
        return static_cast<int>(byte >> left & 1);
    }
    // count bits (at most 16); false when the data ends first.
    bool Skip(int count) {
        for (int i = 0; i < count; ++i)
            if (Bit() < 0)
                return false;
        return true;
    }
    // A value of the table; -1 when the data ends or no code matches.
    int Decode(const Huffman& table) {
        std::int32_t code = 0;
        for (int length = 1; length <= 16; ++length) {
            int bit = Bit();
            if (bit < 0)
                return -1;
            code = code << 1 | bit;
            if (code <= table.maxCode[length])
                return table.values[table.valueAt[length] + code - table.minCode[length]];
        }
        return -1;
    }
    // Passes the restart marker due, byte-aligned; false when it is not there.
    bool Restart() {
        left = 0;
        ended = false;
        while (file.Has(at, 2) && file.data[at] == 0xFF && file.data[at + 1] == 0xFF)
            ++at;
        if (!file.Has(at, 2) || file.data[at] != 0xFF || file.data[at + 1] < 0xD0 ||
            file.data[at + 1] > 0xD7)
            return false;
        at += 2;
        return true;
    }
};

bool Define(const PictureBytes& file, std::int64_t at, std::int64_t end, Huffman* dc, Huffman* ac) {
    while (at < end) {
        if (!file.Has(at, 17))
            return false;
        int kind = file.data[at] >> 4, slot = file.data[at] & 15;
        if (kind > 1 || slot > 3)
            return false;
        Huffman& t = (kind == 0 ? dc : ac)[slot];
        const unsigned char* counts = file.data + at + 1;
        std::int32_t total = 0, code = 0;
        for (int length = 1; length <= 16; ++length) {
            t.valueAt[length] = total;
            t.minCode[length] = code;
            code += counts[length - 1];
            total += counts[length - 1];
            t.maxCode[length] = counts[length - 1] ? code - 1 : -1;
            code <<= 1;
        }
        if (total > 256 || !file.Has(at + 17, total) || at + 17 + total > end)
            return false;
        std::memcpy(t.values, file.data + at + 17, static_cast<std::size_t>(total));
        t.defined = true;
        at += 17 + total;
    }
    return true;
}

// One block's coefficients from Ss to Se; false when the data ends first.
bool Block(BitReader& bits, const Huffman* dc, const Huffman* ac, int ss, int se) {
    if (ss == 0) {
        int size = bits.Decode(*dc);
        if (size < 0 || size > 16 || !bits.Skip(size))
            return false;
    }
    for (int k = ss == 0 ? 1 : ss; k <= se;) {
        int rs = bits.Decode(*ac);
        if (rs < 0)
            return false;
        int run = rs >> 4, size = rs & 15;
        if (size == 0) {
            if (run != 15)
                break; // end of block
            k += 16;
        } else {
            if (!bits.Skip(size))
                return false;
            k += run + 1;
        }
    }
    return true;
}

} // namespace

PictureSize JpegSize(const PictureBytes& file, std::int64_t pixelLimit) {
    Huffman dc[4], ac[4];
    Component components[4];
    int count = 0, hMax = 1, vMax = 1;
    bool progressive = false;
    std::int64_t width = -1, height = -1, restartInterval = 0;
    std::int64_t at = 2;
    while (file.Has(at, 2)) {
        if (file.data[at] != 0xFF)
            return {};
        unsigned char marker = file.data[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9) { // the end: nothing but zero padding after it
            for (std::int64_t i = at + 2; i < file.size; ++i)
                if (file.data[i] != 0)
                    return {};
            for (int c = 0; c < count; ++c)
                if (!components[c].covered)
                    return {};
            return count > 0 ? PictureSize{width, height} : PictureSize{};
        }
        if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7))
            return {}; // no segment belongs here
        if (!file.Has(at + 2, 2) || Big16(file.data + at + 2) < 2 ||
            !file.Has(at + 2, Big16(file.data + at + 2)))
            return {}; // the segment does not fit in the file
        std::int64_t body = at + 4, end = at + 2 + Big16(file.data + at + 2);
        const unsigned char* b = file.data + body;
        std::int64_t length = end - body;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
            marker != 0xCC) { // a frame header
            if (width >= 0 || length < 6)
                return {};
            if (marker != 0xC0 && marker != 0xC1 && marker != 0xC2)
                return {}; // not Huffman-coded sequential or progressive
            progressive = marker == 0xC2;
            height = Big16(b + 1), width = Big16(b + 3), count = b[5];
            if (width == 0 || height == 0 || count < 1 || count > 4 || length < 6 + 3 * count)
                return {};
            if (width * height > pixelLimit)
                return {width, height}; // for the caller to refuse; not walked
            for (int c = 0; c < count; ++c) {
                const unsigned char* spec = b + 6 + 3 * c;
                components[c] = {spec[0], spec[1] >> 4, spec[1] & 15, false};
                if (components[c].h < 1 || components[c].h > 4 || components[c].v < 1 ||
                    components[c].v > 4)
                    return {};
                hMax = components[c].h > hMax ? components[c].h : hMax;
                vMax = components[c].v > vMax ? components[c].v : vMax;
            }
        } else if (marker == 0xC4) {
            if (!Define(file, body, end, dc, ac))
                return {};
        } else if (marker == 0xDD) {
            if (length < 2)
                return {};
            restartInterval = Big16(b);
        } else if (marker == 0xDA) { // a scan: its header, then its data
            if (width < 0 || length < 1)
                return {};
            int inScan = b[0];
            if (inScan < 1 || inScan > 4 || length < 1 + 2 * inScan + 3)
                return {};
            int scan[4], dcSlot[4], acSlot[4];
            for (int i = 0; i < inScan; ++i) {
                scan[i] = -1;
                for (int c = 0; c < count; ++c)
                    if (components[c].id == b[1 + 2 * i])
                        scan[i] = c;
                if (scan[i] < 0)
                    return {};
                dcSlot[i] = b[2 + 2 * i] >> 4 & 3, acSlot[i] = b[2 + 2 * i] & 3;
            }
            int ss = b[1 + 2 * inScan], se = b[2 + 2 * inScan], ah = b[3 + 2 * inScan] >> 4;
            if (!progressive)
                ss = 0, se = 63;
            // What this scan is walked for: all of a sequential scan, the
            // first DC values of a progressive one; other scans are passed.
            bool walked = !progressive || (ss == 0 && ah == 0);
            bool ok = true;
            std::int64_t units = 0;
            if (walked) {
                if (se > 63 || ss > se)
                    return {};
                for (int i = 0; i < inScan; ++i)
                    if ((ss == 0 && !dc[dcSlot[i]].defined) ||
                        (se > 0 && !progressive && !ac[acSlot[i]].defined))
                        return {};
                if (progressive)
                    se = 0; // a first DC scan holds nothing more
                if (inScan == 1) {
                    const Component& c = components[scan[0]];
                    std::int64_t w = (width * c.h + hMax - 1) / hMax;
                    std::int64_t h = (height * c.v + vMax - 1) / vMax;
                    units = ((w + 7) / 8) * ((h + 7) / 8);
                } else {
                    units = ((width + 8 * hMax - 1) / (8 * hMax)) *
                            ((height + 8 * vMax - 1) / (8 * vMax));
                }
            }
            BitReader bits{file, end};
            for (std::int64_t unit = 0; walked && ok && unit < units; ++unit) {
                if (restartInterval > 0 && unit > 0 && unit % restartInterval == 0)
                    ok = bits.Restart();
                for (int i = 0; ok && i < inScan; ++i) {
                    const Component& c = components[scan[i]];
                    int blocks = inScan == 1 ? 1 : c.h * c.v;
                    for (int k = 0; ok && k < blocks; ++k)
                        ok = Block(bits, &dc[dcSlot[i]], &ac[acSlot[i]], ss, se);
                }
            }
            if (walked && ok)
                for (int i = 0; i < inScan; ++i)
                    components[scan[i]].covered = true;
            // On to the marker after the data, past stuffed bytes and
            // restart markers.
            at = end;
            while (file.Has(at, 2) && !(file.data[at] == 0xFF && file.data[at + 1] != 0 &&
                                        (file.data[at + 1] < 0xD0 || file.data[at + 1] > 0xD7) &&
                                        file.data[at + 1] != 0xFF))
                ++at;
            if (!file.Has(at, 2))
                return {};
            continue;
        }
        at = end;
    }
    return {};
}

} // namespace ornavell
