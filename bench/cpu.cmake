# SPDX-FileCopyrightText: 2003-2026 Trelvano developers <developers@trelvano.org>
# SPDX-License-Identifier: GPL-3.0-or-later
# The crystal file that bench/cpu_usage.sh loads for the hot crystal at 4K.
add_executable(hot_crystal_file ${CMAKE_CURRENT_LIST_DIR}/HotCrystalFile.cpp)
target_link_libraries(hot_crystal_file PRIVATE trelvano_files Qt6::Core)
