// kx_name_table_generator PCI_IDS AMDGPU_IDS NVIDIA_GPUS_JSON OVERRIDES OUTPUT_FOLDER
// Writes GraphicsLoad.dll and NetworkLoad.dll (GBK text, CR LF) into the
// output folder. Runs on the build machine.
// kx_name_table_generator PCI_IDS AMDGPU_IDS NVIDIA_GPUS_JSON OVERRIDES --list
// prints every entry as "section|hardware ID|name" (UTF-8) instead, to check
// the tables by eye or by script (tests/names/check-names).
#include <iconv.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "buildtools/name_table_generator.h"
#include "base/lookup_key.h"
#include "base/md5.h"

namespace {

bool ReadFile(const std::string& path, Text& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  bytes = buffer.str();
  return !in.bad();
}

bool WriteFile(const std::string& path, const Text& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return static_cast<bool>(out);
}

// UTF-8 to GBK; false when some character has no GBK form.
bool ToGbk(iconv_t converter, const Text& utf8, Text& gbk) {
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  std::string in = utf8;
  std::string out(in.size() * 2 + 8, '\0');
  char* inPtr = &in[0];
  size_t inLeft = in.size();
  char* outPtr = &out[0];
  size_t outLeft = out.size();
  if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return false;
  gbk.assign(&out[0], out.size() - outLeft);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 6) {
    std::cerr << "usage: kx_name_table_generator PCI_IDS AMDGPU_IDS NVIDIA_GPUS_JSON OVERRIDES OUTPUT_FOLDER\n";
    return 2;
  }
  NameSources sources;
  Text* texts[] = {&sources.pciIds, &sources.amdgpuIds, &sources.nvidiaGpus, &sources.overrides};
  for (int i = 0; i < 4; ++i) {
    if (!ReadFile(argv[i + 1], *texts[i]) || texts[i]->empty()) {
      std::cerr << argv[i + 1] << ": cannot read (scripts/fetch-data fetches the lists)\n";
      return 1;
    }
  }
  std::vector<NameTableEntry> entries = CollectNameTableEntries(sources);
  if (std::string(argv[5]) == "--list") {
    for (const NameTableEntry& entry : entries)
      std::cout << entry.section << "|" << entry.hardwareId << "|" << entry.name << "\n";
    return 0;
  }
  iconv_t converter = iconv_open("GBK//TRANSLIT", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) {
    std::cerr << "no UTF-8 to GBK converter\n";
    return 1;
  }
  std::vector<NameTableEntry> converted;
  for (const NameTableEntry& entry : entries) {
    NameTableEntry copy = entry;
    if (ToGbk(converter, entry.name, copy.name) && !copy.name.empty()) converted.push_back(copy);
  }
  iconv_close(converter);
  const Text digest = Md5HexBuiltin(kTableKeyText);
  const std::string folder = argv[5];
  if (!WriteFile(folder + "/GraphicsLoad.dll", FormatNameTable(converted, true, digest)) ||
      !WriteFile(folder + "/NetworkLoad.dll", FormatNameTable(converted, false, digest))) {
    std::cerr << folder << ": cannot write the name tables\n";
    return 1;
  }
  return 0;
}
