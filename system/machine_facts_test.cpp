#include "system/machine_facts.h"

#include <gtest/gtest.h>

TEST(NativeMachine, NamesAndArchitectureNumbers) {
  struct Case {
    unsigned short architecture;
    NativeMachine machine;
    const char* name;
  } cases[] = {
      {0, NativeMachine::kX86, "x86"},       {9, NativeMachine::kX64, "x64"},
      {12, NativeMachine::kArm64, "ARM64"},  {5, NativeMachine::kOther, "other"},  // 32-bit ARM
      {6, NativeMachine::kOther, "other"},   {0xFFFF, NativeMachine::kUnknown, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NativeMachineOfArchitecture(c.architecture), c.machine) << c.architecture;
    EXPECT_EQ(NativeMachineName(c.machine), c.name);
    if (c.machine != NativeMachine::kUnknown) EXPECT_EQ(NativeMachineFromName(c.name), c.machine);
  }
  EXPECT_EQ(NativeMachineFromName("arm64"), NativeMachine::kArm64);  // case ignored
  EXPECT_EQ(NativeMachineFromName(""), NativeMachine::kUnknown);
  EXPECT_EQ(NativeMachineFromName("AMD64"), NativeMachine::kUnknown);
}
