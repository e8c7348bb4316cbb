// --smbios: the machine's SMBIOS table from the firmware, or a saved table
// given with --smbios-file.
#include <windows.h>

#include "data/embedded.h"
#include "tool/options.h"
#include "tool/smbios_decoder.h"
#include "tool/tool_files.h"

namespace {

Text FirmwareSmbiosBlob() {
  const DWORD provider = 0x52534D42;  // 'RSMB'
  UINT size = GetSystemFirmwareTable(provider, 0, nullptr, 0);
  if (size == 0) return "";
  Text blob(size, '\0');
  UINT got = GetSystemFirmwareTable(provider, 0, &blob[0], size);
  if (got == 0 || got > size) return "";
  blob.resize(got);
  return blob;
}

Text Jep106List() {
  Text list = ReadToolFolderFile("jep106.ids");
  return list.empty() ? kx_jep106_ids_text() : list;
}

}  // namespace

int RunSmbiosOption(const Text& argument, YamlWriter& writer) {
  SmbiosImage image;
  Text error;
  if (!argument.empty()) {
    int ok = 0;
    Text data = ReadWholeFile(argument, &ok);
    if (!ok) {
      AddYamlError(writer, "Cannot read " + argument);
      AddYamlChild(writer.root, "SMBIOS");
      return 0;
    }
    if (!LoadSmbiosImage(data, image, error)) {
      AddYamlError(writer, error + ": " + argument);
      AddYamlChild(writer.root, "SMBIOS");
      return 0;
    }
  } else {
    Text blob = FirmwareSmbiosBlob();
    if (blob.empty() || !LoadSmbiosFirmwareBlob(blob, image, error)) {
      AddYamlError(writer, "GetSystemFirmwareTable('RSMB') failed");
      AddYamlChild(writer.root, "SMBIOS");
      return 0;
    }
  }
  DecodeSmbiosImage(image, Jep106List(), writer);
  return 0;
}
