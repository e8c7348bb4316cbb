#include <windows.h>

#include "system/folders.h"
#include "system/registry.h"
#include "base/code_page.h"

namespace {

using RedirectionOff = BOOL(WINAPI*)(PVOID*);
using RedirectionBack = BOOL(WINAPI*)(PVOID);
using ReflectionSwitch = LONG(WINAPI*)(HKEY);

HKEY RootKeyFor(unsigned long root) {
  switch (root) {
    case kHkeyClassesRoot: return HKEY_CLASSES_ROOT;
    case kHkeyCurrentConfig: return HKEY_CURRENT_CONFIG;
    case kHkeyCurrentUser: return HKEY_CURRENT_USER;
    case kHkeyLocalMachine: return HKEY_LOCAL_MACHINE;
    case kHkeyUsers: return HKEY_USERS;
  }
  return nullptr;
}

bool NativeViewSystem() { return UsesNativeRegistryView(NativeProcessorArchitecture()); }

// Found by name at each use: older Windows versions lack these functions.
template <typename Function>
Function Lookup(const wchar_t* module, const char* name) {
  HMODULE handle = GetModuleHandleW(module);
  if (!handle) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(handle, name)));
}

// WOW64 file-system redirection switched off for the calling thread for the
// life of the object. A 64-bit process has no redirection: nothing to switch,
// and the read goes ahead. In a 32-bit process a failed switch fails the read.
struct RedirectionOffForRead {
  bool switched = false;
  bool failed = false;
  PVOID previous = nullptr;
  RedirectionOffForRead() {
    if (sizeof(void*) == 8) return;
    auto turnOff = Lookup<RedirectionOff>(L"kernel32.dll", "Wow64DisableWow64FsRedirection");
    if (!turnOff || !turnOff(&previous)) {
      failed = true;
      return;
    }
    switched = true;
  }
  ~RedirectionOffForRead() {
    if (!switched) return;
    if (auto turnBack = Lookup<RedirectionBack>(L"kernel32.dll", "Wow64RevertWow64FsRedirection")) turnBack(previous);
  }
  RedirectionOffForRead(const RedirectionOffForRead&) = delete;
  RedirectionOffForRead& operator=(const RedirectionOffForRead&) = delete;
};

void SwitchReflection(HKEY key, const char* name) {
  if (auto function = Lookup<ReflectionSwitch>(L"advapi32.dll", name)) function(key);
}

// Size query, then the data into that many zeroed bytes. "" when the size
// query fails. Text values (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) are read in
// UTF-16 and handed back in GBK, zero units as zero bytes; other values as
// their raw bytes.
Text QueryValueBytes(HKEY key, const Text& valueName) {
  std::wstring name = WideFromText(valueName);
  DWORD type = REG_NONE;
  DWORD size = 0;
  if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return "";
  Text bytes(size, '\0');
  if (size == 0) return bytes;
  DWORD read = size;
  if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&bytes[0]), &read) !=
      ERROR_SUCCESS)
    return "";
  bytes.resize(read < size ? read : size);
  if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ) return bytes;
  std::wstring units(bytes.size() / 2, L'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                    static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  return TextFromWide(units);
}

// Opens the key by its GBK path.
LONG OpenKey(HKEY root, const Text& keyPath, REGSAM access, HKEY* key) {
  return RegOpenKeyExW(root, WideFromText(keyPath).c_str(), 0, access, key);
}

// Whether the value exists with at least one byte of data.
bool ValueHasData(HKEY key, const Text& valueName) {
  DWORD size = 0;
  return RegQueryValueExW(key, WideFromText(valueName).c_str(), nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS &&
         size > 0;
}

}  // namespace

Text ReadRegistryBytes(unsigned long root, const Text& valuePath) {
  HKEY rootKey = RootKeyFor(root);
  if (!rootKey) return "";
  RegistryPath path = SplitRegistryPath(valuePath);
  HKEY key = nullptr;
  if (!NativeViewSystem()) {
    if (OpenKey(rootKey, path.keyPath, KEY_READ, &key) != ERROR_SUCCESS) return "";
    Text bytes = QueryValueBytes(key, path.valueName);
    RegCloseKey(key);
    return bytes;
  }
  RedirectionOffForRead redirection;
  if (redirection.failed) return "";
  if (OpenKey(rootKey, path.keyPath, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
    return "";
  SwitchReflection(key, "RegDisableReflectionKey");
  Text bytes = QueryValueBytes(key, path.valueName);
  SwitchReflection(key, "RegEnableReflectionKey");
  RegCloseKey(key);
  return bytes;
}

int RegistryValueExists(unsigned long root, const Text& valuePath) {
  HKEY rootKey = RootKeyFor(root);
  if (!rootKey) return 0;
  RegistryPath path = SplitRegistryPath(valuePath);
  bool nativeView = NativeViewSystem();
  HKEY key = nullptr;
  if (!nativeView) {
    if (OpenKey(rootKey, path.keyPath, KEY_READ, &key) != ERROR_SUCCESS) return 0;
    bool exists = path.valueName.empty() || ValueHasData(key, path.valueName);
    RegCloseKey(key);
    return exists ? 1 : 0;
  }
  RedirectionOffForRead redirection;
  if (redirection.failed) return 0;
  if (OpenKey(rootKey, path.keyPath, KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS) return 0;
  bool exists = true;
  if (!path.valueName.empty()) {
    SwitchReflection(key, "RegDisableReflectionKey");
    exists = ValueHasData(key, path.valueName);
    SwitchReflection(key, "RegEnableReflectionKey");
  }
  RegCloseKey(key);
  return exists ? 1 : 0;
}
