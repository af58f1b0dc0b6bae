# Installing the drill and packaging it for Debian.
#
#   cmake --install build --prefix <dir>     the program, its menu entry and icons
#   cmake --build build --target package     build/tapedrill_<version>_<arch>.deb
#
# The menu entry and the icon theme folders are the freedesktop.org layout that Linux
# and BSD desktops read; elsewhere only the program itself is installed.
include(GNUInstallDirs)

install(TARGETS tapedrill RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/tapedrill.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    # tools/make_icon_png.py writes these from the program's own icon.
    foreach(size 16 32 256)
        install(FILES ${PROJECT_SOURCE_DIR}/assets/hicolor/${size}x${size}/apps/tapedrill.png
                DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
endif()

set(CPACK_PACKAGE_NAME tapedrill)
set(CPACK_PACKAGE_VENDOR "tapedrill")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "Ten questions a run on one recording-timer tape: read \
the distances between its dots, struck 60 a second, and give the average speed between \
two of them in cm/s on an on-screen keypad. Japanese user interface.")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR TGZ)

find_program(TAPEDRILL_DPKG dpkg)
if(TAPEDRILL_DPKG)
    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_MAINTAINER "tapedrill maintainers")
    set(CPACK_DEBIAN_PACKAGE_SECTION education)
    # The libraries the program links, with their versions, come from dpkg-shlibdeps;
    # the widgets library and the Japanese font are named as well, so that the package
    # says what it needs even where dpkg-shlibdeps (dpkg-dev) is missing.
    find_program(TAPEDRILL_DPKG_SHLIBDEPS dpkg-shlibdeps)
    if(TAPEDRILL_DPKG_SHLIBDEPS)
        set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    endif()
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6 (>= 6.2), fonts-ipafont-gothic")
endif()

include(CPack)

# The install tree and the package, checked as a user would meet them.
if(UNIX AND NOT APPLE)
    add_test(NAME install_tree
             COMMAND ${PROJECT_SOURCE_DIR}/tests/install/check_install.sh tree
                     ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
    set_tests_properties(install_tree PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8" TIMEOUT 120)
    if(TAPEDRILL_DPKG)
        add_test(NAME debian_package
                 COMMAND ${PROJECT_SOURCE_DIR}/tests/install/check_install.sh package
                         ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
        set_tests_properties(debian_package PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8" TIMEOUT 300)
    endif()
endif()
