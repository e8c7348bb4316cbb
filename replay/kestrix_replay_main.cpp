// kestrix-replay FOLDER [--utf8]: prints the report of a recorded machine,
// byte for byte as the program's text box would hold it.
#include <cstdio>
#include <cstring>
#include <iconv.h>
#include <string>

#include "replay/machine.h"
#include "replay/replay_session.h"
#include "report/report_builder.h"

namespace {

bool GbkToUtf8(const Text& gbk, std::string& utf8) {
  iconv_t cd = iconv_open("UTF-8", "GBK");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in = gbk;
  utf8.assign(in.size() * 3 + 16, '\0');
  char* source = &in[0];
  size_t sourceLeft = in.size();
  char* target = &utf8[0];
  size_t targetLeft = utf8.size();
  size_t result = iconv(cd, &source, &sourceLeft, &target, &targetLeft);
  iconv_close(cd);
  if (result == static_cast<size_t>(-1)) return false;
  utf8.resize(utf8.size() - targetLeft);
  return true;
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
    std::fprintf(stderr, "kestrix-replay: %s\n", error.c_str());
    return 2;
  }
  Text report = ReplayReport(machine);
  std::string out = report;
  if (utf8 && !GbkToUtf8(report, out)) {
    std::fprintf(stderr, "kestrix-replay: the report is not valid GBK text\n");
    return 2;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 2;
}
