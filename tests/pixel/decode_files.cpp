// Hands every file named on the command line to the Linux GDI+
// (GdipCreateBitmapFromFile, which decodes from the file's bytes in memory
// as GdipCreateBitmapFromStream does) and prints how many decoded and how
// many were refused, by status. Built with the native preset's sanitizers,
// a memory fault ends it; a picture decoded with no pixels or beyond the
// limits exits 1. scripts/test runs it over the picture files the fuzzer's
// kept inputs make (ORNAVELL_FUZZ_IMAGES).
#include "gdiplus/linux/codecs.h"
#include "gdiplus/linux/exports.h"

#include <cstdio>
#include <map>
#include <string>

int main(int argc, char** argv) {
    using namespace ornavell;
    GdiplusStartupInput input{1, nullptr, 0, 1};
    std::uintptr_t token = 0;
    if (GdiplusStartup(&token, &input, nullptr) != Ok)
        return 2;
    std::map<int, int> statuses;
    int wrong = 0;
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        std::u16string wide(name.begin(), name.end()); // the fuzzer's names are ASCII
        GpImage* image = nullptr;
        GpStatus status = GdipCreateBitmapFromFile(wide.c_str(), &image);
        ++statuses[status];
        if (status != Ok)
            continue;
        std::uint32_t w = 0, h = 0;
        GdipGetImageWidth(image, &w);
        GdipGetImageHeight(image, &h);
        if (w < 1 || h < 1 || w > DecodedSideLimit || h > DecodedSideLimit ||
            std::uint64_t{w} * h > DecodedPixelLimit) {
            std::printf("wrong: %s decoded as %u x %u\n", argv[i], w, h);
            ++wrong;
        }
        GdipDisposeImage(image);
    }
    GdiplusShutdown(token);
    std::printf("decode_files: %d files:", argc - 1);
    for (auto [status, count] : statuses)
        std::printf(" status %d: %d", status, count);
    std::printf("\n");
    return wrong == 0 ? 0 : 1;
}
