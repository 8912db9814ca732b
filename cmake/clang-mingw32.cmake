# Cross build for 32-bit Windows with clang instead of GCC: the same MinGW-w64
# headers, import libraries and runtime as cmake/mingw32.cmake, and the posix
# thread model's libstdc++ of the -posix g++ (GoogleTest needs it). Tests run
# under 32-bit Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(ornavell_mingw_triple i686-w64-mingw32)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${ornavell_mingw_triple})
set(CMAKE_CXX_COMPILER_TARGET ${ornavell_mingw_triple})
set(CMAKE_RC_COMPILER ${ornavell_mingw_triple}-windres)
# Only MinGW-w64's headers and libraries, never the host's /usr/include (the
# sysroot has no C++ headers of its own: libstdc++'s are added below).
set(CMAKE_SYSROOT /usr/${ornavell_mingw_triple})

set(CMAKE_FIND_ROOT_PATH /usr/${ornavell_mingw_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Clang does not find Debian's GCC directory by itself (it is named
# "12-posix", not a bare version): ask the -posix g++ where it is, and take
# libstdc++'s headers, libgcc, crtbegin.o and crtend.o from there.
execute_process(COMMAND ${ornavell_mingw_triple}-g++-posix -print-libgcc-file-name
    OUTPUT_VARIABLE ornavell_libgcc OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE ornavell_gcc_result)
if(NOT ornavell_gcc_result EQUAL 0 OR NOT EXISTS "${ornavell_libgcc}")
    message(FATAL_ERROR "clang-mingw32: ${ornavell_mingw_triple}-g++-posix (g++-mingw-w64-i686-posix) "
                        "is needed for its libstdc++ and libgcc")
endif()
get_filename_component(ornavell_gcc_dir "${ornavell_libgcc}" DIRECTORY)
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES
    ${ornavell_gcc_dir}/include/c++
    ${ornavell_gcc_dir}/include/c++/${ornavell_mingw_triple}
    ${ornavell_gcc_dir}/include/c++/backward)

# Static runtime, as with GCC: the exe then imports only system DLLs. The
# posix thread model's libgcc needs winpthreads, which clang links only when
# asked. Linked by lld: MinGW-w64's ld warns on every type name that clang
# and libstdc++ both carry (the same string, which GCC pads to 4 bytes).
set(ornavell_link_init "-fuse-ld=lld -B${ornavell_gcc_dir} -L${ornavell_gcc_dir} -pthread")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${ornavell_link_init} -static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${ornavell_link_init}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${ornavell_link_init}")

# In this tree every test runs in the build tree's own Wine prefix.
# Installed with the package, this file has no scripts beside it: a program's
# build then runs its own tests as it chooses.
if(EXISTS "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-exec")
    set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-exec;${CMAKE_BINARY_DIR}/wineprefix")
endif()
