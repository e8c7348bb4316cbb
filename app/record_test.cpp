/*
 * Checks which refusal each mix of attributes, link tag, emptiness and owner gives. It also checks
 * that the prompt carries the folder on success. On failure the prompt must carry the refusal
 * sentence, the system message without its line break, or the bare error number.
 */
#include "app/record.h"

#include <gtest/gtest.h>

TEST(RecordFolder, OnlyAnEmptyFolderOfItsOwn) {
  const unsigned long folder = kAttributeDirectory, link = kAttributeReparsePoint;
  const unsigned long junction = 0xA0000003, cloud = 0x9000001A;
  EXPECT_EQ(CheckRecordFolder(folder, 0, true), RecordRefusal::kNone);
  EXPECT_EQ(CheckRecordFolder(folder, 0, false), RecordRefusal::kFolderNotEmpty);
  EXPECT_EQ(CheckRecordFolder(0x20, 0, true), RecordRefusal::kNotAFolder);
  EXPECT_EQ(CheckRecordFolder(folder | link, junction, true), RecordRefusal::kFolderIsLink);
  EXPECT_EQ(CheckRecordFolder(folder | link, kReparseTagUnknown, true), RecordRefusal::kFolderIsLink);
  // The link attribute alone is not refused: with this tag the folder is taken, while a junction
  // or an unknown tag counts as a link.
  EXPECT_EQ(CheckRecordFolder(folder | link, cloud, true), RecordRefusal::kNone);  // a OneDrive folder
  // An empty folder that someone else owns could have its access list
  // changed under the recording.
  EXPECT_EQ(CheckRecordFolder(folder, 0, true, false), RecordRefusal::kFolderOwnedByOther);
  // When several checks fail the earlier one wins: emptiness before owner here, and link before
  // owner on the next line.
  EXPECT_EQ(CheckRecordFolder(folder, 0, false, false), RecordRefusal::kFolderNotEmpty);
  EXPECT_EQ(CheckRecordFolder(folder | link, junction, true, false), RecordRefusal::kFolderIsLink);
}

TEST(RecordFolder, PromptSaysWhereOrWhy) {
  RecordOutcome written;
  SavePrompt ok = RecordOutcomePrompt(written, "D:\\pc", "");
  EXPECT_EQ(ok.kind, PromptKind::Success);
  EXPECT_EQ(ok.message.rfind("本机信息已记录到：D:\\pc\r\n", 0), 0u);

  RecordOutcome full;
  full.refusal = RecordRefusal::kFolderNotEmpty;
  SavePrompt refused = RecordOutcomePrompt(full, "D:\\pc", "");
  EXPECT_EQ(refused.kind, PromptKind::Failure);
  EXPECT_EQ(refused.message,
            "记录本机信息失败：文件夹已存在且不是空的，不会覆盖其中的文件。请指定一个新的文件夹\r\nD:\\pc");

  RecordOutcome denied;
  denied.error = 5;
  EXPECT_EQ(RecordOutcomePrompt(denied, "C:\\x", "拒绝访问。\r\n").message, "记录本机信息失败：拒绝访问。\r\nC:\\x");
  EXPECT_EQ(RecordOutcomePrompt(denied, "C:\\x", "").message, "记录本机信息失败：错误代码 5\r\nC:\\x");
}
