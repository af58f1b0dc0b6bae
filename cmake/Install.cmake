# SPDX-License-Identifier: GPL-3.0-or-later
# Installing the drill and packaging it for Debian.
#
#   cmake --install build --prefix <dir>     the program, menu entry, icons, listing,
#                                            manual page, copyright and changelog
#   cmake --build build --target package     build/tapedrill_<version>_<arch>.deb
#
# The menu entry, icon theme folders, software-centre listing and manual page are the
# freedesktop.org and Debian layout that Linux and BSD desktops read; elsewhere only
# the program itself is installed.
include(GNUInstallDirs)

# Whatever the umask of the build: directories 755, files 644, the program 755.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS tapedrill RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
    # Named by the id, with the title, name and version filled in.
    foreach(entry desktop metainfo.xml)
        configure_file(${PROJECT_SOURCE_DIR}/assets/tapedrill.${entry}.in
                       ${CMAKE_CURRENT_BINARY_DIR}/${TAPEDRILL_APP_ID}.${entry} @ONLY)
    endforeach()
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${TAPEDRILL_APP_ID}.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${TAPEDRILL_APP_ID}.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    # tools/make_icon_png.py writes these from the program's own icon.
    foreach(size 16 32 256)
        install(FILES ${PROJECT_SOURCE_DIR}/assets/hicolor/${size}x${size}/apps/tapedrill.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()

    # The manual page and the changelog, compressed as Debian's policy has them: at
    # the highest level, without a name or time stamp that would differ between builds.
    set(debian ${PROJECT_SOURCE_DIR}/packaging/debian)
    configure_file(${debian}/tapedrill.1.in ${CMAKE_CURRENT_BINARY_DIR}/tapedrill.1 @ONLY)
    set(compressed)
    foreach(file tapedrill.1 changelog)
        if(file STREQUAL changelog)
            set(input ${debian}/changelog)
        else()
            set(input ${CMAKE_CURRENT_BINARY_DIR}/${file})
        endif()
        add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${file}.gz
            COMMAND sh -c "gzip -9n -c \"$1\" >\"$2\"" gzip ${input} ${CMAKE_CURRENT_BINARY_DIR}/${file}.gz
            DEPENDS ${input} VERBATIM)
        list(APPEND compressed ${CMAKE_CURRENT_BINARY_DIR}/${file}.gz)
    endforeach()
    add_custom_target(tapedrill_docs ALL DEPENDS ${compressed})
    install(FILES ${CMAKE_CURRENT_BINARY_DIR}/tapedrill.1.gz
            DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${debian}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
            DESTINATION ${CMAKE_INSTALL_DOCDIR})

    find_program(TAPEDRILL_DPKG dpkg)
    if(NOT CPACK_GENERATOR)
        if(TAPEDRILL_DPKG)
            set(CPACK_GENERATOR DEB)
        else()
            set(CPACK_GENERATOR TGZ)
        endif()
    endif()
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TAPEDRILL_MAINTAINER}")
    set(CPACK_DEBIAN_PACKAGE_SECTION education)
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
    # The summary line comes first; the lines that follow must fit 80 columns.
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION [=[
Ten questions a run on one recording-timer tape, pulled from rest with
constant acceleration under a timer that strikes 60 dots a second: read the
distances between its dots and give the average speed between two of them in
cm/s on an on-screen keypad. Right answers score 10 points; after a wrong
one the correct answer is shown.
.
The user interface is in Japanese.]=])
    # The libraries the program links, with their versions, come from dpkg-shlibdeps;
    # the widgets library and the Japanese faces are named as well, so that the
    # package says what it needs even where dpkg-shlibdeps (dpkg-dev) is missing. Only
    # IPA Gothic, the first of the Linux faces in runtime/qt/Fonts.cpp: the layout is
    # checked with it.
    find_program(TAPEDRILL_DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(TAPEDRILL_DPKG_SHLIBDEPS)
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    endif()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6 (>= 6.2), fonts-ipafont-gothic")
endif()

