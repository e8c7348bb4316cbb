// The report text box seam against a real edit control of a window named as
// the main window, written from another thread as the report worker does.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "app/main_window.h"
#include "app/report_box.h"

namespace {

TEST(ReportBoxWindows, NoWindowMeansNothingHappens) {
  // Skips when a real main window is open, since the calls would then change its box.
  if (FindReportBox()) GTEST_SKIP() << "a main window is open";
  SetReportBoxText("系统名称: 未知");
  ShowReportBoxVerticalScrollBar();
  EXPECT_EQ(ReportBoxText(), Text());
}

TEST(ReportBoxWindows, WorkerWritesTheMainWindowsBox) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kMainWindowClass;
  RegisterClassExW(&windowClass);
  // The window takes the main window's class and the box its control id, so FindReportBox returns
  // this box, as checked below.
  HWND main = CreateWindowExW(0, kMainWindowClass, L"Kestrix", WS_POPUP, 0, 0, 540, 500, nullptr, nullptr, instance,
                              nullptr);
  if (!main) GTEST_SKIP() << "no window system (no X display under Wine)";
  // The box is made without WS_VSCROLL, so the style check at the end shows that the worker's call
  // added the scroll bar.
  HWND box = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | ES_MULTILINE | ES_READONLY, 1, 33, 538, 465, main,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kReportBoxId)), instance, nullptr);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(FindReportBox(), box);

  const Text report = "系统名称: Windows 10 专业版\r\n计算机名: 未知\r\n\r\n硬盘信息: 未知\r\n\r\n";
  std::atomic<bool> done(false);
  Text readBack;
  std::thread worker([&] {
    // The first text is replaced whole by the second, so the read-back must equal the report
    // alone.
    SetReportBoxText("正在获取硬件信息,请稍候...");
    SetReportBoxText(report);
    readBack = ReportBoxText();
    ShowReportBoxVerticalScrollBar();
    done = true;
  });
  // The window's thread serves the worker's messages.
  while (!done) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    // Sleeps between sweeps so the loop does not spin while the worker has nothing to send.
    Sleep(1);
  }
  worker.join();
  EXPECT_EQ(readBack, report);
  EXPECT_EQ(ReportBoxText(), report);
  EXPECT_TRUE(GetWindowLongW(box, GWL_STYLE) & WS_VSCROLL);

  DestroyWindow(main);
  // Once the window is destroyed the box is gone: writing does nothing and reading gives empty
  // text.
  EXPECT_EQ(FindReportBox(), nullptr);
  SetReportBoxText("after the window is gone");
  EXPECT_EQ(ReportBoxText(), Text());
  UnregisterClassW(kMainWindowClass, instance);
}

}  // namespace
