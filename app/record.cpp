/*
 * Decides whether an existing folder may take a recording, and words the prompt shown afterwards.
 * On failure, RecordOutcomePrompt appends RecordFailureReason. That function gives a fixed
 * sentence for each refusal; with no refusal it gives the system's cleaned message, or else the
 * error number.
 */
#include "app/record.h"

namespace {

Text CleanSystemMessage(const Text& message) {
  Text reason = message;
  // Trailing CR, LF and spaces are cut first, so "拒绝访问。\r\n" becomes "拒绝访问。" and the prompt gets
  // no doubled line break before the folder.
  while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == ' '))
    reason.pop_back();
  return TrimBlanks(reason);
}

}  // namespace

RecordRefusal CheckRecordFolder(unsigned long attributes, unsigned long reparseTag, bool empty,
                                bool ownerTrusted) {
  // The checks run in this order, so a link that is also not empty or owned by another is reported
  // as a link, and a non-empty folder owned by another as not empty.
  if (IsLinkToElsewhere(attributes, reparseTag)) return RecordRefusal::kFolderIsLink;
  if (!(attributes & kAttributeDirectory)) return RecordRefusal::kNotAFolder;
  if (!empty) return RecordRefusal::kFolderNotEmpty;
  return ownerTrusted ? RecordRefusal::kNone : RecordRefusal::kFolderOwnedByOther;
}

SavePrompt RecordOutcomePrompt(const RecordOutcome& outcome, const Text& folder, const Text& systemMessage) {
  SavePrompt prompt;
  if (outcome.Written()) {
    prompt.message = "本机信息已记录到：" + folder + "\r\n请将整个文件夹发送给开发人员（其中的 README.txt 说明了它包含什么）。";
    prompt.kind = PromptKind::Success;
    return prompt;
  }
  prompt.message = "记录本机信息失败：" + RecordFailureReason(outcome, systemMessage) + "\r\n" + folder;
  prompt.kind = PromptKind::Failure;
  return prompt;
}

Text RecordFailureReason(const RecordOutcome& outcome, const Text& systemMessage) {
  Text reason;
  switch (outcome.refusal) {
    case RecordRefusal::kFolderNotEmpty: reason = "文件夹已存在且不是空的，不会覆盖其中的文件。请指定一个新的文件夹"; break;
    case RecordRefusal::kNotAFolder: reason = "这个名称已被一个文件占用"; break;
    case RecordRefusal::kFolderIsLink: reason = "这个文件夹是指向别处的链接"; break;
    case RecordRefusal::kFolderOwnedByOther:
      reason = "这个文件夹属于其他用户（所有者不是管理员或本程序的帐户），请指定一个新的文件夹";
      break;
    case RecordRefusal::kNone:
      reason = CleanSystemMessage(systemMessage);
      if (reason.empty()) reason = "错误代码 " + IntegerToText(static_cast<long long>(outcome.error));
      break;
  }
  return reason;
}
