// The drawing output of the running print job's page: the printer's DC,
// drawn on directly.
#include "host/print.h"
#include "host/win32/runtime_parts.h"

namespace ornavell {

namespace {
DrawingOutput pageOutput; // registered for the running job only
}

DrawingOutput PrinterOutput() {
    HDC dc = RunningJobDC();
    if (dc == nullptr)
        return 0;
    if (pageOutput == 0)
        pageOutput = RegisterPrinterOutput(dc);
    return pageOutput;
}

void ReleasePrinterOutput() {
    if (pageOutput != 0)
        UnregisterOutput(pageOutput);
    pageOutput = 0;
}

} // namespace ornavell
