/*
 * Shows a modal prompt as a borderless popup that draws its own frame and title. ShowPrompt
 * disables the owner, creates the window with a PromptSettings record on its stack, and runs its
 * own message loop while the window exists. PromptWindowProc allocates a PromptState at
 * WM_NCCREATE, keeps it in the window's user data and frees it at WM_NCDESTROY. OnCreate measures
 * the message, gets the geometry from the layout code, builds the text box and buttons, and places
 * the window. The layout stays in design pixels and is scaled to the DPI only when fonts, pictures
 * and controls are made or moved, so a DPI change redoes them from the same layout.
 */
#include "app/prompt_window.h"

#include <new>
#include <string>
#include <utility>

#include "app/images.h"
#include "app/prompt_layout.h"
#include "app/ui.h"
#include "base/scoped_win.h"

namespace {

// Everything one prompt needs, owned by ShowPrompt for the prompt's life.
struct PromptSettings {
  Text message;
  PromptKind kind = PromptKind::Question;
  Text title;
  HWND owner = nullptr;
  bool ownerDisabled = false;  // by this prompt, which gives the input back
  // Goes down by one on each timer tick; the timer is started only when this is not 0.
  int autoCloseCounter = 0;
  // Set only by the OK command, and returned by ShowPrompt once the window is gone.
  bool okClicked = false;
};

struct PromptState {
  // The PromptSettings passed as the window's creation parameter.
  PromptSettings* settings = nullptr;
  // Taken from the owner or the window at WM_NCCREATE, and changed only by OnDpiChanged.
  int dpi = 96;
  // Fitted to the message once in OnCreate; a DPI change rescales the controls but never refits
  // this.
  PromptLayout layout;
  ScopedFont titleFont;
  ScopedFont textFont;
  ScopedFont buttonFont;
  ScopedBrush white;
  ScopedBitmap picture;
  // Edge of the picture in design pixels, which is 0 for a plain prompt.
  int pictureSize = 0;
  OwnedButtonImages okImages;
  OwnedButtonImages cancelImages;
  OwnedButtonImages closeImages;
  ScopedIcon ownIcon;
  // Null until OnCreate has made the text box; WM_DPICHANGED is passed on to the default handling
  // while it is null.
  HWND text = nullptr;
  // The title with a leading space, drawn by Paint into the title strip.
  std::wstring titleLabel;
};

// Null before WM_NCCREATE stores the state and after WM_NCDESTROY clears it, which is why the
// handlers test it.
PromptState* StateOf(HWND window) {
  return reinterpret_cast<PromptState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Passes design pixels and the state's current DPI to ScaleToDpi; every size and place given to
// the system goes through here.
int Px(const PromptState* state, int designPixels) { return ScaleToDpi(designPixels, state->dpi); }

void ReleaseState(PromptState* state) {
  // The fonts, brush, pictures and icon go with the state.
  delete state;
}

// The message's extent as one line, in design pixels, with `font`.
SIZE MeasureOneLine(const std::wstring& text, HFONT font, int dpi) {
  // If no screen or memory DC can be had, the extent stays 0 by 0, which yields the minimum text
  // width of 300.
  SIZE size = {0, 0};
  ScopedScreenDc screen;
  ScopedMemoryDc dc(screen ? CreateCompatibleDC(screen.Get()) : nullptr);
  if (dc) {
    HGDIOBJ old = SelectObject(dc.Get(), font);
    GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(dc.Get(), old);
  }
  // The font was made at the window's DPI, so the extent is turned back into design pixels for the
  // layout arithmetic.
  size.cx = ScaleFromDpi(size.cx, dpi);
  size.cy = ScaleFromDpi(size.cy, dpi);
  return size;
}

HWND CreateMessageBox(HWND window, PromptState* state, const std::wstring& text, bool centred, bool scrolls,
                      int width, int height) {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
  // A read-only multiline edit wraps the text at the width it is given, so EM_GETLINECOUNT reports
  // the wrapped lines.
  DWORD style = WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | (centred ? ES_CENTER : ES_LEFT);
  if (scrolls) style |= WS_VSCROLL | WS_BORDER;
  // Controls sit inside the one-pixel frame of the window.
  HWND box = CreateWindowExW(0, L"EDIT", L"", style, Px(state, 1 + state->layout.textLeft),
                             Px(state, 1 + state->layout.textTop), Px(state, width), Px(state, height), window,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kPromptTextId)), instance, nullptr);
  if (!box) return nullptr;
  SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(state->textFont.Get()), FALSE);
  // Zero margins leave the box's whole width for text, so the text wraps at the width the layout
  // chose.
  SendMessageW(box, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
  SetWindowTextW(box, text.c_str());
  return box;
}

// Fonts and pictures for the window's DPI, handed to the controls that
// exist; the old ones are released afterwards (when the owners holding them
// go at the end).
void ScaleResources(HWND window, PromptState* state) {
  // The old handles move into locals first, so the controls keep live handles until the new ones
  // are handed over below; the locals release them when the function returns.
  ScopedFont oldTitleFont = std::move(state->titleFont);
  ScopedFont oldTextFont = std::move(state->textFont);
  ScopedFont oldButtonFont = std::move(state->buttonFont);
  ScopedBitmap oldPicture = std::move(state->picture);
  OwnedButtonImages oldOkImages = std::move(state->okImages);
  OwnedButtonImages oldCancelImages = std::move(state->cancelImages);
  OwnedButtonImages oldCloseImages = std::move(state->closeImages);
  PromptKind kind = state->settings->kind;
  // Each font is 14 design pixels, scaled to the current DPI.
  state->titleFont.Reset(CreateUiFont(Px(state, 14), FW_NORMAL));
  state->textFont.Reset(CreateUiFont(Px(state, 14), FW_NORMAL));
  state->buttonFont.Reset(CreateUiFont(Px(state, 14), FW_NORMAL));
  state->pictureSize = PromptPictureSize(kind);
  state->picture.Reset(state->pictureSize ? CreatePromptPicture(kind, Px(state, state->pictureSize), kWhite)
                                          : nullptr);
  int buttonWidth = Px(state, kPromptButtonWidth);
  int buttonHeight = Px(state, kPromptButtonHeight);
  HFONT buttonFont = state->buttonFont.Get();
  state->okImages = OwnedButtonImages(CreateCaptionButtonImages(L"确 定", buttonWidth, buttonHeight, buttonFont));
  // Kinds without Cancel get an empty PictureButtonImages here.
  state->cancelImages = OwnedButtonImages(
      PromptHasCancel(kind) ? CreateCaptionButtonImages(L"取 消", buttonWidth, buttonHeight, buttonFont)
                            : PictureButtonImages());
  state->closeImages =
      OwnedButtonImages(CreateTitleButtonImages(TitleButtonGlyph::Close, Px(state, kPromptCloseSize)));
  // On the first call, from OnCreate, the text box and buttons are not made yet; these hand-overs
  // matter after a DPI change.
  if (state->text) SendMessageW(state->text, WM_SETFONT, reinterpret_cast<WPARAM>(state->textFont.Get()), TRUE);
  SetPictureButtonImages(GetDlgItem(window, kPromptOkId), state->okImages.Get());
  SetPictureButtonImages(GetDlgItem(window, kPromptCancelId), state->cancelImages.Get());
  SetPictureButtonImages(GetDlgItem(window, kPromptCloseId), state->closeImages.Get());
}

// The controls where the layout puts them at the window's DPI.
void PlaceControls(HWND window, PromptState* state) {
  const PromptLayout& l = state->layout;
  const UINT move = SWP_NOZORDER | SWP_NOACTIVATE;
  // Each control except the close button is offset by one design pixel for the window's frame.
  if (state->text) {
    SetWindowPos(state->text, nullptr, Px(state, 1 + l.textLeft), Px(state, 1 + l.textTop), Px(state, l.textWidth),
                 Px(state, l.textHeight), move);
  }
  int buttonWidth = Px(state, kPromptButtonWidth);
  int buttonHeight = Px(state, kPromptButtonHeight);
  HWND ok = GetDlgItem(window, kPromptOkId);
  HWND cancel = GetDlgItem(window, kPromptCancelId);
  HWND close = GetDlgItem(window, kPromptCloseId);
  if (ok) SetWindowPos(ok, nullptr, Px(state, 1 + l.okLeft), Px(state, 1 + l.buttonsTop), buttonWidth, buttonHeight, move);
  if (cancel) {
    SetWindowPos(cancel, nullptr, Px(state, 1 + l.cancelLeft), Px(state, 1 + l.buttonsTop), buttonWidth,
                 buttonHeight, move);
  }
  int closeSize = Px(state, kPromptCloseSize);
  // The close button is placed without the frame offset horizontally, one pixel down: 438 - 36 =
  // 402 in the narrowest window.
  if (close) SetWindowPos(close, nullptr, Px(state, l.closeLeft), Px(state, 1), closeSize, closeSize, move);
}

// The creation handler: fits the window to the message and places it.
bool OnCreate(HWND window, PromptState* state) {
  PromptSettings* settings = state->settings;
  // Brings the window to the front.
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // Setting and at once clearing topmost leaves the window raised without it staying always on
  // top.
  SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // WS_EX_APPWINDOW gives the unowned popup its own taskbar button.
  SetWindowLongPtrW(window, GWL_EXSTYLE, WS_EX_APPWINDOW);

  // The default title is written back into the settings.
  if (settings->title.empty()) settings->title = "提示";
  std::wstring title = WideFromAnsi(settings->title);
  state->titleLabel = L" " + title;
  SetWindowTextW(window, title.c_str());

  if (settings->message.empty()) return false;

  state->white.Reset(CreateSolidBrush(kWhite));
  ScaleResources(window, state);

  // Width from the message as one line, then the line count at that width.
  std::wstring text = WideFromAnsi(settings->message);
  // First pass: the width comes from the unwrapped extent, and the box is made at that width and
  // the design height of 118 so the edit control can wrap the text and count lines.
  SIZE extent = MeasureOneLine(text, state->textFont.Get(), state->dpi);
  int width = PromptTextWidth(extent.cx);
  bool centred = PromptTextCentred(extent.cx);
  state->layout.textWidth = width;
  HWND box = CreateMessageBox(window, state, text, centred, false, width, kPromptTextDesignHeight);
  if (!box) return false;
  int lines = static_cast<int>(SendMessageW(box, EM_GETLINECOUNT, 0, 0));
  // Second pass: the same width is derived again from extent.cx, and the heights and button places
  // are added.
  state->layout = LayOutPrompt(settings->kind, extent.cx, extent.cy, lines);
  // The scroll bar and border are given at creation here, so the box is destroyed and made again
  // at the capped height of 400.
  if (state->layout.textScrolls) {
    DestroyWindow(box);
    box = CreateMessageBox(window, state, text, centred, true, width, state->layout.textHeight);
    if (!box) return false;
  }
  state->text = box;
  // The caret is hidden here and again on every EN_SETFOCUS of the box.
  HideCaret(box);

  const PromptLayout& l = state->layout;
  // Buttons start with zero size; PlaceControls puts them where the layout says.
  CreatePictureButton(window, kPromptOkId, L"确 定", 0, 0, 0, 0, state->okImages.Get());
  // Only questions and plain prompts get Cancel, so PlaceControls finds none for the other kinds.
  if (l.hasCancel) CreatePictureButton(window, kPromptCancelId, L"取 消", 0, 0, 0, 0, state->cancelImages.Get());
  CreatePictureButton(window, kPromptCloseId, L"关闭", 0, 0, 0, 0, state->closeImages.Get());
  PlaceControls(window, state);

  // Centred over the owner, with its icon; else on the screen with our own.
  HWND owner = settings->owner && IsWindow(settings->owner) ? settings->owner : nullptr;
  // Stays zero when there is no live owner; PlacePrompt then uses the screen instead.
  PromptRect ownerRect;
  if (owner) {
    RECT r = WindowRectOf(owner);
    ownerRect = {r.left, r.top, r.right - r.left, r.bottom - r.top};
    // The owner's icons are only passed on; only the program icon made in the else branch is kept
    // in the state.
    HICON big = reinterpret_cast<HICON>(SendMessageW(owner, WM_GETICON, ICON_BIG, 0));
    HICON small = reinterpret_cast<HICON>(SendMessageW(owner, WM_GETICON, ICON_SMALL, 0));
    if (big) SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (small) SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  } else {
    state->ownIcon.Reset(CreateProgramIcon(SystemMetricForDpi(SM_CXICON, state->dpi)));
    if (state->ownIcon) SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(state->ownIcon.Get()));
  }
  // The layout size is scaled first, because PlacePrompt works in the device pixels of the owner
  // rectangle and the screen metrics.
  int windowWidth = Px(state, l.windowWidth);
  int windowHeight = Px(state, l.windowHeight);
  PromptPlace place = PlacePrompt(owner != nullptr, ownerRect, GetSystemMetrics(SM_CXSCREEN),
                                  GetSystemMetrics(SM_CYSCREEN), windowWidth, windowHeight);
  // FALSE: the window is not visible yet, and ShowPrompt shows and paints it.
  MoveWindow(window, place.left, place.top, windowWidth, windowHeight, FALSE);

  // Fires once a second: with a counter of 5 the window closes on the fourth tick, about four
  // seconds after creation.
  if (settings->autoCloseCounter != 0) SetTimer(window, kPromptTimerId, kPromptTimerMilliseconds, nullptr);
  return true;
}

// Moved to a monitor of another scale: fonts, pictures and places anew for
// the new DPI, in the place the system suggests. The layout itself (in
// design pixels) stays as it was fitted to the message.
void OnDpiChanged(HWND window, PromptState* state, int dpi, const RECT* suggested) {
  // A DPI of 0 or the current one changes nothing.
  if (dpi <= 0 || dpi == state->dpi) return;
  state->dpi = dpi;
  ScaleResources(window, state);
  PlaceControls(window, state);
  // The suggested rectangle is already in device pixels for the new DPI and is used as it is.
  if (suggested) {
    SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(window, nullptr, FALSE);
}

void Paint(HWND window, PromptState* state) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  // The whole client area is filled blue first, and the white body leaves a one-pixel blue border
  // round it, which forms the frame.
  FillWithColour(dc, client, kTitleBlue);  // the one-pixel frame and the title strip
  RECT body = {Px(state, 1), Px(state, 1 + kPromptTitleHeight), client.right - Px(state, 1),
               client.bottom - Px(state, 1)};
  if (state->white) FillRect(dc, &body, state->white.Get());
  // The one-pixel line under the title strip.
  RECT under = {0, Px(state, 32), client.right, Px(state, 32) + 1};
  // This line is one device pixel tall at any DPI, while the frame's width is scaled.
  FillWithColour(dc, under, kTitleBlueDark);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kWhite);
  // The title starts 4 design pixels inside the frame and is clipped at titleWidth, the window
  // width less 2.
  RECT title = {Px(state, 1 + 4), Px(state, 1), Px(state, 1 + state->layout.titleWidth),
                Px(state, 1 + kPromptTitleHeight) - 1};
  HGDIOBJ oldFont = SelectObject(dc, state->titleFont.Get());
  DrawTextW(dc, state->titleLabel.c_str(), -1, &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  if (state->picture) {
    // The picture is selected into a temporary memory DC and copied to 41, 56 in design pixels,
    // which includes the frame offset.
    ScopedMemoryDc source(CreateCompatibleDC(dc));
    if (source) {
      HGDIOBJ old = SelectObject(source.Get(), state->picture.Get());
      int size = Px(state, state->pictureSize);
      BitBlt(dc, Px(state, 1 + kPromptPictureLeft), Px(state, 1 + kPromptPictureTop), size, size, source.Get(), 0,
             0, SRCCOPY);
      SelectObject(source.Get(), old);
    }
  }
  EndPaint(window, &paint);
}

// The title strip drags the window; the message box is black on white.
WindowFrame FrameOf(const PromptState* state) {
  WindowFrame frame;
  if (!state) return frame;
  // The title strip height includes the top frame pixel; the white brush is null until OnCreate
  // makes it.
  frame.titleBottom = Px(state, 1 + kPromptTitleHeight);
  frame.white = state->white.Get();
  return frame;
}

LRESULT CALLBACK PromptWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  PromptState* state = StateOf(window);
  LRESULT handled = 0;
  // The shared frame handling runs before the prompt's own cases, even before WM_NCCREATE, when
  // FrameOf gets a null state and returns an empty frame.
  if (HandleFrameMessage(window, message, wParam, lParam, FrameOf(state), handled)) return handled;
  switch (message) {
    case WM_NCCREATE: {
      auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
      // Returning FALSE from WM_NCCREATE makes the creation fail when the state cannot be
      // allocated.
      auto* fresh = new (std::nothrow) PromptState;
      if (!fresh) return FALSE;
      // The owner's DPI is used when the owner is a live window, and the prompt's own DPI
      // otherwise.
      fresh->settings = static_cast<PromptSettings*>(create->lpCreateParams);
      // The prompt is shown over its owner, so it starts at the owner's scale.
      fresh->dpi = fresh->settings && fresh->settings->owner && IsWindow(fresh->settings->owner)
                       ? WindowDpi(fresh->settings->owner)
                       : WindowDpi(window);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(fresh));
      break;
    }
    case WM_CREATE:
      // -1 makes the creation fail, so CreateWindowExW returns null to ShowPrompt.
      return state && OnCreate(window, state) ? 0 : -1;
    case WM_PAINT:
      if (!state) break;
      Paint(window, state);
      return 0;
    case WM_DPICHANGED:
      // Until OnCreate has made the text box there is nothing to rescale.
      if (!state || !state->text) break;
      OnDpiChanged(window, state, HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_COMMAND:
      if (!state) break;
      // Focus on the text box: its caret is hidden again each time.
      if (LOWORD(wParam) == kPromptTextId && HIWORD(wParam) == EN_SETFOCUS) {
        HideCaret(state->text);
        return 0;
      }
      if (HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == kPromptOkId) {
          // Recorded before DestroyWindow, since ShowPrompt reads it only after the window is
          // gone.
          state->settings->okClicked = true;
          DestroyWindow(window);
          return 0;
        }
        // Cancel and the close button both close without setting okClicked, so ShowPrompt returns
        // false.
        if (LOWORD(wParam) == kPromptCancelId || LOWORD(wParam) == kPromptCloseId) {
          DestroyWindow(window);
          return 0;
        }
      }
      break;
    case WM_NEXTDLGCTL: {
      // Tab and Shift+Tab between the buttons.
      MoveDialogFocus(window, wParam, lParam);
      return 0;
    }
    // WM_CLOSE closes like Cancel, leaving okClicked false.
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_TIMER:
      if (state && wParam == kPromptTimerId) {
        // A counter of 2 becomes 1 and closes at once, so 1 and 2 both close on the first tick.
        PromptTick tick = PromptTimerTick(state->settings->autoCloseCounter);
        state->settings->autoCloseCounter = tick.counter;
        if (tick.close) {
          KillTimer(window, kPromptTimerId);
          DestroyWindow(window);
        }
        return 0;
      }
      break;
    case WM_DESTROY:
      // Stops the timer whichever way the window is closed.
      KillTimer(window, kPromptTimerId);
      // The owner takes the input back before this window goes, so that the
      // system does not activate some other program's window.
      if (state && state->settings->ownerDisabled && IsWindow(state->settings->owner)) {
        EnableWindow(state->settings->owner, TRUE);
      }
      break;
    case WM_NCDESTROY:
      // Cleared before the state is freed, so any later message finds no state.
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      if (state) ReleaseState(state);
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

bool RegisterPromptClass(HINSTANCE instance) {
  WNDCLASSEXW existing = {};
  existing.cbSize = sizeof existing;
  // The class is registered once per instance; later prompts find it and reuse it.
  if (GetClassInfoExW(instance, kPromptWindowClass, &existing)) return true;
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  // No background brush is set; Paint fills the whole client area itself.
  windowClass.lpfnWndProc = PromptWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = kPromptWindowClass;
  return RegisterClassExW(&windowClass) != 0;
}

}  // namespace

bool ShowPrompt(const Text& message, PromptKind kind, const Text& title, HWND owner, int autoCloseSeconds) {
  // The settings live on this stack frame and reach the window procedure as the creation
  // parameter.
  PromptSettings settings;
  settings.message = message;
  settings.kind = kind;
  settings.title = title;
  settings.owner = owner;
  settings.autoCloseCounter = autoCloseSeconds;
  // An empty message shows nothing and returns false before the owner is touched.
  if (message.empty()) return false;

  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!RegisterPromptClass(instance)) return false;
  HWND liveOwner = owner && IsWindow(owner) ? owner : nullptr;
  // Only an owner that this call disables is enabled again, so an owner that was already disabled
  // stays disabled.
  bool ownerWasEnabled = liveOwner && IsWindowEnabled(liveOwner);
  if (ownerWasEnabled) EnableWindow(liveOwner, FALSE);
  settings.ownerDisabled = ownerWasEnabled;
  // Created with no parent or owner; OnCreate then moves and resizes it from the layout, so 50,
  // 50, 575, 270 do not last.
  HWND prompt = CreateWindowExW(WS_EX_APPWINDOW, kPromptWindowClass, L"", WS_POPUP | WS_SYSMENU | WS_CLIPCHILDREN,
                                50, 50, 575, 270, nullptr, nullptr, instance, &settings);
  if (prompt) {
    ShowWindow(prompt, SW_SHOW);
    UpdateWindow(prompt);
    SetForegroundWindow(prompt);
    SetFocus(prompt);
    MSG msg = {};
    // The loop takes messages for every window of the thread, so other windows keep painting and
    // running timers while the prompt is open.
    while (IsWindow(prompt)) {
      BOOL got = GetMessageW(&msg, nullptr, 0, 0);
      if (got == 0) {
        // The program is ending: hand the quit on to the main loop.
        PostQuitMessage(static_cast<int>(msg.wParam));
        DestroyWindow(prompt);
        break;
      }
      if (got == -1) break;
      bool ours = msg.hwnd == prompt || IsChild(prompt, msg.hwnd);
      // Enter and Esc are caught before IsDialogMessageW and turned into the same BN_CLICKED
      // command a mouse click sends.
      if (ours && msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE)) {
        // Esc closes; Enter is OK, or the button Tab moved the focus to.
        int focused = GetFocus() && IsChild(prompt, GetFocus()) ? GetDlgCtrlID(GetFocus()) : 0;
        // For example, Tab to Cancel and then Enter sends Cancel; Enter with the focus on the text
        // box or OK sends OK.
        int id = msg.wParam == VK_ESCAPE ? kPromptCloseId
                 : focused == kPromptCancelId || focused == kPromptCloseId ? focused
                                                                           : kPromptOkId;
        SendMessageW(prompt, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        continue;
      }
      // IsDialogMessageW handles Tab and the other dialog keys for the prompt and its controls.
      if (ours && IsDialogMessageW(prompt, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  // Runs however the loop ended, and also when creation failed, giving the owner back input and
  // activation.
  if (liveOwner && IsWindow(liveOwner)) {
    if (ownerWasEnabled) EnableWindow(liveOwner, TRUE);
    SetActiveWindow(liveOwner);
    SetForegroundWindow(liveOwner);
  }
  // True only when OK was clicked, by mouse or by Enter.
  return settings.okClicked;
}
