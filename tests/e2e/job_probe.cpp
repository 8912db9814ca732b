// Runs one print job through the host runtime, the way the test program
// does, and prints what the host reported at each step:
//
//   dialog N     ShowPrintDialog
//   started N    StartPrinting
//   stopped N    StopPrinting, after a box drawn on the page
//
// A step that failed ends the run; the exit code is 0 either way.
#include "host/print.h"
#include "host/runtime.h"
#include "ornavell.h"

#include <cstdio>

using namespace ornavell;

int main() {
    StartRuntime();
    std::int32_t dialog = ShowPrintDialog();
    std::printf("dialog %d\n", static_cast<int>(dialog));
    if (dialog != 0) {
        std::int32_t started = StartPrinting(u"Ornavell job probe");
        std::printf("started %d\n", static_cast<int>(started));
        if (started != 0) {
            if (InitGdiPlus() != 0 && BeginDrawing(PrinterOutput()) != nullptr) {
                DrawBox(100, 100, 500, 500, CurrentColor);
                EndDrawing();
            }
            ShutdownGdiPlus();
            std::printf("stopped %d\n", static_cast<int>(StopPrinting()));
        }
    }
    std::fflush(stdout);
    EndRuntime();
    return 0;
}
