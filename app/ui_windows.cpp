/*
 * Windows implementations of the pieces the windows share. They cover GBK and UTF-16 conversion,
 * scaling with MulDiv, DPI queries that look up newer user32 functions at run time and fall back
 * to the screen, font choice by probing font families, message handling for title-less frames, and
 * a picture button. CreatePictureButton registers the button class once, recording the system
 * BUTTON procedure in g_systemButtonProc. It passes the images through the create parameters.
 * WM_NCCREATE allocates a PictureButtonState kept in GWLP_USERDATA, and WM_NCDESTROY frees it.
 * Mouse and key messages update that state and invalidate the button, WM_PAINT picks an image from
 * the state, and most messages continue on to the system button procedure.
 */
#include "app/ui.h"

#include <new>

#include "base/code_page.h"
#include "base/scoped_win.h"

std::wstring WideFromAnsi(const Text& text) { return WideFromText(text); }

Text AnsiFromWide(const std::wstring& text) { return TextFromWide(text); }

// MulDiv rounds to the nearest integer, so 10 design pixels at 144 DPI become 15.
int ScaleToDpi(int designPixels, int dpi) { return MulDiv(designPixels, dpi, 96); }
int ScaleFromDpi(int devicePixels, int dpi) { return MulDiv(devicePixels, 96, dpi); }

int ScreenDpi() {
  ScopedScreenDc screen;
  // This falls back to 96 when there is no screen DC or the device reports a non-positive value.
  int dpi = screen ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 96;
  return dpi > 0 ? dpi : 96;
}

namespace {

// A user32 function that older Windows versions lack, or nullptr.
template <typename Function>
Function User32Procedure(const char* name) {
  // The module is looked up without loading it, so no reference is taken. Either a missing module
  // or a missing export yields nullptr.
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32) return nullptr;
  // Going through a plain function pointer type converts GetProcAddress's result to the requested
  // signature.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)(void)>(GetProcAddress(user32, name)));
}

}  // namespace

int WindowDpi(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  const auto getDpiForWindow = User32Procedure<GetDpiForWindowFunction>("GetDpiForWindow");
  // A null window, a missing GetDpiForWindow or a zero answer all fall back to the screen's DPI.
  UINT dpi = getDpiForWindow && window ? getDpiForWindow(window) : 0;
  return dpi > 0 ? static_cast<int>(dpi) : ScreenDpi();
}

int SystemMetricForDpi(int index, int dpi) {
  using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
  const auto forDpi = User32Procedure<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
  if (forDpi) return forDpi(index, static_cast<UINT>(dpi));
  // Without GetSystemMetricsForDpi, the metric is taken as screen-DPI pixels and scaled. For
  // example, a 32-pixel icon at 96 DPI becomes 48 at 144.
  return MulDiv(GetSystemMetrics(index), dpi, ScreenDpi());
}

namespace {

int CALLBACK NoteFontFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  // Returning 0 ends the enumeration at the first match, after the flag behind `found` has been
  // set.
  return 0;
}

bool FontFamilyExists(HDC dc, const wchar_t* face) {
  LOGFONTW query = {};
  // DEFAULT_CHARSET finds the face in any character set. lstrcpynW truncates the name to
  // LF_FACESIZE, including the terminator.
  query.lfCharSet = DEFAULT_CHARSET;
  lstrcpynW(query.lfFaceName, face, LF_FACESIZE);
  bool found = false;
  EnumFontFamiliesExW(dc, &query, NoteFontFound, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

}  // namespace

HFONT CreateUiFont(int pixelHeight, int weight) {
  static const wchar_t* const kFaces[] = {L"Microsoft YaHei UI", L"Microsoft YaHei", L"WenQuanYi Micro Hei",
                                          L"SimSun"};
  const wchar_t* face = nullptr;
  {
    // The screen DC lives only inside this block, so it is released before any font is created.
    ScopedScreenDc screen;
    for (const wchar_t* candidate : kFaces) {
      if (screen && FontFamilyExists(screen.Get(), candidate)) {
        face = candidate;
        break;
      }
    }
  }
  if (face) {
    // A negative height asks for the character (em) height rather than the cell height.
    HFONT font = CreateFontW(-pixelHeight, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, face);
    if (font) return font;
  }
  // The stock font must not be deleted: hand out a copy of it.
  LOGFONTW fallback = {};
  // The stock font's LOGFONT is copied into a new font, which the caller may delete.
  GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof fallback, &fallback);
  return CreateFontIndirectW(&fallback);
}

bool HandleFrameMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, const WindowFrame& frame,
                        LRESULT& result) {
  switch (message) {
    case WM_ERASEBKGND:
      // Returning 1 reports the background as erased, since the window paints every pixel itself.
      result = 1;
      return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT: {
      HWND control = reinterpret_cast<HWND>(lParam);
      // This is left to default handling when there is no brush, or when the message is for a
      // control other than the one named.
      if (!frame.white || (frame.onlyControl && control != frame.onlyControl)) return false;
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, kBlack);
      SetBkColor(dc, kWhite);
      // The brush is handed to the system as is, so it must stay alive as long as the frame's
      // window.
      result = reinterpret_cast<LRESULT>(frame.white);
      return true;
    }
    case WM_NCHITTEST: {
      // The default hit test runs first, so borders keep their codes and only client points can
      // become HTCAPTION.
      result = DefWindowProcW(window, message, wParam, lParam);
      if (result != HTCLIENT) return true;
      // The coordinates are read as signed, because a point on a monitor left of or above the
      // primary has negative coordinates.
      POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
      ScreenToClient(window, &point);
      // With the default titleBottom of 0 no client point qualifies, so nothing drags.
      if (point.y < frame.titleBottom && !PtInRect(&frame.noDrag, point)) result = HTCAPTION;
      return true;
    }
    case WM_NCLBUTTONDBLCLK:
      if (wParam != HTCAPTION) return false;
      // A double-click on the drawn title is swallowed, so the system never resizes the window.
      result = 0;
      return true;
  }
  return false;
}

void FillWithColour(HDC dc, const RECT& rect, COLORREF colour) {
  // ScopedBrush deletes the brush once the fill is done. A failed CreateSolidBrush fills nothing.
  ScopedBrush brush(CreateSolidBrush(colour));
  if (brush) FillRect(dc, &rect, brush.Get());
}

RECT WindowRectOf(HWND window) {
  RECT rect = {};
  // If GetWindowRect fails, the result stays all zero.
  GetWindowRect(window, &rect);
  return rect;
}

namespace {

const wchar_t kPictureButtonClass[] = L"KestrixPictureButton";

struct PictureButtonState {
  PictureButtonImages images;
  bool hover = false;
  bool pressed = false;     // by the mouse
  bool keyPressed = false;  // by the space bar (the system button's own state)
};

// The picture button is a superclass of the system's button: keyboard,
// focus and dialog navigation stay the system button's, and accessibility
// tools (RealGetWindowClass) see a push button named by its window text.
WNDPROC g_systemButtonProc = nullptr;

// Before registration records the system procedure, messages go to DefWindowProcW.
LRESULT CallSystemButton(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  return g_systemButtonProc ? CallWindowProcW(g_systemButtonProc, button, message, wParam, lParam)
                            : DefWindowProcW(button, message, wParam, lParam);
}

void NotifyClicked(HWND button) {
  // The parent may destroy this button while it handles the click: nothing
  // of the button is touched afterwards.
  HWND parent = GetParent(button);
  int id = GetDlgCtrlID(button);
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

PictureButtonState* StateOf(HWND button) {
  // This is nullptr before WM_NCCREATE and after WM_NCDESTROY, so every handler checks it.
  return reinterpret_cast<PictureButtonState*>(GetWindowLongPtrW(button, GWLP_USERDATA));
}

bool CursorInside(HWND button, LPARAM lParam) {
  RECT client;
  GetClientRect(button, &client);
  // The position is read as signed because, while the mouse is captured, points left of or above
  // the button are negative and must count as outside.
  POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  return PtInRect(&client, point) != FALSE;
}

void PaintPictureButton(HWND button, PictureButtonState* state) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(button, &paint);
  HBITMAP image = state->images.normal;
  // The pressed image shows only while a mouse press is over the button or the space bar is held.
  // A press dragged outside shows the hover image. A missing image falls back to the next choice.
  if (((state->pressed && state->hover) || state->keyPressed) && state->images.pressed) {
    image = state->images.pressed;
  } else if ((state->hover || state->pressed) && state->images.hover) {
    image = state->images.hover;
  }
  RECT client;
  GetClientRect(button, &client);
  ScopedMemoryDc source(CreateCompatibleDC(dc));
  if (source && image) {
    HGDIOBJ old = SelectObject(source.Get(), image);
    BITMAP info = {};
    GetObjectW(image, sizeof info, &info);
    // StretchBlt fits an image of any size to the client area.
    StretchBlt(dc, 0, 0, client.right, client.bottom, source.Get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    // The old bitmap is selected back before the memory DC is deleted.
    SelectObject(source.Get(), old);
  }
  // The memory DC is released before the focus rectangle is drawn on the window's DC.
  source.Reset();
  // Reached by the keyboard: the focus rectangle, inside the picture.
  if (GetFocus() == button) {
    RECT focus = client;
    InflateRect(&focus, -3, -3);
    SetTextColor(dc, kWhite);
    SetBkColor(dc, kBlack);
    DrawFocusRect(dc, &focus);
  }
  EndPaint(button, &paint);
}

LRESULT CALLBACK PictureButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  // This is read before the switch, so on WM_NCCREATE it is still nullptr.
  PictureButtonState* state = StateOf(button);
  switch (message) {
    case WM_NCCREATE: {
      auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
      auto* fresh = new (std::nothrow) PictureButtonState;
      // Returning FALSE makes CreateWindowExW fail and return nullptr.
      if (!fresh) return FALSE;
      fresh->images = *static_cast<const PictureButtonImages*>(create->lpCreateParams);
      SetWindowLongPtrW(button, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(fresh));
      // The system button also sees WM_NCCREATE, so its own setup still runs.
      break;
    }
    case WM_NCDESTROY:
      // The pointer is cleared before the delete, so any later message finds no state.
      SetWindowLongPtrW(button, GWLP_USERDATA, 0);
      delete state;
      break;
    case WM_GETDLGCODE: {
      // Enter clicks the button that has the focus, as Space does.
      LRESULT code = CallSystemButton(button, message, wParam, lParam);
      const MSG* asked = reinterpret_cast<const MSG*>(lParam);
      // DLGC_WANTMESSAGE makes IsDialogMessage hand Enter to this button instead of the dialog's
      // default button.
      if (asked && asked->message == WM_KEYDOWN && asked->wParam == VK_RETURN) code |= DLGC_WANTMESSAGE;
      return code;
    }
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        NotifyClicked(button);
        return 0;
      }
      break;
    case BM_CLICK:  // a mnemonic, or an accessibility tool's default action
      NotifyClicked(button);
      return 0;
    case BM_SETSTATE:  // the space bar held down
      // The system button's own state changes only on a real change, and the break still forwards
      // the message to it.
      if (state && state->keyPressed != (wParam != 0)) {
        state->keyPressed = wParam != 0;
        InvalidateRect(button, nullptr, FALSE);
      }
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Repainting on these messages draws or removes the focus rectangle.
      InvalidateRect(button, nullptr, FALSE);
      break;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      // Without state, the system button paints the button instead.
      if (state) {
        PaintPictureButton(button, state);
        return 0;
      }
      break;
    case WM_MOUSEMOVE:
      if (state) {
        bool inside = CursorInside(button, lParam);
        if (inside != state->hover) {
          state->hover = inside;
          InvalidateRect(button, nullptr, FALSE);
        }
        if (inside) {
          TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, button, 0};
          // Tracking is renewed on each move inside, because it ends once WM_MOUSELEAVE has been
          // sent.
          TrackMouseEvent(&track);
        }
      }
      // Moves go no further, so the system button's own tracking never runs.
      return 0;
    case WM_MOUSELEAVE:
      if (state && state->hover) {
        state->hover = false;
        InvalidateRect(button, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONDOWN:
    // With CS_DBLCLKS, a quick second click arrives as WM_LBUTTONDBLCLK and is treated as a press,
    // so it is not lost.
    case WM_LBUTTONDBLCLK:
      if (state) {
        state->pressed = true;
        state->hover = true;
        // Capture delivers the release even when it happens outside the button.
        SetCapture(button);
        InvalidateRect(button, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONUP:
      if (state && state->pressed) {
        bool inside = CursorInside(button, lParam);
        state->pressed = false;
        state->hover = inside;
        ReleaseCapture();
        InvalidateRect(button, nullptr, FALSE);
        // Notification comes last because the parent may destroy the button while it handles the
        // click.
        if (inside) NotifyClicked(button);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Losing capture cancels a mouse press without a click.
      if (state && state->pressed) {
        state->pressed = false;
        InvalidateRect(button, nullptr, FALSE);
      }
      break;  // the system button lets go of a space bar press too
  }
  return CallSystemButton(button, message, wParam, lParam);
}

bool RegisterPictureButtonClass(HINSTANCE instance) {
  WNDCLASSEXW existing = {};
  existing.cbSize = sizeof existing;
  // An existing registration is kept, together with the system procedure recorded when it was
  // made.
  if (GetClassInfoExW(instance, kPictureButtonClass, &existing)) return true;
  WNDCLASSEXW system = {};
  system.cbSize = sizeof system;
  if (!GetClassInfoExW(nullptr, L"BUTTON", &system)) return false;
  g_systemButtonProc = system.lpfnWndProc;
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DBLCLKS;
  // The same extra window bytes as the system button are reserved, because its procedure still
  // handles these windows.
  windowClass.cbWndExtra = system.cbWndExtra;
  windowClass.lpfnWndProc = PictureButtonProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = kPictureButtonClass;
  return RegisterClassExW(&windowClass) != 0;
}

}  // namespace

void SetPictureButtonImages(HWND button, const PictureButtonImages& images) {
  // A null button or a button without state is left alone.
  PictureButtonState* state = button ? StateOf(button) : nullptr;
  if (!state) return;
  state->images = images;
  InvalidateRect(button, nullptr, FALSE);
}

HWND CreatePictureButton(HWND parent, int id, const wchar_t* accessibleName, int left, int top,
                         int width, int height, const PictureButtonImages& images) {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE));
  if (!RegisterPictureButtonClass(instance)) return nullptr;
  // The address of this local is read during WM_NCCREATE, which happens inside CreateWindowExW, so
  // the local outlives its use.
  PictureButtonImages copy = images;
  // Owner-drawn as far as the system button knows: it draws nothing itself.
  return CreateWindowExW(0, kPictureButtonClass, accessibleName, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW,
                         left, top, width, height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         instance, &copy);
}

void MoveDialogFocus(HWND window, WPARAM wParam, LPARAM lParam) {
  HWND focus = GetFocus();
  // When LOWORD(lParam) is set, wParam is the control itself. Otherwise a nonzero wParam means the
  // previous tab stop. Focus outside the window starts from nullptr, which picks the first or last
  // stop.
  HWND next = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                             : GetNextDlgTabItem(window, IsChild(window, focus) ? focus : nullptr, wParam != 0);
  if (next) SetFocus(next);
}
