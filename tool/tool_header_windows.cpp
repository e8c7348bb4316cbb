#include <windows.h>

#include "tool/tool_files.h"
#include "tool/tool_header.h"
#include "tool/win_helpers.h"

#ifndef KX_NAME_DATA_VERSIONS
#define KX_NAME_DATA_VERSIONS ""
#endif

namespace {

typedef BOOL(WINAPI* SetDefaultDllDirectoriesFunction)(DWORD);

Text WindowsVersionText() {
  unsigned major = 0, minor = 0, build = 0;
  if (!ToolWindowsVersion(major, minor, build)) return "";
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build);
}

}  // namespace

void RestrictDllSearch() {
  // Only the system folder: never the tool's own folder or the current one.
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  if (kernel) {
    SetDefaultDllDirectoriesFunction setDirectories = ProcedureCast<SetDefaultDllDirectoriesFunction>(
        GetProcAddress(kernel, "SetDefaultDllDirectories"));
    if (setDirectories) setDirectories(0x00000800 /* LOAD_LIBRARY_SEARCH_SYSTEM32 */);
  }
  SetDllDirectoryW(L"");
}

void AddToolHeader(YamlWriter& writer) {
  // The versions stand in the comment block at the top of each list: every
  // run prints them, so only the head is read (twice the block's size, so
  // that a line starting inside the block is never cut).
  YamlNode& root = writer.root;
  SetYamlText(root, "Version", kToolVersion);
#if defined(_WIN64)
  SetYamlText(root, "Build", "x64");
#else
  SetYamlText(root, "Build", "x86");
#endif
  SetYamlText(root, "NT Version", WindowsVersionText());
  SetYamlNumber(root, "Language ID", GetUserDefaultUILanguage());
  SetYamlNumber(root, "ANSI Code Page", GetACP());
  SetYamlText(root, "PCI ID", IdListVersion(ReadToolFolderFileHead("pci.ids", 2 * kIdListHeadBytes)));
  SetYamlText(root, "USB ID", IdListVersion(ReadToolFolderFileHead("usb.ids", 2 * kIdListHeadBytes)));
  SetYamlText(root, "JEP106 ID", IdListVersion(ReadToolFolderFileHead("jep106.ids", 2 * kIdListHeadBytes)));
  SetYamlText(root, "PNP ID", IdListVersion(ReadToolFolderFileHead("pnp.ids", 2 * kIdListHeadBytes)));
  // The Debian packages the program's device name tables were made from.
  SetYamlText(root, "Name Tables", KX_NAME_DATA_VERSIONS);
}
