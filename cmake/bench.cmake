# Benchmarks: Google Benchmark on the host (KX_BENCH=ON), and the Windows
# timing harness with its one-line floor program in the Windows trees.
if(WIN32)
  add_executable(kx_bench_wine ${CMAKE_SOURCE_DIR}/bench/wine_bench_winmain.cpp)
  target_compile_definitions(kx_bench_wine PRIVATE PSAPI_VERSION=2)
  add_executable(kx_hello ${CMAKE_SOURCE_DIR}/bench/hello_winmain.cpp)
  target_include_directories(kx_hello PRIVATE ${CMAKE_SOURCE_DIR})
  # The memory floor: a window showing the report, with the program's
  # manifest, libraries and font.
  add_executable(kx_window_floor WIN32 ${CMAKE_SOURCE_DIR}/bench/window_floor_winmain.cpp
                 ${CMAKE_BINARY_DIR}/generated/kestrix.rc)
  target_link_libraries(kx_window_floor PRIVATE kx_program_win comctl32 shlwapi advapi32 version)
  target_link_options(kx_window_floor PRIVATE -Wl,--file-alignment,4096)
elseif(KX_BENCH)
  find_package(benchmark REQUIRED)
  add_executable(kx_bench ${CMAKE_SOURCE_DIR}/bench/report_bench.cpp)
  target_link_libraries(kx_bench PRIVATE kx_program benchmark::benchmark)
  target_compile_definitions(kx_bench PRIVATE KX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
endif()
