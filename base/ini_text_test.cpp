// The indexed INI look-up of the replay side answers exactly as the
// line-by-line reader.
#include <gtest/gtest.h>

#include "data/embedded.h"
#include "base/lookup_key.h"
#include "base/md5.h"
#include "base/ini_text.h"

namespace {

void ExpectSameAnswers(const Text& file, const std::vector<std::pair<Text, Text>>& queries) {
  const IniKeyIndex index = IndexIniKeys(file);
  for (const auto& q : queries) {
    const Text expected = IniValueInText(file, q.first, q.second);
    EXPECT_EQ(IndexedIniValue(file, index, q.first, q.second), expected)
        << "[" << q.first << "] " << q.second << " in\n" << file;
  }
}

}  // namespace

TEST(QuickIniReads, AnswersAsTheLineReaderOnAwkwardFiles) {
  const Text files[] = {
      // Keys before any section, repeated keys and sections, keys in values.
      "K1=before\r\n[amd]\r\nk1=first\r\nK1=second\r\nx=K1\r\n[nvidia]\r\nK1=nv\r\n[AMD]\r\nK1=again\r\n",
      // Blanks, tabs, CR in the middle, lines without "=", quotes.
      "[ amd ]\r\n \tK1\t= \"quoted\" \r\nK2\r\n K3 \r \r\nK4\r=x\r\nK5='a'\r\nK6=\"a'\r\n",
      // A "[" that opens no section, a section line without "]", LF only.
      "[amd]\nvalue=[not a section]\nK1=a\n  [Intel\nK1=b\n[x] K1=c\nK1=d",
      // Double-byte text whose second bytes are ASCII letters ("\x81\x61").
      "[amd]\r\n\x81\x61=dbcs\r\nA=plain\r\n\x81\x41=other\r\n[\x81\x61]\r\nA=in dbcs section\r\n",
      // A key that is the tail of a longer key, and an empty file.
      "[amd]\r\nXK1=long\r\nK1X=longer\r\n K1 =short\r\n",
      "",
  };
  const std::vector<std::pair<Text, Text>> queries = {
      {"amd", "K1"},   {"AMD", "k1"},   {"nvidia", "K1"}, {"amd", "K2"},      {"amd", "K3"},
      {"amd", "K4"},   {"amd", "K5"},   {"amd", "K6"},    {"Intel", "K1"},    {"Intel", "k1"},
      {"x", "K1"},     {"amd", "value"}, {"amd", "\x81\x61"}, {"amd", "\x81\x41"}, {"amd", "A"},
      {"\x81\x61", "A"}, {"\x81\x41", "a"}, {"amd", " K1 "}, {"", "K1"},       {"amd", "X"},
      {"amd", "  "},   {"amd", "K1=a"},
  };
  for (const Text& file : files) ExpectSameAnswers(file, queries);
}

TEST(QuickIniReads, AnswersAsTheLineReaderOnTheNameTables) {
  const char* ids[] = {"PCI\\VEN_10DE&DEV_2504&SUBSYS_397D1462&REV_A1", "PCI\\VEN_10DE&DEV_2504",
                       "PCI\\VEN_8086&DEV_46A6", "PCI\\VEN_1002&DEV_1638", "PCI\\VEN_10EC&DEV_8168", "PCI\\VEN_8086&DEV_15BC",
                       "PCI\\VEN_FFFF&DEV_0000"};
  for (const Text& table : {kx_graphics_load_text(), kx_network_load_text()}) {
    const IniKeyIndex index = IndexIniKeys(table);
    for (const char* section : {"amd", "nVIDIA", "Intel", "Others", "NET"})
      for (const char* id : ids) {
        Text key = LookupKeyWithDigest(id, Md5HexBuiltin(kTableKeyText));
        const Text expected = IniValueInText(table, section, key);
        EXPECT_EQ(IndexedIniValue(table, index, section, key), expected) << section << " " << id;
      }
  }
}
