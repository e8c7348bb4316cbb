/*
 * Checks the platform-free decisions behind saving a report to the desktop, each fed plain values
 * instead of live system calls. The tests cover the prompt built from a save outcome, the refusals
 * drawn from attributes, reparse tags and link counts, and path trimming before a folder is
 * opened. They also cover whose token writes, whether a path names a folder or a file, resolving a
 * session's drive letters, and when WinPE saves beside the program. Table-driven tests stream the
 * failing row's inputs so that a broken row can be found.
 */
#include "app/desktop_save.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopSave, SuccessOnlyWhenSaved) {
  // Only the first argument decides success; here the message and code are empty and zero.
  SavePrompt ok = SaveOutcomePrompt(true, "", 0);
  EXPECT_EQ(ok.message, Text("保存到桌面成功！"));
  EXPECT_EQ(ok.kind, PromptKind::Success);
  // A system message left over from an earlier call does not turn success into failure.
  EXPECT_EQ(SaveOutcomePrompt(true, "拒绝访问。", 5).message, Text("保存到桌面成功！"));
}

TEST(DesktopSave, FailureSaysWhy) {
  struct Case {
    const char* systemMessage;
    unsigned long code;
    const char* expected;
  };
  // The expected messages keep the system text with trailing spaces and CR/LF trimmed, so the
  // second row loses both its space and its line break. When nothing is left, as for "" or "\r\n",
  // the numeric code follows the prefix instead, even when that code is 0.
  const Case cases[] = {
      {"拒绝访问。\r\n", 5, "保存到桌面失败：拒绝访问。"},
      {"磁盘空间不足。 \r\n", 112, "保存到桌面失败：磁盘空间不足。"},
      {"Access denied.\r\n", 5, "保存到桌面失败：Access denied."},
      {"", 1392, "保存到桌面失败：错误代码 1392"},
      {"\r\n", 0, "保存到桌面失败：错误代码 0"},
  };
  for (const Case& c : cases) {
    SavePrompt p = SaveOutcomePrompt(false, c.systemMessage, c.code);
    EXPECT_EQ(p.message, Text(c.expected));
    EXPECT_EQ(p.kind, PromptKind::Failure);
  }
}

TEST(DesktopSave, RefusesLinksAndOtherNames) {
  // kAttributeDirectory, kAttributeReparsePoint and kReparseTagUnknown come from the header, so
  // these rows follow any change made to them there.
  const unsigned long dir = kAttributeDirectory, reparse = kAttributeReparsePoint;
  const unsigned long archive = 0x20, readOnly = 0x1;
  const unsigned long junction = 0xA0000003, symlink = 0xA000000C, wslSymlink = 0xA000001D;
  const unsigned long cloud = 0x9000601A, dedup = 0x80000013, unknown = kReparseTagUnknown;
  struct FolderCase {
    unsigned long attributes;
    unsigned long tag;
    SaveRefusal expected;
  };
  // A folder passes when it is a directory without a reparse point, or with a tag not treated as a
  // link. A link tag or an unreadable tag refuses it, even when the directory bit is missing. A
  // plain non-directory is FolderIsNotFolder.
  const FolderCase folders[] = {
      {dir, 0, SaveRefusal::None},
      {dir | readOnly, 0, SaveRefusal::None},
      {dir | reparse, junction, SaveRefusal::FolderIsLink},
      {dir | reparse, symlink, SaveRefusal::FolderIsLink},
      {dir | reparse, unknown, SaveRefusal::FolderIsLink},  // the tag could not be read
      {reparse, symlink, SaveRefusal::FolderIsLink},        // a file symbolic link in the folder's place
      {dir | reparse, cloud, SaveRefusal::None},            // a desktop kept by OneDrive
      {archive, 0, SaveRefusal::FolderIsNotFolder},
  };
  // std::hex prints the failing row's attributes and tag in the same form the constants are
  // written in.
  for (const FolderCase& c : folders) {
    EXPECT_EQ(CheckSaveFolder(c.attributes, c.tag), c.expected) << std::hex << c.attributes << " " << c.tag;
  }
  struct FileCase {
    unsigned long attributes;
    unsigned long tag;
    unsigned long links;
    SaveRefusal expected;
  };
  // A link refusal wins over the other checks: the junction row has the directory bit yet gets
  // FileIsLink, and the unreadable-tag row with 0 links gets FileIsLink, not FileHasOtherNames.
  // Any link count other than 1, including 0, refuses an otherwise acceptable file.
  const FileCase files[] = {
      {archive, 0, 1, SaveRefusal::None},
      {0x80 /* normal */, 0, 1, SaveRefusal::None},
      {archive | readOnly, 0, 1, SaveRefusal::None},
      {archive | reparse, symlink, 1, SaveRefusal::FileIsLink},
      {archive | reparse, wslSymlink, 1, SaveRefusal::FileIsLink},
      {reparse, unknown, 0, SaveRefusal::FileIsLink},
      {dir | reparse, junction, 1, SaveRefusal::FileIsLink},
      {archive | reparse, cloud, 1, SaveRefusal::None},  // an earlier report OneDrive has kept
      {archive | reparse, dedup, 1, SaveRefusal::None},  // a deduplicated file
      {dir, 0, 1, SaveRefusal::FileIsNotFile},
      {archive, 0, 2, SaveRefusal::FileHasOtherNames},  // a hard link to some other file
      {archive | reparse, cloud, 2, SaveRefusal::FileHasOtherNames},
      {archive, 0, 0, SaveRefusal::FileHasOtherNames},
  };
  for (const FileCase& c : files) {
    EXPECT_EQ(CheckSaveFile(c.attributes, c.tag, c.links), c.expected)
        << std::hex << c.attributes << " " << c.tag << " " << c.links;
  }
}

TEST(DesktopSave, RefusalShowsTheFailurePrompt) {
  // Every refusal except None.
  const SaveRefusal refusals[] = {SaveRefusal::FolderIsNotFolder, SaveRefusal::FolderIsLink, SaveRefusal::FileIsLink,
                                  SaveRefusal::FileIsNotFile, SaveRefusal::FileHasOtherNames};
  // For each refusal the outcome is not saved, the reason is non-empty, and the prompt is the
  // failure prefix followed by that reason unchanged.
  for (SaveRefusal r : refusals) {
    SaveOutcome outcome;
    outcome.refusal = r;
    EXPECT_FALSE(outcome.Saved());
    Text reason = SaveRefusalReason(r);
    EXPECT_FALSE(reason.empty());
    // error stays at its default of 0 here, so the message must come from the reason text and not
    // from an error code.
    SavePrompt p = SaveOutcomePrompt(outcome.Saved(), reason, outcome.error);
    EXPECT_EQ(p.kind, PromptKind::Failure);
    EXPECT_EQ(p.message, "保存到桌面失败：" + reason);
  }
  EXPECT_EQ(SaveRefusalReason(SaveRefusal::FileIsLink), Text("桌面上的 Kestrix.txt 是链接，为安全起见未写入"));
  // A nonzero error alone also makes Saved false, while a default SaveOutcome, with no refusal and
  // error 0, counts as saved.
  SaveOutcome failedWrite;
  failedWrite.error = 112;
  EXPECT_FALSE(failedWrite.Saved());
  EXPECT_TRUE(SaveOutcome().Saved());
}

}  // namespace

namespace {

// Passing a path changes only the success text, which then names that path; a failure keeps the
// desktop failure message and ignores the path.
TEST(DesktopSave, SuccessNamesThePathWhenNotTheUsersDesktop) {
  EXPECT_EQ(SaveOutcomePrompt(true, "", 0, "E:\\Kestrix.txt").message, Text("报告已保存到：E:\\Kestrix.txt"));
  EXPECT_EQ(SaveOutcomePrompt(false, "拒绝访问。", 5, "E:\\Kestrix.txt").message, Text("保存到桌面失败：拒绝访问。"));
}

TEST(DesktopSave, FolderOpenNameKeepsOnlyARootsBackslash) {
  const struct {
    std::wstring folder, expected;
  } cases[] = {
      {L"C:\\Users\\u\\Desktop\\", L"C:\\Users\\u\\Desktop"},
      {L"C:\\Users\\u\\Desktop\\\\", L"C:\\Users\\u\\Desktop"},
      {L"C:\\", L"C:\\"},
      {L"C:\\\\", L"C:\\"},
      {L"\\\\server\\share\\", L"\\\\server\\share\\"},
      {L"\\\\server\\share\\reports\\", L"\\\\server\\share\\reports"},
      {L"\\\\?\\C:\\", L"\\\\?\\C:\\"},
      {L"\\\\?\\C:\\x\\", L"\\\\?\\C:\\x"},
      {L"\\\\?\\UNC\\server\\share\\", L"\\\\?\\UNC\\server\\share\\"},
      {L"\\\\?\\UNC\\server\\share\\r\\", L"\\\\?\\UNC\\server\\share\\r"},
  };
  // The failure message narrows each wide character to a char, which reads correctly only for
  // ASCII paths.
  for (const auto& c : cases)
    EXPECT_TRUE(FolderOpenName(c.folder) == c.expected) << std::string(c.folder.begin(), c.folder.end());
}

// A shell whose token opens always wins, whatever the elevation, and a shell without one refuses.
// Without a shell, an elevated process uses its linked token if usable, else its restricted copy
// if one was made, else refuses. A process that is not elevated uses its own token.
TEST(DesktopSave, TheUsersRightsOrNothing) {
  const struct {
    bool shell, shellToken, elevated, linkedUsable;
    SaveIdentity expected;
    // Defaults to false, so rows that omit it test without a restricted token.
    bool restricted = false;
  } cases[] = {
      // Explorer of the logged-on user, this account elevated or another one.
      {true, true, true, true, SaveIdentity::kShellUser},
      {true, true, false, false, SaveIdentity::kShellUser},
      // A shell whose token cannot be had may be another account's.
      {true, false, true, true, SaveIdentity::kRefuse},
      {true, false, false, false, SaveIdentity::kRefuse},
      // No shell: WinPE, a scheduled task, a deployment tool, Explorer ended.
      {false, false, true, true, SaveIdentity::kLinkedToken},
      // The linked token is for identification only: an elevated account
      // writes with a restricted copy of its own token, or not at all.
      {false, false, true, false, SaveIdentity::kRestricted, true},
      {false, false, true, false, SaveIdentity::kRefuse, false},
      // SYSTEM, an administrator without UAC, WinPE: no split token.
      {false, false, false, false, SaveIdentity::kOwn},
      {false, false, false, false, SaveIdentity::kOwn, true},
  };
  for (const auto& c : cases) {
    SaveIdentityFacts facts;
    facts.shellFound = c.shell;
    facts.shellTokenOpened = c.shellToken;
    facts.elevated = c.elevated;
    facts.linkedTokenUsable = c.linkedUsable;
    facts.restrictedTokenMade = c.restricted;
    EXPECT_EQ(ChooseSaveIdentity(facts), c.expected);
  }
}

// A missing path is a folder when it ends in a backslash or its last name has no extension after a
// dot; "r." and the dot in "v1.2" above the last name both count as none. An existing path follows
// isFolder alone.
TEST(DesktopSave, SaveTargetFolderOrFile) {
  const struct {
    std::wstring path;
    bool exists, isFolder;
    SaveTargetKind expected;
  } cases[] = {
      // The README's own examples, missing on the first PC: folders.
      {L"E:\\reports", false, false, SaveTargetKind::kFolder},
      {L"\\\\server\\kestrix\\reports", false, false, SaveTargetKind::kFolder},
      {L"C:\\Reports\\", false, false, SaveTargetKind::kFolder},
      {L"C:\\out\\r.txt", false, false, SaveTargetKind::kFile},
      {L"C:\\out\\v1.2\\r", false, false, SaveTargetKind::kFolder},  // a dot above the last name
      {L"C:\\out\\r.", false, false, SaveTargetKind::kFolder},         // no extension after the dot
      // What exists decides by itself.
      {L"C:\\out\\reports", true, false, SaveTargetKind::kFile},
      {L"C:\\out\\r.d", true, true, SaveTargetKind::kFolder},
      {L"C:\\", true, true, SaveTargetKind::kFolder},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChooseSaveTarget(c.path, c.exists, c.isFolder), c.expected)
        << std::string(c.path.begin(), c.path.end());
}

TEST(DesktopSave, DriveLettersOfTheSessionResolved) {
  const struct {
    std::wstring path, dosTarget, universal, expected;
  } cases[] = {
      // net use Z: \\server\share in the administrator's prompt.
      {L"Z:\\r", L"\\Device\\LanmanRedirector\\;Z:000000000003e2ab\\server\\share", L"",
       L"\\\\server\\share\\r"},
      {L"z:\\", L"\\Device\\Mup\\;LanmanRedirector\\;Z:000000000003e2ab\\server\\share", L"",
       L"\\\\server\\share\\"},
      {L"Z:\\a\\b", L"", L"\\\\server\\share\\a\\b", L"\\\\server\\share\\a\\b"},
      // subst S: C:\dir, subst T: \\server\share\dir
      {L"S:\\r", L"\\??\\C:\\dir", L"", L"C:\\dir\\r"},
      {L"S:\\", L"\\??\\C:\\dir\\", L"", L"C:\\dir\\"},
      {L"T:\\r", L"\\??\\UNC\\server\\share\\dir", L"", L"\\\\server\\share\\dir\\r"},
      // A volume's own letter, a path without one, an unknown answer.
      {L"C:\\r", L"\\Device\\HarddiskVolume3", L"", L"C:\\r"},
      {L"\\\\server\\share\\r", L"", L"", L"\\\\server\\share\\r"},
      {L"C:\\r", L"\\??\\C:\\", L"", L"C:\\r"},
      {L"Y:\\r", L"\\Device\\LanmanRedirector\\;Z:000000000003e2ab\\server\\share", L"", L"Y:\\r"},
  };
  for (const auto& c : cases)
    EXPECT_TRUE(PathWithoutSessionDrive(c.path, c.dosTarget, c.universal) == c.expected)
        << std::string(c.path.begin(), c.path.end());
}

// True only on WinPE, when the program folder is known and is not on the system folder's drive,
// compared without case; a share counts as another drive.
TEST(DesktopSave, WinPeSavesBesideAProgramOnAnotherDrive) {
  const struct {
    bool winPe;
    std::wstring program, system;
    bool expected;
  } cases[] = {
      {true, L"E:\\tools\\", L"X:\\Windows\\system32", true},
      {true, L"e:\\", L"X:\\Windows\\system32", true},
      {true, L"X:\\tools\\", L"X:\\Windows\\system32", false},
      {true, L"x:\\tools\\", L"X:\\Windows\\system32", false},
      {true, L"\\\\server\\share\\tools\\", L"X:\\Windows\\system32", true},
      {true, L"", L"X:\\Windows\\system32", false},
      {false, L"E:\\tools\\", L"C:\\Windows\\system32", false},
  };
  for (const auto& c : cases) EXPECT_EQ(SaveBesideProgram(c.winPe, c.program, c.system), c.expected);
}

}  // namespace
