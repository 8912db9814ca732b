// What the library asks of the compiler beyond standard C++: inlining hints,
// a road the optimiser may assume is never taken, and silencing one warning
// in a stretch of code. Everything compiler-specific in the sources is here;
// GCC and Clang (clang-cl included) take the GNU forms, MSVC its own.
#pragma once

#if defined(_MSC_VER) && !defined(__clang__)

#define ORNAVELL_NOINLINE __declspec(noinline)
// MSVC has no cold-code hint; keeping the road out of line is what matters.
#define ORNAVELL_COLD
#define ORNAVELL_ALWAYS_INLINE __forceinline
#define ORNAVELL_UNREACHABLE() __assume(false)

#define ORNAVELL_DIAGNOSTIC_PUSH __pragma(warning(push))
#define ORNAVELL_DIAGNOSTIC_POP __pragma(warning(pop))
// C4100: unreferenced formal parameter.
#define ORNAVELL_IGNORE_UNUSED_PARAMETER __pragma(warning(disable : 4100))

#else

#define ORNAVELL_NOINLINE [[gnu::noinline]]
#define ORNAVELL_COLD [[gnu::cold]]
// Includes inline, as __forceinline does.
#define ORNAVELL_ALWAYS_INLINE [[gnu::always_inline]] inline
#define ORNAVELL_UNREACHABLE() __builtin_unreachable()

#define ORNAVELL_DIAGNOSTIC_PUSH _Pragma("GCC diagnostic push")
#define ORNAVELL_DIAGNOSTIC_POP _Pragma("GCC diagnostic pop")
#define ORNAVELL_IGNORE_UNUSED_PARAMETER _Pragma("GCC diagnostic ignored \"-Wunused-parameter\"")

#endif
