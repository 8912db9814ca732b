// The flat-API functions this GDI+ exports, with C linkage and the
// signatures the library and the hosts bind them by: expanded from the
// entry lists of gdiplus/, so that a definition that departs from them does
// not compile. Of the hosts' list, the entries only a benchmark compares
// with and the Win32 corrections' are not this GDI+'s.
#pragma once

#include "gdiplus/linux/objects.h"
#include "gdiplus/page_documents.h"
#include "gdiplus/stream.h"

#define ORNAVELL_EXPORT __attribute__((visibility("default")))

namespace ornavell {

extern "C" {
#define GDIPLUS_ENTRY(use, result, name, parameters) ORNAVELL_EXPORT result name parameters;
#include "gdiplus/entries.h"
#include "gdiplus/optional_entries.h"
#undef GDIPLUS_ENTRY

#define GDIPLUS_ENTRY(use, result, name, parameters) GDIPLUS_EXPORT_##use(result, name, parameters)
#define GDIPLUS_EXPORT_RUNTIME(result, name, parameters) ORNAVELL_EXPORT result name parameters;
#define GDIPLUS_EXPORT_READBACK(result, name, parameters) ORNAVELL_EXPORT result name parameters;
#define GDIPLUS_EXPORT_COMPARED(result, name, parameters)
#define GDIPLUS_EXPORT_CORRECTION(result, name, parameters)
#include "gdiplus/host_entries.h"
#undef GDIPLUS_EXPORT_CORRECTION
#undef GDIPLUS_EXPORT_COMPARED
#undef GDIPLUS_EXPORT_READBACK
#undef GDIPLUS_EXPORT_RUNTIME
#undef GDIPLUS_ENTRY
}

} // namespace ornavell
