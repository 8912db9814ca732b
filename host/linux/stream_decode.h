// Pictures decoded from memory on libgdiplus, whose GdipCreateBitmapFromStream
// decodes nothing (measured on 6.1: a stub). The library hands GDI+ a
// stream over the bytes it read (gdiplus/stream.h), so that GDI+ never
// opens the file; the runtime hands the library GdipCreateBitmapFromStream
// wrapped over libgdiplus's own loader that reads through callbacks
// (GdipLoadImageFromDelegate_linux), which the wrapper answers from the
// stream's Read, Seek and Stat. libgdiplus reads everything it decodes
// within the call, so the stream is not used after it returns.
#pragma once

namespace ornavell {

// The wrapper for GdipCreateBitmapFromStream when module has the loader;
// function itself for any other name, or without it.
void* StreamDecodeEntry(void* module, const char* name, void* function);

} // namespace ornavell
