// The status a program reads back after a run of library calls.
#include "internal/status.h"
#include "internal/family_check.h"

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
// reaches.
constexpr std::uint32_t Exponent = 0x7F800000u, ExponentOne = 0x00800000u;

inline std::uint32_t Carry(std::uint32_t bits) {
    return (bits & Exponent) + ExponentOne;
}

} // namespace

bool FinitePoints(const PointF* points, std::int32_t count) {
    // The coordinates as words, four at a time: integer operations on whole
    // blocks, which the compiler does side by side.
    const auto* bytes = reinterpret_cast<const unsigned char*>(points);
    const std::size_t words = 2 * static_cast<std::size_t>(count);
    std::uint32_t carried[4] = {0, 0, 0, 0};
    std::size_t i = 0;
    for (; i + 4 <= words; i += 4) {
        std::uint32_t w[4];
        std::memcpy(w, bytes + 4 * i, sizeof w);
        for (int k = 0; k < 4; ++k)
            carried[k] |= Carry(w[k]);
    }
    for (; i < words; ++i) {
        std::uint32_t w = 0;
        std::memcpy(&w, bytes + 4 * i, sizeof w);
        carried[0] |= Carry(w);
    }
    return ((carried[0] | carried[1] | carried[2] | carried[3]) & 0x80000000u) == 0 ||
           RefuseCoordinates();
}

} // namespace ornavell
