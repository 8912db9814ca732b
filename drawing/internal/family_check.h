// Telling a face GDI+ stood in for a missing family from the family asked
// for. Some GDI+s answer a family name they do not have with Ok and their
// fallback face; the program did not get the face it named all the same, and
// SetFont keeps FontFamilyNotFound for it while drawing with that face.
#pragma once

#include "internal/ornavell_internal.h"

namespace ornavell {

// Notes a face asked by name that GDI+ gave with Ok, for CheckFacesAsked.
// Names too long to be a face name are not noted.
void NoteFaceAsked(const char16_t* name);

// Drops a noted face again.
void ForgetFaceAsked(const char16_t* name);

// Keeps FontFamilyNotFound when a face noted since the last check was a
// stand-in (FamilySubstituted), and forgets the noted faces. GetLastStatus
// calls it, so that the check costs SetFont nothing and a program's drawing
// calls stay as they are; it makes and deletes two families a face at most.
void CheckFacesAsked();

// Whether family, which GDI+ gave with Ok for the face name asked, is GDI+'s
// fallback face rather than that face: its name is not the one asked (case
// aside) and it is the face GDI+ gives for a name no system has. A name that
// differs but is not the fallback is a face GDI+ maps the name to on purpose
// (a metric twin, say) and counts as found. False when this GDI+ lacks
// GdipGetFamilyName (an optional entry: nothing is kept for it then) or a
// name cannot be read. Makes and deletes one family at most.
bool FamilySubstituted(const char16_t* asked, GpFontFamily* family);

} // namespace ornavell
