#include <windows.h>

#include "system/environment.h"
#include "system/folders.h"
#include "system/registry.h"

namespace {

template <typename Function>
Function KernelFunction(const char* name) {
  HMODULE kernel = GetModuleHandleA("kernel32.dll");
  if (!kernel) return nullptr;
  return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(kernel, name)));
}

}  // namespace

bool IsWindows7Rtm() {
  const Text key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\";
  return IsWindows7RtmRelease(ReadRegistryText(RegistryRoot::kLocalMachine, key + "CurrentVersion"),
                              ReadRegistryText(RegistryRoot::kLocalMachine, key + "CurrentBuild"));
}

FileRedirectionOff::FileRedirectionOff() {
  if (sizeof(void*) == 8 || !SwitchesFileRedirection(false, Is64BitWindows(), IsWindows7Rtm())) return;
  using TurnOff = BOOL(WINAPI*)(PVOID*);
  auto turnOff = KernelFunction<TurnOff>("Wow64DisableWow64FsRedirection");
  switched_ = turnOff && KernelFunction<BOOL(WINAPI*)(PVOID)>("Wow64RevertWow64FsRedirection") && turnOff(&previous_);
}

FileRedirectionOff::~FileRedirectionOff() {
  if (!switched_) return;
  using TurnBack = BOOL(WINAPI*)(PVOID);
  if (auto turnBack = KernelFunction<TurnBack>("Wow64RevertWow64FsRedirection")) turnBack(previous_);
}
