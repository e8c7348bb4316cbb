// Placeholder until the hardware-ID lists land.
#include "probes/platform/devices_scan.h"

Text NpuDeviceIds() { return ""; }
Text FingerprintDeviceIds() { return ""; }
Text FaceDeviceIds() { return ""; }
