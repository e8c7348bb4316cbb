// The program's own message box (prompt window).
#pragma once
#include <windows.h>

#include "app/prompt_layout.h"
#include "base/text.h"

constexpr wchar_t kPromptWindowClass[] = L"KestrixPrompt";
constexpr int kPromptOkId = 2001;
constexpr int kPromptCancelId = 2002;
constexpr int kPromptCloseId = 2003;
constexpr int kPromptTextId = 2004;

// Shows `message` modally with the picture and buttons of `kind`, centred
// over `owner` (or the screen when owner is not a window), closing itself
// after `autoCloseSeconds` (0: never; a value N closes it after N - 1
// seconds). An empty title shows "提示". True when OK was clicked; false
// otherwise, and for an empty message, which shows nothing.
bool ShowPrompt(const Text& message, PromptKind kind, const Text& title, HWND owner, int autoCloseSeconds);
