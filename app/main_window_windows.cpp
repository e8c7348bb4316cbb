#include "app/main_window.h"

#include <shlobj.h>

#include <atomic>
#include <memory>
#include <new>
#include <utility>

#include "app/desktop_save.h"
#include "app/images.h"
#include "app/payloads.h"
#include "app/prompt_window.h"
#include "app/ui.h"
#include "app/record.h"
#include "app/report_box.h"
#include "base/scoped_win.h"
#include "replay/machine_writer.h"
#include "replay/recording_facts.h"
#include "report/report_builder.h"
#include "system/command_runner.h"
#include "system/folders.h"
#include "system/windows_facts.h"

namespace {

// The window as designed, in design pixels.
constexpr int kWindowLeft = 50, kWindowTop = 50, kWindowWidth = 540, kWindowHeight = 500;
constexpr int kTitleLeft = 1, kTitleTop = 1, kTitleWidth = 538, kTitleHeight = 32;
constexpr int kSaveLeft = 1 + 391, kSaveTop = 1, kSaveWidth = 64, kSaveHeight = 32;
constexpr int kMinimiseLeft = 464, kCloseLeft = 503, kButtonTop = 1, kButtonSize = 32;
constexpr int kBoxLeft = 1, kBoxTop = 33, kBoxWidth = 538, kBoxHeight = 465;

struct MainWindowState {
  int dpi = 96;
  ScopedFont titleFont;
  ScopedFont actionFont;
  ScopedFont boxFont;
  ScopedBrush boxBrush;
  OwnedButtonImages saveImages;
  OwnedButtonImages minimiseImages;
  OwnedButtonImages closeImages;
  ScopedIcon bigIcon;
  ScopedIcon smallIcon;
  HWND box = nullptr;
  // The work folder, held while the program runs and removed when it closes.
  WorkFolderPaths paths;
  // Where this machine's facts are recorded (/record FOLDER), if asked.
  RecordRequest record;
  void* workFolderHold = nullptr;
  // The report worker, until it has been waited for at close.
  ScopedHandle worker;
  // Should the creation handler serve window events while it works, a close
  // request waits until the handler is done.
  bool creating = false;
  bool closeWaiting = false;
};

MainWindowState* StateOf(HWND window) {
  return reinterpret_cast<MainWindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

int Px(const MainWindowState* state, int designPixels) { return ScaleToDpi(designPixels, state->dpi); }

RECT SaveActionRect(const MainWindowState* state) {
  return {Px(state, kSaveLeft), Px(state, kSaveTop), Px(state, kSaveLeft + kSaveWidth),
          Px(state, kSaveTop + kSaveHeight)};
}

// The fonts, brush, pictures and icons go with the state.
void ReleaseState(MainWindowState* state) { delete state; }

// Fonts, pictures and control places for the window's DPI. The controls get
// the new fonts and pictures before the old ones are released (when the
// owners holding them go at the end).
void ApplyScale(HWND window, MainWindowState* state) {
  ScopedFont oldTitleFont = std::move(state->titleFont);
  ScopedFont oldActionFont = std::move(state->actionFont);
  ScopedFont oldBoxFont = std::move(state->boxFont);
  OwnedButtonImages oldSaveImages = std::move(state->saveImages);
  OwnedButtonImages oldMinimiseImages = std::move(state->minimiseImages);
  OwnedButtonImages oldCloseImages = std::move(state->closeImages);
  ScopedIcon oldBigIcon = std::move(state->bigIcon);
  ScopedIcon oldSmallIcon = std::move(state->smallIcon);
  state->titleFont.Reset(CreateUiFont(Px(state, 15), FW_NORMAL));
  state->actionFont.Reset(CreateUiFont(Px(state, 12), FW_NORMAL));
  state->boxFont.Reset(CreateUiFont(Px(state, 13), FW_NORMAL));
  int size = Px(state, kButtonSize);
  state->saveImages = OwnedButtonImages(
      CreateCaptionButtonImages(WideFromAnsi("保存到桌面").c_str(), Px(state, kSaveWidth), Px(state, kSaveHeight),
                                state->actionFont.Get()));
  state->minimiseImages = OwnedButtonImages(CreateTitleButtonImages(TitleButtonGlyph::Minimise, size));
  state->closeImages = OwnedButtonImages(CreateTitleButtonImages(TitleButtonGlyph::Close, size));
  state->bigIcon.Reset(CreateProgramIcon(SystemMetricForDpi(SM_CXICON, state->dpi)));
  state->smallIcon.Reset(CreateProgramIcon(SystemMetricForDpi(SM_CXSMICON, state->dpi)));
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(state->bigIcon.Get()));
  SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(state->smallIcon.Get()));

  const UINT move = SWP_NOZORDER | SWP_NOACTIVATE;
  if (state->box) {
    SendMessageW(state->box, WM_SETFONT, reinterpret_cast<WPARAM>(state->boxFont.Get()), FALSE);
    SendMessageW(state->box, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                 MAKELPARAM(Px(state, 6), Px(state, 4)));
    SetWindowPos(state->box, nullptr, Px(state, kBoxLeft), Px(state, kBoxTop), Px(state, kBoxWidth),
                 Px(state, kBoxHeight), move);
    InvalidateRect(state->box, nullptr, TRUE);
  }
  HWND save = GetDlgItem(window, kSaveButtonId);
  HWND minimise = GetDlgItem(window, kMinimiseButtonId);
  HWND close = GetDlgItem(window, kCloseButtonId);
  SetPictureButtonImages(save, state->saveImages.Get());
  SetPictureButtonImages(minimise, state->minimiseImages.Get());
  SetPictureButtonImages(close, state->closeImages.Get());
  if (save) {
    SetWindowPos(save, nullptr, Px(state, kSaveLeft), Px(state, kSaveTop), Px(state, kSaveWidth),
                 Px(state, kSaveHeight), move);
  }
  if (minimise) SetWindowPos(minimise, nullptr, Px(state, kMinimiseLeft), Px(state, kButtonTop), size, size, move);
  if (close) SetWindowPos(close, nullptr, Px(state, kCloseLeft), Px(state, kButtonTop), size, size, move);
}

// The controls of the window as designed; the text box starts empty.
bool CreateControls(HWND window, MainWindowState* state) {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window, GWLP_HINSTANCE));
  state->boxBrush.Reset(CreateSolidBrush(kWhite));
  state->box = CreateWindowExW(0, L"EDIT", L"",
                               WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY |
                                   ES_AUTOVSCROLL,
                               0, 0, 0, 0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kReportBoxId)),
                               instance, nullptr);
  if (!state->box) return false;
  SendMessageW(state->box, EM_SETLIMITTEXT, 0, 0);
  // Tab goes from the report to the save button, then minimise and close;
  // the window texts are the buttons' names for screen readers, "(&S)" the
  // save button's Alt+S.
  std::wstring saveName = WideFromAnsi("保存到桌面(&S)");
  CreatePictureButton(window, kSaveButtonId, saveName.c_str(), 0, 0, 0, 0, PictureButtonImages());
  CreatePictureButton(window, kMinimiseButtonId, L"最小化", 0, 0, 0, 0, PictureButtonImages());
  CreatePictureButton(window, kCloseButtonId, L"关闭", 0, 0, 0, 0, PictureButtonImages());
  ApplyScale(window, state);
  return true;
}

// Moved to a monitor of another scale (or the scale changed): everything is
// drawn anew for the new DPI in the size the system suggests.
void OnDpiChanged(HWND window, MainWindowState* state, int dpi, const RECT* suggested) {
  if (dpi <= 0) return;
  if (dpi != state->dpi) {
    state->dpi = dpi;
    ApplyScale(window, state);
  }
  if (suggested) {
    SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  InvalidateRect(window, nullptr, FALSE);
}

Text SystemMessage(DWORD error) {
  ScopedLocalMemory<wchar_t*> buffer;
  DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                    FORMAT_MESSAGE_IGNORE_INSERTS,
                                nullptr, error, 0, reinterpret_cast<wchar_t*>(buffer.Receive()), 0, nullptr);
  return length && buffer ? AnsiFromWide(std::wstring(buffer.Get(), length)) : Text();
}

// Posted to the main window with a SavePrompt* (the window owns it then):
// the outcome of a recording, shown once the report is there.
constexpr UINT kShowPromptMessage = WM_APP + 1;

void PostPrompt(HWND window, const SavePrompt& prompt) {
  std::unique_ptr<SavePrompt> posted(new (std::nothrow) SavePrompt(prompt));
  if (posted && PostMessageW(window, kShowPromptMessage, 0, reinterpret_cast<LPARAM>(posted.get())))
    posted.release();
}

// Set when the window closes: the worker then records nothing.
std::atomic<bool> closing{false};

// How long the closing window waits for the worker once its tool runs are
// ended (it then only reads the registry and fills the text box).
constexpr DWORD kWorkerEndWaitMs = 10000;

// What the report worker is given; it owns it.
struct ReportJob {
  HWND window;
  Text toolPath;
  Text regExePath;
  std::wstring recordFolder;  // empty: nothing to record
};

void ShowReport(const Text& report) {
  SetReportBoxText(report);
  if (NeedsVerticalScrollBar(ReportBoxText())) ShowReportBoxVerticalScrollBar();
}

// The report worker: shows the waiting text, builds the report from the
// running Windows, writes it into the text box in one write and, for a
// report of more than 29 lines, gives the box its vertical scroll bar. When
// asked, the facts the report read are then written to the record folder.
DWORD WINAPI ReportWorker(LPVOID parameter) {
  std::unique_ptr<ReportJob> job(static_cast<ReportJob*>(parameter));
  WindowsFacts facts(job->toolPath, job->regExePath);
  SetReportBoxText(kWaitingText);
  if (job->recordFolder.empty()) {
    ShowReport(BuildReportText(facts));
    return 0;
  }
  RecordingFacts recording(facts);
  ShowReport(BuildReportText(recording));
  // A report cut short by the close is no recording of this machine.
  if (closing) return 0;
  RecordOutcome outcome = WriteMachineFolder(job->recordFolder, MachineFolderFiles(recording.Recording()));
  Text reason = outcome.error ? SystemMessage(outcome.error) : Text();
  PostPrompt(job->window, RecordOutcomePrompt(outcome, AnsiFromWide(job->recordFolder), reason));
  return 0;
}

// Prepares the work folder and starts the one report worker; nothing waits
// for the worker.
void OnCreated(HWND window, MainWindowState* state) {
  state->workFolderHold = ExtractPayloads(state->paths);
  std::unique_ptr<ReportJob> job(new (std::nothrow) ReportJob{window, state->paths.toolPath, state->paths.regExePath,
                                                              state->record.folder});
  if (!job) return;
  state->worker.Reset(CreateThread(nullptr, 0, ReportWorker, job.get(), 0, nullptr));
  if (!state->worker) return;
  job.release();  // the worker owns it now
}

// Ends the worker's tool runs and waits for it to finish, serving the
// messages it sends to the text box meanwhile. True when it has ended (or
// never ran).
bool StopReportWorker(MainWindowState* state) {
  closing = true;
  StopCommandRuns();
  if (!state->worker) return true;
  HANDLE worker = state->worker.Get();
  ULONGLONG deadline = GetTickCount64() + kWorkerEndWaitMs;
  for (;;) {
    ULONGLONG now = GetTickCount64();
    DWORD left = now < deadline ? static_cast<DWORD>(deadline - now) : 0;
    DWORD woke = MsgWaitForMultipleObjects(1, &worker, FALSE, left, QS_SENDMESSAGE);
    if (woke == WAIT_OBJECT_0) break;
    if (woke != WAIT_OBJECT_0 + 1) return false;
    // Only sent messages are served here (the text box's from the worker);
    // posted ones wait for the message loop.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
  state->worker.Reset();
  return true;
}

// Saves the text box's current text to the desktop as ANSI bytes, with the
// user's own rights, and tells the user whether every byte was written (a
// refused target is a failure) and where, when it is not the desktop they see.
void SaveToDesktop(HWND window) {
  DesktopSaveResult result = SaveReportToDesktop(ReportBoxText());
  const SaveOutcome& outcome = result.outcome;
  Text reason = outcome.refusal != SaveRefusal::None ? SaveRefusalReason(outcome.refusal)
                : outcome.error ? SystemMessage(outcome.error)
                                : Text();
  SavePrompt prompt = SaveOutcomePrompt(outcome.Saved(), reason, outcome.error, result.shownPath);
  ShowPrompt(prompt.message, prompt.kind, "提示", window, 0);
}

void Paint(HWND window, MainWindowState* state) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  RECT client;
  GetClientRect(window, &client);
  FillWithColour(dc, client, kTitleBlue);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kWhite);
  RECT title = {Px(state, kTitleLeft + 4), Px(state, kTitleTop), Px(state, kSaveLeft),
                Px(state, kTitleTop + kTitleHeight)};
  HGDIOBJ oldFont = SelectObject(dc, state->titleFont.Get());
  DrawTextW(dc, L" Kestrix", -1, &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  EndPaint(window, &paint);
}

// The title strip drags the window, except where the save action is.
WindowFrame FrameOf(const MainWindowState* state) {
  WindowFrame frame;
  if (!state) return frame;
  frame.titleBottom = Px(state, kTitleTop + kTitleHeight);
  frame.noDrag = SaveActionRect(state);
  frame.white = state->boxBrush.Get();
  frame.onlyControl = state->box;
  return frame;
}

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  MainWindowState* state = StateOf(window);
  LRESULT handled = 0;
  if (HandleFrameMessage(window, message, wParam, lParam, FrameOf(state), handled)) return handled;
  switch (message) {
    case WM_NCCREATE: {
      auto* fresh = new (std::nothrow) MainWindowState;
      if (!fresh) return FALSE;
      fresh->dpi = WindowDpi(window);
      if (const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam))
        if (create->lpCreateParams) fresh->record = *static_cast<const RecordRequest*>(create->lpCreateParams);
      SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(fresh));
      break;
    }
    case WM_CREATE:
      if (!state || !CreateControls(window, state)) return -1;
      // Made on a monitor of another scale than the screen's it was sized for.
      if (WindowRectOf(window).right - WindowRectOf(window).left != Px(state, kWindowWidth)) {
        SetWindowPos(window, nullptr, 0, 0, Px(state, kWindowWidth), Px(state, kWindowHeight),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      state->creating = true;
      OnCreated(window, state);
      state->creating = false;
      if (state->closeWaiting) PostMessageW(window, WM_CLOSE, 0, 0);
      return 0;
    case kShowPromptMessage: {
      std::unique_ptr<SavePrompt> prompt(reinterpret_cast<SavePrompt*>(lParam));
      if (prompt) ShowPrompt(prompt->message, prompt->kind, "提示", window, 0);
      return 0;
    }
    case WM_PAINT:
      if (!state) break;
      Paint(window, state);
      return 0;
    case WM_DPICHANGED:
      if (!state) break;
      OnDpiChanged(window, state, HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_SETFOCUS:
      // The keyboard scrolls and selects in the report.
      if (state && state->box) SetFocus(state->box);
      return 0;
    case WM_NEXTDLGCTL: {
      // Tab and Shift+Tab (IsDialogMessage asks the window for the next control).
      MoveDialogFocus(window, wParam, lParam);
      return 0;
    }
    case WM_COMMAND:
      // A click queued before a prompt opened does not open a second one.
      if (LOWORD(wParam) == kSaveButtonId && HIWORD(wParam) == BN_CLICKED) {
        if (IsWindowEnabled(window)) SaveToDesktop(window);
        return 0;
      }
      if (LOWORD(wParam) == kMinimiseButtonId && HIWORD(wParam) == BN_CLICKED) {
        ShowWindow(window, SW_MINIMIZE);
        return 0;
      }
      if (LOWORD(wParam) == kCloseButtonId && HIWORD(wParam) == BN_CLICKED) {
        // Ends the program at once, whatever the worker is doing.
        if (state && state->creating) {
          state->closeWaiting = true;
          return 0;
        }
        DestroyWindow(window);
        return 0;
      }
      break;
    case WM_CLOSE:
      if (state && state->creating) {
        state->closeWaiting = true;
        return 0;
      }
      DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      // The worker (and every tool run) ends before the folder goes; one that
      // does not end in time leaves the folder to the next start.
      if (state && state->workFolderHold) {
        bool workerEnded = StopReportWorker(state);
        CloseHandle(state->workFolderHold);
        state->workFolderHold = nullptr;
        if (workerEnded) RemoveWorkFolderIfUnused(state->paths.workFolder);
      }
      PostQuitMessage(0);
      return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      if (state) ReleaseState(state);
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

struct FindBoxQuery {
  DWORD process = 0;
  HWND box = nullptr;
};

BOOL CALLBACK CheckTopWindow(HWND window, LPARAM lParam) {
  auto* query = reinterpret_cast<FindBoxQuery*>(lParam);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != query->process) return TRUE;
  wchar_t className[64] = {};
  GetClassNameW(window, className, 64);
  if (lstrcmpW(className, kMainWindowClass) != 0) return TRUE;
  query->box = GetDlgItem(window, kReportBoxId);
  return query->box ? FALSE : TRUE;
}

}  // namespace

HWND FindReportBox() {
  FindBoxQuery query;
  query.process = GetCurrentProcessId();
  EnumWindows(CheckTopWindow, reinterpret_cast<LPARAM>(&query));
  return query.box;
}

int RunMainWindow(HINSTANCE instance, int show, const RecordRequest& record) {
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = MainWindowProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = kMainWindowClass;
  if (!RegisterClassExW(&windowClass)) return 1;
  int dpi = ScreenDpi();
  HWND window = CreateWindowExW(WS_EX_APPWINDOW, kMainWindowClass, L"Kestrix",
                                WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, ScaleToDpi(kWindowLeft, dpi),
                                ScaleToDpi(kWindowTop, dpi), ScaleToDpi(kWindowWidth, dpi),
                                ScaleToDpi(kWindowHeight, dpi), nullptr, nullptr, instance,
                                const_cast<RecordRequest*>(&record));
  if (!window) return 1;
  ShowWindow(window, show == SW_HIDE ? SW_SHOWNORMAL : show);
  UpdateWindow(window);
  MSG message = {};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Esc closes the window; Tab, Enter, Space and Alt+S work as in a dialog.
    const bool ours = message.hwnd == window || IsChild(window, message.hwnd);
    if (ours && message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
      PostMessageW(window, WM_CLOSE, 0, 0);
      continue;
    }
    if (ours && IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}
