// The report text box on Windows: the edit control of the main window. The
// report worker calls these from its own thread; each call is a message to
// the window's thread, which keeps serving messages (also while a prompt is
// open), and a box that is gone makes every call do nothing.
#include "app/report_box.h"

#include <string>

#include "app/main_window.h"
#include "app/ui.h"

void SetReportBoxText(const Text& text) {
  HWND box = FindReportBox();
  if (!box) return;
  std::wstring wide = WideFromAnsi(text);
  SetWindowTextW(box, wide.c_str());
}

Text ReportBoxText() {
  HWND box = FindReportBox();
  if (!box) return Text();
  int length = GetWindowTextLengthW(box);
  if (length <= 0) return Text();
  std::wstring wide(static_cast<size_t>(length) + 1, L'\0');
  int copied = GetWindowTextW(box, &wide[0], length + 1);
  wide.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return AnsiFromWide(wide);
}

void ShowReportBoxVerticalScrollBar() {
  HWND box = FindReportBox();
  if (box) ShowScrollBar(box, SB_VERT, TRUE);
}
