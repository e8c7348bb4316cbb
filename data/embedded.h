// Byte blocks the program carries, generated at build time from the files in
// this folder (GBK text with CR LF line ends, or raw bytes).
#pragma once
#include <cstddef>
#include <string>

#define KX_DECLARE_BLOCK(name)                 \
  extern const unsigned char name[];           \
  extern const std::size_t name##_size;        \
  extern const char name##_sha256[];           \
  inline std::string name##_text() {           \
    return std::string(reinterpret_cast<const char*>(name), name##_size); \
  }

// A two-line GBK sample that proves the conversion in the tests.
KX_DECLARE_BLOCK(kx_sample_gbk)

// Chassis type names to Chinese: "English|Chinese" rows.
KX_DECLARE_BLOCK(kx_chassis_names)
// Machine maker names to Chinese: "English|Chinese" rows.
KX_DECLARE_BLOCK(kx_maker_names)
// Memory makers: "name|bank:code ...|part prefixes|family" rows, "#" notes.
KX_DECLARE_BLOCK(kx_memory_makers)
// Screen makers to Chinese by the EDID manufacturer ID: "BOE|京东方" rows.
KX_DECLARE_BLOCK(kx_monitor_makers)
// Windows edition names to Chinese: "English|Chinese" rows, applied in order.
KX_DECLARE_BLOCK(kx_edition_names)

// The device name tables (INI text, CR LF), generated from pci.ids at build
// time and written next to the report tool as GraphicsLoad.dll and
// NetworkLoad.dll.
KX_DECLARE_BLOCK(kx_graphics_load)
KX_DECLARE_BLOCK(kx_network_load)

// jep106.ids as generated at build time (JEDEC manufacturer codes).
KX_DECLARE_BLOCK(kx_jep106_ids)
