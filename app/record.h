// Recording this machine into a folder: Kestrix64.exe /record FOLDER writes
// every fact the report read as a machine folder (see docs/replay.md), then
// shows the report as usual.
#pragma once
#include <string>
#include <vector>

#include "app/desktop_save.h"
#include "replay/machine_writer.h"

// A /record request (see ParseCommandLine).
struct RecordRequest {
  bool asked = false;
  std::wstring folder;
};

// Why a folder was not written to: it must be missing (it is then made) or
// an empty folder of its own, never a link to another place, owned by
// Administrators, SYSTEM or the program's own account (anyone else who owns
// it could change its access list while the recording is written).
enum class RecordRefusal { kNone, kFolderNotEmpty, kNotAFolder, kFolderIsLink, kFolderOwnedByOther };

struct RecordOutcome {
  RecordRefusal refusal = RecordRefusal::kNone;
  unsigned long error = 0;  // the system's error number of a failed step
  bool Written() const { return refusal == RecordRefusal::kNone && error == 0; }
};

// What the user is told afterwards: where the machine went, or why it did not.
SavePrompt RecordOutcomePrompt(const RecordOutcome& outcome, const Text& folder, const Text& systemMessage);
// Why the machine was not recorded, in the words of the prompt.
Text RecordFailureReason(const RecordOutcome& outcome, const Text& systemMessage);

// The existing folder as found (attributes of the name itself, links not
// followed; whether anything is inside; whether its owner is one of the
// trusted above).
RecordRefusal CheckRecordFolder(unsigned long attributes, unsigned long reparseTag, bool empty,
                                bool ownerTrusted = true);

// Windows side. Makes `folder` (and missing parents) or takes an empty one,
// walking and holding every folder on the way, and writes every subfolder
// and file new, relative to the held folder: nothing that exists is ever
// opened for writing, and no link is followed. The folders it makes are
// open to SYSTEM, Administrators and the program's own account (on a share
// also to whoever owns each file, OWNER RIGHTS: the computer's account on
// the server when the recording runs as SYSTEM); the logged-on user is let
// in only once everything is written. A recording that fails removes what
// it made.
RecordOutcome WriteMachineFolder(const std::wstring& folder, const std::vector<MachineFolderFile>& files);
