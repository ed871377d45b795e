# SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The "Messwerte" window: one second of its work against the floor of bare copies.
add_executable(measure_bench ${CMAKE_CURRENT_LIST_DIR}/MeasureBench.cpp)
target_link_libraries(measure_bench PRIVATE trelvano_measure trelvano_render benchmark::benchmark Qt6::Widgets)
