// Placeholder: answers empty until this probe is written.
#include "probes/platform/devices_scan.h"

void ProbeAudioDevices(const Text&, TextList&) {  }
int RemoveDuplicateTexts(TextList&) { return 0; }
Text ReadDeviceTree(const Text&) { return ""; }
int CountHardwareIdMatches(const Text&, const Text&) { return 0; }
