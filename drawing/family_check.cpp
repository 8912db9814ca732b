// Telling a substituted face by what GDI+ does, not by which GDI+ it is.
#include "family_check.h"

namespace ornavell {

namespace {

// A face name no system has, for GDI+'s fallback face.
constexpr const char16_t* NoSuchFace = u"Ornavell \u2400 no such face";

char16_t Folded(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Face names are matched without regard to (ASCII) case, as GDI+ matches them.
bool SameName(const char16_t* a, const char16_t* b) {
    for (; *a != 0 && Folded(*a) == Folded(*b); ++a, ++b) {
    }
    return Folded(*a) == Folded(*b);
}

bool NameOf(const GpFontFamily* family, char16_t (&name)[FaceNameUnits]) {
    name[0] = 0;
    bool read = FamilyNameOf(family, name, 0) == Ok;
    name[FaceNameUnits - 1] = 0;
    return read;
}

} // namespace

FamilyNameEntry FamilyNameOf = nullptr;

bool FamilySubstituted(const char16_t* asked, GpFontFamily* family) {
    if (FamilyNameOf == nullptr || asked == nullptr || family == nullptr)
        return false;
    char16_t given[FaceNameUnits];
    if (!NameOf(family, given) || SameName(given, asked))
        return false;
    // A GDI+ that refuses the impossible name refuses missing names itself:
    // what it gave is the face asked for under the name it knows it by.
    GpFontFamily* probe = nullptr;
    if (GdiPlusApi.GdipCreateFontFamilyFromName(NoSuchFace, nullptr, &probe) != Ok ||
        probe == nullptr)
        return false;
    char16_t fallback[FaceNameUnits];
    bool substituted = NameOf(probe, fallback) && SameName(given, fallback);
    GdiPlusApi.GdipDeleteFontFamily(probe);
    return substituted;
}

} // namespace ornavell
