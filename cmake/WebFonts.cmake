# SPDX-License-Identifier: GPL-3.0-or-later
# The faces the page brings along: the two Japanese ones made from the font package by
# web/make-fonts.py, cut to what the window shows, and the Latin one of the desktop's
# default face, each as WOFF2.
#
#   tapedrill_web_fonts()
# Makes the target tapedrill_web_fonts and sets the global property
# TAPEDRILL_WEB_FONT_FILES to the files that go into the page's fonts/ folder: the
# faces (tapedrill-pgothic.woff2, tapedrill-gothic.woff2, tapedrill-latin.woff2), their
# licences and read-me.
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

function(tapedrill_web_fonts)
    set(font_dir ${CMAKE_BINARY_DIR}/fonts)
    set(ipa_proportional ${TAPEDRILL_IPA_FONT_DIR}/ipagp.ttf)
    set(ipa_fixed ${TAPEDRILL_IPA_FONT_DIR}/ipag.ttf)
    if(TAPEDRILL_WEB_FONT_SUBSET)
        set(faces tapedrill-pgothic.ttf tapedrill-gothic.ttf)
        # Every character the window can show, read off the window by the host build.
        if(NOT EXISTS "${TAPEDRILL_WINDOW_FACTS}")
            message(FATAL_ERROR "TAPEDRILL_WINDOW_FACTS: no window facts at "
                    "'${TAPEDRILL_WINDOW_FACTS}' (the host build's window-facts.json)")
        endif()
        set(character_sources ${TAPEDRILL_WINDOW_FACTS})
        set(extra ${font_dir}/characters.txt)
    else()
        set(faces ipagp.ttf ipag.ttf)
        set(character_sources)
        set(extra)
    endif()
    list(TRANSFORM faces PREPEND ${font_dir}/)
    list(GET faces 0 proportional_font)
    list(GET faces 1 fixed_font)
    set(notes ${font_dir}/LICENSE-IPA-Font.txt ${font_dir}/README.txt)
    add_custom_command(OUTPUT ${faces} ${extra} ${notes}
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
    # The page's faces as WOFF2, under the families the page's style sheets name.
    set(web_dir ${CMAKE_BINARY_DIR}/fonts-web)
    set(woff2)
    foreach(pair "${proportional_font}=tapedrill-pgothic" "${fixed_font}=tapedrill-gothic"
                 "${latin_font}=tapedrill-latin")
        string(REPLACE "=" ";" pair "${pair}")
        list(GET pair 0 source)
        list(GET pair 1 family)
        add_custom_command(OUTPUT ${web_dir}/${family}.woff2
            COMMAND ${CMAKE_COMMAND} -E make_directory ${web_dir}
            COMMAND ${TAPEDRILL_FONT_PYTHON} -m fontTools.ttLib.woff2 compress
                    -o ${web_dir}/${family}.woff2 ${source}
            DEPENDS ${source}
            COMMENT "Compressing ${family} to WOFF2"
            VERBATIM)
        list(APPEND woff2 ${web_dir}/${family}.woff2)
    endforeach()
    set(files ${woff2} ${notes} ${latin_dir}/LICENSE-DejaVu.txt)
    add_custom_target(tapedrill_web_fonts DEPENDS ${files} ${extra})
    set_property(GLOBAL PROPERTY TAPEDRILL_WEB_FONT_FILES ${files})
endfunction()
