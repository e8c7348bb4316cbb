// The main window's report text box (编辑框1), as the report worker sees it.
#pragma once
#include "base/text.h"

// Replaces the text box's whole text in one write (GBK bytes, CR LF).
void SetReportBoxText(const Text& text);
// The text box's current text as ANSI bytes ("" when it is empty).
Text ReportBoxText();
// Gives the text box its vertical scroll bar (the box is designed with one,
// so on the real window this repeats the design).
void ShowReportBoxVerticalScrollBar();
