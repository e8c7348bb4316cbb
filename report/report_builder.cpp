#include "report/report_builder.h"

#include "osinfo/windows_info.h"
#include "probes/devices/disk_health.h"
#include "probes/devices/disks.h"
#include "probes/devices/display.h"
#include "probes/devices/monitors.h"
#include "probes/devices/network.h"
#include "probes/platform/battery.h"
#include "probes/platform/devices_scan.h"
#include "probes/platform/identity.h"
#include "probes/platform/memory.h"
#include "probes/platform/name_maps.h"
#include "probes/platform/processor.h"
#include "probes/platform/security.h"
#include "probes/platform/virtual_machine.h"
#include "osinfo/boot_environment.h"

namespace {

// The registry variant is asked only when the firmware tables gave a blank.
Text WithRegistryFallback(MachineFacts& machine, const Text& value, Text (*fromRegistry)(MachineFacts&)) {
  return TrimBlanks(value).empty() ? fromRegistry(machine) : value;
}

}  // namespace

ReportFacts GatherReportFacts(MachineFacts& machine) {
  ReportFacts facts;

  // Every tool run the report needs starts now, in the report's order; the
  // probes below take each output in turn, so the report waits about as long
  // as its slowest run.
  const Text systemDrive = SystemDriveRoot(machine);
  const Text ntdllVersion = machine.NtdllVersion(systemDrive);
  facts.isWindows7OrLater = IsWindows7OrLaterRelease(ntdllVersion);
  facts.isWindows10Family = IsWindows10Release(ntdllVersion);
  TextList options = {" --smbios", " --cpu"};
  if (facts.isWindows7OrLater) options.insert(options.end(), {" --sys", " --uefi"});
  options.insert(options.end(),
                 {" --pci=03", " --gpu", " --monitor", " --pci=02", " --disk=NO-SMART,HD", " --Battery", " --audio"});
  options.push_back(" --device");
  options.push_back(" --health");
  machine.StartToolRuns(options);
  // While they run: the boot mode, which asks bcdedit where the system
  // cannot tell the firmware type.
  facts.bootModeName = BootModeName(machine);

  const Text smbios = CleanSmbiosOutput(machine.ToolOutput(" --smbios"));

  facts.windowsName =
      GetWindowsInfo(machine, systemDrive, facts.version, facts.installDate, facts.displayVersion);

  facts.computerModel = WithRegistryFallback(machine, ComputerModel(smbios), ComputerModelFromRegistry);
  facts.boardModel = BoardModel(smbios);
  facts.systemMaker = WithRegistryFallback(machine, SystemMaker(smbios), SystemMakerFromRegistry);
  facts.boardSerial = BoardSerial(smbios);
  facts.systemSerial = SystemSerial(smbios);

  const Text cpu = CleanCpuOutput(machine.ToolOutput(" --cpu"));
  facts.hasWin11_24H2Instructions = MeetsWin11_24H2Instructions(machine, cpu);
  facts.counts = CoreCounts(cpu);

  if (facts.isWindows7OrLater) {
    facts.tpmText = TpmTextFromOutput(machine.ToolOutput(" --sys"));
    facts.secureBootState = SecureBootStateFromOutput(machine.ToolOutput(" --uefi"));
    facts.bitLockerState = BitLockerState(machine);
  }

  const Text displayPci = machine.ToolOutput(" --pci=03");
  ReadDisplayAdapters(machine, displayPci, machine.ToolOutput(" --gpu"), facts.displayAdapters);
  ReadMonitors(machine.ToolOutput(" --monitor"), facts.monitors);
  ReadNetworkAdapters(machine, machine.ToolOutput(" --pci=02"), facts.networkAdapters);
  ReadDisks(machine.ToolOutput(" --disk=NO-SMART,HD"), facts.disks);

  facts.battery = ReadBatteries(machine.ToolOutput(" --Battery"), facts.batteries);
  if (IsBatteryPresent(facts.battery.status))
    facts.chargingStateWords = ChargingStateWords(facts.battery.status);

  facts.visibleMemoryMiB = machine.MemoryMiB();
  facts.installedMemoryMiB = InstalledMemoryMiB(smbios);
  facts.isVirtualMachine = IsVirtualMachine(machine);
  if (!facts.isVirtualMachine) {
    facts.memorySlotCount = MemorySlotCount(smbios);
    facts.chassisType = ChassisType(smbios);
    if (!facts.chassisType.empty()) facts.chassisNameChinese = ChassisNameChinese(facts.chassisType);
    MemoryModules(smbios, facts.memoryModules);
    facts.processorSocket = ProcessorSocket(smbios, cpu);
  }

  facts.biosVersion = BiosVersion(smbios);
  facts.biosDate = BiosDate(smbios);

  facts.isPreinstallationEnvironment = IsPreinstallationEnvironment(machine);

  ReadAudioDevices(machine.ToolOutput(" --audio"), facts.audioDevices);

  // One device-tree run serves the network adapters off PCI, the three
  // lists and the device classes, which name the hardware the lists do not
  // know.
  const Text tree = CleanDeviceTree(machine.ToolOutput(" --device"));
  // After the PCI cards, on every Windows: USB, SD, PCMCIA and Hyper-V's
  // network adapters.
  for (const AdapterInfo& adapter : NetworkAdaptersOffPci(tree)) facts.networkAdapters.push_back(adapter);
  if (facts.isWindows10Family) {
    const Text faceIds = FaceDeviceIds();
    const DeviceClassCounts classes = CountDeviceClasses(tree, faceIds);
    facts.npuMatches = CountHardwareIdMatches(NpuDeviceIds(), tree) + classes.computeAccelerators;
    facts.fingerprintMatches =
        CountHardwareIdMatches(FingerprintDeviceIds(), tree) + classes.fingerprintReaders;
    if (facts.fingerprintMatches == 0)
      facts.faceMatches = CountHardwareIdMatches(faceIds, tree) + classes.sensorCameras;
  }

  // The health line under each disk (taken last, as started).
  facts.diskHealth = ReadDiskHealth(machine.ToolOutput(" --health"));

  facts.hostName = machine.HostName();
  facts.makerChinese = MakerNameChinese(ValueOrFallback(facts.systemMaker, "未知厂家"));
  facts.processorBrand = ProcessorBrand(machine);
  facts.editionChinese = EditionToChinese(facts.windowsName);
  return facts;
}

Text BuildReportText(MachineFacts& machine) { return ComposeReport(GatherReportFacts(machine), RewriteVendorNames); }
