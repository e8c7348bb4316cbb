#include "probes/platform/security.h"

#include <gtest/gtest.h>

#include "probes/platform/testdata/fixtures.h"
#include "probes/platform/testdata/replay_fixture.h"

namespace {

Text SysOutput(const Text& tpmLine) {
  return fixtures::ToolHeader() +
         fixtures::Lines({"    System:", "        Firmware: 'UEFI'", tpmLine, "        Code Integrity: true"});
}

TEST(TpmText, WordsForTheTpmValue) {
  struct Case {
    Text line, expected;
  } cases[] = {
      {"        TPM: 'v2.0'", "已开启 v2.0"},
      {"        TPM: 2.0", "已开启 2.0"},
      {"        TPM: ' v1.2 '", "已开启  v1.2 "},
      {"        TPM: 'NOT FOUND'", "未找到"},
      {"        TPM: 'unsupported'", "不支持"},
      {"        TPM: 'UNKNOWN'", "Unknown"},
      {"        TPM: '   '", "Unknown"},
      {"        TPM: ''", "Unknown"},
      {"        Firmware Type: 'UEFI'", "Unknown"},  // no TPM line at all
  };
  for (const Case& c : cases) {
    fixtures::ToolMachine machine;
    machine.Tool("sys", SysOutput(c.line));
    EXPECT_EQ(TpmText(machine.facts), c.expected) << c.line;
  }
}

TEST(TpmText, RealAndMissingOutput) {
  fixtures::ToolMachine machine;
  EXPECT_EQ(TpmText(machine.facts), "Unknown");
  machine.Tool("sys", fixtures::Fixture("wine-sys.txt"));
  EXPECT_EQ(TpmText(machine.facts), "未找到");
}

TEST(SecureBootState, EnabledDisabledOrUnsupported) {
  struct Case {
    Text value;
    SecureBoot expected;
  } cases[] = {
      {"'ENABLED'", SecureBoot::kEnabled},      {"'enabled'", SecureBoot::kEnabled},
      {"'DISABLED'", SecureBoot::kDisabled},    {"'Disabled'", SecureBoot::kDisabled},
      {"'UNSUPPORTED'", SecureBoot::kUnsupported}, {"''", SecureBoot::kUnsupported},
  };
  for (const Case& c : cases) {
    fixtures::ToolMachine machine;
    machine.Tool("uefi", fixtures::ToolHeader() + fixtures::Lines({"    UEFI:", "        Secure Boot: " + c.value}));
    EXPECT_EQ(SecureBootState(machine.facts), c.expected) << c.value;
  }
  fixtures::ToolMachine machine;
  EXPECT_EQ(SecureBootState(machine.facts), SecureBoot::kUnsupported);
  machine.Tool("uefi", fixtures::Fixture("wine-uefi.txt"));
  EXPECT_EQ(SecureBootState(machine.facts), SecureBoot::kUnsupported);
}

TEST(BitLockerState, BootStatusValue) {
  const Text path = "SYSTEM\\CurrentControlSet\\Control\\BitlockerStatus\\BootStatus";
  {
    fixtures::ToolMachine machine;
    EXPECT_EQ(BitLockerState(machine.facts), 0);
  }
  struct Case {
    Text bytes;
    int expected;
  } cases[] = {
      {Text("\x01\x00\x00\x00", 4), 1},
      {Text("\x00\x00\x00\x00", 4), 0},
      {Text("\x01", 1), 1},  // short data is padded with zeros
      {Text("\x02\x01", 2), 258},
  };
  for (const Case& c : cases) {
    fixtures::ToolMachine machine;
    machine.RegistryBytes(path, c.bytes);
    EXPECT_EQ(BitLockerState(machine.facts), c.expected);
  }
}

}  // namespace
