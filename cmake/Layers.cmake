# SPDX-License-Identifier: GPL-3.0-or-later
# Layers that the build enforces. Each layer's library publishes only its own headers,
# through a folder of links in the build tree (build/layers/<library>/<folder>/X.h),
# never the source root. A file that includes "window/Form1.h" therefore compiles
# only in a library that links tapedrill_window, directly or through its links.
#
#   tapedrill_add_layer(<library> SOURCES <files...> HEADERS <files...> LINKS <targets...>)
function(tapedrill_add_layer name)
    cmake_parse_arguments(L "" "" "SOURCES;HEADERS;LINKS" ${ARGN})
    add_library(${name} STATIC ${L_SOURCES} ${L_HEADERS})
    set(root ${CMAKE_BINARY_DIR}/layers/${name})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root}/${folder})
    foreach(header IN LISTS L_HEADERS)
        file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${folder}/${header}
             SYMBOLIC COPY_ON_ERROR)
    endforeach()
    target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${root}>)
    target_link_libraries(${name} PUBLIC ${L_LINKS})
endfunction()
