#include "app/desktop_save.h"

Text DesktopReportFileName() { return "Kestrix.txt"; }

SavePrompt SaveOutcomePrompt(bool saved, const Text& systemMessage, unsigned long errorCode) {
  SavePrompt prompt;
  if (saved) {
    prompt.message = "保存到桌面成功！";
    prompt.kind = PromptKind::Success;
    return prompt;
  }
  Text reason = systemMessage;
  while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == ' '))
    reason.pop_back();
  reason = TrimBlanks(reason);
  if (reason.empty()) reason = "错误代码 " + IntegerToText(static_cast<long long>(errorCode));
  prompt.message = "保存到桌面失败：" + reason;
  prompt.kind = PromptKind::Failure;
  return prompt;
}

bool IsLinkToElsewhere(unsigned long attributes, unsigned long reparseTag) {
  const unsigned long nameSurrogate = 0x20000000;
  if (!(attributes & kAttributeReparsePoint)) return false;
  return reparseTag == kReparseTagUnknown || (reparseTag & nameSurrogate) != 0;
}

SaveRefusal CheckSaveFolder(unsigned long attributes, unsigned long reparseTag) {
  if (IsLinkToElsewhere(attributes, reparseTag)) return SaveRefusal::FolderIsLink;
  if (!(attributes & kAttributeDirectory)) return SaveRefusal::FolderIsNotFolder;
  return SaveRefusal::None;
}

SaveRefusal CheckSaveFile(unsigned long attributes, unsigned long reparseTag, unsigned long links) {
  if (IsLinkToElsewhere(attributes, reparseTag)) return SaveRefusal::FileIsLink;
  if (attributes & kAttributeDirectory) return SaveRefusal::FileIsNotFile;
  if (links != 1) return SaveRefusal::FileHasOtherNames;
  return SaveRefusal::None;
}

Text SaveRefusalReason(SaveRefusal refusal) {
  switch (refusal) {
    case SaveRefusal::None:
      return "";
    case SaveRefusal::FolderIsNotFolder:
      return "桌面不是文件夹";
    case SaveRefusal::FolderIsLink:
      return "桌面文件夹是链接或挂载点，为安全起见未写入";
    case SaveRefusal::FileIsLink:
      return "桌面上的 " + DesktopReportFileName() + " 是链接，为安全起见未写入";
    case SaveRefusal::FileIsNotFile:
      return "桌面上的 " + DesktopReportFileName() + " 不是文件";
    case SaveRefusal::FileHasOtherNames:
      return "桌面上的 " + DesktopReportFileName() + " 另有其他文件名（硬链接），为安全起见未写入";
  }
  return "";
}
