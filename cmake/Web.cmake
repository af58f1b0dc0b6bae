# SPDX-License-Identifier: GPL-3.0-or-later
# The browser build (Emscripten, with a Qt built for WebAssembly): the program as a web
# page in ${CMAKE_BINARY_DIR}/page/, which any static web server can serve.

option(TAPEDRILL_WEB_FONT_SUBSET
       "Bundle renamed subsets of the IPA Gothic faces rather than the whole files" ON)
set(TAPEDRILL_IPA_FONT_DIR /usr/share/fonts/opentype/ipafont-gothic CACHE PATH
    "Folder of ipagp.ttf and ipag.ttf (Debian's fonts-ipafont-gothic)")
set(TAPEDRILL_IPA_COPYRIGHT /usr/share/doc/fonts-ipafont-gothic/copyright CACHE FILEPATH
    "The font package's copyright file, whose IPA-1 licence text goes with the page")

# Window size of Form1, which the page gives the screen Qt fills.
set(TAPEDRILL_WIDTH 792)
set(TAPEDRILL_HEIGHT 573)
set(page_dir ${CMAKE_BINARY_DIR}/page)
set(font_dir ${CMAKE_BINARY_DIR}/fonts)

# Waiting in a nested event loop needs the call stack to be put aside and resumed:
# without asyncify the first pause would never return. A pause's stack runs through
# Qt's event delivery; its saved copy gets 64 KB rather than the default 4 KB.
target_link_options(tapedrill PRIVATE
    "SHELL:-s ASYNCIFY"
    "SHELL:-s ASYNCIFY_STACK_SIZE=65536")

# Ending: the page, not the process, has to show that the drill is over.
get_target_property(platform_sources tapedrill_platform SOURCES)
list(FIND platform_sources ProgramEnd.cpp program_end)
if(program_end EQUAL -1)
    message(FATAL_ERROR "tapedrill_platform no longer builds ProgramEnd.cpp; update cmake/Web.cmake")
endif()
list(REMOVE_AT platform_sources ${program_end})
set_property(TARGET tapedrill_platform PROPERTY SOURCES ${platform_sources})
target_sources(tapedrill_platform PRIVATE ${PROJECT_SOURCE_DIR}/platform/ProgramEndWeb.cpp)

# The Japanese faces, made from the font package (see web/make-fonts.py).
find_program(TAPEDRILL_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(TAPEDRILL_FONT_PYTHON python3)
execute_process(COMMAND ${TAPEDRILL_FONT_PYTHON} -c "import fontTools"
                RESULT_VARIABLE no_fonttools OUTPUT_QUIET ERROR_QUIET)
if(no_fonttools)
    message(FATAL_ERROR "${TAPEDRILL_FONT_PYTHON} cannot import fontTools (Debian: python3-fonttools)")
endif()
set(ipa_proportional ${TAPEDRILL_IPA_FONT_DIR}/ipagp.ttf)
set(ipa_fixed ${TAPEDRILL_IPA_FONT_DIR}/ipag.ttf)
if(TAPEDRILL_WEB_FONT_SUBSET)
    set(font_files tapedrill-pgothic.ttf tapedrill-gothic.ttf characters.txt)
    # Every character the program can show is written in its sources.
    file(GLOB_RECURSE character_sources CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/engine/*.cpp ${PROJECT_SOURCE_DIR}/display/*.cpp
         ${PROJECT_SOURCE_DIR}/window/*.cpp ${PROJECT_SOURCE_DIR}/platform/*.cpp)
else()
    set(font_files ipagp.ttf ipag.ttf)
    set(character_sources)
endif()
list(TRANSFORM font_files PREPEND ${font_dir}/)
list(APPEND font_files ${font_dir}/LICENSE-IPA-Font.txt ${font_dir}/README.txt)
list(GET font_files 0 proportional_font)
list(GET font_files 1 fixed_font)
add_custom_command(OUTPUT ${font_files}
    COMMAND ${TAPEDRILL_FONT_PYTHON} ${PROJECT_SOURCE_DIR}/web/make-fonts.py ${font_dir}
            ${TAPEDRILL_IPA_COPYRIGHT} ${ipa_proportional} ${ipa_fixed} ${character_sources}
    DEPENDS ${PROJECT_SOURCE_DIR}/web/make-fonts.py ${TAPEDRILL_IPA_COPYRIGHT}
            ${ipa_proportional} ${ipa_fixed} ${character_sources}
    COMMENT "Making the bundled Japanese fonts"
    VERBATIM)
set_source_files_properties(${proportional_font} PROPERTIES QT_RESOURCE_ALIAS proportional.ttf)
set_source_files_properties(${fixed_font} PROPERTIES QT_RESOURCE_ALIAS fixed.ttf)

set(web_layer ${CMAKE_BINARY_DIR}/layers/tapedrill_web)
file(MAKE_DIRECTORY ${web_layer}/platform)
file(CREATE_LINK ${PROJECT_SOURCE_DIR}/platform/BundledFonts.h ${web_layer}/platform/BundledFonts.h
     SYMBOLIC COPY_ON_ERROR)
add_library(tapedrill_web_fonts STATIC
    ${PROJECT_SOURCE_DIR}/platform/BundledFonts.cpp ${PROJECT_SOURCE_DIR}/platform/BundledFonts.h)
target_include_directories(tapedrill_web_fonts PUBLIC $<BUILD_INTERFACE:${web_layer}>)
target_link_libraries(tapedrill_web_fonts PUBLIC Qt6::Gui)
qt_add_resources(tapedrill_web_fonts tapedrill_fonts
    PREFIX "/fonts"
    FILES ${proportional_font} ${fixed_font})
target_link_libraries(tapedrill PRIVATE tapedrill_web_fonts)

# The program's licence, and Qt's: it is linked in, so its licence (the LGPL, with the
# GPL it builds on) and the notices of all its source go with the page. tools/cross-qt.sh
# keeps them in the Qt it builds.
set(TAPEDRILL_QT_LICENSES ${QT6_INSTALL_PREFIX}/licenses CACHE PATH
    "Folder with Qt's licence texts (LGPL-3.0-only.txt, GPL-3.0-only.txt) and its copyright notices (copyright)")
set(licence_files ${PROJECT_SOURCE_DIR}/LICENSE ${TAPEDRILL_QT_LICENSES}/LGPL-3.0-only.txt
    ${TAPEDRILL_QT_LICENSES}/GPL-3.0-only.txt ${TAPEDRILL_QT_LICENSES}/copyright)
foreach(file IN LISTS licence_files)
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "${file} is missing: the page must carry the licences of what it "
                            "holds (Qt's come from tools/cross-qt.sh wasm)")
    endif()
endforeach()

# The page: html, script, program, icon, the licences, and the fonts with theirs.
file(STRINGS ${PROJECT_SOURCE_DIR}/window/Controls.cpp title_line ENCODING UTF-8
     REGEX "const char \\*const Title = \"")
if(NOT title_line MATCHES "\"([^\"]+)\"")
    message(FATAL_ERROR "window/Controls.cpp: no window title found for the page")
endif()
set(TAPEDRILL_TITLE "${CMAKE_MATCH_1}")
configure_file(${PROJECT_SOURCE_DIR}/web/tapedrill.html ${CMAKE_BINARY_DIR}/page.html @ONLY)

set(page_files
    ${page_dir}/tapedrill.html ${page_dir}/tapedrill.js ${page_dir}/tapedrill.wasm
    ${page_dir}/tapedrill.ico)
add_custom_command(OUTPUT ${page_files}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${page_dir}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${page_dir}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/page.html ${page_dir}/tapedrill.html
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:tapedrill>/tapedrill.js
            $<TARGET_FILE_DIR:tapedrill>/tapedrill.wasm ${page_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/assets/tapedrill.ico ${page_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${font_files} ${page_dir}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE ${page_dir}/LICENSE.txt
    COMMAND ${CMAKE_COMMAND} -E make_directory ${page_dir}/licenses/Qt
    COMMAND ${CMAKE_COMMAND} -E copy ${TAPEDRILL_QT_LICENSES}/LGPL-3.0-only.txt
            ${TAPEDRILL_QT_LICENSES}/GPL-3.0-only.txt ${page_dir}/licenses/Qt
    COMMAND ${CMAKE_COMMAND} -E copy ${TAPEDRILL_QT_LICENSES}/copyright
            ${page_dir}/licenses/Qt/copyright.txt
    DEPENDS tapedrill ${CMAKE_BINARY_DIR}/page.html ${PROJECT_SOURCE_DIR}/assets/tapedrill.ico
            ${font_files} ${licence_files}
    COMMENT "Assembling the web page in ${page_dir}"
    VERBATIM)
add_custom_target(page ALL DEPENDS ${page_files})
