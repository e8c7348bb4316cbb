#include "base/line_map.h"

#include <gtest/gtest.h>

TEST(LineMap, RowsSplitAtBarsAsSplitTextDoes) {
  EXPECT_EQ(LineMapRows("a|b\r\nc|\r\nd||\r\ne\r\nf|g|h"),
            (std::vector<TextList>{{"a", "b"}, {"c"}, {"d", ""}, {"e"}, {"f", "g", "h"}}));
  EXPECT_TRUE(LineMapRows("").empty());
}

TEST(LineMap, RewriteAppliesTwoCellRowsInOrderIgnoringCase) {
  struct Case { Text text, map, expected; };
  const Case cases[] = {
      {"Mini PC tower", "mini pc|迷你主机\r\nTower|塔式", "迷你主机 塔式"},
      // Each row sees what the rows before it left.
      {"Notebook", "Notebook|Laptop\r\nLaptop|笔记本", "笔记本"},
      {"Sub Notebook", "Notebook|笔记本\r\nSub Notebook|超薄本", "Sub 笔记本"},
      // Rows of one cell or of three are skipped; "x||" deletes.
      {"a b c", "a|\r\nb|1|2\r\nc||", "a b "},
      {"abc", "", "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(RewriteByLineMap(c.text, c.map), c.expected) << c.text;
}

TEST(LineMap, LookUpMatchesWholeTrimmedNames) {
  const Text map = "DELL|戴尔\r\n Onda |昂达\r\nOnda|昂达2\r\nHP|\r\nAcer|宏碁|x";
  struct Case { Text name, expected; };
  const Case cases[] = {
      {"dell", "戴尔"}, {"  DELL \xA1\xA1", "戴尔"}, {"Dell Inc.", "Dell Inc."}, {"onda", "昂达"},
      {"HP", "HP"},      // a row of one cell is skipped
      {"Acer", "Acer"},  // and one of three
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LookUpLineMap(c.name, map), c.expected) << c.name;
}
