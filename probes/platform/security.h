// TPM, Secure Boot and BitLocker state.
#pragma once
#include "base/text.h"

Text TpmText(const Text& toolPath);
int SecureBootState(const Text& toolPath);  // 1 enabled, 0 disabled, -1 unsupported
int BitLockerState();
// The same from the tool's " --sys" and " --uefi" output.
Text TpmTextFromOutput(const Text& sysOutput);
int SecureBootStateFromOutput(const Text& uefiOutput);
