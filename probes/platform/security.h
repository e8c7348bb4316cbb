// TPM, Secure Boot and BitLocker state.
#pragma once
#include "probes/records.h"
#include "system/machine_facts.h"

Text TpmText(MachineFacts& facts);
SecureBoot SecureBootState(MachineFacts& facts);
// The BootStatus number BitLocker keeps in the registry.
int BitLockerState(MachineFacts& facts);
// The same from the tool's " --sys" and " --uefi" output.
Text TpmTextFromOutput(const Text& sysOutput);
SecureBoot SecureBootStateFromOutput(const Text& uefiOutput);
