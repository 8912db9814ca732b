// The threads libgdiplus leaves working behind its calls. It lays text out
// with Pango, which sorts the installed fonts for fallbacks on threads of its
// own that nothing waits for; each holds a reference on fontconfig's
// configuration, and its sorted list holds the font caches, until it is done.
// GdiplusShutdown ends fontconfig (FcFini), which aborts the process on an
// assertion ("fcCacheChains[i] == NULL") when a cache is still held, so the
// shutdown must wait for that work to finish.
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
