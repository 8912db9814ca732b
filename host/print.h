/// @file
/// Printing: the print dialog and one print job at a time on the printer the
/// user chose.
#pragma once

#include "host/output.h"

#include <cstdint>

namespace ornavell {

/// Shows the system's print dialog: one copy, all pages. Its owner, disabled
/// while it shows, is the foreground window when that is one of the
/// program's, else the window the program opened last (none when it opened
/// none). Nonzero when the user confirmed it and the chosen printer's device
/// context was obtained; 0 when it was cancelled or failed.
std::int32_t ShowPrintDialog();

/// Starts a print job named documentName on the chosen printer (not to a
/// file) and its first page. Nonzero only when both began; a document whose
/// page could not begin is abandoned.
std::int32_t StartPrinting(const char16_t* documentName);

/// The drawing output on the current page of the running print job; 0 when
/// no job runs.
DrawingOutput PrinterOutput();

/// Ends the current page, then the document; when the page fails the document
/// is abandoned instead. Nonzero when the printer's spooler accepted both, so
/// the page will print; 0 when either failed (a spooler that has stopped or
/// refuses jobs, say: the page is then lost) or no job runs. Either way the
/// job is over.
std::int32_t StopPrinting();

} // namespace ornavell
