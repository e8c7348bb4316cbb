// Pieces that the main window and the prompt window share: conversions of
// ANSI texts for the wide window calls, fonts, pixel scaling and the picture
// button control.
#pragma once
#include <windows.h>

#include <string>

#include "base/text.h"

// The program's colours.
constexpr COLORREF kTitleBlue = RGB(26, 155, 249);
constexpr COLORREF kTitleBlueDark = RGB(26, 145, 239);
constexpr COLORREF kCloseRed = RGB(255, 0, 0);
constexpr COLORREF kButtonBluePressed = RGB(18, 128, 214);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// The program's GBK texts to and from UTF-16 for the wide window calls
// (code page 936 whatever the system's code page).
std::wstring WideFromAnsi(const Text& text);
Text AnsiFromWide(const std::wstring& text);

// Design pixels (96 DPI) to device pixels at `dpi`, and back.
int ScaleToDpi(int designPixels, int dpi);
int ScaleFromDpi(int devicePixels, int dpi);
// Dots per inch of the screen the program starts on.
int ScreenDpi();
// Dots per inch of the monitor the window is on (GetDpiForWindow, Windows 10
// 1607 and later), else of the screen.
int WindowDpi(HWND window);
// A system metric (SM_CXICON and so on) at `dpi`.
int SystemMetricForDpi(int index, int dpi);

// A readable Chinese user-interface font of `pixelHeight` (em height, device
// pixels): Microsoft YaHei UI where it exists, then Microsoft YaHei, the
// WenQuanYi font of Wine installations, SimSun, else the default GUI font.
// The caller deletes it.
HFONT CreateUiFont(int pixelHeight, int weight);

// A picture button: three images of the button's size, shown when the mouse
// is away, over the button, or pressing it. A click sends WM_COMMAND with
// BN_CLICKED and the control's identifier to the parent. The images stay the
// caller's; they must outlive the button.
struct PictureButtonImages {
  HBITMAP normal = nullptr;
  HBITMAP hover = nullptr;
  HBITMAP pressed = nullptr;
};
HWND CreatePictureButton(HWND parent, int id, const wchar_t* accessibleName, int left, int top,
                         int width, int height, const PictureButtonImages& images);

// Gives the button other images (after a change of scale) and repaints it.
void SetPictureButtonImages(HWND button, const PictureButtonImages& images);

// A window's place and size on the screen.
RECT WindowRectOf(HWND window);
// WM_NEXTDLGCTL of a window that IsDialogMessage drives: focus to the
// control named (LOWORD(lParam) set) or to the next or previous tab stop.
void MoveDialogFocus(HWND window, WPARAM wParam, LPARAM lParam);

// The frame the main window and the prompt window share: no system title
// bar, a title strip drawn by the window (above `titleBottom`, client
// pixels) that drags the window except over `noDrag`, and text boxes in
// black on white (`white`, for the control `onlyControl` or, when that is
// nullptr, for every control). A default frame drags nowhere and colours
// nothing.
struct WindowFrame {
  int titleBottom = 0;
  RECT noDrag = {0, 0, 0, 0};
  HBRUSH white = nullptr;
  HWND onlyControl = nullptr;
};
// Handles WM_ERASEBKGND (the window paints everything itself),
// WM_CTLCOLORSTATIC / WM_CTLCOLOREDIT, WM_NCHITTEST and WM_NCLBUTTONDBLCLK on
// the title strip (the window has one size) for such a window: true, with
// `result` set, when the message was handled.
bool HandleFrameMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const WindowFrame& frame,
                        LRESULT& result);

// Fills `rect` with a solid colour.
void FillWithColour(HDC dc, const RECT& rect, COLORREF colour);
