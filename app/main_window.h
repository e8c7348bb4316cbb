// The main window: the title strip with its "保存到桌面" action and picture
// buttons, and the report text box below it.
#pragma once
#include <windows.h>

#include "app/record.h"

constexpr wchar_t kMainWindowClass[] = L"KestrixMain";
constexpr int kReportBoxId = 1001;
constexpr int kMinimiseButtonId = 1002;
constexpr int kCloseButtonId = 1003;
constexpr int kSaveButtonId = 1004;  // "保存到桌面", Alt+S

// Opens the main window and runs the message loop until the program ends;
// with a /record request the report's facts are also written to its folder.
// Returns the exit code.
int RunMainWindow(HINSTANCE instance, int show, const RecordRequest& record);

// The report text box of this process's main window, or nullptr once the
// window is gone. Callable from any thread.
HWND FindReportBox();
