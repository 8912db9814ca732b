// The strings the double drew, read back from its call log: each one's
// text, its font as the log names it, where its layout box starts, and the
// whole call.
#pragma once

#include "fixture.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

struct DrawnString {
    std::string text, font;
    float x, y;
    std::string call;
};

inline std::vector<DrawnString> DrawnStrings() {
    std::vector<DrawnString> out;
    for (const std::string& call : gd::CallTexts()) {
        if (call.rfind("GdipDrawString", 0) != 0)
            continue;
        const char* quote = std::strchr(call.c_str(), '"');
        const char* end = std::strchr(quote + 1, '"');
        int length = 0;
        char font[32] = {};
        std::sscanf(end + 2, "%d, %31[^,]", &length, font);
        DrawnString d{std::string(quote + 1, static_cast<std::size_t>(length)), font, 0, 0, call};
        std::sscanf(std::strchr(call.c_str(), '{'), "{%f, %f", &d.x, &d.y);
        out.push_back(d);
    }
    return out;
}
