#include "host/linux/stream_decode.h"
#include "gdiplus/stream.h"
#include "host/linux/module_entry.h"

#include <cstdint>
#include <string_view>

namespace ornavell {

namespace {

// The loader's callbacks carry no context: the stream being read is the
// thread's, for the length of one call.
thread_local ComStream* reading;

// The first bytes, for the loader to tell the format by; the position
// stays where it was.
int Header(unsigned char* buffer, int size);
// Up to size bytes from the position, which moves past them unless peek.
int Bytes(unsigned char* buffer, int size, int peek);
int Put(const unsigned char*, int) {
    return -1; // read-only
}
// The new position, or -1 (whence as for lseek).
long Seek(int offset, int whence);
void Close() {}
long Length();

int Bytes(unsigned char* buffer, int size, int peek) {
    if (reading == nullptr || buffer == nullptr || size < 0)
        return -1;
    std::uint32_t got = 0;
    if (reading->calls->Read(reading, buffer, static_cast<std::uint32_t>(size), &got) < 0)
        return -1;
    if (peek && got > 0)
        reading->calls->Seek(reading, -static_cast<std::int64_t>(got), 1, nullptr);
    return static_cast<int>(got);
}

int Header(unsigned char* buffer, int size) {
    return Bytes(buffer, size, 1);
}

long Seek(int offset, int whence) {
    std::uint64_t position = 0;
    if (reading == nullptr || whence < 0 || whence > 2 ||
        reading->calls->Seek(reading, offset, static_cast<std::uint32_t>(whence), &position) < 0)
        return -1;
    return static_cast<long>(position);
}

long Length() {
    ComStreamStat stat{};
    if (reading == nullptr || reading->calls->Stat(reading, &stat, 1) < 0)
        return -1;
    return static_cast<long>(stat.size);
}

using Loader = GpStatus (*)(int (*)(unsigned char*, int), int (*)(unsigned char*, int, int),
                            int (*)(const unsigned char*, int), long (*)(int, int), void (*)(),
                            long (*)(), GpImage**);
Loader load;

GpStatus FromStream(ComStream* stream, GpImage** image) {
    if (stream == nullptr || image == nullptr)
        return InvalidParameter;
    *image = nullptr;
    ComStream* outer = reading;
    reading = stream;
    GpStatus status = load(Header, Bytes, Put, Seek, Close, Length, image);
    reading = outer;
    return status;
}

} // namespace

void* StreamDecodeEntry(void* module, const char* name, void* function) {
    if (function == nullptr || std::string_view(name) != "GdipCreateBitmapFromStream" ||
        !ResolveEntry(module, load, "GdipLoadImageFromDelegate_linux"))
        return function;
    return reinterpret_cast<void*>(&FromStream);
}

} // namespace ornavell
