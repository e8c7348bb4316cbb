// The report tool as Kestrix runs it: every option under Windows (Wine)
// exits 0 and prints well-formed output.
#include <windows.h>

#include <gtest/gtest.h>

#include "tests/test_paths.h"
#include "base/text.h"

namespace {

Text ToolExe() {
  Text path = BuildPath("bin/Tarnbiosinfo.exe");
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// Runs the tool with `arguments`; returns its standard output, with the exit
// status and standard error in the out-parameters.
Text RunTool(const Text& arguments, DWORD& exitCode, Text& errors) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE outRead = nullptr, outWrite = nullptr, errRead = nullptr, errWrite = nullptr;
  CreatePipe(&outRead, &outWrite, &inherit, 0);
  CreatePipe(&errRead, &errWrite, &inherit, 0);
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = outWrite;
  startup.hStdError = errWrite;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  PROCESS_INFORMATION process = {};
  Text command = "\"" + ToolExe() + "\"" + arguments;
  Text output;
  exitCode = 999;
  if (CreateProcessA(nullptr, &command[0], nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                     &process)) {
    CloseHandle(outWrite);
    CloseHandle(errWrite);
    outWrite = errWrite = nullptr;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(outRead, buffer, sizeof buffer, &got, nullptr) && got) output.append(buffer, got);
    while (ReadFile(errRead, buffer, sizeof buffer, &got, nullptr) && got) errors.append(buffer, got);
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  if (outWrite) CloseHandle(outWrite);
  if (errWrite) CloseHandle(errWrite);
  CloseHandle(outRead);
  CloseHandle(errRead);
  return output;
}

// The layout every reader relies on: "---", the root, then lines indented by
// multiples of four (a list row's "- " at a multiple of four), each "key:"
// or "key: value", CR LF everywhere.
void ExpectWellFormed(const Text& out, const Text& what) {
  ASSERT_GE(out.size(), 5u) << what;
  EXPECT_EQ(out.substr(0, 5), "---\r\n") << what;
  EXPECT_EQ(out.substr(out.size() - 2), "\r\n") << what;
  size_t at = 5;
  int lines = 0;
  while (at < out.size()) {
    size_t end = out.find("\r\n", at);
    ASSERT_NE(end, Text::npos) << what;
    Text line = out.substr(at, end - at);
    at = end + 2;
    ++lines;
    EXPECT_EQ(line.find('\n'), Text::npos) << what << ": " << line;
    size_t blanks = line.find_first_not_of(' ');
    ASSERT_NE(blanks, Text::npos) << what << ": blank line";
    EXPECT_EQ(blanks % 4, 0u) << what << ": " << line;
    Text body = line.substr(blanks);
    if (body.compare(0, 2, "- ") == 0) body = body.substr(2);
    size_t colon = body.find(':');
    ASSERT_NE(colon, Text::npos) << what << ": " << line;
    EXPECT_TRUE(colon + 1 == body.size() || body[colon + 1] == ' ') << what << ": " << line;
    if (lines == 1) {
      EXPECT_EQ(line, "Tarnbiosinfo:") << what;
    }
  }
}

}  // namespace

TEST(ReportToolWine, EveryOptionOfTheReportRunsAndPrintsItsSection) {
  if (GetFileAttributesA(ToolExe().c_str()) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "build tarnbiosinfo first";
  struct Case {
    const char* option;
    const char* section;
  } cases[] = {
      {" --smbios", "\r\n    SMBIOS:"},       {" --cpu", "\r\n    CPUID:"},
      {" --sys", "\r\n    System:"},           {" --uefi", "\r\n    UEFI:"},
      {" --pci=03", "\r\n    PCI:"},          {" --gpu", "\r\n    GPU:"},
      {" --pci=02", "\r\n    PCI:"},          {" --disk=NO-SMART,HD", "\r\n    Disks:"},
      {" --Battery", "\r\n    Battery:"},      {" --audio", "\r\n    Audio:"},
      {" --device", "\r\n    Device Tree:"},    {" --monitor", "\r\n    Monitor:"},
  };
  for (const Case& c : cases) {
    DWORD code = 0;
    Text errors;
    Text out = RunTool(c.option, code, errors);
    EXPECT_EQ(code, 0u) << c.option;
    ExpectWellFormed(out, c.option);
    EXPECT_NE(out.find(c.section), Text::npos) << c.option;
  }
}

TEST(ReportToolWine, KeysKestrixReadsOnThisMachine) {
  if (GetFileAttributesA(ToolExe().c_str()) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "build tarnbiosinfo first";
  DWORD code = 0;
  Text errors;
  // Wine's own SMBIOS table.
  Text smbios = RunTool(" --smbios", code, errors);
  EXPECT_NE(smbios.find("            Description: 'BIOS Information'\r\n"), Text::npos);
  EXPECT_NE(smbios.find("            Description: 'System Information'\r\n"), Text::npos);
  EXPECT_NE(smbios.find("            Table Type: 127\r\n"), Text::npos);
  // The header names the Debian packages the name tables were made from.
  EXPECT_NE(smbios.find("\r\n    Name Tables: 'pci.ids "), Text::npos) << smbios.substr(0, 600);
  EXPECT_NE(smbios.find(", nvidia-driver "), Text::npos);
  EXPECT_NE(smbios.find(", libdrm-common "), Text::npos);
  // This machine's real processor.
  Text cpu = RunTool(" --cpu", code, errors);
  SYSTEM_INFO info = {};
  GetNativeSystemInfo(&info);
  int cpus = static_cast<int>(info.dwNumberOfProcessors);
  EXPECT_NE(cpu.find("        CPU0-"), Text::npos);
  EXPECT_NE(cpu.find("        Total CPUs: " + std::to_string(cpus) + "\r\n"), Text::npos) << cpu;
  EXPECT_NE(cpu.find("'sse4_2', "), Text::npos);
  EXPECT_LT(cpu.find("            Logical CPUs: "), cpu.find("            Multiplier: "));
  Text sys = RunTool(" --sys", code, errors);
  EXPECT_NE(sys.find("        TPM: 'NOT FOUND'\r\n"), Text::npos) << sys;
  Text uefi = RunTool(" --uefi", code, errors);
  EXPECT_NE(uefi.find("        Secure Boot: 'UNSUPPORTED'\r\n"), Text::npos) << uefi;
  // A saved table given on the command line.
  Text saved = RunTool(" --smbios --smbios-file=" + SharedPath("reference/smbios/lenovo-thinkpad-t480s/dump.bin"),
                       code, errors);
  KX_REQUIRE_REFERENCE_DATA(saved.find("Cannot read") == Text::npos);
  EXPECT_NE(saved.find("            Product Name: '20L8S07A14'\r\n"), Text::npos);
  EXPECT_NE(saved.find("            Manufacturer: 'SK Hynix'\r\n"), Text::npos);
}

TEST(ReportToolWine, MonitorsAndSavedEdids) {
  if (GetFileAttributesA(ToolExe().c_str()) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "build tarnbiosinfo first";
  DWORD code = 0;
  Text errors;
  // Wine's monitors: whatever it lists, the run ends well with its section.
  Text monitors = RunTool(" --monitor", code, errors);
  EXPECT_EQ(code, 0u) << errors;
  EXPECT_NE(monitors.find("\r\n    Monitor:"), Text::npos) << monitors;
  // A reference EDID as edid-decode printed it: a laptop panel in the
  // Dell-style layout, its model cut to seven characters.
  Text saved = RunTool(" --monitor --edid-file=" + SharedPath("reference/edid/boe-boe05b0-431b4668f1c1.txt"), code,
                       errors);
  KX_REQUIRE_REFERENCE_DATA(saved.find("cannot read") == Text::npos);
  EXPECT_EQ(code, 0u) << errors;
  // (pnp.ids, which gives "Manufacturer", lies next to the tool only in the
  // work folder.)
  EXPECT_NE(saved.find("            Manufacturer ID: 'BOE'\r\n"), Text::npos) << saved;
  EXPECT_NE(saved.find("            Product Code: 'BOE05B0'\r\n"), Text::npos) << saved;
  EXPECT_NE(saved.find("            Part Number: 'HB14200'\r\n            Part Number Cut: true\r\n"), Text::npos);
  EXPECT_NE(saved.find("            Diagonal: '13.9 inches'\r\n            Resolution: '1366x768'\r\n"),
            Text::npos);
  EXPECT_NE(saved.find("\r\n    PNP ID: "), Text::npos);
  // A file that holds no EDID says so and prints an empty section.
  Text none = RunTool(" --monitor --edid-file=" + ToolExe(), code, errors);
  EXPECT_EQ(code, 0u);
  EXPECT_NE(none.find("no EDID in "), Text::npos) << none;
  EXPECT_NE(none.find("    Monitor: ~"), Text::npos) << none;
}

TEST(ReportToolWine, LogicalProcessorsOfEveryGroup) {
  if (GetFileAttributesA(ToolExe().c_str()) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "build tarnbiosinfo first";
  DWORD code = 0;
  Text errors;
  Text sys = RunTool(" --sys", code, errors);
  DWORD all = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
  ASSERT_GT(all, 0u);
  EXPECT_NE(sys.find("        Logical Processors: " + std::to_string(all) + "\r\n"), Text::npos) << sys;
}

TEST(ReportToolWine, BadOptionFailsWithOneLine) {
  if (GetFileAttributesA(ToolExe().c_str()) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "build tarnbiosinfo first";
  DWORD code = 0;
  Text errors;
  Text out = RunTool(" --smbios --nonsense", code, errors);
  EXPECT_EQ(code, 1u);
  EXPECT_EQ(out, "");
  EXPECT_NE(errors.find("--nonsense"), Text::npos);
}

#include <filesystem>

#include "data/embedded.h"
#include "tool/smbios_decoder.h"
#include "tool/tool_files.h"

TEST(ReportToolWine, SavedTablesPrintWhatTheCheckedDecoderPrints) {
  if (GetFileAttributesA(ToolExe().c_str()) == INVALID_FILE_ATTRIBUTES) GTEST_SKIP() << "build tarnbiosinfo first";
  std::error_code code;
  KX_REQUIRE_REFERENCE_DATA(std::filesystem::is_directory(SharedPath("reference/smbios"), code));
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SharedPath("reference/smbios"), code)) {
    Text dump = (entry.path() / "dump.bin").string();
    int ok = 0;
    Text data = ReadWholeFile(dump, &ok);
    if (!ok) continue;
    // The decoder whose fields agree with dmidecode (SmbiosDecoder tests),
    // in this process...
    SmbiosImage image;
    Text error;
    ASSERT_EQ(LoadSmbiosImage(data, image, error), 1) << dump;
    YamlWriter writer;
    DecodeSmbiosImage(image, kx_jep106_ids_text(), writer);
    Text expected = FormatYamlDocument(writer);
    expected = expected.substr(expected.find("\r\n    SMBIOS:"));
    // ...and the x64 tool run on the same file.
    DWORD exitCode = 0;
    Text errors;
    Text out = RunTool(" --smbios --smbios-file=" + dump, exitCode, errors);
    EXPECT_EQ(exitCode, 0u) << dump;
    size_t section = out.find("\r\n    SMBIOS:");
    ASSERT_NE(section, Text::npos) << dump;
    EXPECT_TRUE(out.substr(section) == expected) << dump;
    ++checked;
  }
  EXPECT_GT(checked, 30);
}
