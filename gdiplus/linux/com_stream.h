// A byte stream in the layout GDI+'s GdipCreateBitmapFromStream takes: a
// COM object, a pointer to a table of functions each taking the object
// first (IUnknown, ISequentialStream, IStream, in COM's order). This GDI+
// reads through Read, Seek and Stat only.
#pragma once

#include "gdiplus/flat.h"

#include <cstdint>

namespace ornavell {

using ComResult = std::int32_t; // HRESULT: 0 success, negative failure
inline constexpr ComResult ComOk = 0;

struct ComGuid {
    std::uint32_t data1;
    std::uint16_t data2, data3;
    std::uint8_t data4[8];
};

// STATSTG: the size is what a reader needs.
struct ComStreamStat {
    char16_t* name;
    std::uint32_t type;
    std::uint64_t size;
    std::uint64_t modified, created, accessed;
    std::uint32_t mode, locksSupported;
    ComGuid classId;
    std::uint32_t stateBits, reserved;
};

struct ComStream;

struct ComStreamCalls {
    ComResult(GDIPLUS_CALL* QueryInterface)(ComStream* self, const ComGuid* id, void** object);
    std::uint32_t(GDIPLUS_CALL* AddRef)(ComStream* self);
    std::uint32_t(GDIPLUS_CALL* Release)(ComStream* self);
    ComResult(GDIPLUS_CALL* Read)(ComStream* self, void* buffer, std::uint32_t count,
                                  std::uint32_t* read);
    ComResult(GDIPLUS_CALL* Write)(ComStream* self, const void* buffer, std::uint32_t count,
                                   std::uint32_t* written);
    // origin 0 from the start, 1 from the position, 2 from the end.
    ComResult(GDIPLUS_CALL* Seek)(ComStream* self, std::int64_t move, std::uint32_t origin,
                                  std::uint64_t* position);
    ComResult(GDIPLUS_CALL* SetSize)(ComStream* self, std::uint64_t size);
    ComResult(GDIPLUS_CALL* CopyTo)(ComStream* self, ComStream* to, std::uint64_t count,
                                    std::uint64_t* read, std::uint64_t* written);
    ComResult(GDIPLUS_CALL* Commit)(ComStream* self, std::uint32_t flags);
    ComResult(GDIPLUS_CALL* Revert)(ComStream* self);
    ComResult(GDIPLUS_CALL* LockRegion)(ComStream* self, std::uint64_t offset, std::uint64_t count,
                                        std::uint32_t type);
    ComResult(GDIPLUS_CALL* UnlockRegion)(ComStream* self, std::uint64_t offset,
                                          std::uint64_t count, std::uint32_t type);
    ComResult(GDIPLUS_CALL* Stat)(ComStream* self, ComStreamStat* stat, std::uint32_t flags);
    ComResult(GDIPLUS_CALL* Clone)(ComStream* self, ComStream** copy);
};

struct ComStream {
    const ComStreamCalls* calls;
};

} // namespace ornavell
