// Fuzzes the SMBIOS loader, walker and decoder with arbitrary tables: no
// input may read outside the table or crash the decoder.
#include <cstddef>
#include <cstdint>

#include "tool/smbios_decoder.h"
#include "tool/yaml_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Text bytes(reinterpret_cast<const char*>(data), size);
  Text problem;
  (void)WalkSmbiosTable(bytes, problem);
  SmbiosImage image;
  Text error;
  if (LoadSmbiosImage(bytes, image, error)) {
    YamlWriter writer;
    DecodeSmbiosImage(image, "", writer);
    (void)FormatYamlDocument(writer);
  }
  return 0;
}
