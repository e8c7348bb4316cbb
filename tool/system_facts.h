// Words the --sys and --uefi sections print, decided from what Windows
// answered (pure, so each rule is tested on the host).
#pragma once
#include <cstdint>
#include <functional>

#include "base/text.h"

// Firmware type as GetFirmwareType reports it: 1 legacy BIOS, 2 UEFI,
// anything else unknown.
Text FirmwareTypeName(int firmwareType);

// TPM base services results (tbs.h) the TPM words depend on.
const uint32_t kTbsServiceNotRunning = 0x80284008u;    // TBS_E_SERVICE_NOT_RUNNING
const uint32_t kTbsServiceStartPending = 0x8028400Bu;  // TBS_E_SERVICE_START_PENDING
const uint32_t kTbsTpmNotFound = 0x8028400Fu;          // TBS_E_TPM_NOT_FOUND

// The TPM through the TPM base services: `loaded` 0 when tbs.dll or its
// functions are missing (a preinstallation environment without its TPM
// component), which says nothing about the TPM; `result` the TBS result;
// `version` TPM_DEVICE_INFO.tpmVersion (1: 1.2, 2: 2.0). Gives "v2.0",
// "v1.2", "NOT FOUND" (TBS answered that there is no TPM) or "UNKNOWN"
// (TBS could not be asked: missing, not running, disabled, still starting).
Text TpmVersionText(int loaded, uint32_t result, uint32_t version);

// Asks `query` again while the TBS service is still starting: at most
// `attempts` tries, `pause` between two of them. Gives the last answer.
uint32_t QueryTbsWhileStarting(const std::function<uint32_t()>& query, const std::function<void()>& pause,
                               int attempts);

// Secure Boot: `variable` the SecureBoot firmware variable (1 or 0; -1 when
// it could not be read, -2 when the firmware has no such variable);
// `registry` UEFISecureBootEnabled from the registry (-1 when absent).
// Gives "ENABLED", "DISABLED", "UNSUPPORTED" (legacy BIOS, or UEFI without
// Secure Boot) or "UNKNOWN".
Text SecureBootText(int firmwareType, int variable, int registry);

// "3d 4h 5m 6s" style, leading zero parts left out.
Text UptimeText(uint64_t milliseconds);
// Percentage text "42%".
Text PercentText(uint64_t part, uint64_t whole);
