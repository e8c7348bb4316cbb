# jep106.ids, the JEDEC JEP106 manufacturer codes the report tool names
# memory makers with: generated at build time from the vendor table of
# i2c-tools' decode-dimms (Debian 13's i2c-tools), with Debian's perl.
# Gives ${KX_GEN}/jep106.ids, the custom target kx_jep106 and the byte
# block kx_jep106_ids (the tool's fallback when no list lies next to it).
# KX_DECODE_DIMMS and kx_i2c_tools_version come from the fetched Debian
# packages (data/CMakeLists.txt).
add_custom_command(OUTPUT ${KX_GEN}/jep106.ids
  COMMAND perl ${CMAKE_SOURCE_DIR}/tool/make_jep106.pl ${KX_DECODE_DIMMS}
          "i2c-tools ${kx_i2c_tools_version}" ${KX_GEN}/jep106.ids
  DEPENDS ${CMAKE_SOURCE_DIR}/tool/make_jep106.pl ${KX_DECODE_DIMMS}
  COMMENT "Generating jep106.ids from ${KX_DECODE_DIMMS}"
  VERBATIM)
add_custom_target(kx_jep106 DEPENDS ${KX_GEN}/jep106.ids)
kx_embed_bytes(kx_jep106_ids ${KX_GEN}/jep106.ids)
