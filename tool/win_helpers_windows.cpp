#include <windows.h>

#include "base/code_page.h"
#include "tool/tool_files.h"
#include "tool/win_helpers.h"

Text ToolRegistryText(const wchar_t* key, const wchar_t* value) {
  ScopedRegistryKey handle;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, handle.Receive()) !=
      ERROR_SUCCESS)
    return "";
  DWORD type = 0;
  DWORD size = 0;
  Text out;
  if (RegQueryValueExW(handle.Get(), value, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ) && size > 0 && size < 65536) {
    std::wstring buffer(size / sizeof(wchar_t) + 1, L'\0');
    DWORD got = size;
    if (RegQueryValueExW(handle.Get(), value, nullptr, &type, reinterpret_cast<BYTE*>(&buffer[0]), &got) ==
        ERROR_SUCCESS) {
      buffer.resize(got / sizeof(wchar_t));
      while (!buffer.empty() && buffer.back() == L'\0') buffer.pop_back();
      out = TextFromWide(buffer);
    }
  }
  return out;
}

long long ToolRegistryNumber(const wchar_t* key, const wchar_t* value) {
  ScopedRegistryKey handle;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, handle.Receive()) !=
      ERROR_SUCCESS)
    return -1;
  DWORD type = 0;
  DWORD data = 0;
  DWORD size = sizeof data;
  long long result = -1;
  if (RegQueryValueExW(handle.Get(), value, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) == ERROR_SUCCESS &&
      type == REG_DWORD && size == sizeof data)
    result = data;
  return result;
}

int ToolFirmwareType() {
  typedef BOOL(WINAPI * GetFirmwareTypeFunction)(DWORD*);
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  GetFirmwareTypeFunction getType =
      kernel ? ProcedureCast<GetFirmwareTypeFunction>(GetProcAddress(kernel, "GetFirmwareType")) : nullptr;
  if (getType) {
    DWORD type = 0;
    if (getType(&type) && (type == 1 || type == 2)) return static_cast<int>(type);
  }
  // Legacy BIOS answers every firmware variable query with ERROR_INVALID_FUNCTION.
  SetLastError(0);
  GetFirmwareEnvironmentVariableW(L"", L"{00000000-0000-0000-0000-000000000000}", nullptr, 0);
  DWORD error = GetLastError();
  if (error == ERROR_INVALID_FUNCTION || error == ERROR_CALL_NOT_IMPLEMENTED) return 1;
  return error ? 2 : 0;
}

int ToolEnablePrivilege(const wchar_t* name) {
  ScopedHandle token;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, token.Receive())) return 0;
  TOKEN_PRIVILEGES privileges = {};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  int ok = 0;
  if (LookupPrivilegeValueW(nullptr, name, &privileges.Privileges[0].Luid)) {
    AdjustTokenPrivileges(token.Get(), FALSE, &privileges, sizeof privileges, nullptr, nullptr);
    ok = GetLastError() == ERROR_SUCCESS;
  }
  return ok;
}

ScopedModule LoadSystemLibrary(const wchar_t* fileName) {
  wchar_t folder[MAX_PATH + 1] = {};
  UINT n = GetSystemDirectoryW(folder, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return ScopedModule();
  std::wstring path(folder, n);
  if (path.back() != L'\\') path += L'\\';
  path += fileName;
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  // Pinned: it stays loaded until the tool ends, whatever frees it. COM,
  // PDH, SetupAPI and the graphics drivers these DLLs bring in keep threads
  // of their own; unloading a DLL under such a thread can fault or hang.
  // The tool runs once and exits, and the process's end cleans up.
  HMODULE pinned = nullptr;
  if (module) GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_PIN, path.c_str(), &pinned);
  return ScopedModule(module);
}

bool ToolWindowsVersion(unsigned& major, unsigned& minor, unsigned& build) {
  typedef LONG(WINAPI * RtlGetVersionFunction)(OSVERSIONINFOW*);
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  RtlGetVersionFunction getVersion =
      ntdll ? ProcedureCast<RtlGetVersionFunction>(GetProcAddress(ntdll, "RtlGetVersion")) : nullptr;
  OSVERSIONINFOW info = {};
  info.dwOSVersionInfoSize = sizeof info;
  if (!getVersion || getVersion(&info) != 0) return false;
  major = info.dwMajorVersion;
  minor = info.dwMinorVersion;
  build = info.dwBuildNumber;
  return true;
}
