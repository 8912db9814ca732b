/// @file
/// The host runtime's start and end.
#pragma once

namespace ornavell {

/// Makes the runtime's facilities ready: windows, controls, images, drawing
/// outputs, printing and library loading. Call once, before anything else of
/// the runtime.
void StartRuntime();

/// Releases everything the runtime handed out and still holds: libraries
/// still open, controls and windows, images, the printer's device context and
/// the print dialog's settings. Call once, last.
void EndRuntime();

} // namespace ornavell
