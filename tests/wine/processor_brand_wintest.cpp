// The brand string from the identification instruction against the one
// Windows recorded for the first processor at start-up.
#include <windows.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "probes/platform/processor.h"
#include "system/cpu_brand.h"
#include "system/windows_facts.h"

namespace {

Text RecordedProcessorName() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", 0,
                    KEY_READ, &key) != ERROR_SUCCESS)
    return "";
  char name[256] = {};
  DWORD size = sizeof name - 1;
  DWORD type = 0;
  LONG status = RegQueryValueExA(key, "ProcessorNameString", nullptr, &type,
                                 reinterpret_cast<BYTE*>(name), &size);
  RegCloseKey(key);
  return status == ERROR_SUCCESS && type == REG_SZ ? Text(name) : Text();
}

// In the 32-bit lane (docs/wine32.md) a 32-bit process's identification
// instruction is the emulator's (qemu-i386), while Windows recorded the
// machine's processor: the lane's runner says so.
bool CpuidIsEmulated() { return sizeof(void*) == 4 && std::getenv("KX_EMULATED_32BIT") != nullptr; }
const char kEmulatedCpuid[] = "this 32-bit process runs under qemu-i386, whose CPUID is not the machine's";

TEST(ProcessorBrandOnWindows, MatchesTheNameWindowsRecorded) {
  if (CpuidIsEmulated()) GTEST_SKIP() << kEmulatedCpuid;
  Text recorded = RecordedProcessorName();
  ASSERT_FALSE(recorded.empty());
  WindowsFacts facts("", "");
  Text brand = ProcessorBrand(facts);
  EXPECT_FALSE(brand.empty());
  EXPECT_EQ(brand, CleanProcessorBrand(recorded));
}

TEST(ProcessorBrandOnWindows, RawBytesHoldNoZeroAndAtMost48Bytes) {
  Text raw = ReadProcessorBrandBytes();
  EXPECT_FALSE(raw.empty());
  EXPECT_LE(raw.size(), 48u);
  EXPECT_EQ(raw.find('\0'), Text::npos);
  if (CpuidIsEmulated()) GTEST_SKIP() << kEmulatedCpuid;
  EXPECT_EQ(TrimBlanks(raw), TrimBlanks(RecordedProcessorName()));
}

}  // namespace
