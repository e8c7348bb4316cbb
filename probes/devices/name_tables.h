// Names of display and network adapters from the device name tables, which
// key every entry by a lookup key instead of the hardware ID itself.
#pragma once
#include "base/lookup_key.h"
#include "system/machine_facts.h"

// The lookup key of an ID text (2 x bytes + 9 upper-case hex characters; ""
// for an ID that is only blanks).
Text MakeLookupKey(const Text& id);

// The table name of a hardware ID: the full ID first, then for vendor 1002
// the device and revision (PCI\VEN_1002&DEV_xxxx&REV_xx) and the device under
// any revision (PCI\VEN_1002&DEV_xxxx&REV_ANY), for every other vendor the
// first three and the first two "&" parts. "" when none is found.
Text LookupDeviceName(MachineFacts& facts, NameTable table, const Text& hardwareId, const Text& vendorId,
                      const Text& section);
