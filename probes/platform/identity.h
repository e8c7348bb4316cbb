// System and board identity from the SMBIOS output and the registry.
#pragma once
#include "base/text.h"
#include "system/machine_facts.h"

Text ReadSmbiosOutput(MachineFacts& facts);
// The same from the tool's " --smbios" output.
Text CleanSmbiosOutput(const Text& toolOutput);
Text ComputerModel(const Text& smbios);
Text ComputerModelFromRegistry(MachineFacts& facts);
Text BoardModel(const Text& smbios);
Text SystemMaker(const Text& smbios);
Text SystemMakerFromRegistry(MachineFacts& facts);
Text SystemSerial(const Text& smbios);
Text BoardSerial(const Text& smbios);
bool IsUsableMakerName(const Text& name);
bool IsReferenceBoardName(const Text& name);
