#include "app/desktop_save.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopSave, SuccessOnlyWhenSaved) {
  SavePrompt ok = SaveOutcomePrompt(true, "", 0);
  EXPECT_EQ(ok.message, Text("保存到桌面成功！"));
  EXPECT_EQ(ok.kind, 3);
  // A system message left over from an earlier call does not turn success into failure.
  EXPECT_EQ(SaveOutcomePrompt(true, "拒绝访问。", 5).message, Text("保存到桌面成功！"));
}

TEST(DesktopSave, FailureSaysWhy) {
  struct Case {
    const char* systemMessage;
    unsigned long code;
    const char* expected;
  };
  const Case cases[] = {
      {"拒绝访问。\r\n", 5, "保存到桌面失败：拒绝访问。"},
      {"磁盘空间不足。 \r\n", 112, "保存到桌面失败：磁盘空间不足。"},
      {"Access denied.\r\n", 5, "保存到桌面失败：Access denied."},
      {"", 1392, "保存到桌面失败：错误代码 1392"},
      {"\r\n", 0, "保存到桌面失败：错误代码 0"},
  };
  for (const Case& c : cases) {
    SavePrompt p = SaveOutcomePrompt(false, c.systemMessage, c.code);
    EXPECT_EQ(p.message, Text(c.expected));
    EXPECT_EQ(p.kind, 2);
  }
}

}  // namespace
