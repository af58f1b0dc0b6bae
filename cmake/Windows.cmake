# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build (tools/windows-build.sh cross-builds it): the program's icon and
# version information, one self-contained executable, and the two packages Windows users
# expect, a portable zip and a per-user installer.
#
#   cpack --config build-win/CPackConfig.cmake -B build-win
#       build-win/tapedrill-<version>-win64.zip, build-win/tapedrill-<version>-win64-setup.exe

set(TAPEDRILL_ICON ${PROJECT_SOURCE_DIR}/assets/tapedrill.ico)

# Explorer, the taskbar and shortcuts take the icon from the executable's resources; the
# window's own icon comes from the Qt resource as on other systems.
enable_language(RC)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/tapedrill.rc.in
               ${CMAKE_BINARY_DIR}/tapedrill.rc @ONLY)
target_sources(tapedrill PRIVATE ${CMAKE_BINARY_DIR}/tapedrill.rc)
set_property(SOURCE ${CMAKE_BINARY_DIR}/tapedrill.rc APPEND PROPERTY OBJECT_DEPENDS
             ${TAPEDRILL_ICON})

# A GUI program: no console window. Qt and the compiler's run time are linked in
# statically, so the stripped executable needs nothing but Windows' own DLLs.
set_target_properties(tapedrill PROPERTIES WIN32_EXECUTABLE ON)
target_link_options(tapedrill PRIVATE -static -s)

# Every other executable (the tests, the benchmark) is linked statically as well, so
# that it runs without the compiler's DLLs, and gets Qt's offscreen platform to run
# headless: a static Qt links only the default platform (windows) unless another is
# asked for. Deferred to the end of the top-level list, once every target exists.
function(tapedrill_windows_executables dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "EXECUTABLE" AND NOT target STREQUAL "tapedrill")
            target_link_options(${target} PRIVATE -static)
            qt_import_plugins(${target} INCLUDE Qt6::QOffscreenIntegrationPlugin)
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(subdir IN LISTS subdirs)
        tapedrill_windows_executables(${subdir})
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR}
               CALL tapedrill_windows_executables ${PROJECT_SOURCE_DIR})

# A flat folder, as Windows programs are laid out: the program beside its licence and
# read-me.
set(CMAKE_INSTALL_BINDIR .)

if(NOT EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
    message(FATAL_ERROR "LICENSE is missing: the packages must carry the program's licence")
endif()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt
               ${CMAKE_BINARY_DIR}/README.txt @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)

# Qt is linked in, so its licence (the LGPL, with the GPL it builds on) and the notices
# of every part of its source, third-party code included, go with the program.
# tools/cross-qt.sh keeps them in the Qt it builds.
set(TAPEDRILL_QT_LICENSES ${QT6_INSTALL_PREFIX}/licenses CACHE PATH
    "Folder with Qt's licence texts (LGPL-3.0-only.txt, GPL-3.0-only.txt) and its copyright notices (copyright)")
set(qt_license_files LGPL-3.0-only.txt GPL-3.0-only.txt copyright)
foreach(file IN LISTS qt_license_files)
    if(NOT EXISTS ${TAPEDRILL_QT_LICENSES}/${file})
        message(FATAL_ERROR "${TAPEDRILL_QT_LICENSES}/${file} is missing: the packages must "
                            "carry Qt's licence; set TAPEDRILL_QT_LICENSES or rebuild Qt with "
                            "tools/cross-qt.sh mingw")
    endif()
endforeach()
install(FILES ${TAPEDRILL_QT_LICENSES}/LGPL-3.0-only.txt ${TAPEDRILL_QT_LICENSES}/GPL-3.0-only.txt
        DESTINATION licenses/Qt)
install(FILES ${TAPEDRILL_QT_LICENSES}/copyright DESTINATION licenses/Qt RENAME copyright.txt)

# Packages: the zip unpacks to one folder; the installer comes from
# packaging/windows/NSIS.template.in (per user, no administrator rights).
set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_PACKAGE_FILE_NAME "tapedrill-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY tapedrill)
# The Start-menu entry and the name among the installed programs.
set(CPACK_NSIS_DISPLAY_NAME "Tessuriの練習問題")
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_NSIS_MUI_ICON ${TAPEDRILL_ICON})
set(CPACK_NSIS_MUI_UNIICON ${TAPEDRILL_ICON})
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
set(CPACK_NSIS_COMPRESSOR lzma)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/CPackOptions.cmake.in
               ${CMAKE_BINARY_DIR}/CPackWindowsOptions.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackWindowsOptions.cmake)
