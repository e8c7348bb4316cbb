// A recording written out as a machine folder (see docs/replay.md): the
// files and their bytes, for the caller to write.
#pragma once
#include <string>
#include <vector>

#include "replay/recording_facts.h"

struct MachineFolderFile {
  std::string path;  // relative, "/" between folders: "tool/cpu.txt"
  Text bytes;
};

// machine.ini, README.txt, tool/NAME.txt and commands/NAME.txt of a
// recording. Registry values whose path a machine.ini line cannot hold (an
// "=" or a line break in it) are left out.
std::vector<MachineFolderFile> MachineFolderFiles(const MachineRecording& recording);

// One [registry] line's data: "sz:TEXT" for a text value that is its text
// and one terminating zero, "dword:N" for a four-byte DWORD, else
// "hex:" and every byte.
Text RegistryLineData(const RegistryValue& value);

// What the folder holds, in Chinese, for the user to read before sending it.
extern const char kRecordingReadme[];
