// What the user is told after saving the report to the desktop.
#pragma once
#include "report/text.h"

constexpr int kPromptKindFailure = 2;
constexpr int kPromptKindSuccess = 3;

struct SavePrompt {
  Text message;
  int kind = kPromptKindSuccess;
};

// File name of the saved report on the desktop.
Text DesktopReportFileName();

// Success only when every byte reached the file. A failure names the
// system's reason (its message text, line ends and trailing blanks removed),
// or the error number when the system has no text for it.
SavePrompt SaveOutcomePrompt(bool saved, const Text& systemMessage, unsigned long errorCode);
