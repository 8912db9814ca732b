// .bmp files made in memory and written where ReadBmpFile can read them, for
// the image and texture tests.
#pragma once

#include "fixture.h"

#include <cstdio>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
inline int ProcessId() {
    return _getpid();
}
#else
#include <unistd.h>
inline int ProcessId() {
    return getpid();
}
#endif

inline constexpr Bgr Red{0, 0, 255}, Green{0, 255, 0}, Blue{255, 0, 0}, Yellow{0, 255, 255},
    White{255, 255, 255}, Black{0, 0, 0};

// Four 2x2 quadrants: red top left, green top right, blue bottom left,
// yellow bottom right.
inline Bgr Quadrant(int x, int y) {
    return y < 2 ? (x < 2 ? Red : Green) : (x < 2 ? Blue : Yellow);
}

// A 24-bit .bmp, bottom-up, width x height, each pixel from colour(x, y)
// (y from the top).
inline std::vector<unsigned char> BmpFile(int width, int height, Bgr (*colour)(int, int)) {
    int stride = (width * 3 + 3) & ~3;
    std::vector<unsigned char> bytes(54 + static_cast<std::size_t>(stride) * height, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<std::uint32_t>(bytes.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = 24;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Bgr c = colour(x, y);
            unsigned char* p =
                &bytes[54 + static_cast<std::size_t>(stride) * (height - 1 - y) + 3 * x];
            p[0] = static_cast<unsigned char>(c.b);
            p[1] = static_cast<unsigned char>(c.g);
            p[2] = static_cast<unsigned char>(c.r);
        }
    return bytes;
}

// A file in the working directory holding bytes, removed again when it goes.
// Named by process and serial number: test processes run side by side in the
// same directory, and a clock reading can be the same in two of them.
class ScratchFile {
  public:
    explicit ScratchFile(const std::vector<unsigned char>& bytes) {
        static int serial = 0;
        name = "ornavell-scratch-" + std::to_string(ProcessId()) + "-" + std::to_string(++serial) +
               ".bmp";
        if (std::FILE* file = std::fopen(name.c_str(), "wb")) {
            if (!bytes.empty()) // an empty vector's data() may be null
                std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        path.assign(name.begin(), name.end());
    }
    ~ScratchFile() { std::remove(name.c_str()); }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    std::string name;
    std::u16string path; // the same, for ReadBmpFile
};
