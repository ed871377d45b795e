# SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# One electron tick (electron grid against the all-pairs sum) and one hole sweep.
add_executable(simulation_bench ${CMAKE_CURRENT_LIST_DIR}/SimulationBench.cpp)
target_link_libraries(simulation_bench PRIVATE trelvano_crystal benchmark::benchmark Qt6::Gui)
