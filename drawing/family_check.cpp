// Telling a substituted face by what GDI+ does, not by which GDI+ it is.
#include "internal/family_check.h"
#include "internal/status.h"

#include <algorithm>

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
    bool read = GdiPlusApi.GdipGetFamilyName(family, name, 0) == Ok;
    name[FaceNameUnits - 1] = 0;
    return read;
}

} // namespace

bool FamilySubstituted(const char16_t* asked, GpFontFamily* family) {
    // Without the entry the check is not made: SetFont's own fallback still
    // draws, so nothing a program could act on is lost.
    if (GdiPlusApi.GdipGetFamilyName == nullptr || asked == nullptr || family == nullptr)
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

void NoteFaceAsked(const char16_t* name) {
    int length = 0;
    while (length < FaceNameUnits && name[length] != 0)
        ++length;
    if (length == FaceNameUnits)
        return;
    for (auto& slot : CanvasState.facesAsked) {
        if (slot[0] != 0 && !SameName(slot, name))
            continue;
        std::copy(name, name + length + 1, slot);
        return;
    }
    // All taken: the oldest gives way.
    std::copy(&CanvasState.facesAsked[1][0],
              &CanvasState.facesAsked[FacesToCheck - 1][0] + FaceNameUnits,
              &CanvasState.facesAsked[0][0]);
    std::copy(name, name + length + 1, CanvasState.facesAsked[FacesToCheck - 1]);
}

void ForgetFaceAsked(const char16_t* name) {
    // The noted faces stay packed at the front, so that the first slot tells
    // whether there is anything to check.
    int kept = 0;
    for (auto& slot : CanvasState.facesAsked) {
        if (slot[0] == 0 || SameName(slot, name))
            continue;
        if (&slot != &CanvasState.facesAsked[kept])
            std::copy(slot, slot + FaceNameUnits, CanvasState.facesAsked[kept]);
        ++kept;
    }
    for (int i = kept; i < FacesToCheck; ++i)
        CanvasState.facesAsked[i][0] = 0;
}

void CheckFacesAsked() {
    for (auto& slot : CanvasState.facesAsked) {
        if (slot[0] == 0)
            continue;
        GpFontFamily* family = nullptr;
        if (Bound() && GdiPlusApi.GdipGetFamilyName != nullptr &&
            GdiPlusApi.GdipCreateFontFamilyFromName(slot, nullptr, &family) == Ok &&
            family != nullptr) {
            if (FamilySubstituted(slot, family))
                KeepFailure(FontFamilyNotFound);
            GdiPlusApi.GdipDeleteFontFamily(family);
        }
        slot[0] = 0;
    }
}

} // namespace ornavell
