#include "tool/system_facts.h"

#include <gtest/gtest.h>

TEST(SystemFacts, TpmWords) {
  EXPECT_EQ(TpmVersionText(1, 0, 2), "v2.0");
  EXPECT_EQ(TpmVersionText(1, 0, 1), "v1.2");
  EXPECT_EQ(TpmVersionText(0, 0, 2), "NOT FOUND");          // no tbs.dll
  EXPECT_EQ(TpmVersionText(1, 0x8028400Fu, 0), "NOT FOUND"); // TBS_E_TPM_NOT_FOUND
  EXPECT_EQ(TpmVersionText(1, 0x80284001u, 0), "UNKNOWN");   // another failure is not "no TPM"
  EXPECT_EQ(TpmVersionText(1, 0, 7), "UNKNOWN");
}

TEST(SystemFacts, SecureBootWords) {
  struct Case {
    int firmware, variable, registry;
    const char* word;
  } cases[] = {
      {2, 1, -1, "ENABLED"},      {2, 0, 1, "DISABLED"},   // the variable wins
      {1, -1, -1, "UNSUPPORTED"}, {1, -2, 1, "UNSUPPORTED"},  // legacy BIOS
      {2, -1, 1, "ENABLED"},      {0, -1, 0, "DISABLED"},  // no privilege: the registry
      {2, -2, -1, "UNSUPPORTED"},  // UEFI without the variable
      {0, -1, -1, "UNKNOWN"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SecureBootText(c.firmware, c.variable, c.registry), c.word)
        << c.firmware << " " << c.variable << " " << c.registry;
  // Kestrix looks for "ENABLED" before "DISABLED": the words never contain each other.
  EXPECT_EQ(Text("DISABLED").find("ENABLED"), Text::npos);
}

TEST(SystemFacts, SmallTexts) {
  EXPECT_EQ(FirmwareTypeName(1), "Legacy BIOS");
  EXPECT_EQ(FirmwareTypeName(2), "UEFI");
  EXPECT_EQ(FirmwareTypeName(0), "Unknown");
  EXPECT_EQ(UptimeText(0), "0s");
  EXPECT_EQ(UptimeText(((41 * 60) + 7) * 1000ull), "41m 7s");
  EXPECT_EQ(UptimeText((2 * 86400ull + 5) * 1000), "2d 0h 0m 5s");
  EXPECT_EQ(PercentText(1, 3), "33%");
  EXPECT_EQ(PercentText(5, 0), "0%");
}
