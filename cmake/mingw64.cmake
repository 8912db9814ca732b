# Cross build for 64-bit Windows; tests run under 64-bit Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# The -posix compilers: GoogleTest needs the posix thread model.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Static runtime: the exe then imports only system DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# In this tree every test runs in the build tree's own Wine prefix, made
# 64-bit. Installed with the package, this file has no scripts beside it: a
# program's build then runs its own tests as it chooses.
if(EXISTS "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-exec")
    set(CMAKE_CROSSCOMPILING_EMULATOR
        env;WINEARCH=win64;${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-exec;${CMAKE_BINARY_DIR}/wineprefix)
endif()
