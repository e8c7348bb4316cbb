// Recorded machines that exercise the platform probes together, in the
// order the report calls them: a desktop with a placeholder system maker, a
// laptop with a hybrid processor, a battery and a fingerprint reader, and a
// virtual machine.
#include <gtest/gtest.h>

#include "probes/platform/battery.h"
#include "probes/platform/devices_scan.h"
#include "probes/platform/identity.h"
#include "probes/platform/memory.h"
#include "probes/platform/name_maps.h"
#include "probes/platform/processor.h"
#include "probes/platform/security.h"
#include "probes/platform/virtual_machine.h"
#include "replay/machine.h"
#include "replay/replay_facts.h"
#include "tests/test_paths.h"

namespace {

// Hardware ID lists joined by CR LF, in the format CountHardwareIdMatches takes. The scans line
// prints the NPU, fingerprint and face counts in that order.
const char kFingerprintIds[] = "USB\\VID_06CB&PID_00FC\r\nUSB\\VID_27C6&PID_533C";
const char kFaceIds[] = "USB\\VID_04F2&PID_B7B6&MI_02\r\nUSB\\VID_5986&PID_1177&MI_02";
const char kNpuIds[] = "PCI\\VEN_8086&DEV_7D1D\r\nPCI\\VEN_8086&DEV_643E";

// Any state other than enabled or disabled prints "unsupported", so an unknown enum value cannot
// fall out of the expected text.
Text SecureBootWord(SecureBoot state) {
  return state == SecureBoot::kEnabled ? "on" : state == SecureBoot::kDisabled ? "off" : "unsupported";
}

// Every platform probe's answer, one line each.
Text ProbeEverything(MachineFacts& facts) {
  Text out;
  auto line = [&out](const Text& key, const Text& value) { out += key + "=" + value + "\n"; };
  // Both raw outputs are read once from the recorded facts and shared by every SMBIOS and
  // processor probe below.
  Text smbios = ReadSmbiosOutput(facts);
  Text cpu = ReadCpuOutput(facts);
  Text model = ComputerModel(smbios);
  // The registry is read only when the SMBIOS model is blank. The maker below follows the same
  // rule.
  if (TrimBlanks(model).empty()) model = ComputerModelFromRegistry(facts);
  line("model", model);
  line("board", BoardModel(smbios));
  Text maker = SystemMaker(smbios);
  if (TrimBlanks(maker).empty()) maker = SystemMakerFromRegistry(facts);
  line("maker", maker + " / " + MakerNameChinese(maker));
  line("serials", SystemSerial(smbios) + " / " + BoardSerial(smbios));
  line("bios", BiosVersion(smbios) + " / " + BiosDate(smbios));
  line("vm", IntegerToText(IsVirtualMachine(facts)));
  line("brand", ProcessorBrand(facts));
  ProcessorCounts counts = CoreCounts(cpu);
  line("cores", counts.cores + " / " + counts.threads + " / " +
                    IntegerToText(HasWin11_24H2Instructions(cpu)));
  // The memory line and the module lines read the same SMBIOS text, so the total and the listed
  // module sizes come from one snapshot.
  line("memory", IntegerToText(InstalledMemoryMiB(smbios)) + " MiB / slots " + MemorySlotCount(smbios));
  Text chassis = ChassisType(smbios);
  line("chassis", chassis + " / " + ChassisNameChinese(chassis));
  // The list starts empty, so it holds exactly this machine's modules, in slot order.
  std::vector<MemoryModuleInfo> modules;
  MemoryModules(smbios, modules);
  for (const MemoryModuleInfo& m : modules)
    line("module", m.index + ": " + m.makerAndPart + " " + m.moduleSize + " " + m.typeAndSpeed);
  line("socket", ProcessorSocket(smbios, cpu));
  line("security", TpmText(facts) + " / " + SecureBootWord(SecureBootState(facts)) + " / " +
                       IntegerToText(BitLockerState(facts)));
  std::vector<BatteryInfo> batteries;
  // ProbeBattery fills the per-cell list and returns the summary. A machine without a battery
  // prints an empty status and charge level, and ChargingStateWords then gives its "unknown" word.
  BatterySummary battery = ProbeBattery(facts, batteries);
  line("battery", battery.status + " / " + battery.chargeLevel + " / " + ChargingStateWords(battery.status));
  for (const BatteryInfo& b : batteries)
    line("cell", b.model + " / " + b.maker + " / " + b.designCapacity + " / " + b.fullChargeCapacity +
                     " / " + b.currentCapacity);
  TextList audio;
  ProbeAudioDevices(facts, audio);
  for (const Text& name : audio) line("audio", name);
  // The device tree is read once and searched three times.
  Text tree = ReadDeviceTree(facts);
  line("scans", IntegerToText(CountHardwareIdMatches(kNpuIds, tree)) + " " +
                    IntegerToText(CountHardwareIdMatches(kFingerprintIds, tree)) + " " +
                    IntegerToText(CountHardwareIdMatches(kFaceIds, tree)));
  return out;
}

Text ProbeMachine(const std::string& name) {
  RecordedMachine machine;
  Text error;
  // EXPECT rather than ASSERT: a file that fails to load still runs the probes and prints the
  // loader's error. The diff then shows every line that differs.
  EXPECT_TRUE(LoadRecordedMachine(SourcePath("probes/platform/testdata/machines/" + name), machine, error))
      << error;
  ReplayFacts facts(machine);
  return ProbeEverything(facts);
}

// The system maker and serial are board-maker placeholders, yet they are printed as they are. Only
// slots 2 and 4 hold modules, so the module numbers have a gap.
TEST(PlatformMachines, Desktop) {
  EXPECT_EQ(ProbeMachine("desktop"),
            "model=System Product Name\n"
            "board=PRIME B550M-A\n"
            "maker=ASUSTeK COMPUTER INC. / ASUSTeK COMPUTER INC.\n"
            "serials=System Serial Number / 210485847400123\n"
            "bios=2803 / 04/27/2022\n"
            "vm=0\n"
            "brand=AMD Ryzen 7 5800X 8-Core Processor\n"
            "cores=8 / 16 / 1\n"
            "memory=32768 MiB / slots 4\n"
            "chassis=Desktop / 台式机\n"
            "module=2: Kingston KF3200C16D4/16GX 16GB DDR4 3200MHz\n"
            "module=4: Kingston KF3200C16D4/16GX 16GB DDR4 3200MHz\n"
            "socket=AM4\n"
            "security=已开启 v2.0 / on / 0\n"
            "battery= /  / 未知\n"
            "audio=扬声器 (Realtek(R) Audio)\n"
            "audio=Realtek Digital Output (Realtek(R) Audio)\n"
            "audio=Realtek High Definition Audio\n"
            "audio=NVIDIA High Definition Audio\n"
            "scans=0 0 0\n");
}

// The hybrid processor shows its P and E split in the core and thread counts. Eight 2GB LPDDR5
// devices, each with its own line, add up to 16384 MiB. The scans line finds two fingerprint IDs
// and one face ID.
TEST(PlatformMachines, HybridLaptop) {
  EXPECT_EQ(ProbeMachine("hybrid-laptop"),
            "model=ThinkPad X1 Carbon Gen 10 [21CBCTO1WW]\n"
            "board=21CBCTO1WW\n"
            "maker=LENOVO / LENOVO\n"
            "serials=PF3XK2LM / L1HF23R00AB\n"
            "bios=N3AET72W (1.37 ) / 11/07/2022\n"
            "vm=0\n"
            "brand=12th Gen Intel(R) Core(TM) i7-1260P\n"
            "cores=12 (4P + 8E) / 16 (8 + 8) / 1\n"
            "memory=16384 MiB / slots 8\n"
            "chassis=Notebook / 笔记本\n"
            "module=1: Samsung K3LKBKB0BM-MGCP 2GB LPDDR5 5200MHz\n"
            "module=2: Samsung K3LKBKB0BM-MGCP 2GB LPDDR5 5200MHz\n"
            "module=3: Samsung K3LKBKB0BM-MGCP 2GB LPDDR5 5200MHz\n"
            "module=4: Samsung K3LKBKB0BM-MGCP 2GB LPDDR5 5200MHz\n"
            "module=5: Samsung K3LKBKB0BM-MGCP 2GB LPDDR5 5200MHz\n"
            "module=6: Samsung K3LKBKB0BM-MGCP 2GB LPDDR5 5200MHz\n"
            "module=7: Samsung K3LKBKB0BM-MGCP 2GB LPDDR5 5200MHz\n"
            "module=8: Samsung K3LKBKB0BM-MGCP 2GB LPDDR5 5200MHz\n"
            "socket=BGA1744\n"
            "security=已开启 v2.0 / on / 1\n"
            "battery=Charging / 76% / 正在充电\n"
            "cell=5B10W13975 / SMP / 57000 mWh / 53420 mWh / 40600 mWh\n"
            "audio=扬声器 (Realtek(R) Audio)\n"
            "audio=Headphones (Realtek(R) Audio)\n"
            "audio=Intel Smart Sound Technology for Digital Microphones\n"
            "audio=Realtek(R) Audio\n"
            "scans=0 2 1\n");
}

// The module line keeps the VM's maker text and part number, and the type has no speed, because
// the speed fields are absent or zero. No audio lines are printed, and the TPM is reported as not
// found.
TEST(PlatformMachines, VirtualMachine) {
  EXPECT_EQ(ProbeMachine("virtual-machine"),
            "model=VMware Virtual Platform\n"
            "board=440BX Desktop Reference Platform\n"
            "maker=VMware, Inc. / VMware, Inc.\n"
            "serials=VMware-56 4d 1c 8a 2b 9e 3f 41-8c 7d 5e 6f 10 22 33 44 / None\n"
            "bios=6.00 / 11/12/2020\n"
            "vm=1\n"
            "brand=Intel(R) Xeon(R) Gold 6248 CPU @ 2.50GHz\n"
            "cores=2 / 2 / 1\n"
            "memory=4096 MiB / slots 64\n"
            "chassis=Other / 其他\n"
            "module=1: VMware Virtual RAM VMW-4096MB 4GB DRAM\n"
            "socket=ZIF Socket\n"
            "security=未找到 / unsupported / 0\n"
            "battery= /  / 未知\n"
            "scans=0 0 0\n");
}

}  // namespace
