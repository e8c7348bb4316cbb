#include <windows.h>

#include "system/folders.h"
#include "system/registry.h"
#include "base/code_page.h"

namespace {

using RedirectionOff = BOOL(WINAPI*)(PVOID*);
using RedirectionBack = BOOL(WINAPI*)(PVOID);
using ReflectionSwitch = LONG(WINAPI*)(HKEY);

HKEY RootKeyFor(RegistryRoot root) {
  switch (root) {
    case RegistryRoot::kClassesRoot: return HKEY_CLASSES_ROOT;
    case RegistryRoot::kCurrentConfig: return HKEY_CURRENT_CONFIG;
    case RegistryRoot::kCurrentUser: return HKEY_CURRENT_USER;
    case RegistryRoot::kLocalMachine: return HKEY_LOCAL_MACHINE;
    case RegistryRoot::kUsers: return HKEY_USERS;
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

// Size query, then the data into that many zeroed bytes; the value stays
// unread when the size query fails. Text values (REG_SZ, REG_EXPAND_SZ,
// REG_MULTI_SZ) are read in UTF-16 and handed back in GBK, zero units as zero
// bytes; other values as their raw bytes.
void QueryValue(HKEY key, const Text& valueName, RegistryValue& value) {
  std::wstring name = WideFromText(valueName);
  DWORD type = REG_NONE;
  DWORD size = 0;
  if (RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return;
  Text bytes(size, '\0');
  if (size > 0) {
    DWORD read = size;
    if (RegQueryValueExW(key, name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&bytes[0]), &read) !=
        ERROR_SUCCESS)
      return;
    bytes.resize(read < size ? read : size);
  }
  value.valueRead = true;
  value.type = type;
  if (type != REG_SZ && type != REG_EXPAND_SZ && type != REG_MULTI_SZ) {
    value.bytes = bytes;
    return;
  }
  std::wstring units(bytes.size() / 2, L'\0');
  for (size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                    static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
  value.bytes = TextFromWide(units);
}

// Opens the key by its GBK path.
LONG OpenKey(HKEY root, const Text& keyPath, REGSAM access, HKEY* key) {
  return RegOpenKeyExW(root, WideFromText(keyPath).c_str(), 0, access, key);
}

}  // namespace

RegistryValue ReadRegistryValue(RegistryRoot root, const Text& valuePath) {
  RegistryValue value;
  HKEY rootKey = RootKeyFor(root);
  if (!rootKey) return value;
  RegistryPath path = SplitRegistryPath(valuePath);
  HKEY key = nullptr;
  if (!NativeViewSystem()) {
    if (OpenKey(rootKey, path.keyPath, KEY_READ, &key) != ERROR_SUCCESS) return value;
    value.keyOpened = true;
    QueryValue(key, path.valueName, value);
    RegCloseKey(key);
    return value;
  }
  RedirectionOffForRead redirection;
  if (redirection.failed) return value;
  if (OpenKey(rootKey, path.keyPath, KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS) return value;
  value.keyOpened = true;
  SwitchReflection(key, "RegDisableReflectionKey");
  QueryValue(key, path.valueName, value);
  SwitchReflection(key, "RegEnableReflectionKey");
  RegCloseKey(key);
  return value;
}

Text ReadRegistryBytes(RegistryRoot root, const Text& valuePath) { return ReadRegistryValue(root, valuePath).bytes; }

Text ReadRegistryText(RegistryRoot root, const Text& valuePath) {
  return RegistryValueText(ReadRegistryValue(root, valuePath));
}

unsigned int ReadRegistryInt(RegistryRoot root, const Text& valuePath) {
  return RegistryValueNumber(ReadRegistryValue(root, valuePath));
}

bool RegistryValueExists(RegistryRoot root, const Text& valuePath) {
  return IsRegistryValuePresent(ReadRegistryValue(root, valuePath), valuePath);
}
