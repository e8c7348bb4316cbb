// Host tests only: a recorded machine and the facts that answer from it.
#pragma once
#include "replay/machine.h"
#include "replay/replay_facts.h"

struct MachineInUse {
  RecordedMachine machine;
  ReplayFacts facts{machine};
};
