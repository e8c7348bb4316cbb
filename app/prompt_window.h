// The program's own message box (prompt window).
#pragma once
#include <windows.h>

#include "base/text.h"

constexpr int kPromptResultOk = 5;
constexpr wchar_t kPromptWindowClass[] = L"KestrixPrompt";
constexpr int kPromptOkId = 2001;
constexpr int kPromptCancelId = 2002;
constexpr int kPromptCloseId = 2003;
constexpr int kPromptTextId = 2004;

// Shows `message` modally with the picture and buttons of `kind` (0 question
// with OK and Cancel, 1 exclamation, 2 failure, 3 success with OK only, any
// other kind OK and Cancel without picture), centred over `owner` (or the
// screen when owner is not a window), closing itself after
// `autoCloseSeconds` (0: never; a value N closes it after N - 1 seconds).
// An empty title shows "提示". Returns 5 when OK was clicked, else 0; an
// empty message returns 0 without showing anything.
int ShowPrompt(const Text& message, int kind, const Text& title, HWND owner, int autoCloseSeconds);
