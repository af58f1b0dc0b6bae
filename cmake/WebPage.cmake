# SPDX-License-Identifier: GPL-3.0-or-later
# The web page in ${CMAKE_BINARY_DIR}/page/, which any static web server can serve:
# the html with its style and script, the program (cmake/WebProgram.cmake), the icons
# and the web app manifest, the service worker that keeps all of these for use without
# a network, the bundled fonts (cmake/WebFonts.cmake) and the licences of all it holds.
include(cmake/QtLicences.cmake)
set(page_dir ${CMAKE_BINARY_DIR}/page)
set(web_dir ${PROJECT_SOURCE_DIR}/web)
get_property(font_files GLOBAL PROPERTY TAPEDRILL_WEB_FONT_FILES)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# The page's content security policy lets nothing be evaluated from text, so the
# program's JavaScript is made without eval() and new Function() (embind takes its
# slower paths instead; Qt calls none of what this leaves out).
target_link_options(tapedrill PRIVATE "SHELL:-s DYNAMIC_EXECUTION=0")

# The page's title is the window's; the box Qt fills is the window's client area. The
# colour around it is the page's, the installed app's and its title bar's.
set(TAPEDRILL_PAGE_COLOUR "#808080")
set(configured_files tapedrill.html tapedrill.webmanifest)
set(configured)
foreach(file IN LISTS configured_files)
    configure_file(${web_dir}/${file} ${CMAKE_BINARY_DIR}/page-sources/${file} @ONLY)
    list(APPEND configured ${CMAKE_BINARY_DIR}/page-sources/${file})
endforeach()

# The page's own style and script modules, and Qt's loader from the Qt the program is
# built with.
set(page_own_files page.css page.js messages.js views.js fit.js offline.js program.js stand-ins.js)
set(page_sources ${page_own_files})
list(TRANSFORM page_sources PREPEND ${web_dir}/)
set(qt_loader ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}/platforms/qtloader.js)

# What the page loads, and so what the service worker keeps, the html first. The fonts
# come inside the program; fonts/ holds copies of them only for their licence's sake.
set(kept_files ${configured_files} ${page_own_files} qtloader.js tapedrill.js tapedrill.wasm
    tapedrill.ico icon-192.png icon-512.png)

# The most a first opening may load with gzip; the build fails past it. Its goal is the
# report's (bench/goals.json).
file(READ ${PROJECT_SOURCE_DIR}/bench/goals.json page_goals)
string(JSON page_budget_default GET "${page_goals}" pageBytes gzip)
set(TAPEDRILL_PAGE_BUDGET_GZIP ${page_budget_default} CACHE STRING
    "The most bytes with gzip that a first opening of the page may load")
set(page_stamp ${CMAKE_BINARY_DIR}/page.stamp)

add_custom_command(OUTPUT ${page_stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${page_dir}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${page_dir}/fonts ${page_dir}/licenses/Qt
    COMMAND ${CMAKE_COMMAND} -E copy ${configured} ${page_sources} ${qt_loader}
            ${web_dir}/service-worker.js ${page_dir}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:tapedrill>/tapedrill.js
            $<TARGET_FILE_DIR:tapedrill>/tapedrill.wasm ${page_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/tapedrill.ico ${page_dir}
    COMMAND Python3::Interpreter ${web_dir}/make-web-icons.py
            ${PROJECT_SOURCE_DIR}/assets/tapedrill.ico ${page_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${font_files} ${page_dir}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${page_dir}/LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E copy ${tapedrill_qt_licence_texts} ${page_dir}/licenses/Qt
    COMMAND ${CMAKE_COMMAND} -E copy ${tapedrill_qt_notices} ${page_dir}/licenses/Qt/copyright.txt
    # Last: the names with digests, the worker's list, the preloads, the compressed
    # copies and the budget, over everything above.
    COMMAND Python3::Interpreter ${web_dir}/finish-page.py --budget-gzip ${TAPEDRILL_PAGE_BUDGET_GZIP}
            ${page_dir} ${kept_files}
    COMMAND ${CMAKE_COMMAND} -E touch ${page_stamp}
    DEPENDS tapedrill tapedrill_web_fonts ${configured} ${page_sources} ${qt_loader}
            ${web_dir}/service-worker.js ${web_dir}/finish-page.py ${PROJECT_SOURCE_DIR}/bench/goals.json
            ${web_dir}/make-web-icons.py ${PROJECT_SOURCE_DIR}/tools/make_icon_png.py
            ${PROJECT_SOURCE_DIR}/assets/tapedrill.ico ${font_files} ${PROJECT_SOURCE_DIR}/LICENSE
            ${tapedrill_qt_licence_texts} ${tapedrill_qt_notices}
    COMMENT "Assembling the web page in ${page_dir}"
    VERBATIM)
add_custom_target(page ALL DEPENDS ${page_stamp})
