# SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The band model window: one second of its work beside a hot crystal against the floor of bare copies.
add_executable(band_bench ${CMAKE_CURRENT_LIST_DIR}/BandBench.cpp)
target_link_libraries(band_bench PRIVATE trelvano_bands trelvano_crystal benchmark::benchmark Qt6::Widgets)
