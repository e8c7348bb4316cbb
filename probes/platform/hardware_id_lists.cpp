// The hardware-ID lists the device-tree scans match: neural processing units,
// fingerprint readers and face-recognition (infrared) cameras.
#include "data/embedded.h"
#include "probes/platform/devices_scan.h"

KX_DECLARE_BLOCK(kx_fingerprint_ids)
KX_DECLARE_BLOCK(kx_face_ids)

Text NpuDeviceIds() {
  return "PCI\\VEN_8086&DEV_7D1D\r\n"
         "PCI\\VEN_8086&DEV_AD1D\r\n"
         "PCI\\VEN_8086&DEV_643E\r\n"
         "PCI\\VEN_1022&DEV_1502\r\n"
         "PCI\\VEN_1022&DEV_17F0\r\n"
         "PCI\\VEN_8086&DEV_6240";
}

Text FingerprintDeviceIds() { return kx_fingerprint_ids_text(); }

Text FaceDeviceIds() { return kx_face_ids_text(); }
