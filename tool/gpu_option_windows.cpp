// --gpu: every display adapter DXGI knows, with its memory; what DXGI does
// not tell (integrated or discrete) comes from the kernel-mode thunks of
// gdi32 and from Direct3D 11.
#include "tool/device_windows.h"  // windows.h first: the headers below need it
#include <d3d11.h>
#include <dxgi.h>
#include <pdh.h>

#include <cstdio>
#include <vector>

#include "tool/collector_rules.h"
#include "tool/device_sections.h"
#include "tool/options.h"
#include "tool/tool_files.h"

namespace {

// The few kernel-mode thunk types we use (d3dkmthk.h is not in every SDK).
typedef UINT KmtHandle;
struct KmtOpenAdapterFromLuid {
  LUID adapterLuid;
  KmtHandle adapter;
};
struct KmtQueryAdapterInfo {
  KmtHandle adapter;
  UINT type;
  void* data;
  UINT dataSize;
};
struct KmtCloseAdapter {
  KmtHandle adapter;
};
const UINT kKmtSegmentSize = 3;         // KMTQAITYPE_GETSEGMENTSIZE
const UINT kKmtAdapterType = 15;        // KMTQAITYPE_ADAPTERTYPE, Windows 8 and later
const UINT kHybridDiscrete = 1u << 4;   // D3DKMT_ADAPTERTYPE bits
const UINT kHybridIntegrated = 1u << 5;

typedef LONG(APIENTRY* OpenAdapterFromLuidFunction)(KmtOpenAdapterFromLuid*);
typedef LONG(APIENTRY* QueryAdapterInfoFunction)(const KmtQueryAdapterInfo*);
typedef LONG(APIENTRY* CloseAdapterFunction)(const KmtCloseAdapter*);
typedef HRESULT(WINAPI* CreateFactoryFunction)(REFIID, void**);
typedef HRESULT(WINAPI* CreateDeviceFunction)(IDXGIAdapter*, D3D_DRIVER_TYPE, HMODULE, UINT,
                                              const D3D_FEATURE_LEVEL*, UINT, UINT, ID3D11Device**,
                                              D3D_FEATURE_LEVEL*, ID3D11DeviceContext**);

// D3DKMT_SEGMENTSIZEINFO: 64-bit sizes in every build.
struct KmtSegmentSizeInfo {
  alignas(8) unsigned long long dedicatedVideoMemorySize;
  alignas(8) unsigned long long dedicatedSystemMemorySize;
  alignas(8) unsigned long long sharedSystemMemorySize;
};

// Asks the kernel-mode thunks of gdi32 (Windows 8 and later open an adapter
// by its LUID) one query of the adapter; false when any step fails.
bool QueryKernelAdapter(const LUID& luid, UINT type, void* data, UINT dataSize) {
  ScopedModule gdi = LoadSystemLibrary(L"gdi32.dll");
  if (!gdi) return false;
  auto open = ProcedureCast<OpenAdapterFromLuidFunction>(GetProcAddress(gdi.Get(), "D3DKMTOpenAdapterFromLuid"));
  auto query = ProcedureCast<QueryAdapterInfoFunction>(GetProcAddress(gdi.Get(), "D3DKMTQueryAdapterInfo"));
  auto close = ProcedureCast<CloseAdapterFunction>(GetProcAddress(gdi.Get(), "D3DKMTCloseAdapter"));
  KmtOpenAdapterFromLuid opened = {};
  opened.adapterLuid = luid;
  if (!open || !query || !close || open(&opened) != 0) return false;
  KmtQueryAdapterInfo info = {opened.adapter, type, data, dataSize};
  bool answered = query(&info) == 0;
  KmtCloseAdapter closing = {opened.adapter};
  close(&closing);
  return answered;
}

}  // namespace

bool QueryAdapterSegmentSizes(const LUID& luid, AdapterMemory& sizes) {
  KmtSegmentSizeInfo segments = {};
  if (!QueryKernelAdapter(luid, kKmtSegmentSize, &segments, sizeof segments)) return false;
  sizes.dedicatedVideo = segments.dedicatedVideoMemorySize;
  sizes.dedicatedSystem = segments.dedicatedSystemMemorySize;
  sizes.sharedSystem = segments.sharedSystemMemorySize;
  return true;
}

namespace {

// Hybrid laptops tell which of their adapters is the integrated one:
// 1 integrated, 0 discrete, -1 not said.
int HybridKind(const LUID& luid) {
  UINT bits = 0;
  if (!QueryKernelAdapter(luid, kKmtAdapterType, &bits, sizeof bits)) return -1;
  if (bits & kHybridIntegrated) return 1;
  if (bits & kHybridDiscrete) return 0;
  return -1;
}

// The adapter's memory sizes: DXGI's, or in the x86 tool (whose SIZE_T is
// 32 bits) the kernel's 64-bit segment sizes (ChooseAdapterMemory).
AdapterMemory MemorySizes(const DXGI_ADAPTER_DESC1& desc) {
  AdapterMemory dxgi;
  dxgi.dedicatedVideo = desc.DedicatedVideoMemory;
  dxgi.dedicatedSystem = desc.DedicatedSystemMemory;
  dxgi.sharedSystem = desc.SharedSystemMemory;
  AdapterMemory kernel;
  bool answered = sizeof(SIZE_T) < 8 && QueryAdapterSegmentSizes(desc.AdapterLuid, kernel);
  return ChooseAdapterMemory(dxgi, answered, kernel, sizeof(SIZE_T));
}

// Direct3D 11.3 (Windows 10) says whether the adapter shares the system's
// memory: 1 yes, 0 no, -1 not known.
int UnifiedMemory(IDXGIAdapter1* adapter, CreateDeviceFunction create) {
  if (!create) return -1;
  ScopedCom<ID3D11Device> device;
  HRESULT hr = create(adapter, D3D_DRIVER_TYPE_UNKNOWN, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
                      device.Receive(), nullptr, nullptr);
  if (FAILED(hr) || !device) return -1;
  D3D11_FEATURE_DATA_D3D11_OPTIONS2 options = {};
  int unified = -1;
  if (SUCCEEDED(device->CheckFeatureSupport(D3D11_FEATURE_D3D11_OPTIONS2, &options, sizeof options)))
    unified = options.UnifiedMemoryArchitecture ? 1 : 0;
  return unified;
}

typedef PDH_STATUS(WINAPI* PdhOpenQueryFunction)(LPCWSTR, DWORD_PTR, PDH_HQUERY*);
typedef PDH_STATUS(WINAPI* PdhAddCounterFunction)(PDH_HQUERY, LPCWSTR, DWORD_PTR, PDH_HCOUNTER*);
typedef PDH_STATUS(WINAPI* PdhCollectFunction)(PDH_HQUERY);
typedef PDH_STATUS(WINAPI* PdhArrayFunction)(PDH_HCOUNTER, DWORD, LPDWORD, LPDWORD,
                                              PDH_FMT_COUNTERVALUE_ITEM_W*);
typedef PDH_STATUS(WINAPI* PdhCloseFunction)(PDH_HQUERY);

struct MemoryCounter {
  Text instance;
  unsigned long long bytes = 0;
};

// The video memory each adapter holds now, system-wide, from the
// "GPU Adapter Memory" counters (Windows 10 1709 and later); empty where
// they are missing.
std::vector<MemoryCounter> DedicatedUsageCounters() {
  std::vector<MemoryCounter> counters;
  // Kept loaded (see RunGpuOption): the counters' providers may leave
  // threads running in it.
  HMODULE pdh = LoadSystemLibrary(L"pdh.dll").Release();
  if (!pdh) return counters;
  auto open = ProcedureCast<PdhOpenQueryFunction>(GetProcAddress(pdh, "PdhOpenQueryW"));
  auto add = ProcedureCast<PdhAddCounterFunction>(GetProcAddress(pdh, "PdhAddEnglishCounterW"));
  auto collect = ProcedureCast<PdhCollectFunction>(GetProcAddress(pdh, "PdhCollectQueryData"));
  auto array = ProcedureCast<PdhArrayFunction>(GetProcAddress(pdh, "PdhGetFormattedCounterArrayW"));
  auto close = ProcedureCast<PdhCloseFunction>(GetProcAddress(pdh, "PdhCloseQuery"));
  PDH_HQUERY query = nullptr;
  if (open && add && collect && array && close && open(nullptr, 0, &query) == ERROR_SUCCESS) {
    PDH_HCOUNTER counter = nullptr;
    if (add(query, L"\\GPU Adapter Memory(*)\\Dedicated Usage", 0, &counter) == ERROR_SUCCESS &&
        collect(query) == ERROR_SUCCESS) {
      DWORD size = 0;
      DWORD count = 0;
      PDH_STATUS status = array(counter, PDH_FMT_LARGE, &size, &count, nullptr);
      if (status == static_cast<PDH_STATUS>(0x800007D2L) && size > 0 && size < (1u << 24)) {  // PDH_MORE_DATA
        std::vector<BYTE> buffer(size, 0);
        auto* items = reinterpret_cast<PDH_FMT_COUNTERVALUE_ITEM_W*>(buffer.data());
        if (array(counter, PDH_FMT_LARGE, &size, &count, items) == ERROR_SUCCESS) {
          for (DWORD i = 0; i < count && items[i].szName; ++i) {
            if (items[i].FmtValue.CStatus != ERROR_SUCCESS || items[i].FmtValue.largeValue < 0) continue;
            MemoryCounter c;
            c.instance = TextFromWide(std::wstring(items[i].szName));
            c.bytes = static_cast<unsigned long long>(items[i].FmtValue.largeValue);
            counters.push_back(c);
          }
        }
      }
    }
    close(query);
  }
  return counters;
}

// GUID_DEVCLASS_DISPLAY
const GUID kDisplayClass = {0x4d36e968, 0xe325, 0x11ce, {0xbf, 0xc1, 0x08, 0x00, 0x2b, 0xe1, 0x03, 0x18}};

// The first hardware ID of every present display device.
TextList DisplayHardwareIds() {
  TextList ids;
  SetupApi api;
  if (!LoadSetupApi(api)) return ids;
  DeviceInfoSet devices(api, api.getClassDevs(&kDisplayClass, nullptr, nullptr, DIGCF_PRESENT));
  if (devices.Valid()) {
    HDEVINFO set = devices.Get();
    for (DWORD index = 0; index < 256; ++index) {
      SP_DEVINFO_DATA device = {};
      device.cbSize = sizeof device;
      if (!api.enumDeviceInfo(set, index, &device)) break;
      TextList hardwareIds = DeviceTextList(api, set, &device, SPDRP_HARDWAREID);
      if (!hardwareIds.empty()) ids.push_back(hardwareIds.front());
    }
  }
  return ids;
}

}  // namespace

int RunGpuOption(const Text& argument, YamlWriter& writer) {
  (void)argument;
  std::vector<GpuFacts> adapters;
  // dxgi.dll, d3d11.dll and pdh.dll stay loaded until the process ends: a
  // Direct3D device loads the vendor's user-mode driver, which (like the
  // counter providers) keeps worker threads running in code of these DLLs;
  // unloading under them faults or deadlocks on real drivers. The tool runs
  // once and exits, and exit cleans up.
  HMODULE dxgi = LoadSystemLibrary(L"dxgi.dll").Release();
  auto createFactory =
      dxgi ? ProcedureCast<CreateFactoryFunction>(GetProcAddress(dxgi, "CreateDXGIFactory1")) : nullptr;
  ScopedCom<IDXGIFactory1> factory;
  if (!createFactory || FAILED(createFactory(__uuidof(IDXGIFactory1), factory.ReceiveVoid())) || !factory) {
    AddYamlError(writer, "DXGI is not available");
    factory.Reset();
  }
  HMODULE d3d11 = factory ? LoadSystemLibrary(L"d3d11.dll").Release() : nullptr;
  auto createDevice =
      d3d11 ? ProcedureCast<CreateDeviceFunction>(GetProcAddress(d3d11, "D3D11CreateDevice")) : nullptr;
  std::vector<MemoryCounter> usage;
  if (factory) usage = DedicatedUsageCounters();
  for (UINT index = 0; factory && index < 64; ++index) {
    ScopedCom<IDXGIAdapter1> adapter;
    if (FAILED(factory->EnumAdapters1(index, adapter.Receive())) || !adapter) break;
    DXGI_ADAPTER_DESC1 desc = {};
    if (SUCCEEDED(adapter->GetDesc1(&desc)) && !(desc.Flags & DXGI_ADAPTER_FLAG_SOFTWARE)) {
      GpuFacts g;
      g.name = TextFromWide(desc.Description, wcsnlen(desc.Description, 128));
      // A vendor ID above 0xFFFF is an ACPI ID (the graphics of Windows on
      // ARM), never a PCI number.
      g.pnpId = FormatAdapterHardwareId(desc.VendorId, desc.DeviceId, desc.SubSysId, desc.Revision);
      if (!IsAcpiAdapterVendor(desc.VendorId) && desc.SubSysId == 0 && desc.Revision == 0) {
        // DXGI did not say which card this is: the PCI function's own ID,
        // when only one display device has these numbers.
        Text hwid = DisplayHardwareIdFor(DisplayHardwareIds(), desc.VendorId, desc.DeviceId);
        if (!hwid.empty()) g.pnpId = hwid;
      }
      g.vendorId = AdapterIdText(desc.VendorId);
      g.deviceId = AdapterIdText(desc.DeviceId);
      const AdapterMemory memory = MemorySizes(desc);
      g.hasMemory = 1;
      g.dedicatedVideoMemory = memory.dedicatedVideo;
      g.dedicatedSystemMemory = memory.dedicatedSystem;
      g.sharedSystemMemory = memory.sharedSystem;
      for (const MemoryCounter& c : usage) {
        if (!GpuCounterBelongsTo(c.instance, desc.AdapterLuid.HighPart, desc.AdapterLuid.LowPart)) continue;
        g.hasUsage = 1;
        g.usedMemory += c.bytes;
      }
      g.integrated = HybridKind(desc.AdapterLuid);
      if (g.integrated < 0) g.integrated = UnifiedMemory(adapter.Get(), createDevice);
      if (g.integrated < 0) {
        // Windows 7 and 8.1 tell neither: the kinds of memory it reports.
        g.integrated = IntegratedFromMemoryKinds(desc.VendorId, memory.dedicatedVideo, memory.dedicatedSystem,
                                                 memory.sharedSystem);
      }
      adapters.push_back(g);
    }
  }
  AddGpuSection(writer.root, adapters);
  return 0;
}
