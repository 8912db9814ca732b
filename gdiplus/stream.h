/// @file
/// A byte stream in the layout GDI+'s stream entries take (a COM object:
/// a pointer to a table of functions, each taking the object first, in
/// GDI+'s calling convention). The library makes its own over bytes in
/// memory (drawing/internal/memory_stream.h); a host that decodes a stream
/// itself reads through the same table. Only what a reader needs does
/// anything: Read, Seek and Stat (its size); the rest answer NotImplemented.
#pragma once

#include "gdiplus/flat.h"

#include <cstdint>

namespace ornavell {

using ComResult = std::int32_t; ///< COM's HRESULT: 0 success, negative failure

inline constexpr ComResult ComOk = 0;                                              ///< S_OK
inline constexpr ComResult ComFalse = 1;                                           ///< S_FALSE
inline constexpr ComResult ComNotImplemented = static_cast<ComResult>(0x80004001); ///< E_NOTIMPL
inline constexpr ComResult ComNoInterface = static_cast<ComResult>(0x80004002); ///< E_NOINTERFACE
inline constexpr ComResult ComPointer = static_cast<ComResult>(0x80004003);     ///< E_POINTER
inline constexpr ComResult ComInvalidArgument =
    static_cast<ComResult>(0x80070057); ///< E_INVALIDARG

/// A COM interface identifier.
struct ComGuid {
    std::uint32_t data1;
    std::uint16_t data2, data3;
    std::uint8_t data4[8];
};

/// What Stat fills: the size is the one field a reader needs; the name is
/// always null (nothing for the caller to free).
struct ComStreamStat {
    char16_t* name;
    std::uint32_t type; ///< 2: a stream
    std::uint64_t size;
    std::uint64_t modified, created, accessed; ///< zero
    std::uint32_t mode, locksSupported;
    ComGuid classId;
    std::uint32_t stateBits, reserved;
};

struct ComStream;

/// The stream's function table, in COM's order (IUnknown, ISequentialStream,
/// IStream).
struct ComStreamCalls {
    ComResult(GDIPLUS_CALL* QueryInterface)(ComStream* self, const ComGuid* id, void** object);
    std::uint32_t(GDIPLUS_CALL* AddRef)(ComStream* self);
    std::uint32_t(GDIPLUS_CALL* Release)(ComStream* self);
    ComResult(GDIPLUS_CALL* Read)(ComStream* self, void* buffer, std::uint32_t count,
                                  std::uint32_t* read);
    ComResult(GDIPLUS_CALL* Write)(ComStream* self, const void* buffer, std::uint32_t count,
                                   std::uint32_t* written);
    /// origin 0 from the start, 1 from the position, 2 from the end.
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

/// The object: its table first, as COM lays it out.
struct ComStream {
    const ComStreamCalls* calls;
};

} // namespace ornavell
