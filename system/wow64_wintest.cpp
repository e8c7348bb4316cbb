// What the running process sees of WOW64, in each build: the x64 tests run
// as a 64-bit process, the i686 tests as a 32-bit process on 64-bit Windows
// (the 32-bit lane, docs/wine32.md), so each side is asserted for real.
#include <windows.h>

#include <gtest/gtest.h>

#include "system/environment.h"
#include "system/folders.h"
#include "system/pe_image.h"
#include "system/registry.h"
#include "system/system_library.h"

namespace {

const bool kThisIs32Bit = sizeof(void*) == 4;

bool IsWow64ProcessHere() {
  BOOL wow64 = FALSE;
  return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

}  // namespace

TEST(Wow64, TheProcessRunsOn64BitWindowsThroughWow64OnlyWhenItIs32Bit) {
  EXPECT_TRUE(Is64BitWindows());
  EXPECT_EQ(IsWow64ProcessHere(), kThisIs32Bit);
  SYSTEM_INFO native = {};
  GetNativeSystemInfo(&native);
  EXPECT_EQ(native.wProcessorArchitecture, PROCESSOR_ARCHITECTURE_AMD64);
  SYSTEM_INFO own = {};
  GetSystemInfo(&own);
  EXPECT_EQ(own.wProcessorArchitecture, kThisIs32Bit ? PROCESSOR_ARCHITECTURE_INTEL : PROCESSOR_ARCHITECTURE_AMD64);
  // The 64-bit report tool, whichever the parent's bitness.
  EXPECT_EQ(NativeProcessorArchitecture(), PROCESSOR_ARCHITECTURE_AMD64);
  EXPECT_TRUE(UsesX64ReportTool(NativeProcessorArchitecture()));
}

TEST(Wow64, IsWow64Process2NamesTheEmulatedAndTheNativeMachine) {
  using Wow64Process2Function = BOOL(WINAPI*)(HANDLE, USHORT*, USHORT*);
  auto isWow64Process2 = ProcedureOf<Wow64Process2Function>(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process2");
  if (!isWow64Process2) GTEST_SKIP() << "this system has no IsWow64Process2 (before Windows 10 1709)";
  USHORT process = 0xFFFF, native = 0;
  ASSERT_TRUE(isWow64Process2(GetCurrentProcess(), &process, &native));
  // IMAGE_FILE_MACHINE_UNKNOWN for a process that is not under WOW64.
  EXPECT_EQ(process, kThisIs32Bit ? IMAGE_FILE_MACHINE_I386 : IMAGE_FILE_MACHINE_UNKNOWN);
  EXPECT_EQ(native, IMAGE_FILE_MACHINE_AMD64);
}

TEST(Wow64, TheSystemFolderIsRedirectedFor32BitProcessesUntilSwitchedOff) {
  const Text ntdll = SystemFolder() + "ntdll.dll";
  // A 32-bit process reads the 32-bit files (SysWOW64) under the system
  // folder's name while redirection is on.
  EXPECT_EQ(IsPe32PlusImage(ntdll), !kThisIs32Bit);
  {
    FileRedirectionOff off;
    EXPECT_EQ(off.switched(), kThisIs32Bit);
    EXPECT_TRUE(IsPe32PlusImage(ntdll));
  }
  EXPECT_EQ(IsPe32PlusImage(ntdll), !kThisIs32Bit);
  wchar_t wow64Folder[MAX_PATH] = {};
  EXPECT_GT(GetSystemWow64DirectoryW(wow64Folder, MAX_PATH), 0u);
}

TEST(Wow64, SysnativeReachesTheNativeSystemFolderOnlyFromA32BitProcess) {
  const Text cmd = WindowsFolder() + "sysnative\\cmd.exe";
  if (kThisIs32Bit) {
    EXPECT_NE(GetFileAttributesA(cmd.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(IsPe32PlusImage(cmd));
  } else {
    EXPECT_EQ(GetFileAttributesA(cmd.c_str()), INVALID_FILE_ATTRIBUTES);
  }
  // The bcdedit the report runs, qualified as it runs it.
  EXPECT_EQ(QualifyPath(SystemBcdeditPath(WindowsFolder(), SystemFolder(), IsWow64ProcessHere())),
            kThisIs32Bit ? WindowsFolder() + "sysnative\\bcdedit.exe" : SystemFolder() + "bcdedit.exe");
}

TEST(Wow64, TheRegistryReaderReadsThe64BitViewThatA32BitProcessDoesNotSeeByDefault) {
  const char key[] = "SOFTWARE\\KestrixWow64View";
  HKEY created = nullptr;
  ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr,
                            &created, nullptr),
            ERROR_SUCCESS);
  const char text[] = "64-bit view";
  RegSetValueExA(created, "View", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text);
  RegCloseKey(created);
  // Without a view flag a process opens its own view: the 32-bit one
  // (Wow6432Node) for a 32-bit process.
  HKEY plain = nullptr;
  LONG opened = RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_READ, &plain);
  if (opened == ERROR_SUCCESS) RegCloseKey(plain);
  EXPECT_EQ(opened == ERROR_SUCCESS, !kThisIs32Bit);
  EXPECT_EQ(ReadRegistryText(RegistryRoot::kLocalMachine, Text(key) + "\\View"), "64-bit view");
  RegDeleteKeyExA(HKEY_LOCAL_MACHINE, key, KEY_WOW64_64KEY, 0);
}

TEST(Wow64, TheProcessorArchitectureVariablesNameTheNativeMachineToA32BitProcess) {
  char own[32] = {}, native[32] = {};
  GetEnvironmentVariableA("PROCESSOR_ARCHITECTURE", own, sizeof own);
  DWORD nativeLength = GetEnvironmentVariableA("PROCESSOR_ARCHITEW6432", native, sizeof native);
  if (kThisIs32Bit) {
    EXPECT_STREQ(own, "x86");
    EXPECT_STREQ(native, "AMD64");
  } else {
    EXPECT_STREQ(own, "AMD64");
    EXPECT_EQ(nativeLength, 0u);
  }
}

TEST(Wow64, TheWholePhysicalMemoryIsSeenWhateverTheBitness) {
  // Windows answers GlobalMemoryStatusEx with the whole physical memory to
  // every process, 32-bit and not large-address aware included (only the old
  // GlobalMemoryStatus holds such a program to 2 GB); only the user address
  // space (ullTotalVirtual) is the process's own. A total below the free
  // memory is a size cut short on its way to the process.
  MEMORYSTATUSEX status = {};
  status.dwLength = sizeof status;
  ASSERT_TRUE(GlobalMemoryStatusEx(&status));
  EXPECT_GE(status.ullTotalPhys, status.ullAvailPhys);
  if (kThisIs32Bit) {
    EXPECT_LE(status.ullTotalVirtual, 4ull << 30);
  }
}
