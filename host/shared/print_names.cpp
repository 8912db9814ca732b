// The UTF-8 forms of the calls that start a print job, shared by both
// runtimes: the name and path made UTF-16 strictly (a name that is not well
// formed is refused, never mended into another).
#include "common/utf_path.h"
#include "host/print.h"

#include <string>

namespace ornavell {

std::int32_t StartPrinting(const char* documentName) {
    std::u16string name;
    return PathToUtf16(documentName, name) ? StartPrinting(name.c_str()) : 0;
}

std::int32_t StartPrintingToFile(const char* documentName, const char* path) {
    std::u16string name, file;
    if (!PathToUtf16(documentName, name) || !PathToUtf16(path, file))
        return 0;
    return StartPrintingToFile(name.c_str(), file.c_str());
}

} // namespace ornavell
