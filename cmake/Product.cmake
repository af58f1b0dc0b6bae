# SPDX-License-Identifier: GPL-3.0-or-later
# The product's facts for C++: build/layers/tapedrill_product/product/Product.h, from
# the values the top CMakeLists.txt sets. A header-only library; link it to include it.
set(product_root ${CMAKE_BINARY_DIR}/layers/tapedrill_product)
configure_file(${CMAKE_CURRENT_LIST_DIR}/Product.h.in ${product_root}/product/Product.h @ONLY)
add_library(tapedrill_product INTERFACE)
target_include_directories(tapedrill_product INTERFACE $<BUILD_INTERFACE:${product_root}>)
