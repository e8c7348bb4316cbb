// What the user is told after saving the report to the desktop, and the
// checks that keep an elevated save on the desktop.
#pragma once
#include <string>

#include "app/prompt_layout.h"
#include "base/text.h"

struct SavePrompt {
  Text message;
  PromptKind kind = PromptKind::Success;
};

// File name of the saved report on the desktop.
Text DesktopReportFileName();

// Success only when every byte reached the file. A failure names the
// system's reason (its message text, line ends and trailing blanks removed),
// or the error number when the system has no text for it.
SavePrompt SaveOutcomePrompt(bool saved, const Text& systemMessage, unsigned long errorCode);

// The program runs as administrator while the desktop folder and the file on
// it are the user's: a folder turned into a junction or symbolic link, a link
// planted under the report's name or a second name (hard link) of some other
// file would send the write elsewhere. Such a target is refused.
enum class SaveRefusal { None, FolderIsNotFolder, FolderIsLink, FileIsLink, FileIsNotFile, FileHasOtherNames };

// File attribute bits as the system reports them.
constexpr unsigned long kAttributeDirectory = 0x10;
constexpr unsigned long kAttributeReparsePoint = 0x400;
// The reparse tag when the system cannot tell it.
constexpr unsigned long kReparseTagUnknown = 0;

// Whether a name is a link to some other place: a reparse point whose tag
// stands for another name (junction, symbolic link: the name-surrogate bit),
// or one whose tag is unknown. Other reparse points, such as the cloud
// placeholders of a desktop that OneDrive keeps, are ordinary folders and
// files.
bool IsLinkToElsewhere(unsigned long attributes, unsigned long reparseTag);

// The desktop folder as opened itself (links not followed).
SaveRefusal CheckSaveFolder(unsigned long attributes, unsigned long reparseTag);
// The report file as opened itself (links not followed), with its number of
// names (links).
SaveRefusal CheckSaveFile(unsigned long attributes, unsigned long reparseTag, unsigned long links);
// Why a target was refused, in the words of the failure prompt.
Text SaveRefusalReason(SaveRefusal refusal);

// The outcome of one save: no refusal and error 0 when every byte was written.
struct SaveOutcome {
  SaveRefusal refusal = SaveRefusal::None;
  unsigned long error = 0;
  bool Saved() const { return refusal == SaveRefusal::None && error == 0; }
};

// Windows side. The reparse tag of an open name (`handle` is a HANDLE) whose
// attributes say it is a reparse point, else kReparseTagUnknown.
unsigned long ReparseTagOf(void* handle, unsigned long attributes);

// Windows side. Writes `bytes` as the file `name` in `folder`: the folder
// and the file must pass the checks above; the file is opened without
// truncating or following a link, checked, and only then emptied and
// written. Nothing is written to a refused target.
SaveOutcome SaveFileInFolder(const std::wstring& folder, const std::wstring& name, const Text& bytes);
// The desktop folder the report goes to (created when missing, as on
// WinPE): the logged-on user's desktop when this program runs elevated as
// another account (over-the-shoulder elevation), else this account's.
// 0 on success, else the system's error number.
unsigned long FindSaveFolder(std::wstring& folder);
