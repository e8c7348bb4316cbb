/*
 * Makes the platform-independent decisions behind saving a report: the prompt text after a save,
 * the refusal of a folder or file that is a link or has other names, the length of a path's root,
 * whose token the save runs with, whether a /save target is a folder or a file, the rewriting of a
 * session-bound drive letter, and whether a WinPE save goes beside the program. Each function
 * takes facts already gathered (attributes, reparse tags, link counts, token states, device names)
 * and returns a choice. CheckSaveFolder and CheckSaveFile share IsLinkToElsewhere, and
 * FolderOpenName trims only above the root that PathRootLength measures.
 */
#include "app/desktop_save.h"

Text DesktopReportFileName() { return "Kestrix.txt"; }

SavePrompt SaveOutcomePrompt(bool saved, const Text& systemMessage, unsigned long errorCode,
                             const Text& shownPath) {
  SavePrompt prompt;
  if (saved) {
    // An empty shownPath gives the plain desktop message; otherwise the prompt names where the
    // file went.
    prompt.message = shownPath.empty() ? Text("保存到桌面成功！") : "报告已保存到：" + shownPath;
    prompt.kind = PromptKind::Success;
    return prompt;
  }
  Text reason = systemMessage;
  // Line ends and spaces are cut from the end before TrimBlanks runs on what remains.
  while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == ' '))
    reason.pop_back();
  reason = TrimBlanks(reason);
  // When no text remains the number stands in: an empty message with code 5 gives "错误代码 5".
  if (reason.empty()) reason = "错误代码 " + IntegerToText(static_cast<long long>(errorCode));
  prompt.message = "保存到桌面失败：" + reason;
  prompt.kind = PromptKind::Failure;
  return prompt;
}

bool IsLinkToElsewhere(unsigned long attributes, unsigned long reparseTag) {
  // The name-surrogate bit of a reparse tag, as described in the header.
  const unsigned long nameSurrogate = 0x20000000;
  if (!(attributes & kAttributeReparsePoint)) return false;
  // Tag 0 counts as a link, so a reparse point whose tag could not be read is refused; a tag
  // without the bit passes.
  return reparseTag == kReparseTagUnknown || (reparseTag & nameSurrogate) != 0;
}

SaveRefusal CheckSaveFolder(unsigned long attributes, unsigned long reparseTag) {
  // The link test comes first, so a linked name reports FolderIsLink even when it also lacks the
  // directory bit.
  if (IsLinkToElsewhere(attributes, reparseTag)) return SaveRefusal::FolderIsLink;
  if (!(attributes & kAttributeDirectory)) return SaveRefusal::FolderIsNotFolder;
  return SaveRefusal::None;
}

SaveRefusal CheckSaveFile(unsigned long attributes, unsigned long reparseTag, unsigned long links) {
  if (IsLinkToElsewhere(attributes, reparseTag)) return SaveRefusal::FileIsLink;
  if (attributes & kAttributeDirectory) return SaveRefusal::FileIsNotFile;
  // Any count other than one is refused, zero included.
  if (links != 1) return SaveRefusal::FileHasOtherNames;
  return SaveRefusal::None;
}

Text SaveRefusalReason(SaveRefusal refusal) {
  switch (refusal) {
    case SaveRefusal::None:
      return "";
    case SaveRefusal::FolderIsNotFolder:
      return "桌面不是文件夹";
    case SaveRefusal::FolderIsLink:
      return "桌面文件夹是链接或挂载点，为安全起见未写入";
    case SaveRefusal::FileIsLink:
      return "桌面上的 " + DesktopReportFileName() + " 是链接，为安全起见未写入";
    case SaveRefusal::FileIsNotFile:
      return "桌面上的 " + DesktopReportFileName() + " 不是文件";
    case SaveRefusal::FileHasOtherNames:
      return "桌面上的 " + DesktopReportFileName() + " 另有其他文件名（硬链接），为安全起见未写入";
    case SaveRefusal::NoFreeName:
      return "没有可用的文件名";
  }
  // Reached only for a value outside the listed enumerators.
  return "";
}

size_t PathRootLength(const std::wstring& folder) {
  size_t root = 0;
  // Returns the index just past the backslash after the share name, or the full length when the
  // share has no trailing backslash or there is no share.
  auto shareRootEnd = [&folder](size_t serverStart) -> size_t {
    size_t serverEnd = folder.find(L'\\', serverStart);
    if (serverEnd == std::wstring::npos) return folder.size();
    size_t shareEnd = folder.find(L'\\', serverEnd + 1);
    return shareEnd == std::wstring::npos ? folder.size() : shareEnd + 1;
  };
  auto isDrive = [&folder](size_t at) {
    return folder.size() >= at + 3 && folder[at + 1] == L':' && folder[at + 2] == L'\\';
  };
  // The longest prefix is tested first, because "\\?\UNC\" also starts with "\\?\" and "\\".
  if (folder.compare(0, 8, L"\\\\?\\UNC\\") == 0) {
    root = shareRootEnd(8);
  } else if (folder.compare(0, 4, L"\\\\?\\") == 0) {
    // "\\?\C:\" counts 7; any other "\\?\" path counts only its 4-character prefix.
    root = isDrive(4) ? 7 : 4;
  } else if (folder.compare(0, 2, L"\\\\") == 0) {
    root = shareRootEnd(2);
  } else if (isDrive(0)) {
    // "C:\" counts 3; a relative path or "C:" without a backslash counts 0.
    root = 3;
  }
  return root;
}

std::wstring FolderOpenName(const std::wstring& folder) {
  const size_t root = PathRootLength(folder);
  std::wstring bare = folder;
  while (bare.size() > root && bare.size() > 1 && bare.back() == L'\\') bare.pop_back();
  return bare;
}

SaveIdentity ChooseSaveIdentity(const SaveIdentityFacts& facts) {
  // A found shell decides alone: if its token cannot be opened the save is refused rather than
  // falling back.
  if (facts.shellFound) return facts.shellTokenOpened ? SaveIdentity::kShellUser : SaveIdentity::kRefuse;
  if (!facts.elevated) return SaveIdentity::kOwn;
  if (facts.linkedTokenUsable) return SaveIdentity::kLinkedToken;
  return facts.restrictedTokenMade ? SaveIdentity::kRestricted : SaveIdentity::kRefuse;
}

SaveTargetKind ChooseSaveTarget(const std::wstring& fullPath, bool exists, bool isFolder) {
  // For an existing path only what exists decides; the name is not looked at.
  if (exists) return isFolder ? SaveTargetKind::kFolder : SaveTargetKind::kFile;
  if (fullPath.empty() || fullPath.back() == L'\\' || fullPath.back() == L'/') return SaveTargetKind::kFolder;
  const size_t slash = fullPath.find_last_of(L"\\/");
  const std::wstring name = slash == std::wstring::npos ? fullPath : fullPath.substr(slash + 1);
  const size_t dot = name.rfind(L'.');
  // A dot needs something after it: "E:\reports." is a folder, "E:\my.reports" and "r.txt" are
  // files.
  const bool extension = dot != std::wstring::npos && dot + 1 < name.size();
  return extension ? SaveTargetKind::kFile : SaveTargetKind::kFolder;
}

namespace {

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

wchar_t UpperLetter(wchar_t c) { return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c; }

// `base` (a folder) followed by `rest` ("\..." or "").
std::wstring JoinRest(std::wstring base, const std::wstring& rest) {
  while (!base.empty() && base.back() == L'\\') base.pop_back();
  // An empty rest yields base plus a backslash, so a bare "Z:" maps to "\\server\share\".
  return rest.empty() ? base + L"\\" : base + rest;
}

}  // namespace

std::wstring PathWithoutSessionDrive(const std::wstring& fullPath, const std::wstring& dosTarget,
                                     const std::wstring& universal) {
  // Anything not starting with a drive letter and colon, such as a UNC path, is returned
  // unchanged.
  if (fullPath.size() < 2 || fullPath[1] != L':' || !IsDriveLetter(fullPath[0])) return fullPath;
  // A UNC name from the universal name wins over the device name.
  if (universal.compare(0, 2, L"\\\\") == 0) return universal;
  const wchar_t letter = UpperLetter(fullPath[0]);
  const std::wstring rest = fullPath.substr(2);
  if (dosTarget.compare(0, 4, L"\\??\\") == 0) {
    const std::wstring target = dosTarget.substr(4);
    if (target.compare(0, 4, L"UNC\\") == 0 && target.size() > 4) return JoinRest(L"\\\\" + target.substr(4), rest);
    // A target on the path's own letter is the volume itself and is kept as it is.
    if (target.size() >= 2 && target[1] == L':' && IsDriveLetter(target[0]) && UpperLetter(target[0]) != letter)
      return JoinRest(target, rest);
    return fullPath;
  }
  // A redirector's name of a mapped share: ...\;Z:<logon session>\server\share
  for (size_t at = dosTarget.find(L";"); at != std::wstring::npos; at = dosTarget.find(L";", at + 1)) {
    // Looks for ";" followed by the path's letter and a colon; the first backslash after it
    // precedes the server, so "...\;Z:0000...\server\share" and rest "\a" give "\\server\share\a".
    if (at + 2 < dosTarget.size() && UpperLetter(dosTarget[at + 1]) == letter && dosTarget[at + 2] == L':') {
      const size_t share = dosTarget.find(L'\\', at);
      // A backslash with nothing after it leaves the path unchanged.
      if (share == std::wstring::npos || share + 1 >= dosTarget.size()) return fullPath;
      return JoinRest(L"\\\\" + dosTarget.substr(share + 1), rest);
    }
  }
  return fullPath;
}

namespace {

// "C:" of "C:\...", "\\server\share" of a UNC path, upper-cased; "" when none.
std::wstring DriveOf(const std::wstring& path) {
  std::wstring drive;
  if (path.size() >= 2 && path[1] == L':') {
    drive = path.substr(0, 2);
  } else if (path.compare(0, 2, L"\\\\") == 0) {
    size_t server = path.find(L'\\', 2);
    size_t share = server == std::wstring::npos ? std::wstring::npos : path.find(L'\\', server + 1);
    // Without a backslash after the share name, substr with npos keeps the whole path.
    drive = path.substr(0, share);
  }
  for (wchar_t& c : drive)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  return drive;
}

}  // namespace

bool SaveBesideProgram(bool winPe, const std::wstring& programFolder, const std::wstring& systemFolder) {
  // Outside WinPE the report always goes to the desktop.
  if (!winPe) return false;
  std::wstring program = DriveOf(programFolder);
  // Drives compare upper-cased, so "x:" equals "X:"; a program folder with no drive or share gives
  // false.
  return !program.empty() && program != DriveOf(systemFolder);
}
