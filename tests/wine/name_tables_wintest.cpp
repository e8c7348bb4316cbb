// The name table files through the real Windows file and INI functions.
#include <windows.h>

#include <gtest/gtest.h>

#include "data/embedded.h"
#include "probes/devices/name_tables.h"
#include "base/ini_text.h"
#include "system/ini_file.h"
#include "system/windows_facts.h"

namespace {

Text TestFolder() {
  char temp[MAX_PATH] = {};
  GetTempPathA(sizeof temp, temp);
  Text folder = Text(temp) + "kx_name_tables_test\\";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

Text ReadBack(const Text& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<missing>";
  Text bytes;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  return bytes;
}

}  // namespace

TEST(TableFilesWindows, IniReaderAgreesWithTheReplayReader) {
  const Text folder = TestFolder();
  const Text path = folder + "\\\\Sample.dll";  // a run of backslashes, as the probes form it
  const Text file =
      "[amd]\r\nK1=AMD Radeon Graphics\r\nK2==starts with equals=\r\n"
      "[NET]\r\nK1=Realtek PCIe GbE Family Controller\r\n  K3  =  padded  \r\nK4=\"quoted\"\r\n"
      "K5=\r\nK6=英特尔 以太网\r\n[Others]\r\nK1=last\r\n";
  ASSERT_TRUE(WriteWholeFile(path, file));
  EXPECT_EQ(ReadBack(folder + "Sample.dll"), file);
  const char* queries[][2] = {{"AMD", "K1"}, {"amd", "k1"}, {"amd", "K2"}, {"Net", "K1"}, {"NET", "K3"},
                              {"NET", "K4"}, {"NET", "K5"}, {"NET", "K6"}, {"NET", "K2"}, {"Others", "K1"},
                              {"Intel", "K1"}, {"amd", ""}};
  for (const auto& q : queries)
    EXPECT_EQ(ReadIniText(path, q[0], q[1]), IniValueInText(file, q[0], q[1])) << q[0] << " " << q[1];
  EXPECT_EQ(ReadIniText(path, "amd", "K2"), "=starts with equals=");
  EXPECT_EQ(ReadIniText(folder + "Missing.dll", "amd", "K1"), "");
  // Written again: replaced whole, not appended.
  ASSERT_TRUE(WriteWholeFile(path, "[amd]\r\nK1=x\r\n"));
  EXPECT_EQ(ReadBack(folder + "Sample.dll"), "[amd]\r\nK1=x\r\n");
  DeleteFileA((folder + "Sample.dll").c_str());
  RemoveDirectoryA(folder.c_str());
}

TEST(TableFilesWindows, GeneratedTablesAreFoundThroughTheSystemIniReader) {
  const Text folder = TestFolder();
  const Text tool = folder + "\\Tarnbiosinfo.exe";
  WindowsFacts facts(tool, "");
  facts.WriteNameTable(NameTable::kDisplay);
  facts.WriteNameTable(NameTable::kNetwork);
  EXPECT_EQ(ReadBack(folder + "GraphicsLoad.dll"), kx_graphics_load_text());
  EXPECT_EQ(ReadBack(folder + "NetworkLoad.dll"), kx_network_load_text());
  EXPECT_EQ(LookupDeviceName(facts, NameTable::kDisplay, "PCI\\VEN_10DE&DEV_2544&SUBSYS_397D1462&REV_A1", "10DE",
                             "nVIDIA"),
            "NVIDIA GeForce RTX 3060");
  EXPECT_EQ(LookupDeviceName(facts, NameTable::kDisplay, "PCI\\VEN_8086&DEV_3E92&SUBSYS_08691028&REV_00", "8086",
                             "Intel"),
            "Intel UHD Graphics 630");
  EXPECT_EQ(LookupDeviceName(facts, NameTable::kNetwork, "PCI\\VEN_10EC&DEV_8168&SUBSYS_816810EC&REV_15", "10EC",
                             "Net"),
            "Realtek PCIe GbE Family Controller");
  DeleteFileA((folder + "GraphicsLoad.dll").c_str());
  DeleteFileA((folder + "NetworkLoad.dll").c_str());
  RemoveDirectoryA(folder.c_str());
}

// Without a tool (no safe work folder) there are no tables: nothing is
// written at the root of the current drive, and nothing is read from there.
TEST(TableFilesWindows, NoToolMeansNoTableFiles) {
  const Text folder = TestFolder();
  char before[MAX_PATH + 1] = {};
  GetCurrentDirectoryA(MAX_PATH, before);
  ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
  const char* rootFiles[] = {"\\GraphicsLoad.dll", "\\NetworkLoad.dll"};
  for (const char* file : rootFiles) ASSERT_EQ(GetFileAttributesA(file), INVALID_FILE_ATTRIBUTES) << file;
  ASSERT_TRUE(WriteWholeFile("\\NetworkLoad.dll", "[NET]\r\nK1=planted\r\n"));
  WindowsFacts facts("", "");
  facts.WriteNameTable(NameTable::kDisplay);
  facts.WriteNameTable(NameTable::kNetwork);
  bool displayWritten = GetFileAttributesA("\\GraphicsLoad.dll") != INVALID_FILE_ATTRIBUTES;
  Text networkRead = facts.NameTableValue(NameTable::kNetwork, "NET", "K1");
  Text networkFile = ReadBack("\\NetworkLoad.dll");
  for (const char* file : rootFiles) DeleteFileA(file);
  SetCurrentDirectoryA(before);
  RemoveDirectoryA(folder.c_str());
  EXPECT_FALSE(displayWritten);
  EXPECT_EQ(networkRead, "");
  EXPECT_EQ(networkFile, "[NET]\r\nK1=planted\r\n");
}
