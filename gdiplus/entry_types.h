// Every GDI+ entry's pointer type, named as the entry, expanded from the
// three lists (entries.h, optional_entries.h, host_entries.h), so that a
// table of the entries a host calls is written by name alone:
//
//   #define PROBE_ENTRIES(X) X(GdipCreatePath) X(GdipDeletePath)
//   struct Entries { PROBE_ENTRIES(GDIPLUS_MEMBER) };
//
// and takes each signature from the one list.
#pragma once

#include "gdiplus/flat.h"
#include "gdiplus/page_documents.h"
#include "gdiplus/stream.h"

#include <cstdint>

namespace ornavell::entry_type {

#define GDIPLUS_ENTRY(use, result, name, parameters) using name = result(GDIPLUS_CALL*) parameters;
#include "gdiplus/entries.h"
#include "gdiplus/host_entries.h"
#include "gdiplus/optional_entries.h"
#undef GDIPLUS_ENTRY

} // namespace ornavell::entry_type

// A table's member for the entry of that name, with the lists' signature.
#define GDIPLUS_MEMBER(name) ::ornavell::entry_type::name name;
