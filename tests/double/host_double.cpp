// The host runtime's loader and drawing outputs for native tests: opening
// "gdiplus.dll" yields the GDI+ double, and outputs are fake device contexts.
#include "gdiplus_double.h"
#include "host/bitmap.h"
#include "host/internal/loader.h"
#include "host/output.h"
#include "host/runtime.h"

#include <string>

namespace ornavell {

namespace {

using gdiplus_double::Double;

// Only the address matters: it is the handle the library keeps.
struct FakeLibraryTag {
} fakeLibrary;

void Record(const std::string& text) {
    if (!Double().config.lean)
        Double().calls.push_back({text.substr(0, text.find('(')), text});
}

} // namespace

HostLibrary* OpenLibrary(const char16_t* fileName) {
    std::string name = gdiplus_double::Utf8(fileName);
    bool found = Double().config.loadable && name == "gdiplus.dll";
    Record("OpenLibrary(\"" + name + "\") -> " + (found ? "library" : "null"));
    if (!found)
        return nullptr;
    ++Double().librariesOpen;
    return reinterpret_cast<HostLibrary*>(&fakeLibrary);
}

void* GetLibraryFunction(HostLibrary* library, const char16_t* name) {
    if (library != reinterpret_cast<HostLibrary*>(&fakeLibrary) || Double().librariesOpen <= 0) {
        Double().errors.push_back("GetLibraryFunction on a library that is not open");
        return nullptr;
    }
    // Entry names are short ASCII; narrowed on the stack, as every bind
    // resolves all of them.
    char narrow[64];
    std::size_t i = 0;
    for (; name != nullptr && name[i] != 0 && i + 1 < sizeof narrow; ++i)
        narrow[i] = name[i] < 0x80 ? static_cast<char>(name[i]) : '?';
    narrow[i] = 0;
    return gdiplus_double::Lookup(narrow);
}

void CloseLibrary(HostLibrary* library) {
    if (library == nullptr)
        return;
    Record("CloseLibrary()");
    if (Double().librariesOpen <= 0)
        Double().errors.push_back("CloseLibrary of a library that is not open");
    else
        --Double().librariesOpen;
}

DeviceContext OpenOutput(DrawingOutput output) {
    bool opens = output != 0 && Double().config.unopenableOutputs.count(output) == 0;
    Record("OpenOutput(" + std::to_string(output) + ") -> " + (opens ? "dc" : "null"));
    if (!opens)
        return nullptr;
    if (Double().currentOutput != 0)
        Double().errors.push_back("OpenOutput while another output is open");
    Double().currentOutput = output;
    // Any non-null value serves: the double never looks inside a DC.
    return reinterpret_cast<DeviceContext>(0xDC000000u + output);
}

void CloseCurrentOutput() {
    Record("CloseCurrentOutput()");
    Double().currentOutput = 0;
}

// Kept, not called: a test calls it where the runtime's end would.
void AtRuntimeEnd(void (*release)()) {
    Double().atRuntimeEnd = release;
}

// Kept, not called: a test calls it where the runtime would take an output.
void AtOutputClosing(void (*release)()) {
    Double().atOutputClosing = release;
}

std::int32_t MeasureBitmap(void* bitmap, std::int32_t* width, std::int32_t* height) {
    auto it = Double().config.bitmaps.find(reinterpret_cast<std::uintptr_t>(bitmap));
    bool known = it != Double().config.bitmaps.end();
    Record(
        std::string("MeasureBitmap(") + (bitmap ? "bitmap" : "null") + ") -> " +
        (known ? std::to_string(it->second.first) + "x" + std::to_string(it->second.second) : "0"));
    if (!known)
        return 0;
    *width = it->second.first;
    *height = it->second.second;
    return 1;
}

} // namespace ornavell
