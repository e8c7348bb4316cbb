#include <windows.h>

#include "system/registry.h"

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

bool NativeViewSystem() {
  SYSTEM_INFO info = {};
  GetNativeSystemInfo(&info);
  return UsesNativeRegistryView(info.wProcessorArchitecture);
}

// Found by name at each use: older Windows versions lack these functions.
template <typename Function>
Function Lookup(const char* module, const char* name) {
  HMODULE handle = GetModuleHandleA(module);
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
    auto turnOff = Lookup<RedirectionOff>("kernel32.dll", "Wow64DisableWow64FsRedirection");
    if (!turnOff || !turnOff(&previous)) {
      failed = true;
      return;
    }
    switched = true;
  }
  ~RedirectionOffForRead() {
    if (!switched) return;
    if (auto turnBack = Lookup<RedirectionBack>("kernel32.dll", "Wow64RevertWow64FsRedirection")) turnBack(previous);
  }
  RedirectionOffForRead(const RedirectionOffForRead&) = delete;
  RedirectionOffForRead& operator=(const RedirectionOffForRead&) = delete;
};

void SwitchReflection(HKEY key, const char* name) {
  if (auto function = Lookup<ReflectionSwitch>("advapi32.dll", name)) function(key);
}

// Size query, then the data into that many zeroed bytes. "" when the size
// query fails.
Text QueryValueBytes(HKEY key, const Text& valueName) {
  DWORD size = 0;
  if (RegQueryValueExA(key, valueName.c_str(), nullptr, nullptr, nullptr, &size) != ERROR_SUCCESS) return "";
  Text bytes(size, '\0');
  if (size == 0) return bytes;
  DWORD read = size;
  if (RegQueryValueExA(key, valueName.c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(&bytes[0]), &read) !=
      ERROR_SUCCESS)
    return "";
  bytes.resize(read < size ? read : size);
  return bytes;
}

}  // namespace

Text ReadRegistryBytes(unsigned long root, const Text& valuePath) {
  HKEY rootKey = RootKeyFor(root);
  if (!rootKey) return "";
  RegistryPath path = SplitRegistryPath(valuePath);
  HKEY key = nullptr;
  if (!NativeViewSystem()) {
    if (RegOpenKeyExA(rootKey, path.keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return "";
    Text bytes = QueryValueBytes(key, path.valueName);
    RegCloseKey(key);
    return bytes;
  }
  RedirectionOffForRead redirection;
  if (redirection.failed) return "";
  if (RegOpenKeyExA(rootKey, path.keyPath.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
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
    if (RegOpenKeyExA(rootKey, path.keyPath.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
    DWORD size = 0;
    bool exists = path.valueName.empty() ||
                  (RegQueryValueExA(key, path.valueName.c_str(), nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS &&
                   size > 0);
    RegCloseKey(key);
    return exists ? 1 : 0;
  }
  RedirectionOffForRead redirection;
  if (redirection.failed) return 0;
  if (RegOpenKeyExA(rootKey, path.keyPath.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS) return 0;
  bool exists = true;
  if (!path.valueName.empty()) {
    SwitchReflection(key, "RegDisableReflectionKey");
    DWORD size = 0;
    exists = RegQueryValueExA(key, path.valueName.c_str(), nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS && size > 0;
    SwitchReflection(key, "RegEnableReflectionKey");
  }
  RegCloseKey(key);
  return exists ? 1 : 0;
}
