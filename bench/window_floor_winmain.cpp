// A window that only shows a report in a text box, with the program's
// manifest, libraries and font: the floor of Kestrix's memory, measured by
// kx_bench_wine.exe the same way as the program itself.
//
//   kx_window_floor.exe REPORT_FILE     (the report's own GBK bytes)
#include <windows.h>

#include <cstdio>
#include <string>

#include "app/ui.h"

namespace {

LRESULT CALLBACK FloorWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

std::string ReadReport(const char* path) {
  std::string text;
  FILE* file = std::fopen(path, "rb");
  if (!file) return text;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  std::fclose(file);
  return text;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
  // The other libraries the program imports, loaded as its imports are.
  for (const wchar_t* name : {L"advapi32.dll", L"shell32.dll", L"shlwapi.dll", L"version.dll"})
    LoadLibraryExW(name, nullptr, 0x00000800 /* LOAD_LIBRARY_SEARCH_SYSTEM32 */);
  std::string path = commandLine ? commandLine : "";
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
  std::string report = ReadReport(path.c_str());
  if (report.empty()) report = "(no report)";

  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = FloorWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = L"KestrixWindowFloor";
  if (!RegisterClassExW(&windowClass)) return 1;
  int dpi = ScreenDpi();
  HWND window = CreateWindowExW(WS_EX_APPWINDOW, windowClass.lpszClassName, L"Kestrix",
                                WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, 100, 100,
                                ScaleToDpi(620, dpi), ScaleToDpi(560, dpi), nullptr, nullptr, instance, nullptr);
  if (!window) return 1;
  HWND box = CreateWindowExW(WS_EX_CLIENTEDGE, L"Edit", L"",
                             WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL, ScaleToDpi(10, dpi),
                             ScaleToDpi(40, dpi), ScaleToDpi(600, dpi), ScaleToDpi(500, dpi), window, nullptr,
                             instance, nullptr);
  HFONT font = CreateUiFont(ScaleToDpi(13, dpi), FW_NORMAL);
  if (box && font) SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  ShowWindow(window, show == SW_HIDE ? SW_SHOWNORMAL : show);
  UpdateWindow(window);
  if (box) SetWindowTextA(box, report.c_str());
  MSG message = {};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (font) DeleteObject(font);
  return 0;
}
