# SPDX-License-Identifier: GPL-3.0-or-later
# The web page in ${CMAKE_BINARY_DIR}/page/, which any static web server can serve:
# the html with the window's controls made from the window's facts (web/make-window.py),
# its style and script modules, the program (runtime/web), the faces
# (cmake/WebFonts.cmake), the icons and the web app manifest, the service worker that
# keeps all of these for use without a network, and the licences of all it holds;
# then finished for serving (web/finish-page.py): names with digests, the worker's list,
# preloads and compressed copies, and what a first opening loads held to the page's
# budget: the build fails past it.
set(page_dir ${CMAKE_BINARY_DIR}/page)
set(web_dir ${PROJECT_SOURCE_DIR}/web)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
include(${PROJECT_SOURCE_DIR}/cmake/WebFonts.cmake)
tapedrill_web_fonts()
get_property(font_files GLOBAL PROPERTY TAPEDRILL_WEB_FONT_FILES)
set(faces ${font_files})
list(FILTER faces INCLUDE REGEX "\\.woff2$")
set(face_names)
foreach(face IN LISTS faces)
    get_filename_component(name ${face} NAME)
    list(APPEND face_names fonts/${name})
endforeach()

# The budget's figure is the report's goal (bench/goals.json).
file(READ ${PROJECT_SOURCE_DIR}/bench/goals.json page_goals)
string(JSON page_budget_default GET "${page_goals}" pageBytes gzip)
set(TAPEDRILL_PAGE_BUDGET_GZIP ${page_budget_default} CACHE STRING
    "Bytes with gzip that a first opening of the page may load at most")

# The page's title is the window's, and its description the desktop entry's Japanese
# comment; the colour around the window is the page's, the installed app's and its
# title bar's.
set(TAPEDRILL_PAGE_COLOUR "#808080")
file(STRINGS ${PROJECT_SOURCE_DIR}/assets/tapedrill.desktop.in page_description ENCODING UTF-8
    REGEX "^Comment\\[ja\\]=")
string(REPLACE "Comment[ja]=" "" TAPEDRILL_PAGE_DESCRIPTION "${page_description}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/tapedrill.desktop.in
    ${PROJECT_SOURCE_DIR}/bench/goals.json)
set(page_sources ${CMAKE_BINARY_DIR}/page-sources)
configure_file(${web_dir}/tapedrill.html ${page_sources}/tapedrill.html.in @ONLY)
configure_file(${web_dir}/tapedrill.webmanifest ${page_sources}/tapedrill.webmanifest @ONLY)

set(page_own_files page.css page.js messages.js views.js fit.js offline.js program.js announcer.js
    picture.js)
set(own_sources ${page_own_files})
list(TRANSFORM own_sources PREPEND ${web_dir}/)

# What the service worker keeps, the html first: what a first opening loads, and the icons.
set(kept_files tapedrill.html window.css ${page_own_files} tapedrill.js tapedrill.wasm
    tapedrill.webmanifest ${face_names} tapedrill.ico icon-192.png icon-512.png)
set(page_stamp ${CMAKE_BINARY_DIR}/page.stamp)

add_custom_command(OUTPUT ${page_stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${page_dir}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${page_dir}/fonts
    COMMAND Python3::Interpreter ${web_dir}/make-window.py ${TAPEDRILL_WINDOW_FACTS}
            ${page_sources}/tapedrill.html.in ${page_dir}/tapedrill.html ${page_dir}/window.css
    COMMAND ${CMAKE_COMMAND} -E copy ${page_sources}/tapedrill.webmanifest ${own_sources}
            ${web_dir}/service-worker.js ${page_dir}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:tapedrill>/tapedrill.js
            $<TARGET_FILE_DIR:tapedrill>/tapedrill.wasm ${page_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/tapedrill.ico ${page_dir}
    COMMAND Python3::Interpreter ${web_dir}/make-web-icons.py
            ${PROJECT_SOURCE_DIR}/assets/tapedrill.ico ${page_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${font_files} ${page_dir}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${page_dir}/LICENSE.txt
    # Last, over everything above: the names with digests, the worker's list, the
    # preloads, the compressed copies and the budget.
    COMMAND Python3::Interpreter ${web_dir}/finish-page.py --budget-gzip ${TAPEDRILL_PAGE_BUDGET_GZIP}
            ${page_dir} ${kept_files}
    COMMAND ${CMAKE_COMMAND} -E touch ${page_stamp}
    DEPENDS tapedrill tapedrill_web_fonts ${TAPEDRILL_WINDOW_FACTS} ${page_sources}/tapedrill.html.in
            ${page_sources}/tapedrill.webmanifest ${own_sources} ${web_dir}/make-window.py
            ${web_dir}/finish-page.py ${PROJECT_SOURCE_DIR}/bench/goals.json ${web_dir}/service-worker.js
            ${web_dir}/make-web-icons.py ${PROJECT_SOURCE_DIR}/tools/make_icon_png.py
            ${PROJECT_SOURCE_DIR}/assets/tapedrill.ico ${font_files} ${PROJECT_SOURCE_DIR}/LICENSE
    COMMENT "Assembling the web page in ${page_dir}"
    VERBATIM)
add_custom_target(page ALL DEPENDS ${page_stamp})
