/*
 * Checks the exact text that FormatYamlDocument prints: indentation by depth, list rows, values
 * before children, in-place replacement of a repeated key, and the printed form of each value
 * kind. It also covers escaping of control bytes, pass-through of high bytes, de-duplication of
 * errors and CR LF line endings. Every test compares a whole document string, so any change to the
 * layout fails it.
 */
#include "tool/yaml_writer.h"

#include <gtest/gtest.h>

TEST(YamlWriter, DepthRowsValuesThenChildren) {
  YamlWriter writer;
  SetYamlText(writer.root, "Version", "1.0");
  YamlNode& section = AddYamlChild(writer.root, "SMBIOS");
  YamlNode& row = AddYamlRow(section, "Table");
  // A child added before a value still prints after every value.
  YamlNode& inner = AddYamlChild(row, "Inner");
  SetYamlNumber(inner, "Deep", 3);
  SetYamlNumber(row, "Table Type", 17);
  SetYamlText(row, "Description", "Memory Device");
  // This second row has no values, so it prints as "- Table: ~". It shows that AddYamlRow never
  // merges rows that share a name.
  AddYamlRow(section, "Table");
  AddYamlChild(writer.root, "CPUID");
  EXPECT_EQ(FormatYamlDocument(writer),
            "---\r\n"
            "Tarnbiosinfo:\r\n"
            "    Version: '1.0'\r\n"
            "    SMBIOS:\r\n"
            "        - Table:\r\n"
            "            Table Type: 17\r\n"
            "            Description: 'Memory Device'\r\n"
            "            Inner:\r\n"
            "                Deep: 3\r\n"
            "        - Table: ~\r\n"
            "    CPUID: ~\r\n");
}

TEST(YamlWriter, SettingAgainKeepsFirstPositionAndChildNamesAreUnique) {
  YamlWriter writer;
  YamlNode& node = AddYamlChild(writer.root, "System");
  SetYamlText(node, "A", "first");
  SetYamlText(node, "B", "b");
  // A gets its new value but keeps its place before B.
  SetYamlText(node, "A", "second");
  // The node is compared by address, which proves the second call returns the existing child and
  // adds nothing.
  YamlNode& again = AddYamlChild(writer.root, "System");
  EXPECT_EQ(&again, &node);
  EXPECT_EQ(FormatYamlDocument(writer),
            "---\r\nTarnbiosinfo:\r\n    System:\r\n        A: 'second'\r\n        B: 'b'\r\n");
}

TEST(YamlWriter, ValueForms) {
  struct Case {
    const char* name;
    void (*set)(YamlNode&);
    const char* line;
  } cases[] = {
      {"quote doubled", [](YamlNode& n) { SetYamlText(n, "K", "it's"); }, "K: 'it''s'"},
      {"empty string", [](YamlNode& n) { SetYamlText(n, "K", ""); }, "K: '~'"},
      {"blanks kept", [](YamlNode& n) { SetYamlText(n, "K", " A  "); }, "K: ' A  '"},
      {"negative", [](YamlNode& n) { SetYamlNumber(n, "K", -5); }, "K: -5"},
      {"big unsigned", [](YamlNode& n) { SetYamlUnsigned(n, "K", 18446744073709551615ull); },
       "K: 18446744073709551615"},
      {"decimal", [](YamlNode& n) { SetYamlDecimal(n, "K", 1.005e3, 2); }, "K: 1005.00"},
      {"true", [](YamlNode& n) { SetYamlBool(n, "K", true); }, "K: true"},
      {"false", [](YamlNode& n) { SetYamlBool(n, "K", false); }, "K: false"},
      {"no number", [](YamlNode& n) { SetYamlNoNumber(n, "K"); }, "K: ~"},
      {"list", [](YamlNode& n) { SetYamlList(n, "K", {"sse4_2", "a'b", ""}); },
       "K: [ 'sse4_2', 'a''b', '~' ]"},
      {"empty list", [](YamlNode& n) { SetYamlList(n, "K", {}); }, "K: [  ]"},
  };
  // Each case gets a fresh writer, so no value carries over from an earlier case.
  for (const Case& c : cases) {
    YamlWriter writer;
    c.set(writer.root);
    EXPECT_EQ(FormatYamlDocument(writer), Text("---\r\nTarnbiosinfo:\r\n    ") + c.line + "\r\n")
        << c.name;
  }
}

TEST(YamlWriter, ControlBytesNeverBreakALine) {
  EXPECT_EQ(EscapeYamlText("a\nb\rc\td"), "a\\nb\\rc\\td");
  // The six bytes are x, 0x01, y, 0x1F, z and 0x7F, and the NUL is appended separately because a C
  // string would stop at it. 0x7F and NUL each become a blank, which gives the two trailing
  // blanks.
  EXPECT_EQ(EscapeYamlText(Text("x\x01y\x1fz\x7f", 6) + Text(1, '\0')), "x y z  ");
  YamlWriter writer;
  // Both the key and the value hold raw line breaks. They must come out as two-character escapes
  // on one line.
  SetYamlText(writer.root, "Key\nTwo", "line1\r\nline2");
  Text out = FormatYamlDocument(writer);
  EXPECT_EQ(out, "---\r\nTarnbiosinfo:\r\n    Key\\nTwo: 'line1\\r\\nline2'\r\n");
}

TEST(YamlWriter, AnsiBytesPassThrough) {
  // GBK text (the literal is GBK in every build) comes out byte for byte.
  YamlWriter writer;
  // The bytes of the key and the value must come out unchanged inside the quotes.
  SetYamlText(writer.root, "名称", "未知设备");
  EXPECT_EQ(FormatYamlDocument(writer), Text("---\r\nTarnbiosinfo:\r\n    名称: '未知设备'\r\n"));
  // Checks that two characters take four bytes, the encoding assumption the test relies on.
  EXPECT_EQ(Text("未知").size(), 4u);
}

TEST(YamlWriter, ErrorsFollowRootValuesOnceEach) {
  YamlWriter writer;
  // The child is added before the value and the errors, yet it prints last.
  AddYamlChild(writer.root, "UEFI");
  SetYamlText(writer.root, "Version", "1");
  AddYamlError(writer, "SeSystemEnvironmentPrivilege required");
  // AddYamlError drops the repeated text, so the list holds two entries.
  AddYamlError(writer, "SeSystemEnvironmentPrivilege required");
  AddYamlError(writer, "TPM query failed");
  EXPECT_EQ(FormatYamlDocument(writer),
            "---\r\nTarnbiosinfo:\r\n    Version: '1'\r\n"
            "    Error: [ 'SeSystemEnvironmentPrivilege required', 'TPM query failed' ]\r\n"
            "    UEFI: ~\r\n");
}

TEST(YamlWriter, EveryLineEndsInCrLf) {
  YamlWriter writer;
  YamlNode& s = AddYamlChild(writer.root, "S");
  // All five rows named "Device" are kept, and each value holds an LF that must print escaped.
  for (int i = 0; i < 5; ++i) SetYamlText(AddYamlRow(s, "Device"), "N", "v\n");
  Text out = FormatYamlDocument(writer);
  ASSERT_GE(out.size(), 2u);
  EXPECT_EQ(out.substr(out.size() - 2), "\r\n");
  // Every LF must follow a CR, and every CR must come before an LF.
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] == '\n') {
      EXPECT_EQ(out[i - 1], '\r') << i;
    }
    if (out[i] == '\r') {
      EXPECT_EQ(out[i + 1], '\n') << i;
    }
  }
}
