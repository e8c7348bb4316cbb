// Host tests only: a recorded machine filled from machine.ini text, and the
// facts that answer from it.
#pragma once
#include <gtest/gtest.h>

#include "replay/machine.h"
#include "replay/replay_facts.h"

class MachineFromIni : public ::testing::Test {
 protected:
  RecordedMachine machine;
  ReplayFacts facts{machine};
  void Load(const Text& ini) {
    Text error;
    ASSERT_TRUE(ParseMachineIni(ini, machine, error)) << error;
  }
};
