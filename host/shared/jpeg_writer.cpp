/*
 * Turns BGR pixels into a complete baseline JPEG held in memory. EncodeJpeg refuses bad sizes and
 * qualities, writes the headers with their quantisation and Huffman tables, then walks the image
 * in 8x8 blocks. Each block becomes one luma and two chroma planes, and EncodeBlock transforms,
 * quantises and codes each plane through a single BitWriter that appends to the same byte vector
 * as the headers. The coding is stateful: a Component carries its previous block's DC value, so
 * blocks must be coded in file order. The tables written in the headers must also be the ones the
 * blocks are coded with.
 */
#include "host/shared/jpeg_writer.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace ornavell {

namespace {

// The example tables of the JPEG standard (its Annex K), in natural order.
constexpr unsigned char LuminanceTable[64] = {
    16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
    14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
    18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
    49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
constexpr unsigned char ChrominanceTable[64] = {
    17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99,
    99, 99, 47, 66, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// The zigzag order: ZigZag[i] is the natural index of the i-th coefficient.
constexpr unsigned char ZigZag[64] = {
    0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,  12, 19, 26, 33, 40, 48,
    41, 34, 27, 20, 13, 6,  7,  14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23,
    30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

// The standard's Huffman tables: the count of codes of each length 1..16,
// then the values in code order.
struct HuffmanSpec {
    // counts[n - 1] is the number of codes n bits long. The sixteen counts must add up to
    // values.size(), because CodesOf walks values by them without a check.
    unsigned char counts[16];
    std::vector<unsigned char> values;
};
const HuffmanSpec LuminanceDc = {{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0},
                                 {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
const HuffmanSpec ChrominanceDc = {{0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0},
                                   {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
const HuffmanSpec LuminanceAc = {
    {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D},
    {0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61,
     0x07, 0x22, 0x71, 0x14, 0x32, 0x81, 0x91, 0xA1, 0x08, 0x23, 0x42, 0xB1, 0xC1, 0x15, 0x52,
     0xD1, 0xF0, 0x24, 0x33, 0x62, 0x72, 0x82, 0x09, 0x0A, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x25,
     0x26, 0x27, 0x28, 0x29, 0x2A, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x43, 0x44, 0x45,
     0x46, 0x47, 0x48, 0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x63, 0x64,
     0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A, 0x83,
     0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99,
     0x9A, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6,
     0xB7, 0xB8, 0xB9, 0xBA, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xD2, 0xD3,
     0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE1, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8,
     0xE9, 0xEA, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA}};
const HuffmanSpec ChrominanceAc = {
    {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77},
    {0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61,
     0x71, 0x13, 0x22, 0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xA1, 0xB1, 0xC1, 0x09, 0x23, 0x33,
     0x52, 0xF0, 0x15, 0x62, 0x72, 0xD1, 0x0A, 0x16, 0x24, 0x34, 0xE1, 0x25, 0xF1, 0x17, 0x18,
     0x19, 0x1A, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x43, 0x44,
     0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59, 0x5A, 0x63,
     0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6A, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7A,
     0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97,
     0x98, 0x99, 0x9A, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xB2, 0xB3, 0xB4,
     0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA,
     0xD2, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7,
     0xE8, 0xE9, 0xEA, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA}};

// Code and length for each value, from a table's counts.
struct HuffmanCodes {
    // Both arrays are indexed by the symbol itself, not by its place in the table. A length of
    // zero means the table has no code for that symbol, and Put would then write nothing.
    unsigned short code[256] = {};
    unsigned char length[256] = {};
};

// Assigns canonical codes: consecutive numbers within one length, then a shift left on moving to
// the next. In LuminanceDc, value 0 gets the 2-bit code 00; the counter goes to 1 and shifts to 2,
// so values 1 to 5 get 010 to 110; it then goes to 7 and shifts to 14, so value 6 gets 1110. A
// decoder rebuilds the same codes from the counts and values alone, so none are stored in the
// file.
HuffmanCodes CodesOf(const HuffmanSpec& spec) {
    HuffmanCodes codes;
    unsigned code = 0;
    std::size_t k = 0;
    for (int length = 1; length <= 16; ++length) {
        for (int i = 0; i < spec.counts[length - 1]; ++i, ++k) {
            codes.code[spec.values[k]] = static_cast<unsigned short>(code++);
            codes.length[spec.values[k]] = static_cast<unsigned char>(length);
        }
        code <<= 1;
    }
    return codes;
}

// The quantisation table for the quality, in natural order.
void ScaledTable(const unsigned char* base, int quality, unsigned char* out) {
    // A percentage applied to the base table: quality 25 gives 200, 50 gives 100 (the table as it
    // stands) and 75 gives 50, so that a 16 becomes 32, 16 or 8. At quality 100 the scale is 0 and
    // the clamp lifts every entry to 1, which keeps the later division valid; the upper limit of
    // 255 keeps entries in one byte. Quality must not be 0 here, which EncodeJpeg ensures.
    int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    for (int i = 0; i < 64; ++i)
        out[i] = static_cast<unsigned char>(std::clamp((base[i] * scale + 50) / 100, 1, 255));
}

class BitWriter {
  public:
    explicit BitWriter(std::vector<unsigned char>& out) : out_(out) {}
    // Writes the low count bits of bits, highest first, and passes on each byte as it fills. A
    // count of 0 writes nothing, which EncodeBlock relies on when a DC difference is zero.
    void Put(unsigned bits, int count) {
        for (int i = count - 1; i >= 0; --i) {
            buffer_ = buffer_ << 1 | ((bits >> i) & 1);
            if (++filled_ == 8) {
                Byte();
            }
        }
    }
    // The last byte padded with ones, as the standard asks.
    void Flush() {
        // Ends because Byte sets filled_ back to 0; on a byte boundary nothing is added.
        while (filled_ != 0)
            Put(1, 1);
    }

  private:
    void Byte() {
        out_.push_back(static_cast<unsigned char>(buffer_));
        if (buffer_ == 0xFF)
            out_.push_back(0); // stuffed, so that no marker is read in the data
        buffer_ = 0;
        filled_ = 0;
    }
    std::vector<unsigned char>& out_;
    unsigned buffer_ = 0;
    int filled_ = 0;
};

// The number of bits of a coefficient's magnitude, and its bits as the
// standard writes them (negative values as their ones' complement).
int Category(int value) {
    // Zero has 0 bits, 1 and -1 have 1, and 5 and -5 have 3.
    int magnitude = value < 0 ? -value : value, bits = 0;
    while (magnitude != 0) {
        ++bits;
        magnitude >>= 1;
    }
    return bits;
}
unsigned ValueBits(int value, int bits) {
    // For -5 in 3 bits this gives -5 + 8 - 1 = 2, or 010, the complement of 101. A leading 0 thus
    // tells the decoder that the value is negative.
    return static_cast<unsigned>(value < 0 ? value + (1 << bits) - 1 : value);
}

void Marker(std::vector<unsigned char>& out, unsigned char marker,
            std::initializer_list<unsigned char> body) {
    // The length field counts its own two bytes but not the 0xFF and marker before it.
    std::size_t length = body.size() + 2;
    out.insert(out.end(), {0xFF, marker, static_cast<unsigned char>(length >> 8),
                           static_cast<unsigned char>(length & 0xFF)});
    out.insert(out.end(), body);
}

void HuffmanSegment(std::vector<unsigned char>& out, unsigned char tableClassAndId,
                    const HuffmanSpec& spec) {
    // The length field, the class and id byte, the 16 counts and the values: 31 for a DC table of
    // 12 values.
    std::size_t length = 2 + 1 + 16 + spec.values.size();
    out.insert(out.end(), {0xFF, 0xC4, static_cast<unsigned char>(length >> 8),
                           static_cast<unsigned char>(length & 0xFF), tableClassAndId});
    out.insert(out.end(), spec.counts, spec.counts + 16);
    out.insert(out.end(), spec.values.begin(), spec.values.end());
}

// The 8x8 forward DCT of the block, in natural order.
void ForwardDct(const float* in, float* out) {
    // basis[u][x] is sample x of the cosine of frequency u, scaled so that the transform is
    // orthonormal. A flat block of value v therefore gives a DC coefficient of 8v and zeros
    // elsewhere, apart from rounding.
    static float basis[8][8];
    static bool made = false;
    if (!made) {
        for (int u = 0; u < 8; ++u)
            for (int x = 0; x < 8; ++x)
                basis[u][x] =
                    static_cast<float>((u == 0 ? std::sqrt(0.125) : 0.5) *
                                       std::cos((2 * x + 1) * u * 3.14159265358979323846 / 16));
        made = true;
    }
    // The transform is separable: first each row is turned into its horizontal frequencies, then
    // each column of that result into its vertical ones. This takes 1024 multiplications where the
    // direct double sum would take 4096.
    float rows[64];
    for (int y = 0; y < 8; ++y)
        for (int u = 0; u < 8; ++u) {
            float sum = 0;
            for (int x = 0; x < 8; ++x)
                sum += basis[u][x] * in[y * 8 + x];
            rows[y * 8 + u] = sum;
        }
    for (int u = 0; u < 8; ++u)
        for (int v = 0; v < 8; ++v) {
            float sum = 0;
            for (int y = 0; y < 8; ++y)
                sum += basis[v][y] * rows[y * 8 + u];
            out[v * 8 + u] = sum;
        }
}

struct Component {
    const unsigned char* table;
    const HuffmanCodes* dc;
    const HuffmanCodes* ac;
    // The last quantised DC of this component only. It starts at 0, as a decoder assumes at the
    // start of a scan.
    int previousDc = 0;
};

void EncodeBlock(BitWriter& bits, const float* samples, Component& c) {
    float coefficients[64];
    ForwardDct(samples, coefficients);
    int quantised[64];
    for (int i = 0; i < 64; ++i) {
        // quantised is in zigzag order, but the coefficients and the table are in natural order,
        // so both are read through the same index.
        int natural = ZigZag[i];
        quantised[i] = static_cast<int>(std::lround(coefficients[natural] / c.table[natural]));
    }
    // Only the change from the previous block is coded. Black after white at quality 100 goes from
    // 1016 to -1024, a difference of -2040 in 11 bits, the largest category the DC tables hold.
    int difference = quantised[0] - c.previousDc;
    c.previousDc = quantised[0];
    int category = Category(difference);
    bits.Put(c.dc->code[category], c.dc->length[category]);
    bits.Put(ValueBits(difference, category), category);
    int run = 0;
    for (int i = 1; i < 64; ++i) {
        if (quantised[i] == 0) {
            ++run;
            continue;
        }
        // The run has only four bits in the symbol, so 20 zeros become one 0xF0 code and a run of
        // 4. This is done only once a nonzero value follows, so trailing zeros never produce 0xF0
        // codes.
        while (run > 15) { // sixteen zeros
            bits.Put(c.ac->code[0xF0], c.ac->length[0xF0]);
            run -= 16;
        }
        int size = Category(quantised[i]);
        // Three zeros and then -5 give the symbol 0x33, followed by the bits 010.
        int symbol = run << 4 | size;
        bits.Put(c.ac->code[symbol], c.ac->length[symbol]);
        bits.Put(ValueBits(quantised[i], size), size);
        run = 0;
    }
    // Symbol 0 stands for all the remaining zeros. It is left out when the last coefficient is
    // nonzero, since the decoder has then counted all 64.
    if (run > 0) // the end of the block
        bits.Put(c.ac->code[0], c.ac->length[0]);
}

} // namespace

std::vector<unsigned char> EncodeJpeg(const SavedPixels& p, int quality) {
    std::vector<unsigned char> out;
    // The frame header holds each dimension in 16 bits, hence the limit of 65535.
    if (p.rows == nullptr || p.width < 1 || p.height < 1 || p.width > 65535 || p.height > 65535 ||
        quality < 1 || quality > 100)
        return out;
    try {
        out.reserve(static_cast<std::size_t>(p.width) * p.height / 2 + 1024);
        unsigned char luminance[64], chrominance[64];
        ScaledTable(LuminanceTable, quality, luminance);
        ScaledTable(ChrominanceTable, quality, chrominance);
        out.insert(out.end(), {0xFF, 0xD8});
        // JFIF, its density in dots per inch.
        auto density = [](float dpi) {
            // A NaN, zero, negative or too large density fails the comparison and becomes 96.
            int d = dpi > 0 && dpi < 65535 ? static_cast<int>(dpi + 0.5f) : 96;
            return std::pair{static_cast<unsigned char>(d >> 8),
                             static_cast<unsigned char>(d & 0xFF)};
        };
        auto [xHigh, xLow] = density(p.dpiX);
        auto [yHigh, yLow] = density(p.dpiY);
        Marker(out, 0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 1, xHigh, xLow, yHigh, yLow, 0, 0});
        for (int id = 0; id < 2; ++id) {
            const unsigned char* table = id == 0 ? luminance : chrominance;
            // 67 is the two length bytes, the id byte and the 64 entries, which are stored in
            // zigzag order.
            out.insert(out.end(), {0xFF, 0xDB, 0, 67, static_cast<unsigned char>(id)});
            for (int i = 0; i < 64; ++i)
                out.push_back(table[ZigZag[i]]);
        }
        auto high = [](int v) { return static_cast<unsigned char>(v >> 8); };
        auto low = [](int v) { return static_cast<unsigned char>(v & 0xFF); };
        // Eight bits a sample, height before width, then three components, each with its id, its
        // sampling factors (0x11, no subsampling) and its quantisation table: 0 for Y, 1 for Cb
        // and Cr.
        Marker(out, 0xC0,
               {8, high(p.height), low(p.height), high(p.width), low(p.width), 3, 1, 0x11, 0, 2,
                0x11, 1, 3, 0x11, 1});
        HuffmanSegment(out, 0x00, LuminanceDc);
        HuffmanSegment(out, 0x10, LuminanceAc);
        HuffmanSegment(out, 0x01, ChrominanceDc);
        HuffmanSegment(out, 0x11, ChrominanceAc);
        // Pairs each component with its DC and AC table ids, which must match those given to the
        // Huffman segments above and the codes set in components below.
        Marker(out, 0xDA, {3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0});

        static const HuffmanCodes lumDc = CodesOf(LuminanceDc), lumAc = CodesOf(LuminanceAc),
                                  chromDc = CodesOf(ChrominanceDc),
                                  chromAc = CodesOf(ChrominanceAc);
        // Cb and Cr share their tables but need separate entries, because each keeps its own
        // previousDc.
        Component components[3] = {{luminance, &lumDc, &lumAc},
                                   {chrominance, &chromDc, &chromAc},
                                   {chrominance, &chromDc, &chromAc}};
        BitWriter bits(out);
        float blocks[3][64];
        for (int top = 0; top < p.height; top += 8)
            for (int left = 0; left < p.width; left += 8) {
                // A block past the image's edge repeats its last row and column.
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x) {
                        // With a width of 10, the second block reads columns 8 and 9, then 9 six
                        // more times. The decoder crops to the header's size, so the repeats are
                        // not shown; they avoid a sharp edge inside the block.
                        int sx = std::min(left + x, p.width - 1),
                            sy = std::min(top + y, p.height - 1);
                        const unsigned char* bgr = p.rows +
                                                   static_cast<std::size_t>(sy) * p.stride +
                                                   static_cast<std::size_t>(sx) * p.bytesPerPixel;
                        float b = bgr[0], g = bgr[1], r = bgr[2];
                        // Only Y has 128 subtracted. Cb and Cr would have 128 added by the colour
                        // conversion and taken off again before the transform, so both steps are
                        // left out.
                        blocks[0][y * 8 + x] = 0.299f * r + 0.587f * g + 0.114f * b - 128.0f;
                        blocks[1][y * 8 + x] = -0.168736f * r - 0.331264f * g + 0.5f * b;
                        blocks[2][y * 8 + x] = 0.5f * r - 0.418688f * g - 0.081312f * b;
                    }
                for (int c = 0; c < 3; ++c)
                    EncodeBlock(bits, blocks[c], components[c]);
            }
        // Must come before the end marker, which is written straight to out and has to start on a
        // byte boundary.
        bits.Flush();
        out.insert(out.end(), {0xFF, 0xD9});
    } catch (const std::bad_alloc&) {
        // Drops a partly written file, so that the caller sees either a whole one or nothing.
        out.clear();
    }
    return out;
}

} // namespace ornavell
