// Telling a face GDI+ stood in for a missing family from the family asked
// for. Some GDI+s answer a family name they do not have with Ok and their
// fallback face; the program did not get the face it named all the same, and
// SetFont keeps FontFamilyNotFound for it while drawing with that face.
#pragma once

#include "ornavell.h"

namespace ornavell {

/// GdipGetFamilyName's form: the family's name, zero-terminated, into a
/// buffer of FaceNameUnits units, in the language given (0 neutral).
using FamilyNameEntry = GpStatus(GDIPLUS_CALL*)(const GpFontFamily* family, char16_t* name,
                                                std::uint16_t language);
/// The length of a face name's buffer, terminator included.
inline constexpr int FaceNameUnits = 32;

/// Where SetFont reads family names from: GdipGetFamilyName as bound, or null
/// while it is not, when no substitution is detected. Whoever binds it sets it
/// after startup and clears it before shutdown.
extern FamilyNameEntry FamilyNameOf;

/// Whether family, which GDI+ gave with Ok for the face name asked, is GDI+'s
/// fallback face rather than that face: its name is not the one asked (case
/// aside) and it is the face GDI+ gives for a name no system has. A name that
/// differs but is not the fallback is a face GDI+ maps the name to on purpose
/// (a metric twin, say) and counts as found. False when FamilyNameOf is null
/// or a name cannot be read. Makes and deletes one family at most.
bool FamilySubstituted(const char16_t* asked, GpFontFamily* family);

} // namespace ornavell
