// The threads libgdiplus leaves working behind its calls. Its text layout
// sorts fonts on threads of its own that it never waits for; each holds
// fontconfig's configuration and caches while it works. GdiplusShutdown ends
// fontconfig (FcFini), which aborts the process on an assertion when a cache
// is still held, so the shutdown must wait for that work to finish.
#pragma once

namespace ornavell {

// Notes the threads that exist now, before GDI+ starts: they are the
// program's, never waited for.
void NoteThreadsBeforeGdiPlus();

// Returns once every thread started since NoteThreadsBeforeGdiPlus (other
// than the caller) has ended or has not run for a while, or after a few
// seconds at most.
void WaitForBackgroundThreads();

} // namespace ornavell
