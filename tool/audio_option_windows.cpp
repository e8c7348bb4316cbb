// --audio: the active playback devices (Core Audio, or the waveOut devices
// where it is missing), then the sound cards of the MEDIA device class.
#include "tool/device_windows.h"  // windows.h first: the headers below need it
#include <objbase.h>
#include <mmdeviceapi.h>
#include <mmsystem.h>
#include <propidl.h>

#include <vector>

#include "tool/device_sections.h"
#include "tool/options.h"
#include "tool/tool_files.h"

namespace {

// PKEY_Device_FriendlyName
const PROPERTYKEY kFriendlyName = {
    {0xa45c254e, 0xdf1c, 0x4efd, {0x80, 0x20, 0x67, 0xd1, 0x46, 0xa8, 0x50, 0xe0}}, 14};
// GUID_DEVCLASS_MEDIA
const GUID kMediaClass = {0x4d36e96c, 0xe325, 0x11ce, {0xbf, 0xc1, 0x08, 0x00, 0x2b, 0xe1, 0x03, 0x18}};

typedef HRESULT(WINAPI* CoInitializeExFunction)(void*, DWORD);
typedef void(WINAPI* CoUninitializeFunction)();
typedef HRESULT(WINAPI* CoCreateInstanceFunction)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
typedef HRESULT(WINAPI* PropVariantClearFunction)(PROPVARIANT*);
typedef UINT(WINAPI* WaveOutGetNumDevsFunction)();
typedef MMRESULT(WINAPI* WaveOutGetDevCapsFunction)(UINT_PTR, WAVEOUTCAPSW*, UINT);

// Core Audio (Vista and later), through COM loaded from the system folder.
// Answers false when the interface is missing, so the caller falls back.
bool CollectEndpoints(TextList& names) {
  HMODULE ole = LoadSystemLibrary(L"ole32.dll");
  if (!ole) return false;
  auto init = ProcedureCast<CoInitializeExFunction>(GetProcAddress(ole, "CoInitializeEx"));
  auto uninit = ProcedureCast<CoUninitializeFunction>(GetProcAddress(ole, "CoUninitialize"));
  auto create = ProcedureCast<CoCreateInstanceFunction>(GetProcAddress(ole, "CoCreateInstance"));
  auto clear = ProcedureCast<PropVariantClearFunction>(GetProcAddress(ole, "PropVariantClear"));
  bool answered = false;
  if (init && uninit && create && clear) {
    HRESULT initialized = init(nullptr, COINIT_MULTITHREADED);
    IMMDeviceEnumerator* enumerator = nullptr;
    if (SUCCEEDED(create(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_INPROC_SERVER,
                         __uuidof(IMMDeviceEnumerator), reinterpret_cast<void**>(&enumerator))) &&
        enumerator) {
      IMMDeviceCollection* devices = nullptr;
      if (SUCCEEDED(enumerator->EnumAudioEndpoints(eRender, DEVICE_STATE_ACTIVE, &devices)) && devices) {
        answered = true;
        UINT count = 0;
        if (FAILED(devices->GetCount(&count))) count = 0;
        for (UINT i = 0; i < count && i < 256; ++i) {
          IMMDevice* device = nullptr;
          if (FAILED(devices->Item(i, &device)) || !device) continue;
          IPropertyStore* store = nullptr;
          Text name;
          if (SUCCEEDED(device->OpenPropertyStore(STGM_READ, &store)) && store) {
            PROPVARIANT value;
            PropVariantInit(&value);
            if (SUCCEEDED(store->GetValue(kFriendlyName, &value)) && value.vt == VT_LPWSTR && value.pwszVal)
              name = WideToAnsiText(std::wstring(value.pwszVal));
            clear(&value);
            store->Release();
          }
          names.push_back(name);
          device->Release();
        }
        devices->Release();
      }
      enumerator->Release();
    }
    if (SUCCEEDED(initialized)) uninit();
  }
  FreeLibrary(ole);
  return answered;
}

// The waveOut devices of older systems (names of up to 31 characters).
void CollectWaveOut(TextList& names) {
  HMODULE winmm = LoadSystemLibrary(L"winmm.dll");
  if (!winmm) return;
  auto count = ProcedureCast<WaveOutGetNumDevsFunction>(GetProcAddress(winmm, "waveOutGetNumDevs"));
  auto caps = ProcedureCast<WaveOutGetDevCapsFunction>(GetProcAddress(winmm, "waveOutGetDevCapsW"));
  if (count && caps) {
    UINT n = count();
    for (UINT i = 0; i < n && i < 256; ++i) {
      WAVEOUTCAPSW c = {};
      if (caps(i, &c, sizeof c) == MMSYSERR_NOERROR)
        names.push_back(WideToAnsiText(c.szPname, wcsnlen(c.szPname, MAXPNAMELEN)));
    }
  }
  FreeLibrary(winmm);
}

void CollectSoundCards(std::vector<SoundCardFacts>& cards) {
  SetupApi api;
  if (!LoadSetupApi(api)) return;
  HDEVINFO set = api.getClassDevs(&kMediaClass, nullptr, nullptr, DIGCF_PRESENT);
  if (set == INVALID_HANDLE_VALUE) {
    FreeSetupApi(api);
    return;
  }
  for (DWORD index = 0; index < 256; ++index) {
    SP_DEVINFO_DATA device = {};
    device.cbSize = sizeof device;
    if (!api.enumDeviceInfo(set, index, &device)) break;
    SoundCardFacts c;
    TextList hardwareIds = DeviceTextList(api, set, &device, SPDRP_HARDWAREID);
    if (!hardwareIds.empty()) c.hwid = hardwareIds.front();
    c.description = DeviceText(api, set, &device, SPDRP_FRIENDLYNAME);
    if (c.description.empty()) c.description = DeviceText(api, set, &device, SPDRP_DEVICEDESC);
    c.manufacturer = DeviceText(api, set, &device, SPDRP_MFG);
    c.location = DeviceText(api, set, &device, SPDRP_LOCATION_INFORMATION);
    c.driverVersion = ReadDriverKey(api, set, &device).version;
    cards.push_back(c);
  }
  api.destroyDeviceInfoList(set);
  FreeSetupApi(api);
}

}  // namespace

int RunAudioOption(const Text& argument, YamlWriter& writer) {
  (void)argument;
  TextList names;
  if (!CollectEndpoints(names)) CollectWaveOut(names);
  std::vector<SoundCardFacts> cards;
  CollectSoundCards(cards);
  AddAudioSection(writer.root, names, cards);
  return 0;
}
