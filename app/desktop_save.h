// What the user is told after saving the report to the desktop, and the
// checks that keep an elevated save on the desktop.
#pragma once
#include <string>
#include <vector>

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
// A folder target whose numbered names (see ReportFileNameForComputer) are
// all taken gets none of them.
enum class SaveRefusal {
  None,
  FolderIsNotFolder,
  FolderIsLink,
  FileIsLink,
  FileIsNotFile,
  FileHasOtherNames,
  NoFreeName
};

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
// (WinPE, a scheduled task, a deployment tool, Explorer ended, a kiosk
// shell) an elevated account (a split token) never writes with its full
// rights on a user's behalf: its linked limited token when the system hands
// it out for impersonation, else a restricted copy of the program's own
// token (Administrators for denying only, no privileges, medium integrity),
// else nothing. The program's own rights are used only by accounts without
// a split token (SYSTEM, an administrator without UAC, WinPE). A shell
// whose token cannot be had may be another account's: then nothing is
// saved.
enum class SaveIdentity { kShellUser, kLinkedToken, kRestricted, kOwn, kRefuse };
struct SaveIdentityFacts {
  bool shellFound = false;
  bool shellTokenOpened = false;
  bool elevated = false;           // a split token's full half
  bool linkedTokenUsable = false;  // its impersonation level lets it open files
  bool restrictedTokenMade = false;
};
SaveIdentity ChooseSaveIdentity(const SaveIdentityFacts& facts);

// What a /save target is. An existing folder, a path ending in a backslash
// and a missing name without an extension ("E:\reports") are folders: the
// report goes into them (made when missing) under the computer's name. An
// existing file and a missing name with an extension ("r.txt") are the
// file itself.
enum class SaveTargetKind { kFolder, kFile };
SaveTargetKind ChooseSaveTarget(const std::wstring& fullPath, bool exists, bool isFolder);

// Drive letters belong to a logon session: a drive mapped by `net use` or
// `subst` in the administrator's prompt is not the user's. `dosTarget` is
// what QueryDosDevice names for the path's drive ("\??\C:\dir" for subst,
// "\Device\LanmanRedirector\;Z:0000...\server\share" or
// "\Device\Mup\;LanmanRedirector\;Z:0000...\server\share" for a mapped
// share), `universal` what WNetGetUniversalName gives for the path ("" when
// none). The path as every session can open it: the share's UNC path or
// the substituted folder, followed by the rest; a volume's own letter and
// anything unknown stay as they are.
std::wstring PathWithoutSessionDrive(const std::wstring& fullPath, const std::wstring& dosTarget,
                                     const std::wstring& universal);

// In WinPE the desktop is on the X: RAM disk and gone at the next start: the
// report goes beside the program when the program's folder is on another
// drive (the rescue stick), else to the desktop.
bool SaveBesideProgram(bool winPe, const std::wstring& programFolder, const std::wstring& systemFolder);

// Windows side. The reparse tag of an open name (`handle` is a HANDLE) whose
// attributes say it is a reparse point, else kReparseTagUnknown.
unsigned long ReparseTagOf(void* handle, unsigned long attributes);

// Windows side. Writes `bytes` as the file `name` in `folder`: the folder
// and the file must pass the checks above; the file is opened relative to
// the opened folder without truncating or following a link, checked, and
// only then emptied and written. Nothing is written to a refused target.
// With `newOnly` an existing name is never opened: the save fails with
// ERROR_FILE_EXISTS. A file this save made and then could not fill is
// deleted again.
SaveOutcome SaveFileInFolder(const std::wstring& folder, const std::wstring& name, const Text& bytes,
                             bool newOnly = false);

// Windows side. The same into a folder already open (`folder` is a HANDLE
// from HeldFolderPath or SaveFileInFolder). `check`, when given, is asked
// about the opened file after the checks above (a handle) and may refuse it
// too.
SaveOutcome WriteFileInOpenFolder(void* folder, const std::wstring& name, const Text& bytes, bool newOnly,
                                  SaveRefusal (*check)(void* file) = nullptr);

// Windows side. A full path opened one name at a time from its root, each
// name relative to the folder before it and as itself (a junction or
// symbolic link anywhere is refused as FolderIsLink, never followed; a file
// as FolderIsNotFolder), and held, each able to read its security. With
// `make`, missing names are made (with `security`, a SECURITY_DESCRIPTOR;
// nullptr: as the folder above passes on), each opened with the right to
// delete it again and with `extraAccess`.
struct HeldFolderPath {
  std::vector<void*> handles;  // the root first, the folder itself last
  std::vector<bool> made;      // per handle: made by this walk
  std::wstring path;           // the folder, as walked
  HeldFolderPath() = default;
  HeldFolderPath(const HeldFolderPath&) = delete;
  HeldFolderPath& operator=(const HeldFolderPath&) = delete;
  ~HeldFolderPath();
  void* Folder() const { return handles.empty() ? nullptr : handles.back(); }
  // Deletes the folders this walk made, innermost first, while they are
  // empty; then lets go of them.
  void RemoveMadeFolders();
};
SaveOutcome HoldFolderPath(const std::wstring& fullPath, bool make, void* security, HeldFolderPath& held,
                           unsigned long extraAccess = 0);

// Windows side. A file or folder opened relative to the open folder
// `parent` by its one `name`, never following a link at that name (the
// native NtCreateFile with the folder as its root). `disposition` and
// `options` are the native FILE_OPEN/FILE_CREATE/FILE_OPEN_IF and
// FILE_*_FILE values; `created` tells whether it was made. 0 or the
// system's error number.
unsigned long OpenRelative(void* parent, const std::wstring& name, unsigned long access, unsigned long share,
                           unsigned long disposition, unsigned long options, void* security, void*& handle,
                           bool* created = nullptr);
// Windows side. Marks an open name (opened with DELETE) to go when closed.
bool DeleteWhenClosed(void* handle);

// Windows side. The path with a drive letter of this logon session's own
// (see PathWithoutSessionDrive) replaced, asked before impersonating.
std::wstring PathForAnySession(const std::wstring& fullPath);

// Windows side. The shell's (Explorer's) process token opened for `access`
// (nullptr when there is no shell or it cannot be had; `shellFound` says
// which). The shell may be another account's (an administrator typed their
// own name over the user's shoulder): SeDebugPrivilege, which an elevated
// administrator holds, is enabled for just these opens.
void* OpenShellToken(unsigned long access, bool& shellFound);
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
  bool shellFound() const { return shellFound_; }
  void* token() const { return token_; }  // nullptr: the program's own rights
  unsigned long error() const { return error_; }

 private:
  SaveIdentity identity_ = SaveIdentity::kOwn;
  void* token_ = nullptr;
  bool impersonating_ = false;
  bool shellFound_ = false;
  unsigned long error_ = 0;
};

// Windows side. "保存到桌面": the report as the save's user onto that
// user's desktop (in WinPE beside the program, see SaveBesideProgram).
// `shownPath` is set (GBK) in WinPE, where the file is not on a desktop
// that lasts, and whenever no shell was found (the desktop is then the
// account's own, maybe not the one on the screen).
struct DesktopSaveResult {
  SaveOutcome outcome;
  Text shownPath;
};
DesktopSaveResult SaveReportToDesktop(const Text& bytes);
