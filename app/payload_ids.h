// Resource numbers of the payloads carried inside Kestrix (RCDATA), shared
// by the resource script and ExtractPayloads.
#pragma once

#define KX_PAYLOAD_TOOL_X64 201
#define KX_PAYLOAD_TOOL_X86 202
#define KX_PAYLOAD_PCI_IDS 203
#define KX_PAYLOAD_USB_IDS 204
#define KX_PAYLOAD_JEP106_IDS 205
#define KX_PAYLOAD_PNP_IDS 206
// The SHA-256 of each, as 64 hex digits, made when it was embedded.
#define KX_PAYLOAD_TOOL_X64_SHA256 211
#define KX_PAYLOAD_TOOL_X86_SHA256 212
#define KX_PAYLOAD_PCI_IDS_SHA256 213
#define KX_PAYLOAD_USB_IDS_SHA256 214
#define KX_PAYLOAD_JEP106_IDS_SHA256 215
#define KX_PAYLOAD_PNP_IDS_SHA256 216

#ifdef __cplusplus
const int kPayloadToolX64 = KX_PAYLOAD_TOOL_X64;
const int kPayloadToolX86 = KX_PAYLOAD_TOOL_X86;
const int kPayloadPciIds = KX_PAYLOAD_PCI_IDS;
const int kPayloadUsbIds = KX_PAYLOAD_USB_IDS;
const int kPayloadJep106Ids = KX_PAYLOAD_JEP106_IDS;
const int kPayloadPnpIds = KX_PAYLOAD_PNP_IDS;
const int kPayloadToolX64Sha256 = KX_PAYLOAD_TOOL_X64_SHA256;
const int kPayloadToolX86Sha256 = KX_PAYLOAD_TOOL_X86_SHA256;
const int kPayloadPciIdsSha256 = KX_PAYLOAD_PCI_IDS_SHA256;
const int kPayloadUsbIdsSha256 = KX_PAYLOAD_USB_IDS_SHA256;
const int kPayloadJep106IdsSha256 = KX_PAYLOAD_JEP106_IDS_SHA256;
const int kPayloadPnpIdsSha256 = KX_PAYLOAD_PNP_IDS_SHA256;
#endif
