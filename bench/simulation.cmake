# One electron tick (electron grid against the all-pairs sum) and one hole sweep.
add_executable(simulation_bench ${CMAKE_CURRENT_LIST_DIR}/SimulationBench.cpp)
target_link_libraries(simulation_bench PRIVATE trelvano_crystal benchmark::benchmark Qt6::Gui)
