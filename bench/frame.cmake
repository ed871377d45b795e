# SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# One crystal frame against one bare full-frame copy.
add_executable(frame_bench ${CMAKE_CURRENT_LIST_DIR}/FrameBench.cpp)
target_link_libraries(frame_bench PRIVATE trelvano_render trelvano_crystal benchmark::benchmark Qt6::Gui)
