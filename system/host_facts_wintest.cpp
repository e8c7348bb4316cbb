#include <windows.h>

#include <gtest/gtest.h>

#include "system/host_facts.h"

TEST(HostFacts, VisibleMemoryIsTheTotalInWholeMiB) {
  MEMORYSTATUSEX status = {};
  status.dwLength = sizeof status;
  ASSERT_TRUE(GlobalMemoryStatusEx(&status));
  long long mib = VisibleMemoryMiB();
  EXPECT_GT(mib, 0);
  // Truncated, not rounded: the MiB count never exceeds the byte count.
  EXPECT_LE(static_cast<unsigned long long>(mib) << 20, status.ullTotalPhys);
  EXPECT_GT((static_cast<unsigned long long>(mib) + 1) << 20, status.ullTotalPhys);
}

TEST(HostFacts, HostNameFitsSixteenBytesOrIsEmpty) {
  char full[256] = {};
  DWORD size = sizeof full;
  ASSERT_TRUE(GetComputerNameExA(ComputerNameDnsHostname, full, &size));
  Text name = HostName();
  if (size <= 15)
    EXPECT_EQ(name, Text(full, size));
  else
    EXPECT_EQ(name, "");
}
