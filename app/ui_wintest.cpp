// The frame handling the main window and the prompt window share, on a
// plain test window (skipped where there is no window system).
#include <windows.h>

#include <gtest/gtest.h>

#include "app/ui.h"
#include "base/scoped_win.h"

namespace {

WindowFrame g_frame;

LRESULT CALLBACK FramedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (HandleFrameMessage(window, message, wParam, lParam, g_frame, result)) return result;
  return DefWindowProcW(window, message, wParam, lParam);
}

// A 300 x 200 popup at (100, 100) with the frame handling, or nullptr.
HWND MakeFramedWindow() {
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = FramedWindowProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"KestrixFrameTest";
  RegisterClassExW(&windowClass);
  return CreateWindowExW(0, L"KestrixFrameTest", L"", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr,
                         windowClass.hInstance, nullptr);
}

LRESULT HitAt(HWND window, int clientX, int clientY) {
  POINT point = {clientX, clientY};
  ClientToScreen(window, &point);
  return SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
}

}  // namespace

TEST(WindowFrame, TitleStripDragsExceptOverItsAction) {
  HWND window = MakeFramedWindow();
  if (!window) GTEST_SKIP() << "no window system (no X display under Wine)";
  g_frame = WindowFrame();
  g_frame.titleBottom = 40;
  g_frame.noDrag = {200, 0, 260, 40};
  const struct {
    int x, y;
    LRESULT hit;
  } cases[] = {{10, 10, HTCAPTION}, {10, 39, HTCAPTION}, {199, 5, HTCAPTION}, {200, 5, HTCLIENT},
               {259, 39, HTCLIENT}, {260, 5, HTCAPTION}, {10, 40, HTCLIENT}, {150, 150, HTCLIENT}};
  for (const auto& c : cases) EXPECT_EQ(HitAt(window, c.x, c.y), c.hit) << c.x << "," << c.y;
  // Outside the window the system's answer stands.
  EXPECT_NE(SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(20, 20)), HTCAPTION);
  // A default frame drags nowhere; the background is always the window's.
  g_frame = WindowFrame();
  EXPECT_EQ(HitAt(window, 10, 10), HTCLIENT);
  EXPECT_EQ(SendMessageW(window, WM_ERASEBKGND, 0, 0), 1);
  DestroyWindow(window);
}

TEST(WindowFrame, TextBoxesAreBlackOnWhite) {
  HWND window = MakeFramedWindow();
  if (!window) GTEST_SKIP() << "no window system (no X display under Wine)";
  HWND box = CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 50, 100, 20, window, nullptr, nullptr, nullptr);
  HWND other = CreateWindowExW(0, L"EDIT", L"", WS_CHILD, 0, 80, 100, 20, window, nullptr, nullptr, nullptr);
  ASSERT_TRUE(box && other);
  ScopedBrush white(CreateSolidBrush(kWhite));
  ScopedMemoryDc dc(CreateCompatibleDC(nullptr));
  auto colourFor = [&](HWND control) {
    SetTextColor(dc.Get(), RGB(1, 2, 3));
    SetBkColor(dc.Get(), RGB(4, 5, 6));
    return SendMessageW(window, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.Get()),
                        reinterpret_cast<LPARAM>(control));
  };
  const LRESULT ours = reinterpret_cast<LRESULT>(white.Get());
  g_frame = WindowFrame();
  g_frame.white = white.Get();
  g_frame.onlyControl = box;
  EXPECT_EQ(colourFor(box), ours);
  EXPECT_EQ(GetTextColor(dc.Get()), kBlack);
  EXPECT_EQ(GetBkColor(dc.Get()), kWhite);
  EXPECT_NE(colourFor(other), ours);  // only the one control
  g_frame.onlyControl = nullptr;
  EXPECT_EQ(colourFor(other), ours);  // every control
  g_frame = WindowFrame();
  EXPECT_NE(colourFor(box), ours);    // no brush: the system's colours
  DestroyWindow(window);
}
