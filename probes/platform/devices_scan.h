// Audio devices and the device-tree scans for NPU, fingerprint and face hardware.
#pragma once
#include "system/machine_facts.h"

void ProbeAudioDevices(MachineFacts& facts, TextList& names);
// The same from the tool's " --audio" and " --device" output.
void ReadAudioDevices(const Text& toolOutput, TextList& names);
Text CleanDeviceTree(const Text& toolOutput);
int RemoveDuplicateTexts(TextList& list);
Text ReadDeviceTree(MachineFacts& facts);
int CountHardwareIdMatches(const Text& idList, const Text& deviceTree);

// Setup classes that name NPU and fingerprint hardware whatever its IDs, as
// the report tool prints them after "Class GUID: " (letter case ignored).
extern const char kComputeAcceleratorClass[];  // "Neural processors"
extern const char kBiometricClass[];

// Devices of the tree that the classes and interfaces name, counted in one
// pass over its "- Device:" rows (a row's keys are the lines after it up to
// the next row; values as the tool prints them, quotes deleted):
struct DeviceClassCounts {
  // "Class GUID: " ComputeAccelerator.
  int computeAccelerators = 0;
  // "Class GUID: " Biometric, on a bus (the instance ID's enumerator, else
  // the first hardware ID's, is neither ROOT nor SWD: Windows Hello's face
  // software device is ROOT\WINDOWSHELLOFACESOFTWAREDRIVER\0000), and not a
  // face device itself (no sensor-camera interface, "HWID: " matching no
  // line of `faceIds`).
  int fingerprintReaders = 0;
  // "Sensor Camera: true": a sensor-camera (Windows Hello face) interface.
  int sensorCameras = 0;
};
DeviceClassCounts CountDeviceClasses(const Text& deviceTree, const Text& faceIds);

// The built-in hardware-ID lists: lines joined by CR LF, no trailing line end.
Text NpuDeviceIds();
Text FingerprintDeviceIds();
Text FaceDeviceIds();
