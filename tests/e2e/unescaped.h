// The probes take their file names percent-escaped ("a%C3%A9"), so that a
// UTF-8 name reaches them whole through Wine's and the shell's command lines.
#pragma once

#include <cctype>
#include <string>

// "a%C3%A9" as the bytes it stands for.
inline std::string Unescaped(const char* text) {
    std::string out;
    for (const char* c = text; *c != 0; ++c) {
        if (c[0] == '%' && std::isxdigit(static_cast<unsigned char>(c[1])) &&
            std::isxdigit(static_cast<unsigned char>(c[2]))) {
            out.push_back(static_cast<char>(std::stoi(std::string(c + 1, 2), nullptr, 16)));
            c += 2;
        } else {
            out.push_back(*c);
        }
    }
    return out;
}
