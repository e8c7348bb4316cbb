#include "tool/system_facts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

TEST(SystemFacts, TpmWords) {
  struct Case {
    int loaded;
    uint32_t result, version;
    const char* word;
  } cases[] = {
      {1, 0, 2, "v2.0"},
      {1, 0, 1, "v1.2"},
      {1, 0, 7, "UNKNOWN"},
      {0, 0, 2, "UNKNOWN"},               // no tbs.dll (WinPE without its TPM part): not known
      {1, 0x8028400Fu, 0, "NOT FOUND"},   // TBS_E_TPM_NOT_FOUND
      {1, 0x80284008u, 0, "UNKNOWN"},     // TBS_E_SERVICE_NOT_RUNNING: WinPE without TBS; a TPM may be there
      {1, 0x8028400Bu, 0, "UNKNOWN"},     // TBS_E_SERVICE_START_PENDING after every retry
      {1, 0x80284010u, 0, "UNKNOWN"},     // TBS_E_SERVICE_DISABLED says nothing of the TPM
      {1, 0x80284001u, 0, "UNKNOWN"},     // another failure is not "no TPM"
  };
  for (const Case& c : cases)
    EXPECT_EQ(TpmVersionText(c.loaded, c.result, c.version), c.word) << std::hex << c.result;
  // The report shows a TPM that could not be asked as unknown, never as absent.
  EXPECT_EQ(Text(TpmVersionText(0, 0, 0)).find("NOT FOUND"), Text::npos);
}

TEST(SystemFacts, TbsAskedAgainOnlyWhileItsServiceStarts) {
  struct Case {
    std::vector<uint32_t> answers;  // what each try answers
    int attempts;
    uint32_t result;
    int pauses;
  } cases[] = {
      {{0}, 10, 0, 0},
      {{0x8028400Fu}, 10, 0x8028400Fu, 0},                  // no TPM: no retry
      {{0x80284008u}, 10, 0x80284008u, 0},                  // not running: no retry
      {{0x8028400Bu, 0x8028400Bu, 0}, 10, 0, 2},            // started after two pauses
      {{0x8028400Bu, 0x8028400Fu}, 10, 0x8028400Fu, 1},
      {std::vector<uint32_t>(20, 0x8028400Bu), 10, 0x8028400Bu, 9},  // gives up
      {{0x8028400Bu, 0}, 1, 0x8028400Bu, 0},
  };
  for (const Case& c : cases) {
    size_t asked = 0;
    int pauses = 0;
    uint32_t result = QueryTbsWhileStarting(
        [&] { return c.answers[std::min(asked++, c.answers.size() - 1)]; }, [&] { ++pauses; }, c.attempts);
    EXPECT_EQ(result, c.result) << c.answers.size();
    EXPECT_EQ(pauses, c.pauses) << c.answers.size();
    EXPECT_EQ(asked, static_cast<size_t>(c.pauses + 1));
  }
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
