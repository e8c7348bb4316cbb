// Writing a recording on a real file system (Wine): the folders it makes
// keep out everyone but SYSTEM, Administrators and the user, and a path
// whose parts are not plain folders is refused.
#include <windows.h>
#include <aclapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/record.h"
#include "tests/wine/scratch_files.h"

namespace {

std::wstring TempRoot() { return ScratchFolder(L"KestrixRecordTest"); }

std::vector<MachineFolderFile> SomeFiles() {
  MachineFolderFile ini;
  ini.path = "machine.ini";
  ini.bytes = "[system]\r\nformat=1\r\n";
  MachineFolderFile tool;
  tool.path = "tool/smbios.txt";
  tool.bytes = "serial\r\n";
  return {ini, tool};
}

bool HasAceFor(PACL acl, WELL_KNOWN_SID_TYPE type) {
  BYTE sid[SECURITY_MAX_SID_SIZE];
  DWORD size = sizeof sid;
  if (!CreateWellKnownSid(type, nullptr, sid, &size)) return false;
  for (DWORD i = 0; acl && i < acl->AceCount; ++i) {
    void* ace = nullptr;
    if (!GetAce(acl, i, &ace)) continue;
    auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(ace);
    if (allowed->Header.AceType == ACCESS_ALLOWED_ACE_TYPE && EqualSid(&allowed->SidStart, sid)) return true;
  }
  return false;
}

}  // namespace

TEST(RecordWine, MadeFoldersAreClosedToOtherUsers) {
  std::wstring folder = TempRoot() + L"\\new\\pc";
  RecordOutcome outcome = WriteMachineFolder(folder, SomeFiles());
  ASSERT_TRUE(outcome.Written()) << outcome.error;
  EXPECT_NE(GetFileAttributesW((folder + L"\\tool\\smbios.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_EQ(GetNamedSecurityInfoW(folder.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                  &dacl, nullptr, &descriptor),
            static_cast<DWORD>(ERROR_SUCCESS));
  // Wine keeps access lists as Unix modes (its own user stands for SYSTEM
  // and Administrators, everyone else for Everyone): there only what others
  // get is seen.
  bool wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
  if (!wine) {
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ASSERT_TRUE(GetSecurityDescriptorControl(descriptor, &control, &revision));
    EXPECT_NE(control & SE_DACL_PROTECTED, 0) << "the folder inherits the access list above it";
    EXPECT_TRUE(HasAceFor(dacl, WinLocalSystemSid));
    EXPECT_TRUE(HasAceFor(dacl, WinBuiltinAdministratorsSid));
  }
  EXPECT_FALSE(HasAceFor(dacl, WinWorldSid));
  EXPECT_FALSE(HasAceFor(dacl, WinBuiltinUsersSid));
  EXPECT_FALSE(HasAceFor(dacl, WinAuthenticatedUserSid));
  LocalFree(descriptor);
}

TEST(RecordWine, AFileOnTheWayIsRefusedAndKept) {
  std::wstring root = TempRoot();
  std::wstring file = root + L"\\a-file";
  HANDLE f = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  CloseHandle(f);
  EXPECT_EQ(WriteMachineFolder(file + L"\\pc", SomeFiles()).refusal, RecordRefusal::kNotAFolder);
  EXPECT_EQ(WriteMachineFolder(file, SomeFiles()).refusal, RecordRefusal::kNotAFolder);
  EXPECT_EQ(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
}

TEST(RecordWine, AFolderNotEmptyIsRefused) {
  std::wstring root = TempRoot();
  std::wstring taken = root + L"\\taken";
  CreateDirectoryW(taken.c_str(), nullptr);
  CreateDirectoryW((taken + L"\\inside").c_str(), nullptr);
  EXPECT_EQ(WriteMachineFolder(taken, SomeFiles()).refusal, RecordRefusal::kFolderNotEmpty);
  // An empty folder of the user's is taken.
  std::wstring empty = root + L"\\empty";
  CreateDirectoryW(empty.c_str(), nullptr);
  EXPECT_TRUE(WriteMachineFolder(empty + L"\\", SomeFiles()).Written());
}

TEST(RecordWine, AFailedRecordingRemovesWhatItMade) {
  std::wstring root = TempRoot();
  std::wstring folder = root + L"\\new\\pc";
  // The second file of the same name cannot be made new: the recording fails.
  std::vector<MachineFolderFile> files = SomeFiles();
  files.push_back(files.back());
  RecordOutcome outcome = WriteMachineFolder(folder, files);
  EXPECT_FALSE(outcome.Written());
  EXPECT_NE(outcome.error, 0u);
  EXPECT_EQ(GetFileAttributesW(folder.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesW((root + L"\\new").c_str()), INVALID_FILE_ATTRIBUTES);
  // A folder of the user's that was there stays, emptied of what was made.
  std::wstring mine = root + L"\\mine";
  ASSERT_TRUE(CreateDirectoryW(mine.c_str(), nullptr));
  EXPECT_FALSE(WriteMachineFolder(mine, files).Written());
  EXPECT_NE(GetFileAttributesW(mine.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesW((mine + L"\\machine.ini").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesW((mine + L"\\tool").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(WriteMachineFolder(mine, SomeFiles()).Written());
  EXPECT_EQ(ReadFileText(mine + L"\\tool\\smbios.txt"), "serial\r\n");
}
