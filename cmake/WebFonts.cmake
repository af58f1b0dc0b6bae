# SPDX-License-Identifier: GPL-3.0-or-later
# The Japanese faces the page brings along, made from the font package by
# web/make-fonts.py and compiled into the program as resources.
#
#   tapedrill_bundle_fonts(<target>)
# Adds them to <target>, and sets the global property TAPEDRILL_WEB_FONT_FILES to the
# files that go into the page's fonts/ folder (the faces, their licence and read-me),
# made by the target tapedrill_web_fonts.
option(TAPEDRILL_WEB_FONT_SUBSET
       "Bundle renamed subsets of the IPA Gothic faces rather than the whole files" ON)
set(TAPEDRILL_IPA_FONT_DIR /usr/share/fonts/opentype/ipafont-gothic CACHE PATH
    "Folder of ipagp.ttf and ipag.ttf (Debian's fonts-ipafont-gothic)")
set(TAPEDRILL_IPA_COPYRIGHT /usr/share/doc/fonts-ipafont-gothic/copyright CACHE FILEPATH
    "The font package's copyright file, whose IPA-1 licence text goes with the page")

set(TAPEDRILL_LATIN_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH
    "The face of Latin text in the window's default face (Debian's fonts-dejavu-core)")
set(TAPEDRILL_LATIN_COPYRIGHT /usr/share/doc/fonts-dejavu-core/copyright CACHE FILEPATH
    "Its package's copyright file, whose licence goes with the page")

set(TAPEDRILL_WINDOW_FACTS "" CACHE FILEPATH
    "The host build's window-facts.json: the texts the subsets must hold")

find_program(TAPEDRILL_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(TAPEDRILL_FONT_PYTHON python3)
execute_process(COMMAND ${TAPEDRILL_FONT_PYTHON} -c "import fontTools"
                RESULT_VARIABLE no_fonttools OUTPUT_QUIET ERROR_QUIET)
if(no_fonttools)
    message(FATAL_ERROR "${TAPEDRILL_FONT_PYTHON} cannot import fontTools (Debian: python3-fonttools)")
endif()

function(tapedrill_bundle_fonts target)
    set(font_dir ${CMAKE_BINARY_DIR}/fonts)
    set(ipa_proportional ${TAPEDRILL_IPA_FONT_DIR}/ipagp.ttf)
    set(ipa_fixed ${TAPEDRILL_IPA_FONT_DIR}/ipag.ttf)
    if(TAPEDRILL_WEB_FONT_SUBSET)
        set(font_files tapedrill-pgothic.ttf tapedrill-gothic.ttf characters.txt)
        # Every character the window can show, read off the window by the host build.
        if(NOT EXISTS "${TAPEDRILL_WINDOW_FACTS}")
            message(FATAL_ERROR "TAPEDRILL_WINDOW_FACTS: no window facts at "
                    "'${TAPEDRILL_WINDOW_FACTS}' (the host build's window-facts.json)")
        endif()
        set(character_sources ${TAPEDRILL_WINDOW_FACTS})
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
    # The window's default face, as a Linux desktop gives it, for the distance labels:
    # DejaVu Sans cut to printable ASCII, under its own name, which its licence allows.
    set(latin_dir ${CMAKE_BINARY_DIR}/fonts-latin)
    set(latin_font ${latin_dir}/dejavu-sans-latin.ttf)
    add_custom_command(OUTPUT ${latin_font} ${latin_dir}/LICENSE-DejaVu.txt
        COMMAND ${CMAKE_COMMAND} -E make_directory ${latin_dir}
        COMMAND ${TAPEDRILL_FONT_PYTHON} -m fontTools.subset ${TAPEDRILL_LATIN_FONT}
                --unicodes=U+0020-007E --name-IDs=* --name-languages=* --notdef-outline
                --output-file=${latin_font}
        COMMAND ${CMAKE_COMMAND} -E copy ${TAPEDRILL_LATIN_COPYRIGHT} ${latin_dir}/LICENSE-DejaVu.txt
        DEPENDS ${TAPEDRILL_LATIN_FONT} ${TAPEDRILL_LATIN_COPYRIGHT}
        COMMENT "Cutting the Latin face to Latin"
        VERBATIM)
    list(APPEND font_files ${latin_font} ${latin_dir}/LICENSE-DejaVu.txt)
    add_custom_target(tapedrill_web_fonts DEPENDS ${font_files})
    set_source_files_properties(${proportional_font} PROPERTIES QT_RESOURCE_ALIAS proportional.ttf)
    set_source_files_properties(${fixed_font} PROPERTIES QT_RESOURCE_ALIAS fixed.ttf)
    set_source_files_properties(${latin_font} PROPERTIES QT_RESOURCE_ALIAS latin.ttf)
    qt_add_resources(${target} tapedrill_fonts
        PREFIX "/fonts"
        FILES ${proportional_font} ${fixed_font} ${latin_font})
    set_property(GLOBAL PROPERTY TAPEDRILL_WEB_FONT_FILES ${font_files})
endfunction()
