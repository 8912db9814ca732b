// The status a program reads back after a run of library calls.
#include "internal/status.h"
#include "internal/family_check.h"

#include <cstdint>
#include <cstring>

namespace ornavell {

GpStatus GetLastStatus() {
    // Only after a SetFont by face name is there anything to check.
    if (CanvasState.facesAsked[0][0] != 0)
        CheckFacesAsked();
    GpStatus status = CanvasState.lastStatus;
    CanvasState.lastStatus = Ok;
    return status;
}

bool RefuseCoordinates() {
    KeepFailure(InvalidParameter);
    return false;
}

namespace {

// A float is not finite when its exponent bits are all set; adding one to the
// lowest of them then carries into the top bit, which no finite value
// reaches. A point's two floats are taken as one 64-bit word: neither half's
// sum passes its own top bit, so no carry crosses into the other half.
constexpr std::uint64_t Exponents = 0x7F8000007F800000u, ExponentOnes = 0x0080000000800000u;
constexpr std::uint64_t TopBits = 0x8000000080000000u;

inline std::uint64_t Carry(std::uint64_t bits) {
    return (bits & Exponents) + ExponentOnes;
}

// The point at index as its 64-bit word.
inline std::uint64_t Word(const PointF* points, std::size_t index) {
    std::uint64_t w;
    std::memcpy(&w, points + index, sizeof w);
    return w;
}

} // namespace

bool FinitePoints(const PointF* points, std::int32_t count) {
    // Points as 64-bit words, four at a time into four accumulators: integer
    // operations on whole blocks, which the compiler does side by side; a
    // point is one word, so at most three are left.
    static_assert(sizeof(PointF) == sizeof(std::uint64_t));
    const std::size_t n = static_cast<std::size_t>(count);
    std::uint64_t c0 = 0, c1 = 0, c2 = 0, c3 = 0;
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        c0 |= Carry(Word(points, i));
        c1 |= Carry(Word(points, i + 1));
        c2 |= Carry(Word(points, i + 2));
        c3 |= Carry(Word(points, i + 3));
    }
    for (; i < n; ++i)
        c0 |= Carry(Word(points, i));
    return ((c0 | c1 | c2 | c3) & TopBits) == 0 || RefuseCoordinates();
}

} // namespace ornavell
