#include "osinfo/architecture.h"

#include <cstdint>

#include "base/bytes.h"

#include "system/environment.h"
#include "system/folders.h"
#include "system/registry.h"

namespace {

const char kEnvironmentKey[] = "SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment\\";

}  // namespace

int IsPe32PlusHeader(const unsigned char* view, std::size_t size) {
  if (!view || size < 64 || LittleEndian(view, 2) != 0x5A4D) return 0;
  uint64_t peOffset = LittleEndian(view + 0x3C, 4);
  if (peOffset + 4 > size || LittleEndian(view + peOffset, 4) != 0x4550) return 0;
  uint64_t magicOffset = peOffset + 24;
  if (magicOffset + 2 > size) return 0;
  return LittleEndian(view + magicOffset, 2) == 0x20B ? 1 : 0;
}

int IsArm64Windows() {
  if (!Is64BitWindows()) return 0;
  Text architecture =
      ReadRegistryText(kHkeyLocalMachine, Text(kEnvironmentKey) + "PROCESSOR_ARCHITECTURE");
  if (!EqualsIgnoreCase(architecture, "ARM64")) return 0;
  Text identifier = ReadRegistryText(kHkeyLocalMachine, Text(kEnvironmentKey) + "PROCESSOR_IDENTIFIER");
  return EqualsIgnoreCase(MiddleText(identifier, 1, 3), "ARM") ? 1 : 0;
}

Text SystemArchitectureLabel(const Text& drive) {
  if (IsRunningSystemDrive(drive)) {
    if (!Is64BitWindows()) return " 32位";
    if (IsArm64Windows()) return " ARM 64位";
    return " 64位";
  }
  Text ntdll = MiddleText(drive, 1, 1) + ":\\Windows\\system32\\NTDLL.DLL";
  return IsPe32PlusImage(ntdll) ? " 64位" : " 32位";
}
