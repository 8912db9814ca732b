# Ornavell as a CMake package: install rules for the library, the host
# runtime and the public headers, the exported targets Ornavell::ornavell and
# Ornavell::host (on Linux also Ornavell::drawing, the library without its
# host), and OrnavellConfig.cmake with its version file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ORNAVELL_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Ornavell)
set(ornavell_targets ornavell)
if(TARGET host_win32)
    list(APPEND ornavell_targets host_win32)
endif()
if(TARGET host_linux)
    list(APPEND ornavell_targets host_linux ornavell_linux)
endif()

# A sanitized build's library needs the sanitizer runtimes in every program
# that links it: what goes to users comes from the linux preset.
if(ORNAVELL_SANITIZE)
    install(CODE "message(WARNING \"Ornavell: this build has ASan and UBSan (ORNAVELL_SANITIZE); \"
        \"programs linking what is installed need the sanitizer runtimes. Install the linux \"
        \"preset's build instead.\")")
endif()

install(TARGETS ${ornavell_targets} EXPORT OrnavellTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Installed as in the tree, so "ornavell.h", "gdiplus/flat.h" and
# "host/window.h" are included the same way in both. Only what a program
# includes goes: the public header, the GDI+ types it passes and the host
# headers; the library's internal/ headers stay in the tree.
install(FILES ${PROJECT_SOURCE_DIR}/drawing/ornavell.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ornavell)
install(FILES ${PROJECT_SOURCE_DIR}/gdiplus/flat.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ornavell/gdiplus)
file(GLOB ornavell_host_headers CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/host/*.h)
install(FILES ${ornavell_host_headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ornavell/host)
# What the Linux runtime adds to them: pages, PNG and PDF files, resolution.
if(TARGET host_linux)
    install(FILES ${PROJECT_SOURCE_DIR}/host/linux/files.h
        DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/ornavell/host/linux)
endif()

# The toolchain files, so that a program's cross build need not point into
# this tree: -DCMAKE_TOOLCHAIN_FILE=<prefix>/lib/cmake/Ornavell/mingw32.cmake.
install(FILES ${PROJECT_SOURCE_DIR}/cmake/mingw32.cmake ${PROJECT_SOURCE_DIR}/cmake/mingw64.cmake
    ${PROJECT_SOURCE_DIR}/cmake/clang-mingw32.cmake DESTINATION ${ORNAVELL_CONFIG_DIR})

install(EXPORT OrnavellTargets NAMESPACE Ornavell:: DESTINATION ${ORNAVELL_CONFIG_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/OrnavellConfig.cmake.in
    ${PROJECT_BINARY_DIR}/OrnavellConfig.cmake
    INSTALL_DESTINATION ${ORNAVELL_CONFIG_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/OrnavellConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/OrnavellConfig.cmake ${PROJECT_BINARY_DIR}/OrnavellConfigVersion.cmake
    DESTINATION ${ORNAVELL_CONFIG_DIR})

# Inside a build that adds this tree (add_subdirectory, FetchContent), a later
# find_package(Ornavell) finds these targets rather than an installed copy, so
# the same consumer CMakeLists.txt serves every way of adding Ornavell.
file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/ornavell-config.cmake
    "# Ornavell is part of this build (${PROJECT_SOURCE_DIR}): its targets are already defined.\n")
write_basic_package_version_file(${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/ornavell-config-version.cmake
    COMPATIBILITY SameMajorVersion)
