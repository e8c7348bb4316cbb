#include <fstream>

#include <gtest/gtest.h>

#include "probes/platform/name_maps.h"
#include "tests/test_paths.h"

namespace {

Text Rows(std::initializer_list<const char*> rows) {
  Text map;
  for (const char* row : rows) {
    if (!map.empty()) map += "\r\n";
    map += row;
  }
  return map;
}

}  // namespace

TEST(VendorRewrite, RowKindsOnSmallMaps) {
  struct Case { Text map, input, expected; };
  const Case cases[] = {
      // A plain row and a pattern row whose middle comes from the input line.
      {Rows({"Ryzen|锐龙", "with & Graphics|含 & 显卡"}),
       "1: AMD Ryzen 7 5800H with Radeon Graphics", "1: AMD 锐龙 7 5800H 含 Radeon 显卡"},
      // Pattern middles are taken from the input lines once: when an earlier
      // row already changed the old text, the pattern replaces nothing.
      {Rows({"Radeon|镭", "with & Graphics|含 & 显卡"}), "x with Radeon Graphics",
       "x with 镭 Graphics"},
      {Rows({"Intel|英特尔"}), "1: Intel(R) UHD Graphics", "1: 英特尔(R) UHD Graphics"},
      {Rows({"LENOVO|联想"}), "制造商: Lenovo\r\n型号: lenovo", "制造商: 联想\r\n型号: 联想"},
      {Rows({"制造商: BYD|制造商: 比亚迪电子"}), "\r\n  制造商: BYD\r\n", "\r\n  制造商: 比亚迪电子\r\n"},
      // Deletion rows, with "||" and with a single "|".
      {Rows({"(Wrong ID)||"}), "Audio (Wrong ID) X", "Audio  X"},
      {Rows({" Rev. A|"}), "Adapter Rev. A\r\n", "Adapter\r\n"},
      // Blank runs: 13 blanks become one; 10 stay; 26 become two.
      {Rows({"             | "}), "a             b          c", "a b          c"},
      {Rows({"             | "}), Text("a") + Text(26, ' ') + "b", "a  b"},
      // Any two-piece row turns TABs into blanks first; a row of TABs never matches.
      {Rows({"\t\t\t         | "}), "a\t\t\t         b", "a            b"},
      {Rows({" Rev1.0|"}), "a\tb Rev1.0", "a b"},
      // Micro-Star: the blank before "Co." belongs to the first half, so the
      // full company name leaves the pattern empty and the plain row applies.
      {Rows({"Micro-Star International & Co., Ltd.|微星 & ", "Micro-Star International Co., Ltd.|微星科技"}),
       "Micro-Star International Co., Ltd.", "微星科技"},
      {Rows({"Micro-Star International & Co., Ltd.|微星 & ", "Micro-Star International Co., Ltd.|微星科技"}),
       "Micro-Star International MPG Co., Ltd.", "微星 MPG "},
      // A shorter name earlier in the table rewrites the tail of a longer one.
      {Rows({"Ritek Corporation|铼德", "Peritek Corporation|普瑞泰"}), "Peritek Corporation", "Pe铼德"},
      // Case is ignored; nothing inserted is scanned again.
      {Rows({"nvidia corporation|英伟达"}), "NVIDIA Corporation", "英伟达"},
      {Rows({"a|aa"}), "aXa", "aaXaa"},
      // Rows that split into more than two pieces are skipped; a pattern row
      // whose halves do not pair up is a plain row.
      {Rows({"a|b|c"}), "a", "a"},
      {Rows({"x & y|z"}), "x & y", "z"},
      // Several input lines each give their own middle.
      {Rows({"with & Graphics|含 & 显卡"}), "with A Graphics\r\nwith B Graphics",
       "含 A 显卡\r\n含 B 显卡"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RewriteVendorNamesWith(c.input, c.map), c.expected) << c.map;
}

TEST(VendorMap, RowsAreWellFormed) {
  const TextList rows = SplitText(VendorNameMap(), "\r\n");
  ASSERT_GT(rows.size(), 300u);
  EXPECT_EQ(rows[0], "YENTEK|研域");
  EXPECT_EQ(rows[1], "RealBOM|锐宝");
  EXPECT_EQ(rows[2], "Corsair Memory, Inc|美商海盗船");
  EXPECT_EQ(rows[3], "corsair|美商海盗船");
  EXPECT_EQ(rows.back(), "TOPOSH|托普斯");
  std::vector<Text> seen;
  for (const Text& row : rows) {
    TextList cells = SplitText(row, "|");
    ASSERT_TRUE(cells.size() == 1 || cells.size() == 2) << row;
    ASSERT_FALSE(cells[0].empty()) << row;
    Text key = UpperAscii(cells[0]);
    for (const Text& other : seen) EXPECT_NE(other, key) << "duplicate row " << row;
    seen.push_back(key);
  }
  // The garbled double-byte texts arrive as their raw bytes.
  EXPECT_NE(VendorNameMap().find("\r\n\xD8\xE0\xFA\xC9||\r\n"), Text::npos);
  EXPECT_NE(VendorNameMap().find("\r\n\x9B\xCA\x98\x6D||\r\n"), Text::npos);
}

TEST(VendorMap, KnownRowsKeepTheirRelativeOrder) {
  const TextList rows = SplitText(VendorNameMap(), "\r\n");
  auto position = [&](const Text& row) {
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i] == row) return static_cast<int>(i);
    ADD_FAILURE() << "missing row " << row;
    return -1;
  };
  const char* patterns[] = {
      "Yilong& Series|翼龙 & 系列",
      "Jiguang& Series|极光& 系列",
      "Yaoshi& Series|耀世 & 系列",
      "Intel  Mobile & Series Chipset|英特尔移动 & 系列芯片",
      "Silicon Integrated Systems [SiS] & PCIE VGA Display Adapter|矽统科技 & PCIE VGA 显示适配器",
      "with & Graphics|含 & 显卡",
      "w/ & Mobile Gfx|含 & 移动显卡",
      "with & Mobile Gfx|含 & 移动显卡",
      "with & Gfx|含 & 显卡",
      "w/ & Graphics|含 & 显卡",
      "HP & 27 inch G9 All-in-One Desktop PC|惠普 & G9 27英寸一体机",
      "Colorful &WS-Studio|七彩虹 & WS-Studio",
      "THTF & Series|清华同方 & 系列",
      "Kuangshi& Series|旷世& 系列",
      "ASUSTeK COMPUTER  & INC.|华硕电脑 & ",
      "Micro-Star International & Co., Ltd.|微星 & ",
      "Blade & Base Model|灵刃 & 标准版",
      "Blade & Advanced Model|灵刃 & 高级版",
      "MECHREVO & Series|机械革命 & 系列",
      "HP & Pro|惠普 & Pro",
      "Jiaolong& Series|蛟龙 & 系列",
  };
  int previous = -1;
  int patternRows = 0;
  for (const char* row : patterns) {
    int at = position(row);
    EXPECT_GT(at, previous) << row;
    previous = at;
  }
  for (const Text& row : rows) {
    TextList cells = SplitText(row, "|");
    if (cells.size() == 2 && SplitText(cells[0], "&").size() >= 2 &&
        SplitText(cells[0], "&").size() == SplitText(cells[1], "&").size())
      ++patternRows;
  }
  EXPECT_EQ(patternRows, 21);
  EXPECT_LT(position("Ritek Corporation|铼德"), position("Peritek Corporation|普瑞泰"));
  EXPECT_LT(position("LENOVO|联想"), position("Intel|英特尔"));
  EXPECT_LT(position("Intel|英特尔"), position("NVIDIA Corporation|英伟达"));
  EXPECT_LT(position("HP & Pro|惠普 & Pro"), position("LENOVO|联想"));
  for (const char* row : {"Advanced Micro Devices, Inc.|AMD", "Virtual Machine|虚拟机",
                          "QEMU Standard PC|QEMU虚拟机", "制造商: BYD|制造商: 比亚迪电子",
                          "Ryzen|锐龙", "(Wrong ID)||", "MotherBoard By ||", " Rev. A|", " Rev1.0|",
                          "(Asus OEM for HP)|", "Code Name \"Longhorn\"||"})
    position(row);
}

// Every name the map knows, run through the whole map, must come out as its
// own row makes it (and as later rows would treat that): an earlier row that
// eats part of a longer name shows up here. The review file lists every row
// with what the map makes of its English text, for reading.
TEST(VendorMap, EveryNameComesOutAsItsRowSays) {
  const Text map = VendorNameMap();
  std::ofstream review(BuildPath("vendor_map_review.txt"), std::ios::binary);
  for (const Text& row : SplitText(map, "\r\n")) {
    TextList cells = SplitText(row, "|");
    Text english = cells[0];
    Text out = RewriteVendorNamesWith(english, map);
    review << english << "  =>  " << out << "\r\n";
    if (cells.size() != 2 || SplitText(english, "&").size() >= 2) continue;
    if (TrimBlanks(ReplaceText(english, "\t", " ")).empty()) continue;  // blank-run rows
    if (english == "Peritek Corporation") {
      EXPECT_EQ(out, "Pe铼德");  // the table's known overlap
      continue;
    }
    EXPECT_EQ(out, RewriteVendorNamesWith(cells[1], map)) << row;
  }
}

TEST(VendorMap, RealisticHardwareText) {
  const Text input =
      "启动模式: UEFI  设备类型: 笔记本\r\n"
      "电脑型号: LENOVO 20QV000YCD  制造商: LENOVO\r\n"
      "主板型号: LENOVO 20QV000YCD\r\n"
      "CPU型号: AMD Ryzen 7 5800H with Radeon Graphics\r\n"
      "内存信息: 总大小 16 GB (15.8 GB可用) 插槽数: 2\r\n"
      "          1: Samsung M471A1K43DB1-CWE 8GB DDR4 3200MHz\r\n"
      "          2: SK Hynix HMA81GS6DJR8N-XN 8GB DDR4 3200MHz\r\n"
      "显卡信息: 1: AMD Radeon(TM) Graphics (1 GB)\r\n"
      "          2: NVIDIA GeForce RTX 3060 Laptop GPU (6 GB)\r\n"
      "网卡信息: 1: Realtek PCIe GbE Family Controller\r\n"
      "          2: Intel(R) Wi-Fi 6 AX200 160MHz\r\n"
      "硬盘信息: 1: WDC WD10EZEX-08WN4A0 [931.5-SATA-GPT] \r\n\r\n"
      "          2: KIOXIA EXCERIA SSD [476.9-NVMe-GPT-固态] ";
  const Text expected =
      "启动模式: UEFI  设备类型: 笔记本\r\n"
      "电脑型号: 联想 20QV000YCD  制造商: 联想\r\n"
      "主板型号: 联想 20QV000YCD\r\n"
      "CPU型号: AMD 锐龙 7 5800H 含 Radeon 显卡\r\n"
      "内存信息: 总大小 16 GB (15.8 GB可用) 插槽数: 2\r\n"
      "          1: 三星 M471A1K43DB1-CWE 8GB DDR4 3200MHz\r\n"
      "          2: SK海力士 HMA81GS6DJR8N-XN 8GB DDR4 3200MHz\r\n"
      "显卡信息: 1: AMD Radeon(TM) Graphics (1 GB)\r\n"
      "          2: 英伟达 GeForce RTX 3060 Laptop GPU (6 GB)\r\n"
      "网卡信息: 1: 瑞昱 PCIe GbE Family Controller\r\n"
      "          2: 英特尔(R) Wi-Fi 6 AX200 160MHz\r\n"
      "硬盘信息: 1: 西部数据 WD10EZEX-08WN4A0 [931.5-SATA-GPT] \r\n\r\n"
      "          2: 铠侠 EXCERIA SSD [476.9-NVMe-GPT-固态] ";
  EXPECT_EQ(RewriteVendorNames(input), expected);

  const Text intel =
      "电脑型号: MS-7C56  制造商: Micro-Star International Co., Ltd.\r\n"
      "主板型号: MAG B560M MORTAR WIFI (MS-7D17)\r\n"
      "CPU型号: Intel(R) Core(TM) i5-11400F @ 2.60GHz\r\n"
      "          1: Kingston KHX3200C16D4/8GX 8GB DDR4 3200MHz\r\n"
      "          2: Crucial Technology BL8G32C16U4B.M8FE1 8GB DDR4 3200MHz\r\n"
      "显卡信息: 1: Intel(R) UHD Graphics 730\r\n"
      "网卡信息: 1: Intel(R) Ethernet Controller I225-V Rev. A\r\n"
      "声卡信息: 1: Realtek High Definition Audio (Wrong ID)\r\n"
      "硬盘信息: 1: Samsung SSD 980 PRO 1TB [931.5-NVMe-GPT-固态] ";
  const Text intelExpected =
      "电脑型号: MS-7C56  制造商: 微星科技\r\n"
      "主板型号: MAG B560M MORTAR WIFI (MS-7D17)\r\n"
      "CPU型号: 英特尔(R) Core(TM) i5-11400F @ 2.60GHz\r\n"
      "          1: 金士顿 KHX3200C16D4/8GX 8GB DDR4 3200MHz\r\n"
      "          2: 英睿达 BL8G32C16U4B.M8FE1 8GB DDR4 3200MHz\r\n"
      "显卡信息: 1: 英特尔(R) UHD Graphics 730\r\n"
      "网卡信息: 1: 英特尔(R) Ethernet Controller I225-V\r\n"
      "声卡信息: 1: 瑞昱 High Definition Audio \r\n"
      "硬盘信息: 1: 三星 SSD 980 PRO 1TB [931.5-NVMe-GPT-固态] ";
  EXPECT_EQ(RewriteVendorNames(intel), intelExpected);
}
