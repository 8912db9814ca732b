// The library's stream over bytes in memory. Read-only: writing, resizing,
// locking, committing and cloning answer NotImplemented, which a decoder
// never needs.
#include "internal/memory_stream.h"

#include <atomic>
#include <cstring>
#include <new>

namespace ornavell {

namespace {

// The stream and its data share one allocation: callers hold the address of com, the calls in
// Calls turn it back into the whole object through Of, and the object deletes itself, bytes
// included, when references falls to zero. position may lie past the end of bytes, so it must be
// checked before it is used as an index.
struct MemoryStream {
    ComStream com; // first: GDI+ holds a pointer to it
    std::atomic<std::uint32_t> references;
    std::vector<unsigned char> bytes;
    std::uint64_t position;
};

// Right only while com sits at offset 0 and self came from MakeMemoryStream; a member placed
// before com would shift every field the calls reach.
MemoryStream* Of(ComStream* self) {
    return reinterpret_cast<MemoryStream*>(self);
}

bool Same(const ComGuid& a, const ComGuid& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// IUnknown, ISequentialStream and IStream: the interfaces it is.
constexpr ComGuid Unknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr ComGuid Stream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr ComGuid Sequential = {
    0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};

std::uint32_t GDIPLUS_CALL AddRef(ComStream* self) {
    return ++Of(self)->references;
}

std::uint32_t GDIPLUS_CALL Release(ComStream* self) {
    // The count is taken from the atomic decrement itself, so exactly one caller sees zero.
    // Reading references again afterwards could touch an object another thread has deleted.
    std::uint32_t left = --Of(self)->references;
    if (left == 0)
        delete Of(self);
    return left;
}

ComResult GDIPLUS_CALL QueryInterface(ComStream* self, const ComGuid* id, void** object) {
    if (object == nullptr)
        return ComPointer;
    *object = nullptr;
    if (id == nullptr)
        return ComInvalidArgument;
    if (!Same(*id, Unknown) && !Same(*id, Stream) && !Same(*id, Sequential))
        return ComNoInterface;
    // The pointer handed out carries its own reference, which the caller must Release.
    AddRef(self);
    *object = self;
    return ComOk;
}

ComResult GDIPLUS_CALL Read(ComStream* self, void* buffer, std::uint32_t count,
                            std::uint32_t* read) {
    MemoryStream& s = *Of(self);
    if (read != nullptr)
        *read = 0;
    if (buffer == nullptr && count > 0)
        return ComPointer;
    // Testing the position first keeps the unsigned subtraction from wrapping: with 10 bytes and
    // position 12, left is 0.
    std::uint64_t left = s.position < s.bytes.size() ? s.bytes.size() - s.position : 0;
    auto n = static_cast<std::uint32_t>(left < count ? left : count);
    if (n > 0)
        std::memcpy(buffer, s.bytes.data() + s.position, n);
    s.position += n;
    if (read != nullptr)
        *read = n;
    // A short read still delivers its bytes: with 10 bytes, position 8 and count 4, two are
    // copied, position becomes 10 and ComFalse is returned. A count of 0 gives ComOk.
    return n == count ? ComOk : ComFalse;
}

ComResult GDIPLUS_CALL Seek(ComStream* self, std::int64_t move, std::uint32_t origin,
                            std::uint64_t* position) {
    MemoryStream& s = *Of(self);
    // An unknown origin becomes -1, which the test below refuses.
    std::int64_t from = origin == 0   ? 0
                        : origin == 1 ? static_cast<std::int64_t>(s.position)
                        : origin == 2 ? static_cast<std::int64_t>(s.bytes.size())
                                      : -1;
    // A position beyond the end is allowed (reads there give nothing), one
    // before the start is not.
    if (from < 0 || (move < 0 && -move > from) || (move > 0 && move > INT64_MAX - from))
        return ComInvalidArgument;
    // With 10 bytes, origin 2 and move -4 this gives 6. A refused move has returned already,
    // leaving position as it was.
    s.position = static_cast<std::uint64_t>(from + move);
    if (position != nullptr)
        *position = s.position;
    return ComOk;
}

ComResult GDIPLUS_CALL Stat(ComStream* self, ComStreamStat* stat, std::uint32_t) {
    if (stat == nullptr)
        return ComPointer;
    *stat = {};
    stat->type = 2;
    stat->size = Of(self)->bytes.size();
    return ComOk;
}

ComResult GDIPLUS_CALL Write(ComStream*, const void*, std::uint32_t, std::uint32_t* written) {
    if (written != nullptr)
        *written = 0;
    return ComNotImplemented;
}
ComResult GDIPLUS_CALL SetSize(ComStream*, std::uint64_t) {
    return ComNotImplemented;
}
ComResult GDIPLUS_CALL CopyTo(ComStream*, ComStream*, std::uint64_t, std::uint64_t*,
                              std::uint64_t*) {
    return ComNotImplemented;
}
ComResult GDIPLUS_CALL Commit(ComStream*, std::uint32_t) {
    return ComNotImplemented;
}
ComResult GDIPLUS_CALL Revert(ComStream*) {
    return ComNotImplemented;
}
ComResult GDIPLUS_CALL Lock(ComStream*, std::uint64_t, std::uint64_t, std::uint32_t) {
    return ComNotImplemented;
}
ComResult GDIPLUS_CALL Clone(ComStream*, ComStream** copy) {
    if (copy != nullptr)
        *copy = nullptr;
    return ComNotImplemented;
}

// The order is that of IStream's function table, since callers pick a call by its slot. Lock fills
// both the lock and unlock slots, whose signatures match.
constexpr ComStreamCalls Calls = {QueryInterface, AddRef, Release, Read, Write, Seek, SetSize,
                                  CopyTo,         Commit, Revert,  Lock, Lock,  Stat, Clone};

} // namespace

// The stream starts with one reference, the caller's, so a single Release frees it. When
// allocation fails the result is null and bytes has not been moved from.
ComStream* MakeMemoryStream(std::vector<unsigned char>&& bytes) {
    auto* s = new (std::nothrow) MemoryStream{{&Calls}, {1}, std::move(bytes), 0};
    return s == nullptr ? nullptr : &s->com;
}

} // namespace ornavell
