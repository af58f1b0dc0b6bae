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
# What the program needs of Qt's plugins, named: the Windows platform, the Vista style
# the window is laid out in, and the reader of its .ico.
qt_import_plugins(tapedrill INCLUDE Qt6::QWindowsIntegrationPlugin
                  Qt6::QModernWindowsStylePlugin Qt6::QICOPlugin)

# The window shows no standard icon, no title bar of a dock or subwindow, and is drawn
# in the Vista style, which asks Windows for the icons it draws: the common, title-bar
# and Fusion styles' pictures stay out of every link (Qt for Windows is built with
# QApplication not asking for the common style's).
include(cmake/QtResources.cmake)
tapedrill_leave_out_qt_resource(Widgets Widgets_resources_1 qrc_qstyle_init)
tapedrill_leave_out_qt_resource(Widgets Widgets_resources_2 qrc_qstyle1_init)
tapedrill_leave_out_qt_resource(Widgets Widgets_resources_3 qrc_qstyle_fusion_init)

# Every other executable (the tests, the facts reader, the benchmark) is linked
# statically as well, so that it runs without the compiler's DLLs, and gets Qt's
# offscreen platform to run headless: a static Qt links only the default platform
# (windows) unless another is asked for. Deferred to the end of the top-level list,
# once every target exists.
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

# A flat folder, as Windows programs are laid out: the program beside its licences and
# read-me.
include(cmake/QtLicences.cmake)
install(TARGETS tapedrill RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/README.txt
               ${CMAKE_BINARY_DIR}/README.txt @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)
install(FILES ${tapedrill_qt_licence_texts} DESTINATION licenses/Qt)
install(FILES ${tapedrill_qt_notices} DESTINATION licenses/Qt RENAME copyright.txt)

# Packages: the zip unpacks to one folder; the installer comes from
# packaging/windows/NSIS.template.in (per user, no administrator rights).
set(CPACK_GENERATOR "ZIP;NSIS")
set(CPACK_PACKAGE_FILE_NAME "${PROJECT_NAME}-${PROJECT_VERSION}-win64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${PROJECT_NAME})
# The Start-menu entry and the name among the installed programs.
set(CPACK_NSIS_DISPLAY_NAME "${TAPEDRILL_TITLE}")
set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/packaging/windows)
set(CPACK_NSIS_MUI_ICON ${TAPEDRILL_ICON})
set(CPACK_NSIS_MUI_UNIICON ${TAPEDRILL_ICON})
set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
set(CPACK_NSIS_COMPRESSOR lzma)
configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/CPackOptions.cmake.in
               ${CMAKE_BINARY_DIR}/CPackWindowsOptions.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackWindowsOptions.cmake)
