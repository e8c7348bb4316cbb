// Scratch folders and whole-file reads for the Windows tests that write
// files: each call makes a folder of its own under the temporary folder.
#pragma once
#include <windows.h>

#include <string>

// A new folder under the temporary folder, named after `prefix`, this
// process and the moment.
inline std::wstring ScratchFolder(const wchar_t* prefix) {
  wchar_t buffer[MAX_PATH + 1] = {};
  DWORD n = GetTempPathW(MAX_PATH, buffer);
  std::wstring root(buffer, n);
  if (!root.empty() && root.back() != L'\\') root += L'\\';
  root += prefix + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount());
  CreateDirectoryW(root.c_str(), nullptr);
  return root;
}

// The file's bytes, or "<missing>" when it cannot be opened.
inline std::string ReadFileText(const std::wstring& path) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return "<missing>";
  std::string content;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(f, buffer, sizeof buffer, &got, nullptr) && got > 0) content.append(buffer, got);
  CloseHandle(f);
  return content;
}
