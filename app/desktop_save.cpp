#include "app/desktop_save.h"

Text DesktopReportFileName() { return "Kestrix.txt"; }

SavePrompt SaveOutcomePrompt(bool saved, const Text& systemMessage, unsigned long errorCode) {
  SavePrompt prompt;
  if (saved) {
    prompt.message = "保存到桌面成功！";
    prompt.kind = kPromptKindSuccess;
    return prompt;
  }
  Text reason = systemMessage;
  while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == ' '))
    reason.pop_back();
  reason = TrimBlanks(reason);
  if (reason.empty()) reason = "错误代码 " + IntegerToText(static_cast<long long>(errorCode));
  prompt.message = "保存到桌面失败：" + reason;
  prompt.kind = kPromptKindFailure;
  return prompt;
}
