// kestrix-replay FOLDER [--utf8]: prints the report of a recorded machine,
// byte for byte as the program's text box would hold it.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <string>

#include "replay/machine.h"
#include "app/replay_report.h"
#include "report/report_builder.h"

namespace {

// The report for reading in a terminal. Bytes that are not GBK (a tool
// output may carry anything) show as U+FFFD instead of stopping the output.
bool GbkToUtf8(const Text& gbk, std::string& utf8) {
  iconv_t cd = iconv_open("UTF-8", "GBK");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in = gbk;
  utf8.clear();
  char* source = &in[0];
  size_t sourceLeft = in.size();
  char chunk[4096];
  while (sourceLeft > 0) {
    char* target = chunk;
    size_t targetLeft = sizeof chunk;
    size_t result = iconv(cd, &source, &sourceLeft, &target, &targetLeft);
    utf8.append(chunk, sizeof chunk - targetLeft);
    if (result != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) continue;
    // EILSEQ or EINVAL: one byte that starts no GBK character.
    utf8 += "\xEF\xBF\xBD";
    ++source;
    --sourceLeft;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  iconv_close(cd);
  return true;
}

// Errors stay on one line whatever the folder's name holds.
std::string OneLine(const Text& message) {
  std::string line = message;
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  return line;
}

int Usage() {
  std::fprintf(stderr, "usage: kestrix-replay FOLDER [--utf8]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const char* folder = nullptr;
  bool utf8 = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--utf8") == 0)
      utf8 = true;
    else if (!folder)
      folder = argv[i];
    else
      return Usage();
  }
  if (!folder) return Usage();

  RecordedMachine machine;
  Text error;
  if (!LoadRecordedMachine(folder, machine, error)) {
    std::fprintf(stderr, "kestrix-replay: %s\n", OneLine(error).c_str());
    return 2;
  }
  Text report = ReplayReport(machine);
  std::string out = report;
  if (utf8 && !GbkToUtf8(report, out)) {
    std::fprintf(stderr, "kestrix-replay: no GBK to UTF-8 conversion on this system\n");
    return 2;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 2;
}
