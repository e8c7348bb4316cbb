// Test helper for the end-to-end run: reads Kestrix's windows from outside,
// as another program on the same desktop would.
//   kx_window_reader text WINDOW FILE    the first edit control's text of the
//                                        top-level WINDOW, as GBK bytes
//   kx_window_reader rect WINDOW         "left top width height" of the window
//   kx_window_reader child WINDOW ID     the same for its child control ID
//   kx_window_reader redraw WINDOW       repaints the window
//   kx_window_reader scroll WINDOW LINE  scrolls the first edit control so
//                                        that its text's line LINE (from 0,
//                                        counted by line breaks) is on top
//   kx_window_reader state WINDOW        "iconic N enabled N visible N"
//   kx_window_reader restore WINDOW      restores a minimised window
//   kx_window_reader close WINDOW        asks the window to close (WM_CLOSE)
//   kx_window_reader dpi WINDOW FROM TO  tells the window that its monitor's
//                                        scale went from FROM to TO dots per
//                                        inch (WM_DPICHANGED), suggesting its
//                                        rectangle scaled at the same top left
// WINDOW is a title, or class:NAME for a window class (titles outside ASCII
// do not survive the trip through Wine's command line, so tests use classes).
//   kx_window_reader desktop             the desktop folder (Windows path)
//   kx_window_reader list                every visible top-level window:
//                                        class, enabled, rect, title (GBK)
//   kx_window_reader run PROGRAM ARGS... starts PROGRAM with no console and no
//                                        standard handles anywhere, as a
//                                        task or a shortcut would, waits for
//                                        it and prints its exit status
// Texts are written in GBK (code page 936) whatever the system's code page,
// so that runs under other locales compare byte for byte.
// Exit status 0 when found, 1 when not, 2 on bad usage.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <string>

namespace {

std::string Ansi(const std::wstring& text) {
  if (text.empty()) return std::string();
  int bytes = WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
  if (bytes > 0) {
    WideCharToMultiByte(936, 0, text.data(), static_cast<int>(text.size()), &out[0], bytes, nullptr, nullptr);
  }
  return out;
}

std::wstring WindowText(HWND window) {
  LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  if (length <= 0) return std::wstring();
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  LRESULT copied = SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(length + 1), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

void PrintRect(HWND window) {
  RECT r = {};
  GetWindowRect(window, &r);
  std::printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
}

BOOL CALLBACK PrintWindowLine(HWND window, LPARAM) {
  if (!IsWindowVisible(window)) return TRUE;
  wchar_t className[128] = {};
  GetClassNameW(window, className, 128);
  RECT r = {};
  GetWindowRect(window, &r);
  wchar_t title[256] = {};
  GetWindowTextW(window, title, 256);
  std::printf("%s %d %ld %ld %ld %ld %s\n", Ansi(className).c_str(), IsWindowEnabled(window) ? 1 : 0, r.left, r.top,
              r.right - r.left, r.bottom - r.top, Ansi(title).c_str());
  return TRUE;
}

// WM_DPICHANGED carries a pointer to the suggested rectangle, which must lie
// in the window's own process: it is written there for the message.
int SendDpiChanged(HWND window, int from, int to) {
  if (from <= 0 || to <= 0) return 2;
  RECT r = {};
  GetWindowRect(window, &r);
  RECT suggested = {r.left, r.top, r.left + MulDiv(r.right - r.left, to, from),
                    r.top + MulDiv(r.bottom - r.top, to, from)};
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, processId);
  if (!process) return 1;
  void* remote = VirtualAllocEx(process, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  int status = 1;
  if (remote && WriteProcessMemory(process, remote, &suggested, sizeof suggested, nullptr)) {
    DWORD_PTR result = 0;
    status = SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(to, to), reinterpret_cast<LPARAM>(remote),
                                 SMTO_ABORTIFHUNG, 10000, &result)
                 ? 0
                 : 1;
  }
  if (remote) VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  CloseHandle(process);
  return status;
}

// Line LINE of the text (lines end at "\n") as the edit control's own first
// visible line: the control counts wrapped lines, so the line's first
// character is looked up.
int ScrollToLine(HWND edit, int line) {
  if (line < 0) return 2;
  const std::wstring text = WindowText(edit);
  size_t at = 0;
  for (int n = 0; n < line; ++n) {
    at = text.find(L'\n', at);
    if (at == std::wstring::npos) return 1;
    ++at;
  }
  LRESULT target = SendMessageW(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(at), 0);
  LRESULT first = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
  SendMessageW(edit, EM_LINESCROLL, 0, static_cast<LPARAM>(target - first));
  return 0;
}

int Usage() {
  std::fprintf(stderr, "usage: kx_window_reader text WINDOW FILE | rect WINDOW | child WINDOW ID | redraw WINDOW | scroll WINDOW LINE | state WINDOW | restore WINDOW | close WINDOW | dpi WINDOW FROM TO | list | desktop | run PROGRAM ARGS...\n");
  return 2;
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!args) return 2;
  std::wstring command = count > 1 ? args[1] : L"";
  auto findTop = [&](const wchar_t* spec) -> HWND {
    std::wstring name = spec;
    if (name.compare(0, 6, L"class:") == 0) return FindWindowW(name.c_str() + 6, nullptr);
    return FindWindowW(nullptr, spec);
  };
  int status = 2;
  if (command == L"state" && count == 3) {
    HWND window = findTop(args[2]);
    status = window ? 0 : 1;
    if (window) {
      std::printf("iconic %d enabled %d visible %d\n", IsIconic(window) ? 1 : 0, IsWindowEnabled(window) ? 1 : 0,
                  IsWindowVisible(window) ? 1 : 0);
    }
  } else if (command == L"restore" && count == 3) {
    HWND window = findTop(args[2]);
    status = window && ShowWindowAsync(window, SW_RESTORE) ? 0 : 1;
  } else if (command == L"close" && count == 3) {
    HWND window = findTop(args[2]);
    status = window && PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
  } else if (command == L"dpi" && count == 5) {
    HWND window = findTop(args[2]);
    status = window ? SendDpiChanged(window, _wtoi(args[3]), _wtoi(args[4])) : 1;
  } else if (command == L"scroll" && count == 4) {
    HWND window = findTop(args[2]);
    HWND edit = window ? FindWindowExW(window, nullptr, L"Edit", nullptr) : nullptr;
    status = edit ? ScrollToLine(edit, _wtoi(args[3])) : 1;
  } else if (command == L"redraw" && count == 3) {
    HWND window = findTop(args[2]);
    status = window && RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW) ? 0 : 1;
  } else if (command == L"list" && count == 2) {
    EnumWindows(PrintWindowLine, 0);
    status = 0;
  } else if (command == L"run" && count >= 3) {
    // Nothing of this program's console or handles reaches the child.
    FreeConsole();
    std::wstring line = L"\"" + std::wstring(args[2]) + L"\"";
    for (int i = 3; i < count; ++i) line += L" " + std::wstring(args[i]);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    PROCESS_INFORMATION process = {};
    status = 1;
    if (CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr, nullptr, &startup,
                       &process)) {
      WaitForSingleObject(process.hProcess, INFINITE);
      DWORD code = 0;
      GetExitCodeProcess(process.hProcess, &code);
      std::printf("%lu\n", static_cast<unsigned long>(code));
      CloseHandle(process.hThread);
      CloseHandle(process.hProcess);
      status = 0;
    }
  } else if (command == L"desktop" && count == 2) {
    wchar_t folder[MAX_PATH] = {};
    status = SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, folder)) ? 0 : 1;
    if (status == 0) std::printf("%s\n", Ansi(folder).c_str());
  } else if ((command == L"text" && count == 4) || (command == L"rect" && count == 3) ||
             (command == L"child" && count == 4)) {
    HWND window = findTop(args[2]);
    status = 1;
    if (window && command == L"rect") {
      PrintRect(window);
      status = 0;
    } else if (window && command == L"child") {
      HWND child = GetDlgItem(window, _wtoi(args[3]));
      if (child) {
        PrintRect(child);
        status = 0;
      }
    } else if (window) {
      HWND edit = FindWindowExW(window, nullptr, L"Edit", nullptr);
      if (edit) {
        std::string text = Ansi(WindowText(edit));
        FILE* out = _wfopen(args[3], L"wb");
        if (out) {
          status = std::fwrite(text.data(), 1, text.size(), out) == text.size() ? 0 : 1;
          if (std::fclose(out) != 0) status = 1;
        }
      }
    }
  } else {
    status = Usage();
  }
  LocalFree(args);
  return status;
}
