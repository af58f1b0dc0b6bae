# SPDX-License-Identifier: GPL-3.0-or-later
# Leaves one of a static Qt's compiled-in resources out of every link: `owner` is the
# Qt target that pulls it in, `resource` its resource object library, and `expected` a
# part of the resource's file name, so that a Qt that numbers its resources otherwise
# stops the configure rather than losing something else.
function(tapedrill_leave_out_qt_resource owner resource expected)
    get_target_property(objects Qt6::${resource} IMPORTED_OBJECTS_RELEASE)
    if(NOT objects MATCHES "${expected}")
        message(FATAL_ERROR "Qt6::${resource} is not ${expected}: ${objects}")
    endif()
    foreach(property INTERFACE_LINK_LIBRARIES INTERFACE_LINK_OPTIONS INTERFACE_SOURCES)
        get_target_property(items Qt6::${owner} ${property})
        if(items)
            list(FILTER items EXCLUDE REGEX "${resource}([^0-9]|$)")
            set_target_properties(Qt6::${owner} PROPERTIES ${property} "${items}")
        endif()
    endforeach()
endfunction()
