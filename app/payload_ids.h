// Resource numbers of the payloads carried inside Kestrix (RCDATA), shared
// by the resource script and ExtractPayloads.
#pragma once

#define KX_PAYLOAD_TOOL_X64 201
#define KX_PAYLOAD_TOOL_X86 202
#define KX_PAYLOAD_PCI_IDS 203
#define KX_PAYLOAD_USB_IDS 204
#define KX_PAYLOAD_JEP106_IDS 205

#ifdef __cplusplus
const int kPayloadToolX64 = KX_PAYLOAD_TOOL_X64;
const int kPayloadToolX86 = KX_PAYLOAD_TOOL_X86;
const int kPayloadPciIds = KX_PAYLOAD_PCI_IDS;
const int kPayloadUsbIds = KX_PAYLOAD_USB_IDS;
const int kPayloadJep106Ids = KX_PAYLOAD_JEP106_IDS;
#endif
