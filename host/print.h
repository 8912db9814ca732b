/// @file
/// Printing: choosing a printer (the print dialog, or the default printer
/// without it), its paper, and one print job of one or more pages at a time.
///
///     if (UseDefaultPrinter() && StartPrinting(u"Report")) {
///         BeginDrawing(PrinterOutput()); ... EndDrawing();   // page 1
///         NextPage();
///         BeginDrawing(PrinterOutput()); ... EndDrawing();   // page 2
///         StopPrinting();                                     // one job, two pages
///     }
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

/// Chooses the system's default printer as the dialog would, without showing
/// it, with the paper of SetPaper. Nonzero when there is one; 0 leaves the
/// printer chosen before (if any) as it was.
std::int32_t UseDefaultPrinter();

/// Paper sizes for SetPaper: US Letter, 8.5 x 11 inches.
inline constexpr std::int32_t PaperLetter = 1;
/// US Legal, 8.5 x 14 inches.
inline constexpr std::int32_t PaperLegal = 5;
/// ISO A3, 297 x 420 mm.
inline constexpr std::int32_t PaperA3 = 8;
/// ISO A4, 210 x 297 mm.
inline constexpr std::int32_t PaperA4 = 9;
/// ISO A5, 148 x 210 mm.
inline constexpr std::int32_t PaperA5 = 11;
/// Orientations for SetPaper: the paper upright.
inline constexpr std::int32_t Portrait = 1;
/// The paper turned a quarter, its long side across.
inline constexpr std::int32_t Landscape = 2;

/// Asks for this paper (a Paper* value) and orientation (Portrait or
/// Landscape) for the pages that begin afterwards: the first page of the
/// next job or, during a job, the page NextPage begins next and those after
/// it (the current page keeps its own), so one job can hold pages of
/// several papers and orientations. Applied to the chosen printer's
/// settings, which the dialog starts from (with no printer chosen yet, the
/// default printer's). Nonzero when set; 0, and nothing changed, for an
/// unknown value, when there is no printer, or when the printer cannot take
/// that paper or orientation. On Linux the five papers are taken in both
/// orientations without asking a queue (a job into a file needs none; CUPS
/// turns a job's pages onto the queue's paper).
std::int32_t SetPaper(std::int32_t paper, std::int32_t orientation);

/// Starts a print job named documentName on the chosen printer (not to a
/// file) and its first page. Nonzero only when both began; a document whose
/// page could not begin is abandoned. The job's first page is on the paper
/// of SetPaper, and each page NextPage begins on the paper asked for last.
std::int32_t StartPrinting(const char16_t* documentName);
/// StartPrinting with a UTF-8 name; 0 for a null name or one that is not
/// valid UTF-8.
std::int32_t StartPrinting(const char* documentName);

/// StartPrinting into the file at path instead of onto paper: the pages are
/// written in the printer's own format (PostScript, say) on Windows, as one
/// PDF on Linux. With no printer chosen yet, the default printer is chosen
/// first, as UseDefaultPrinter would (on Linux a file needs no queue).
/// Nonzero when the document and its first page began. The
/// path follows SaveImage's rule (host/image.h): nothing there yet or a
/// regular file, never a directory, FIFO, device or symbolic link (refused
/// at the start, never opened or followed), and on Linux no lone surrogate.
/// On Linux the PDF is written as a new file with no name beside the path
/// and put in its place by StopPrinting, once whole; a path that has become
/// anything but a regular file meanwhile is left as it is and StopPrinting
/// gives 0. A job abandoned, or a process killed, leaves the file at path as
/// it was and nothing beside it (but for SaveImage's one instant).
std::int32_t StartPrintingToFile(const char16_t* documentName, const char16_t* path);
/// StartPrintingToFile with a UTF-8 name and path; 0 when either is null or
/// not valid UTF-8.
std::int32_t StartPrintingToFile(const char* documentName, const char* path);

/// Ends the current page of the running job and begins the next; a canvas
/// still open on the printer output is ended first, and PrinterOutput()
/// then draws on the new page. Nonzero when both happened. When the page
/// cannot end or the next cannot begin, the whole job is abandoned (nothing
/// of it prints, StopPrinting returns 0) and 0 is returned; 0 too when no
/// job runs.
std::int32_t NextPage();

/// The current page of the running job (each page its own paper), in
/// millimetres: the paper's size,
/// and the printable area (where PrinterOutput draws; its top-left corner is
/// the drawing origin) relative to the paper's corner, and the resolution.
struct PageGeometry {
    float paperWidth;      ///< the paper across, as it lies (landscape: the long side)
    float paperHeight;     ///< the paper down
    float printableLeft;   ///< from the paper's left edge to the printable area's
    float printableTop;    ///< from the paper's top edge to the printable area's
    float printableWidth;  ///< the printable area across
    float printableHeight; ///< the printable area down
    float dpiX;            ///< device pixels per inch across
    float dpiY;            ///< device pixels per inch down
};

/// Fills geometry for the current page of the running job. 0 on success; 1,
/// with geometry untouched, when no job runs or geometry is null.
std::int32_t GetPageGeometry(PageGeometry* geometry);

/// The drawing output on the current page of the running print job; 0 when
/// no job runs.
DrawingOutput PrinterOutput();

/// Ends the current page, then the document (a canvas still open on the page
/// is ended first); when the page fails the document is abandoned instead. Nonzero when the
/// printer's spooler accepted both, so the page will print; 0 when either failed (a spooler that
/// has stopped or refuses jobs, say: the page is then lost) or no job runs. Either way the job is
/// over.
std::int32_t StopPrinting();

} // namespace ornavell
