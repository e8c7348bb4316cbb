// Processor counts, instruction test and brand string.
#include "probes/platform/processor.h"

#include "base/numbers.h"
#include "base/tool_output_keys.h"

namespace {

struct GroupEntry {
  Text cores;
  Text threads;
  Text purpose;
};

// The groups of like cores that start with `header`, in output order.
void AppendGroups(const Text& cpu, const Text& header, std::vector<GroupEntry>& groups) {
  using namespace tool_keys;
  for (const Text& text : CollectBetween(cpu, header, NodeMarker(kCpuMultiplier))) {
    GroupEntry entry;
    entry.cores = ToolValue(text, kCpuCores);
    entry.threads = ToolValue(text, kCpuLogicalCpus);
    entry.purpose = ToolValue(text, kCpuPurpose);
    if (entry.cores.empty()) entry.cores = "0";
    if (entry.threads.empty()) entry.threads = "0";
    groups.push_back(entry);
  }
}

}  // namespace

Text ReadCpuOutput(MachineFacts& facts) { return CleanCpuOutput(facts.ToolOutput(" --cpu")); }

Text CleanCpuOutput(const Text& toolOutput) { return UnquoteToolText(toolOutput); }

bool HasWin11_24H2Instructions(const Text& cpu) {
  return FindText(cpu, "sse4_2,", 1, true) > 0 || FindText(cpu, "sse4a,", 1, true) > 0;
}

ProcessorCounts CoreCounts(const Text& cpu) {
  std::vector<GroupEntry> groups;
  AppendGroups(cpu, CpuKindMarker(1), groups);
  AppendGroups(cpu, CpuKindMarker(0), groups);
  ProcessorCounts counts;
  if (groups.empty()) {
    counts.cores = "Unknown";
    counts.threads = "Unknown";
    return counts;
  }
  if (groups.size() == 1) {
    counts.cores = IntegerToText(TruncateToInteger(TextToNumber(groups[0].cores)));
    counts.threads = IntegerToText(TruncateToInteger(TextToNumber(groups[0].threads)));
    return counts;
  }
  long long coreTotal = 0;
  long long threadTotal = 0;
  Text coreMix;
  Text threadMix;
  for (size_t i = 0; i < groups.size(); ++i) {
    coreTotal = TruncateToInteger(static_cast<double>(coreTotal) + TextToNumber(groups[i].cores));
    threadTotal =
        TruncateToInteger(static_cast<double>(threadTotal) + TextToNumber(groups[i].threads));
    if (i > 0) {
      coreMix += " + ";
      threadMix += " + ";
    }
    coreMix += groups[i].cores + PurposeCode(groups[i].purpose);
    threadMix += groups[i].threads;
  }
  counts.cores = IntegerToText(coreTotal) + " (" + coreMix + ")";
  counts.threads = IntegerToText(threadTotal) + " (" + threadMix + ")";
  return counts;
}

Text PurposeCode(const Text& purpose) {
  static const struct {
    const char* word;
    const char* code;
  } kCodes[] = {
      {"performance", "P"},
      {"efficiency", "E"},
      {"low-power efficiency", "LPE"},
      {"ultimate performance", "UE"},
  };
  for (const auto& entry : kCodes)
    if (EqualsIgnoreCase(purpose, entry.word)) return entry.code;
  return "";
}

namespace {

Text CleanProcessorName(const Text& name) {
  Text brand = TrimBlanks(name);
  brand = ReplaceText(brand, "\t", " ");
  return ReplaceText(brand, "    ", "");
}

bool OnArm64Windows(MachineFacts& facts) { return facts.NativeMachineType() == NativeMachine::kArm64; }

}  // namespace

const char kProcessorNamePath[] = "HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0\\ProcessorNameString";

Text CleanProcessorBrand(const Text& brandBytes) {
  Text brand = brandBytes.substr(0, brandBytes.find('\0'));
  if (brand.size() > 48) brand.resize(48);
  return CleanProcessorName(brand);
}

// The registry's name is not cut to the 48 bytes of the instruction's
// buffer ("Snapdragon(R) X Elite - X1E78100 - Qualcomm(R) Oryon(TM) CPU").
Text ProcessorBrand(MachineFacts& facts) {
  if (OnArm64Windows(facts)) return CleanProcessorName(RegistryText(facts, kProcessorNamePath));
  return CleanProcessorBrand(facts.ProcessorBrandBytes());
}

bool MeetsWin11_24H2Instructions(MachineFacts& facts, const Text& cpu) {
  return OnArm64Windows(facts) || HasWin11_24H2Instructions(cpu);
}
