// The Windows sides of the version reader under Wine: version resources,
// PE headers, the running system's registry, and an installation on a second
// drive letter that the test maps to a folder of its own.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "osinfo/architecture.h"
#include "osinfo/boot_environment.h"
#include "system/file_version.h"
#include "system/installation_files.h"
#include "osinfo/windows_info.h"
#include "system/command_runner.h"
#include "system/environment.h"
#include "system/folders.h"
#include "system/offline_hive.h"
#include "system/pe_image.h"
#include "system/windows_facts.h"
#include "tests/test_paths.h"

namespace {

Text SystemDirectory() {
  char buffer[MAX_PATH] = {};
  GetSystemDirectoryA(buffer, MAX_PATH);
  return buffer;
}

Text NtdllOfThisSystem() { return SystemDirectory() + "\\ntdll.dll"; }
Text RegExe() { return SystemDirectory() + "\\reg.exe"; }

// The running Wine, as the report sees it (no report tool).
WindowsFacts& RunningWindows() {
  static WindowsFacts facts("", RegExe());
  return facts;
}

bool WriteBytes(const Text& path, const Text& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size();
  return CloseHandle(file) && ok;
}

// A small image: MZ, the PE offset at byte 60, "PE\0\0" there and the
// optional-header magic 24 bytes further on, cut to `size` bytes.
Text Image(unsigned peOffset, unsigned magic, size_t size) {
  Text bytes(peOffset + 26 + 64, '\0');
  auto put = [&](size_t at, unsigned value, int count) {
    for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
  };
  put(0, 0x5A4D, 2);
  put(0x3C, peOffset, 4);
  put(peOffset, 0x4550, 4);
  put(peOffset + 24, magic, 2);
  bytes.resize(size);
  return bytes;
}

Text ScratchFolder() {
  Text folder = BuildPath("osinfo-wintest");
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

}  // namespace

TEST(ReadFileVersionWine, NtdllGivesItsFileVersionString) {
  Text message = "(untouched)";
  Text version = ReadFileVersion(NtdllOfThisSystem(), message);
  EXPECT_EQ(message, "(untouched)");
  // The string begins with the four numbers of the fixed version block.
  DWORD ignored = 0;
  DWORD size = GetFileVersionInfoSizeA(NtdllOfThisSystem().c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoA(NtdllOfThisSystem().c_str(), 0, size, block.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, "%u.%u.%u.%u", static_cast<unsigned>(HIWORD(fixed->dwFileVersionMS)),
                static_cast<unsigned>(LOWORD(fixed->dwFileVersionMS)),
                static_cast<unsigned>(HIWORD(fixed->dwFileVersionLS)),
                static_cast<unsigned>(LOWORD(fixed->dwFileVersionLS)));
  EXPECT_EQ(version.substr(0, std::string(numbers).size()), numbers) << version;
}

TEST(ReadFileVersionWine, FilesWithoutVersionResource) {
  Text plain = ScratchFolder() + "\\plain.txt";
  ASSERT_TRUE(WriteBytes(plain, "no version here\r\n"));
  for (const Text& path : {plain, ScratchFolder() + "\\missing.dll", Text("")}) {
    Text message;
    EXPECT_EQ(ReadFileVersion(path, message), "") << path;
    EXPECT_EQ(message, kVersionSizeFailed) << path;
  }
}

TEST(PeImageWine, MapsTheFileAndReadsOnlyItsBytes) {
  // 64-bit Wine: a 64-bit process reads the native ntdll.dll, a 32-bit one
  // the WOW64 copy (the system folder is redirected for it).
  EXPECT_EQ(IsPe32PlusImage(NtdllOfThisSystem()), sizeof(void*) == 8);
  const struct { const char* name; Text bytes; int expected; } cases[] = {
      {"pe32plus.dll", Image(0x80, 0x20B, 0x80 + 26), 1},
      {"image (x64) & copy.dll", Image(0x80, 0x20B, 0x80 + 26), 1},
      {"pe32.dll", Image(0x80, 0x10B, 0x80 + 26), 0},
      {"truncated.dll", Image(0x80, 0x20B, 0x80 + 25), 0},
      {"beyond.dll", Image(0x80, 0x20B, 0x80 + 26), 0},
      {"empty.dll", Text(), 0},
      {"text.dll", Text(4096, 'M'), 0},
  };
  for (const auto& c : cases) {
    Text bytes = c.bytes;
    if (Text(c.name) == "beyond.dll") {
      bytes = Image(0x80, 0x20B, 0x80 + 26);
      bytes[0x3C] = '\xF0', bytes[0x3D] = '\xFF', bytes[0x3E] = '\xFF', bytes[0x3F] = '\x7F';
    }
    Text path = ScratchFolder() + "\\" + c.name;
    ASSERT_TRUE(WriteBytes(path, bytes)) << c.name << " " << GetLastError();
    EXPECT_EQ(IsPe32PlusImage(path), c.expected != 0) << c.name;
    // The file was released: it can be replaced at once.
    EXPECT_TRUE(DeleteFileA(path.c_str())) << c.name;
  }
  EXPECT_FALSE(IsPe32PlusImage(ScratchFolder() + "\\missing.dll"));
  EXPECT_FALSE(IsPe32PlusImage(ScratchFolder()));
}

namespace {

// Values the test sets, put back as they were when the test ends.
class SavedValues {
 public:
  explicit SavedValues(const char* key) : key_(key) {}
  ~SavedValues() {
    HKEY key = Open();
    if (!key) return;
    for (const auto& value : saved_) {
      if (value.existed)
        RegSetValueExA(key, value.name.c_str(), 0, value.type, reinterpret_cast<const BYTE*>(value.data.data()),
                       static_cast<DWORD>(value.data.size()));
      else
        RegDeleteValueA(key, value.name.c_str());
    }
    RegCloseKey(key);
  }
  void SetText(const char* name, const Text& text) { Set(name, REG_SZ, text + '\0'); }
  void SetDword(const char* name, DWORD number) { Set(name, REG_DWORD, Text(reinterpret_cast<char*>(&number), 4)); }
  void Remove(const char* name) {
    Save(name);
    HKEY key = Open();
    ASSERT_NE(key, nullptr);
    RegDeleteValueA(key, name);
    RegCloseKey(key);
  }

 private:
  struct Value {
    Text name;
    bool existed;
    DWORD type;
    Text data;
  };
  HKEY Open() {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key_, 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
      return nullptr;
    return key;
  }
  void Save(const char* name) {
    for (const auto& value : saved_)
      if (value.name == name) return;
    HKEY key = Open();
    Value value{name, false, 0, ""};
    DWORD size = 0;
    if (key && RegQueryValueExA(key, name, nullptr, &value.type, nullptr, &size) == ERROR_SUCCESS) {
      value.data.assign(size, '\0');
      value.existed = RegQueryValueExA(key, name, nullptr, &value.type, reinterpret_cast<BYTE*>(&value.data[0]),
                                       &size) == ERROR_SUCCESS;
      value.data.resize(size);
    }
    if (key) RegCloseKey(key);
    saved_.push_back(value);
  }
  void Set(const char* name, DWORD type, const Text& data) {
    Save(name);
    HKEY key = Open();
    ASSERT_NE(key, nullptr);
    ASSERT_EQ(RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()),
                             static_cast<DWORD>(data.size())),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  const char* key_;
  std::vector<Value> saved_;
};

const char kNtKey[] = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
const char kStateKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Setup\\State";

}  // namespace

TEST(WindowsInfoWine, RunningSystemFromTheValuesTheTestSets) {
  Text message;
  Text ntdll = ReadFileVersion(NtdllOfThisSystem(), message);
  ASSERT_EQ(ntdll.substr(0, 4), "6.1.") << "expected Wine's Windows 7 ntdll, got " << ntdll;
  Text drive = SystemDriveRoot(RunningWindows());
  ASSERT_FALSE(drive.empty());
  {
    SavedValues nt(kNtKey), state(kStateKey);
    nt.SetText("ProductName", "Windows 7 Ultimate");
    nt.SetText("EditionID", "Ultimate");
    nt.SetText("CurrentVersion", "6.1");
    nt.SetText("CurrentBuildNumber", "7601");
    nt.SetDword("UBR", 24544);
    nt.SetText("BuildLabEx", "7601.24214.amd64fre.win7sp1_ldr.180807-0600");
    nt.Remove("DisplayVersion");
    nt.SetText("CSDVersion", "Service Pack 1");
    nt.SetDword("InstallDate", 1300000000);
    state.SetText("ImageState", "IMAGE_STATE_COMPLETE");
    Text version = "-", installDate = "-", displayVersion = "-";
    Text name = GetWindowsInfo(RunningWindows(), drive, version, installDate, displayVersion);
    EXPECT_EQ(name, "Windows 7 旗舰版 64位");
    EXPECT_EQ(version, "6.1.7601.24544");
    EXPECT_EQ(installDate, "2011-03-13 15:06:40");
    EXPECT_EQ(displayVersion, "SP1");

    // Without UBR the build lab gives the revision; without both the
    // service-pack build; without all three ntdll.dll's fourth number.
    nt.Remove("UBR");
    name = GetWindowsInfo(RunningWindows(), drive, version, installDate, displayVersion);
    EXPECT_EQ(version, "6.1.7601.24214");
    nt.Remove("BuildLabEx");
    nt.SetText("CSDBuildNumber", "1130");
    GetWindowsInfo(RunningWindows(), drive, version, installDate, displayVersion);
    EXPECT_EQ(version, "6.1.7601.1130");
    nt.Remove("CSDBuildNumber");
    GetWindowsInfo(RunningWindows(), drive, version, installDate, displayVersion);
    TextList parts = SplitText(ntdll, ".");
    ASSERT_GT(parts.size(), 3u) << ntdll;
    Text fourth = parts[3].substr(0, parts[3].find(' '));  // before a bracketed build label
    EXPECT_EQ(version, "6.1.7601." + fourth);

    nt.SetText("ProductName", "Windows 10 Enterprise");
    nt.SetText("EditionID", "IoTEnterprise");
    nt.SetText("DisplayVersion", "22H2");
    state.SetText("ImageState", "IMAGE_STATE_UNDEPLOYABLE");
    name = GetWindowsInfo(RunningWindows(), drive, version, installDate, displayVersion);
    EXPECT_EQ(name, "Windows 10 IoT企业版 64位");
    EXPECT_EQ(installDate, "未安装");
    EXPECT_EQ(displayVersion, "22H2");
  }
  EXPECT_TRUE(IsWindows7OrLaterRelease(RunningWindows().NtdllVersion(drive)));
  EXPECT_FALSE(IsWindows10Release(RunningWindows().NtdllVersion(drive)));
  EXPECT_FALSE(IsWindows11Release(RunningWindows().NtdllVersion(drive)));
}

namespace {

// Runs a Linux program through Wine (which starts ELF files as they are).
bool RunUnix(const Text& commandLine) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  std::vector<char> line(commandLine.begin(), commandLine.end());
  line.push_back('\0');
  if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

// Waits (by polling, without a deadline that decides the result) until the
// path exists or not.
bool WaitForPath(const Text& path, bool present) {
  for (int i = 0; i < 400; ++i) {
    if ((GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) == present) return true;
    Sleep(25);
  }
  return false;
}

// A second drive letter mapped to a build folder through the Wine prefix's
// dosdevices links, holding an offline installation's files.
struct OfflineDrive {
  Text letter, link, unixFolder;
  bool ready = false;
  OfflineDrive() {
    char prefix[1024] = {};
    if (!GetEnvironmentVariableA("WINEPREFIX", prefix, sizeof prefix) || prefix[0] != '/') return;
    if (GetFileAttributesA("Z:\\bin\\ln") == INVALID_FILE_ATTRIBUTES) return;
    for (char c = 'M'; c < 'Y' && letter.empty(); ++c)
      if (GetDriveTypeA((Text(1, c) + ":\\").c_str()) == DRIVE_NO_ROOT_DIR) letter = Text(1, c);
    if (letter.empty()) return;
    unixFolder = Text(KX_BINARY_DIR) + "/osinfo-offline";
    Text folder = "Z:" + unixFolder;
    for (const char* sub : {"", "\\Windows", "\\Windows\\System32", "\\Windows\\System32\\config"})
      CreateDirectoryA((folder + sub).c_str(), nullptr);
    link = Text(prefix) + "/dosdevices/" + Text(1, static_cast<char>(letter[0] - 'A' + 'a')) + ":";
    ready = RunUnix("Z:\\bin\\ln -sfn " + unixFolder + " " + link) && WaitForPath(letter + ":\\Windows", true);
  }
  ~OfflineDrive() {
    if (!link.empty()) {
      RunUnix("Z:\\bin\\rm -f " + link);
      WaitForPath(letter + ":\\", false);
    }
  }
  Text Path(const Text& rest) const { return "Z:" + unixFolder + rest; }
};

// Values under HKLM\OrvTarnSystemVer, where a loaded hive would appear.
struct TemporaryHiveKey {
  bool made = false;
  TemporaryHiveKey() {
    HKEY key = nullptr;
    made = RegCreateKeyExA(HKEY_LOCAL_MACHINE, "OrvTarnSystemVer", 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY,
                           nullptr, &key, nullptr) == ERROR_SUCCESS;
    if (made) RegCloseKey(key);
  }
  ~TemporaryHiveKey() {
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, "OrvTarnSystemVer");
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "OrvTarnSystemVer");
  }
  void Set(const char* keyPath, const char* name, DWORD type, const Text& data) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, (Text("OrvTarnSystemVer\\") + keyPath).c_str(), 0, nullptr, 0,
                              KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExA(key, name, 0, type, reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()));
    RegCloseKey(key);
  }
};

bool KeyExists(const char* path) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

}  // namespace

// Wine's reg.exe knows no LOAD or UNLOAD: the hive never mounts, so the
// installation reads as a failed load would, unless the test fills the
// temporary key itself the way a mounted hive would.
TEST(WindowsInfoWine, OfflineInstallationOnAnotherDrive) {
  OfflineDrive drive;
  if (!drive.ready) GTEST_SKIP() << "no second drive letter can be mapped here";
  ASSERT_TRUE(WriteBytes(drive.Path("/Windows/System32/config/SOFTWARE"), Text("regf") + Text(4092, '\0')));
  ASSERT_TRUE(WriteBytes(drive.Path("/Windows/System32/NTDLL.DLL"), Image(0x80, 0x10B, 0x80 + 26)));
  ASSERT_TRUE(WriteBytes(drive.Path("/Windows/orvsystem.dat"), "[Config]\r\nName=PE, Kestrix Rescue \r\n"));
  Text root = drive.letter + ":\\";
  ASSERT_FALSE(IsRunningSystemDrive(RunningWindows(), root));
  EXPECT_EQ(InstallationFileExists(drive.letter + ":\\Windows\\System32\\config\\SOFTWARE"), 1);
  EXPECT_EQ(ReadMarkerName(RunningWindows(), root), " [Kestrix Rescue]");
  EXPECT_EQ(SystemArchitectureLabel(RunningWindows(), root), " 32位");

  // The load fails: only the labels remain and no version line is made.
  Text version = "-", installDate = "-", displayVersion = "-";
  EXPECT_EQ(GetWindowsInfo(RunningWindows(), root, version, installDate, displayVersion), " 32位 [Kestrix Rescue]");
  EXPECT_EQ(version, "");
  EXPECT_EQ(installDate, "未安装");
  EXPECT_EQ(displayVersion, "");
  EXPECT_FALSE(KeyExists("OrvTarnSystemVer"));

  {
    TemporaryHiveKey hive;
    if (!hive.made) GTEST_SKIP() << "keys cannot be made under HKEY_LOCAL_MACHINE here";
    const char* nt = "Microsoft\\Windows NT\\CurrentVersion";
    hive.Set(nt, "ProductName", REG_SZ, Text("Windows 7 Professional") + '\0');
    hive.Set(nt, "CurrentVersion", REG_SZ, Text("6.1") + '\0');
    hive.Set(nt, "CurrentBuildNumber", REG_SZ, Text("7601") + '\0');
    hive.Set(nt, "CSDVersion", REG_SZ, Text("Service Pack 1") + '\0');
    DWORD installed = 1300000000;
    hive.Set(nt, "InstallDate", REG_DWORD, Text(reinterpret_cast<char*>(&installed), 4));
    hive.Set("Microsoft\\Windows\\CurrentVersion\\Setup\\State", "ImageState", REG_SZ,
             Text("IMAGE_STATE_COMPLETE") + '\0');
    Text name = GetWindowsInfo(RunningWindows(), drive.letter, version, installDate, displayVersion);
    EXPECT_EQ(name, "Windows 7 专业版 32位 [Kestrix Rescue]");
    EXPECT_EQ(version, "6.1.7601");  // the installation's ntdll.dll has no version resource
    EXPECT_EQ(installDate, "2011-03-13 15:06:40");
    EXPECT_EQ(displayVersion, "SP1");
  }
}

// cmd.exe receives reg.exe's path and the hive path in quotes: a reg.exe in a
// folder with a blank runs just like the system's own.
TEST(WindowsInfoWine, RegCommandLinesSurviveBlanksInPaths) {
  Text folder = ScratchFolder() + "\\with blank";
  CreateDirectoryA(folder.c_str(), nullptr);
  Text copy = folder + "\\reg.exe";
  ASSERT_TRUE(CopyFileA(RegExe().c_str(), copy.c_str(), FALSE));
  Text expected = RunConsoleCommand(OfflineHiveUnloadCommand(RegExe()));
  EXPECT_FALSE(expected.empty());
  // reg.exe itself answered (Wine's knows no UNLOAD), not cmd.exe's "not a
  // command" message that would name the program.
  EXPECT_EQ(FindText(expected, "reg.exe", 1, true), -1) << expected;
  EXPECT_EQ(RunConsoleCommand(OfflineHiveUnloadCommand(copy)), expected);
  EXPECT_EQ(RunConsoleCommand(OfflineHiveLoadCommand(copy, "Q:\\")),
            RunConsoleCommand(OfflineHiveLoadCommand(RegExe(), "Q:\\")));
  DeleteFileA(copy.c_str());
}
