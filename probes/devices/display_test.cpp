/*
 * Checks which driver names IsPlaceholderName treats as saying nothing about the adapter, and
 * which close look-alikes it still takes as real names.
 */
#include <gtest/gtest.h>

#include "probes/devices/display.h"

TEST(IsPlaceholderName, BlanksTildeAndTheFifteenWindowsNames) {
  const char* placeholders[] = {
      "", "   ", "~", " ~ ", "\xA1\xA1~",
      "Microsoft Basic Display Adapter", "microsoft basic display adapter",
      "视频控制器", "3D 视频控制器", "视频控制器(VGA 兼容)", "标准 VGA 图形适配器",
      "STANDARD VGA GRAPHICS ADAPTER", "Microsoft Basic Display Adapter (Low Resolution)",
      "Microsoft Basic Display Adapter (No ACPI support)", "显示卡", "VGA 兼容显示卡",
      "标准 VGA PCI 图形适配卡", "图形适配卡", "兼容图形适配卡", "Microsoft 基本显示适配器",
      "vga compatible display adapter"};
  // Streaming the name makes a failing case show which entry went wrong.
  for (const char* name : placeholders) EXPECT_TRUE(IsPlaceholderName(name)) << name;
}

TEST(IsPlaceholderName, NamesThatMerelyResembleAPlaceholderAreNames) {
  const char* names[] = {
      "Microsoft Basic Display Adapter ", " Microsoft Basic Display Adapter",
      "Microsoft Basic Display Adapter (WDDM)", "MicrosoftBasicDisplayAdapter", "~~",
      "标准VGA图形适配器", "NVIDIA GeForce RTX 3060", "Unknown"};
  // A leading or trailing blank, an added suffix or dropped spaces each turn a listed name into a
  // real one, while blanks around a lone tilde do not; "Unknown" also counts as a name.
  for (const char* name : names) EXPECT_FALSE(IsPlaceholderName(name)) << name;
}
