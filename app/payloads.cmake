# The payloads inside Kestrix: both report tool builds and the three ID
# lists, as RCDATA resources of the program.
set(KX_TOOL32_EXE ${CMAKE_SOURCE_DIR}/build/win32/bin/Tarnbiosinfo.exe CACHE FILEPATH
    "The x86 report tool to embed (built by the win32 tree)")
set(KX_TOOL64_EXE ${CMAKE_SOURCE_DIR}/build/win64/bin/Tarnbiosinfo.exe CACHE FILEPATH
    "The x64 report tool to embed (built by the win64 tree)")
# KX_PCI_IDS and KX_USB_IDS: Debian 13's lists, fetched by scripts/fetch-data
# (data/CMakeLists.txt).
# Kestrix always carries both tools: staging stops the build when either is
# missing or is no program. A quick build of one tree alone (the tests, the
# tool) leaves the program out with -DKX_BUILD_PROGRAM=OFF.
option(KX_BUILD_PROGRAM "Build Kestrix itself (needs the report tools of both Windows trees)" ON)

# This tree's own tool comes from its target; the other one from its tree.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(kx_tool64 $<TARGET_FILE:tarnbiosinfo>)
  set(kx_tool32 ${KX_TOOL32_EXE})
else()
  set(kx_tool32 $<TARGET_FILE:tarnbiosinfo>)
  set(kx_tool64 ${KX_TOOL64_EXE})
endif()
set(kx_stage ${CMAKE_BINARY_DIR}/generated/payloads)
file(MAKE_DIRECTORY ${kx_stage})
# The SHA-256 of every payload, which proves a payload written through the
# program's file (app/payloads_windows.cpp).
set(kx_digests ${kx_stage}/Tarnbiosinfo64.exe.sha256 ${kx_stage}/Tarnbiosinfo32.exe.sha256
    ${kx_stage}/pci.ids.sha256 ${kx_stage}/usb.ids.sha256 ${kx_stage}/jep106.ids.sha256
    ${kx_stage}/pnp.ids.sha256)
add_custom_target(kx_payloads
  COMMAND ${CMAKE_COMMAND} -DINPUT=${kx_tool64} -DOUTPUT=${kx_stage}/Tarnbiosinfo64.exe
          -P ${CMAKE_CURRENT_SOURCE_DIR}/payloads_stage.cmake
  COMMAND ${CMAKE_COMMAND} -DINPUT=${kx_tool32} -DOUTPUT=${kx_stage}/Tarnbiosinfo32.exe
          -P ${CMAKE_CURRENT_SOURCE_DIR}/payloads_stage.cmake
  COMMAND ${CMAKE_COMMAND} -DINPUT=${kx_stage}/Tarnbiosinfo64.exe -DOUTPUT=${kx_stage}/Tarnbiosinfo64.exe.sha256
          -P ${CMAKE_CURRENT_SOURCE_DIR}/payload_digest.cmake
  COMMAND ${CMAKE_COMMAND} -DINPUT=${kx_stage}/Tarnbiosinfo32.exe -DOUTPUT=${kx_stage}/Tarnbiosinfo32.exe.sha256
          -P ${CMAKE_CURRENT_SOURCE_DIR}/payload_digest.cmake
  COMMAND ${CMAKE_COMMAND} -DINPUT=${KX_PCI_IDS} -DOUTPUT=${kx_stage}/pci.ids.sha256
          -P ${CMAKE_CURRENT_SOURCE_DIR}/payload_digest.cmake
  COMMAND ${CMAKE_COMMAND} -DINPUT=${KX_USB_IDS} -DOUTPUT=${kx_stage}/usb.ids.sha256
          -P ${CMAKE_CURRENT_SOURCE_DIR}/payload_digest.cmake
  COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_BINARY_DIR}/generated/data/jep106.ids -DOUTPUT=${kx_stage}/jep106.ids.sha256
          -P ${CMAKE_CURRENT_SOURCE_DIR}/payload_digest.cmake
  COMMAND ${CMAKE_COMMAND} -DINPUT=${CMAKE_BINARY_DIR}/generated/data/pnp.ids -DOUTPUT=${kx_stage}/pnp.ids.sha256
          -P ${CMAKE_CURRENT_SOURCE_DIR}/payload_digest.cmake
  BYPRODUCTS ${kx_stage}/Tarnbiosinfo64.exe ${kx_stage}/Tarnbiosinfo32.exe ${kx_digests}
  COMMENT "Staging both report tool builds and the payloads' digests for embedding"
  VERBATIM)
add_dependencies(kx_payloads tarnbiosinfo kx_jep106)

set(kx_payload_rc ${CMAKE_BINARY_DIR}/generated/payloads.rc)
file(WRITE ${kx_payload_rc}.in
"#include \"app/payload_ids.h\"
KX_PAYLOAD_TOOL_X64 RCDATA \"${kx_stage}/Tarnbiosinfo64.exe\"
KX_PAYLOAD_TOOL_X86 RCDATA \"${kx_stage}/Tarnbiosinfo32.exe\"
KX_PAYLOAD_PCI_IDS RCDATA \"${KX_PCI_IDS}\"
KX_PAYLOAD_USB_IDS RCDATA \"${KX_USB_IDS}\"
KX_PAYLOAD_JEP106_IDS RCDATA \"${CMAKE_BINARY_DIR}/generated/data/jep106.ids\"
KX_PAYLOAD_PNP_IDS RCDATA \"${CMAKE_BINARY_DIR}/generated/data/pnp.ids\"
KX_PAYLOAD_TOOL_X64_SHA256 RCDATA \"${kx_stage}/Tarnbiosinfo64.exe.sha256\"
KX_PAYLOAD_TOOL_X86_SHA256 RCDATA \"${kx_stage}/Tarnbiosinfo32.exe.sha256\"
KX_PAYLOAD_PCI_IDS_SHA256 RCDATA \"${kx_stage}/pci.ids.sha256\"
KX_PAYLOAD_USB_IDS_SHA256 RCDATA \"${kx_stage}/usb.ids.sha256\"
KX_PAYLOAD_JEP106_IDS_SHA256 RCDATA \"${kx_stage}/jep106.ids.sha256\"
KX_PAYLOAD_PNP_IDS_SHA256 RCDATA \"${kx_stage}/pnp.ids.sha256\"
")
configure_file(${kx_payload_rc}.in ${kx_payload_rc} COPYONLY)
target_sources(kestrix PRIVATE ${kx_payload_rc})
set_source_files_properties(${kx_payload_rc} PROPERTIES OBJECT_DEPENDS
  "${kx_stage}/Tarnbiosinfo64.exe;${kx_stage}/Tarnbiosinfo32.exe;${KX_PCI_IDS};${KX_USB_IDS};${CMAKE_BINARY_DIR}/generated/data/jep106.ids;${CMAKE_BINARY_DIR}/generated/data/pnp.ids;${kx_digests}")
target_include_directories(kestrix PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(kestrix kx_payloads)
if(NOT KX_BUILD_PROGRAM)
  set_target_properties(kestrix PROPERTIES EXCLUDE_FROM_ALL TRUE)
endif()
