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
// `shownPath`, when not empty, is where the file went because it is not the
// desktop the user sees (WinPE, no shell of the user): the success prompt
// then names it.
SavePrompt SaveOutcomePrompt(bool saved, const Text& systemMessage, unsigned long errorCode,
                             const Text& shownPath = Text());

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

// A folder path as it is opened: trailing backslashes removed, except the
// one of a root ("C:\", "\\server\share\", "\\?\C:\", "\\?\UNC\server\share\"),
// which opens only with it.
std::wstring FolderOpenName(const std::wstring& folder);
// The length of such a root at the start of a full path, backslash included
// (0 when the path starts with none; a root without its backslash counts
// whole).
size_t PathRootLength(const std::wstring& path);

// Whose rights the save runs with. The program runs as administrator; the
// user who sees its window is the shell's (Explorer's) account, with its
// limited token also when it is this account elevated. Without a shell
// (WinPE, a scheduled task, a deployment tool) an elevated account's linked
// limited token is taken when the system hands it out for impersonation,
// else the program's own rights. A shell whose token cannot be had may be
// another account's: then nothing is saved.
enum class SaveIdentity { kShellUser, kLinkedToken, kOwn, kRefuse };
struct SaveIdentityFacts {
  bool shellFound = false;
  bool shellTokenOpened = false;
  bool elevated = false;
  bool linkedTokenUsable = false;  // its impersonation level lets it open files
};
SaveIdentity ChooseSaveIdentity(const SaveIdentityFacts& facts);

// In WinPE the desktop is on the X: RAM disk and gone at the next start: the
// report goes beside the program when the program's folder is on another
// drive (the rescue stick), else to the desktop.
bool SaveBesideProgram(bool winPe, const std::wstring& programFolder, const std::wstring& systemFolder);

// Windows side. The reparse tag of an open name (`handle` is a HANDLE) whose
// attributes say it is a reparse point, else kReparseTagUnknown.
unsigned long ReparseTagOf(void* handle, unsigned long attributes);

// Windows side. Writes `bytes` as the file `name` in `folder`: the folder
// and the file must pass the checks above; the file is opened without
// truncating or following a link, checked, and only then emptied and
// written. Nothing is written to a refused target.
// With `newOnly` an existing name is never opened: the save fails with
// ERROR_FILE_EXISTS.
SaveOutcome SaveFileInFolder(const std::wstring& folder, const std::wstring& name, const Text& bytes,
                             bool newOnly = false);
// The desktop folder of the account of `token` (an impersonation token;
// nullptr: this program's own), created when missing (as on WinPE).
// 0 on success, else the system's error number.
unsigned long FindSaveFolder(void* token, std::wstring& folder);

// Windows side. While it lives, the calling thread runs with the rights of
// the save's user (ChooseSaveIdentity). `error` is not 0 when that user
// cannot be had or impersonated: nothing may be saved then.
class SaveUserScope {
 public:
  SaveUserScope();
  ~SaveUserScope();
  SaveUserScope(const SaveUserScope&) = delete;
  SaveUserScope& operator=(const SaveUserScope&) = delete;
  SaveIdentity identity() const { return identity_; }
  void* token() const { return token_; }  // nullptr: the program's own rights
  unsigned long error() const { return error_; }

 private:
  SaveIdentity identity_ = SaveIdentity::kOwn;
  void* token_ = nullptr;
  bool impersonating_ = false;
  unsigned long error_ = 0;
};

// Windows side. "保存到桌面": the report as the save's user onto that
// user's desktop (in WinPE beside the program, see SaveBesideProgram).
// `shownPath` is set (GBK) in WinPE, where the file is not on a desktop
// that lasts.
struct DesktopSaveResult {
  SaveOutcome outcome;
  Text shownPath;
};
DesktopSaveResult SaveReportToDesktop(const Text& bytes);
