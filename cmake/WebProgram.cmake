# SPDX-License-Identifier: GPL-3.0-or-later
# The program in the browser (Emscripten, with a Qt built for WebAssembly):
# tapedrill.js and tapedrill.wasm, which cmake/WebPage.cmake puts into the page.

# The browser platform, named: without it the program has no screen to start on.
qt_import_plugins(tapedrill INCLUDE Qt6::QWasmIntegrationPlugin)

# The platform carries two whole Latin faces (a megabyte). The program brings the one
# face it shows Latin text in, cut to Latin (cmake/WebFonts.cmake), so the platform's
# own are left out of the link.
include(cmake/QtResources.cmake)
tapedrill_leave_out_qt_resource(QWasmIntegrationPlugin QWasmIntegrationPlugin_resources_1 qrc_wasmfonts)

# Waiting in a nested event loop needs the call stack to be put aside and resumed:
# without asyncify the first pause would never return. A pause's stack runs through
# Qt's event delivery; its saved copy gets 64 KB rather than the default 4 KB.
#
# Only functions that can be on the stack while a pause waits need asyncify's
# instrumentation: the event dispatch, the handlers, DrawProblem and the pause. The
# libraries below compute and return; none calls back into the program or an event
# loop (font files, rasterising, image files, compression, regular
# expressions, number conversion), so they are left as they are, smaller and faster.
# A wrong entry here traps ("unreachable") the first time a pause runs through it;
# the browser test pauses from every handler that can (Next, Input, Quit, typing
# during the dots).
set(never_waits
    # FreeType, and the rasteriser Qt keeps from it
    "FT_*" "ft_*" "tt_*" "TT_*" "cff_*" "cid_*" "t1_*" "T1_*" "t42_*" "ps_*"
    "psh_*" "af_*" "sfnt_*" "pfr_*" "gray_*" "bdf_*" "pcf_*" "winfnt_*" "QT_FT_*"
    # libpng, zlib, PCRE2, double-conversion
    "png_*" "z_*" "inflate*" "deflate*" "pcre2_*" "_pcre2_*"
    "double_conversion::*"
    # Qt's painting, styles, text layout, fonts, images and strings: they compute and
    # return, and a pause never runs inside them.
    "qt_blend*" "qt_fetch*" "qt_memfill*" "qt_convert*" "QPainter::*" "QPainterPrivate::*"
    "QPaintEngine*" "QRaster*" "QSpanData::*" "QStroker*" "QDashStroker::*"
    "QPainterPath*" "QBezier::*" "QTransform::*" "QRegion::*" "QPolygon*"
    "QCommonStyle::*" "QFusionStyle*" "QWindowsStyle*"
    "QText*" "QFont*" "QRawFont*" "QGlyph*" "QImage*" "QPixmap*" "QIco*"
    "QString*" "QByteArray*" "QLocale*" "QRegularExpression*" "QUnicodeTables::*"
    "QCborValue*" "QJson*" "QCalendar*" "QColor*" "QPalette*" "QBrush*" "QPen*"
    "QStyle*" "QAccessible*" "QMetaType*" "QVariant*" "QDebug*" "QMessageLogger*"
    "QHash*" "QMap*" "QList*" "QFile*" "QDir*" "QResource*" "QIODevice*" "QBuffer*"
    "QUrl*" "QCommandLineParser*" "QWidgetRepaintManager::*" "QFSFileEngine*"
    "QOpenGL*" "QRhi*"
    # Widgets and models that the window never shows or uses. Its own controls (labels,
    # line edits, push buttons) and the line edit's context menu, whose exec() waits
    # like a pause does, stay instrumented.
    "QAbstractItemView*" "QComboBox*" "QPlainTextEdit*"
    "QTabBar*" "QTabWidget*" "QAbstractSpinBox*" "QSpinBox*" "QDoubleSpinBox*"
    "QAbstractSlider*" "QSlider*" "QScrollBar*" "QAbstractScrollArea*"
    "QToolButton*" "QToolBar*" "QMenuBar*" "QMainWindow*" "QGroupBox*" "QCheckBox*"
    "QRadioButton*" "QSplitter*" "QStackedWidget*" "QProgressBar*" "QCompleter*"
    "QDialog*" "QMessageBox*" "QLayout*" "QBoxLayout*" "QGridLayout*"
    "QStandardItem*" "QAbstractItemModel*" "QAbstractProxyModel*"
    "QItemSelection*" "QHeaderView*" "QToolTip*" "qFadeEffect*" "qScrollEffect*"
    # Qt's type, property and container machinery, called through tables of functions:
    # conversions, comparisons, streaming and bindings compute and return.
    "QtPrivate::QMetaTypeForType*" "QtPrivate::QDebugStreamOperatorForType*"
    "QtPrivate::QDataStreamOperatorForType*" "QtPrivate::QEqualityOperatorForType*"
    "QtPrivate::QLessThanOperatorForType*" "QtPrivate::QBindableInterfaceForProperty*"
    "QtPrivate::BindingFunctionVTable*" "QtPrivate::QPropertyBindingData*"
    "QtMetaContainerPrivate::*" "QObjectCompatProperty*" "QObjectBindableProperty*"
    "QPropertyBinding*" "QArrayDataPointer*" "QVarLengthArray*" "QVLABase*" "QCache*"
    "QDuplicateTracker*" "QMultiHash*" "QRgbaFloat*" "QGlobalStatic*"
    # Start-up and services the drill never waits in: plugins, settings, animations of
    # the style, image writing, the clipboard and files of the browser, the fonts, and
    # Qt's own screen-reader bridge, which the page's stand-ins replace.
    "QLibrary*" "QFactoryLoader*" "QSettings*" "QConfFile*" "QAbstractAnimation*"
    "QVariantAnimation*" "QPropertyAnimation*" "QPngHandler*" "QWasmAccessibility*"
    "QWasmClipboard*" "dom::DataTransfer*" "qstdweb::File*" "qstdweb::Uint8Array*"
    "QWasmFontDatabase*" "QPlatformBackingStore::rhiFlush*")
list(JOIN never_waits "\n" never_waits)
set(never_waits_file ${CMAKE_BINARY_DIR}/asyncify-never-waits.txt)
file(CONFIGURE OUTPUT ${never_waits_file} CONTENT "${never_waits}\n")
# The smallest code binaryen can make: the page's download is its start-up time.
target_link_options(tapedrill PRIVATE
    -Oz
    "SHELL:-s ASYNCIFY"
    "SHELL:-s ASYNCIFY_STACK_SIZE=65536"
    "SHELL:-s ASYNCIFY_REMOVE=@${never_waits_file}")
set_property(TARGET tapedrill APPEND PROPERTY LINK_DEPENDS ${never_waits_file})
