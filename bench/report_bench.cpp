// Host micro-benchmarks of the report's own work: the vendor rewrite, a whole
// report from a recorded machine, and a device name-table look-up.
#include <benchmark/benchmark.h>

#include "probes/devices/name_tables.h"
#include "probes/platform/name_maps.h"
#include "replay/machine.h"
#include "replay/replay_facts.h"
#include "app/replay_report.h"

namespace {

// A hardware text as the report has it before the rewrite, repeated to 6 KB.
Text HardwareText() {
  // A laptop's report lines with CR LF ends and one blank line, mixing Chinese labels with maker
  // names such as LENOVO, Samsung and SK Hynix.
  const Text block =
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
      "声卡信息: 1: Realtek High Definition Audio\r\n"
      "硬盘信息: 1: WDC WD10EZEX-08WN4A0 [931.5-SATA-GPT] \r\n\r\n"
      "          2: KIOXIA EXCERIA SSD [476.9-NVMe-GPT-固态] \r\n";
  Text text;
  while (text.size() < 6 * 1024) text += block;
  return text;
}

void BM_RewriteVendorNames(benchmark::State& state) {
  const Text text = HardwareText();
  for (auto _ : state) benchmark::DoNotOptimize(RewriteVendorNames(text));
  state.SetLabel(std::to_string(text.size()) + " bytes");
}
BENCHMARK(BM_RewriteVendorNames)->Unit(benchmark::kMillisecond);

void BM_ReplayReport(benchmark::State& state) {
  RecordedMachine recorded;
  Text error;
  // KX_SOURCE_DIR comes from the build; if the recording cannot be loaded, the benchmark is
  // skipped with its error instead of timing nothing.
  if (!LoadRecordedMachine(KX_SOURCE_DIR "/tests/machines/laptop-win11", recorded, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    // Each iteration reports from a fresh copy of the recording; the copy is made inside the timed
    // loop, so its cost counts too.
    RecordedMachine machine = recorded;
    benchmark::DoNotOptimize(ReplayReport(machine));
  }
}
BENCHMARK(BM_ReplayReport)->Unit(benchmark::kMillisecond);

void BM_LookupDeviceName(benchmark::State& state) {
  RecordedMachine machine;
  // An empty recorded machine whose display name table is written before the loop, so writing the
  // table stays outside the timing.
  ReplayFacts facts(machine);
  facts.WriteNameTable(NameTable::kDisplay);
  for (auto _ : state)
    benchmark::DoNotOptimize(LookupDeviceName(facts, NameTable::kDisplay,
                                              "PCI\\VEN_10DE&DEV_2504&SUBSYS_397D1462&REV_A1", "10DE", "nVIDIA"));
}
// A single look-up is far shorter than a report, so it is shown in microseconds.
BENCHMARK(BM_LookupDeviceName)->Unit(benchmark::kMicrosecond);

}  // namespace

// Supplies main, which runs every registered benchmark.
BENCHMARK_MAIN();
