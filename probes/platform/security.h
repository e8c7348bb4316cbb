// TPM, Secure Boot and BitLocker state.
#pragma once
#include "system/machine_facts.h"

Text TpmText(MachineFacts& facts);
int SecureBootState(MachineFacts& facts);  // 1 enabled, 0 disabled, -1 unsupported
// The BootStatus number BitLocker keeps in the registry.
int BitLockerState(MachineFacts& facts);
// The same from the tool's " --sys" and " --uefi" output.
Text TpmTextFromOutput(const Text& sysOutput);
int SecureBootStateFromOutput(const Text& uefiOutput);
