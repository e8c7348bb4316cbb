# Sorting of source files into the builds by file name (see CMakeLists.txt).
function(kx_collect prefix)
  set(pure) 
  set(win)
  set(host)
  set(tests)
  set(replaytests)
  set(wintests)
  foreach(area ${ARGN})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${area}/*.cpp)
    foreach(f ${files})
      if(f MATCHES "_replaytest\\.cpp$")
        list(APPEND replaytests ${f})
      elseif(f MATCHES "_wintest\\.cpp$")
        list(APPEND wintests ${f})
      elseif(f MATCHES "_test\\.cpp$")
        list(APPEND tests ${f})
      elseif(f MATCHES "_(main|winmain)\\.cpp$")
        # entry points are added by the target that owns them
      elseif(f MATCHES "_windows\\.cpp$")
        list(APPEND win ${f})
      elseif(f MATCHES "_posix\\.cpp$")
        list(APPEND host ${f})
      elseif(f MATCHES "_fuzz\\.cpp$")
      else()
        list(APPEND pure ${f})
      endif()
    endforeach()
  endforeach()
  set(${prefix}_PURE ${pure} PARENT_SCOPE)
  set(${prefix}_WIN ${win} PARENT_SCOPE)
  set(${prefix}_HOST ${host} PARENT_SCOPE)
  set(${prefix}_TESTS ${tests} PARENT_SCOPE)
  set(${prefix}_REPLAYTESTS ${replaytests} PARENT_SCOPE)
  set(${prefix}_WINTESTS ${wintests} PARENT_SCOPE)
endfunction()

# A static library that may be empty while a subsystem is still growing.
function(kx_library name)
  add_library(${name} STATIC ${ARGN} ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
endfunction()

function(kx_host_targets)
  kx_library(kx_base ${KX_BASE_PURE} ${KX_BASE_HOST})
  kx_library(kx_program ${KX_PROGRAM_PURE} ${KX_PROGRAM_HOST} ${KX_REPLAY_PURE} ${KX_REPLAY_HOST})
  target_link_libraries(kx_program PUBLIC kx_base kx_data)
  kx_library(kx_tool ${KX_TOOL_PURE})
  target_link_libraries(kx_tool PUBLIC kx_base kx_data)

  add_executable(kestrix-replay ${CMAKE_SOURCE_DIR}/app/kestrix_replay_main.cpp)
  target_link_libraries(kestrix-replay PRIVATE kx_program)

  add_executable(kx_tests ${KX_BASE_TESTS} ${KX_BASE_REPLAYTESTS} ${KX_BUILDTOOLS_PURE} ${KX_BUILDTOOLS_TESTS}
                 ${KX_PROGRAM_TESTS} ${KX_PROGRAM_REPLAYTESTS}
                 ${KX_REPLAY_TESTS} ${KX_REPLAY_REPLAYTESTS} ${KX_TESTS_PURE} ${KX_TESTS_TESTS} ${KX_TESTS_REPLAYTESTS})
  target_link_libraries(kx_tests PRIVATE kx_program gtest_main)
  target_compile_definitions(kx_tests PRIVATE
    KX_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KX_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME program COMMAND kx_tests)
  # The replay tests run the built kestrix-replay.
  add_dependencies(kx_tests kestrix-replay)
  add_test(NAME replay-missing-folder COMMAND kestrix-replay ${CMAKE_BINARY_DIR}/no-such-machine)
  set_tests_properties(replay-missing-folder PROPERTIES WILL_FAIL TRUE)

  add_executable(kx_tool_tests ${KX_TOOL_TESTS} ${KX_TOOL_REPLAYTESTS} ${KX_TESTS_PURE})
  target_link_libraries(kx_tool_tests PRIVATE kx_tool gtest_main)
  target_compile_definitions(kx_tool_tests PRIVATE
    KX_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KX_BINARY_DIR="${CMAKE_BINARY_DIR}")
  add_test(NAME tool COMMAND kx_tool_tests)
  # scripts/test runs the GoogleTest programs one by one and reads their XML.
  set_tests_properties(program tool PROPERTIES LABELS gtest)
endfunction()

function(kx_windows_targets)
  kx_library(kx_base_win ${KX_BASE_PURE} ${KX_BASE_WIN})
  # The recording writer and the facts of recorded machines are pure: the
  # program records a machine with them.
  kx_library(kx_program_win ${KX_PROGRAM_PURE} ${KX_PROGRAM_WIN} ${KX_REPLAY_PURE})
  target_link_libraries(kx_program_win PUBLIC kx_base_win kx_data)
  # System folders qualify paths with PathSearchAndQualifyA.
  target_link_libraries(kx_program_win PUBLIC shlwapi)
  # The version resource functions come from version.dll, loaded at run time
  # from the system folder (it is no KnownDLL): nothing to link.
  kx_library(kx_tool_win ${KX_TOOL_PURE} ${KX_TOOL_WIN})
  target_link_libraries(kx_tool_win PUBLIC kx_base_win kx_data)
endfunction()

function(kx_windows_tests)
  add_executable(kx_wintests ${KX_BASE_TESTS} ${KX_BASE_WINTESTS} ${KX_PROGRAM_TESTS} ${KX_PROGRAM_WINTESTS}
                 ${KX_TOOL_TESTS} ${KX_TOOL_WINTESTS} ${KX_TESTS_PURE} ${KX_TESTS_TESTS} ${KX_TESTS_WINTESTS})
  # The tests compare with the version resource functions called directly.
  target_link_libraries(kx_wintests PRIVATE kx_program_win kx_tool_win gtest_main version)
  target_compile_definitions(kx_wintests PRIVATE
    KX_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KX_BINARY_DIR="${CMAKE_BINARY_DIR}")

  # Stands in for a report tool that never ends.
  add_executable(kx_stuck_tool ${CMAKE_SOURCE_DIR}/tests/wine/stuck_tool_main.cpp)
  add_dependencies(kx_wintests kx_stuck_tool)
  # Does one thing a command runner test asks of a child.
  add_executable(kx_child ${CMAKE_SOURCE_DIR}/tests/wine/child_main.cpp)
  add_dependencies(kx_wintests kx_child)

  # Reads the program's windows from outside in the end-to-end test.
  add_executable(kx_window_reader ${CMAKE_SOURCE_DIR}/tests/e2e/window_reader_winmain.cpp)
  target_link_libraries(kx_window_reader PRIVATE user32 shell32)
endfunction()
