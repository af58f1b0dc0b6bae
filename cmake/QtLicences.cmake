# SPDX-License-Identifier: GPL-3.0-or-later
# Qt is linked in statically where this is included (Windows, the page), so its licence
# (the LGPL, with the GPL it builds on) and the notices of every part of its source,
# third-party code included, go with the program. tools/cross-qt.sh keeps them in the
# Qt it builds. Sets tapedrill_qt_licence_texts (the LGPL and the GPL) and
# tapedrill_qt_notices (the copyright notices).
set(TAPEDRILL_QT_LICENSES ${QT6_INSTALL_PREFIX}/licenses CACHE PATH
    "Folder with Qt's licence texts (LGPL-3.0-only.txt, GPL-3.0-only.txt) and its copyright notices (copyright)")
set(tapedrill_qt_licence_texts ${TAPEDRILL_QT_LICENSES}/LGPL-3.0-only.txt
    ${TAPEDRILL_QT_LICENSES}/GPL-3.0-only.txt)
set(tapedrill_qt_notices ${TAPEDRILL_QT_LICENSES}/copyright)
foreach(file IN LISTS tapedrill_qt_licence_texts tapedrill_qt_notices)
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "${file} is missing: what is built here "
                            "must carry Qt's licence; set TAPEDRILL_QT_LICENSES or build Qt "
                            "with tools/cross-qt.sh")
    endif()
endforeach()
if(NOT EXISTS ${PROJECT_SOURCE_DIR}/LICENSE)
    message(FATAL_ERROR "LICENSE is missing: what is built here must carry the program's licence")
endif()
