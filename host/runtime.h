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
/// the print dialog's settings, and events raised but never waited for. Call
/// once, last. The function given to AtRuntimeEnd is called first, while all
/// of that still works.
void EndRuntime();

/// Names the function EndRuntime calls before it releases anything: a user of
/// the runtime (the drawing library, say) that holds things inside libraries
/// or outputs the runtime is about to close gives them up there. One function:
/// a later call replaces it, and null clears it.
void AtRuntimeEnd(void (*release)());

} // namespace ornavell
