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
  ScopedModule ole = LoadSystemLibrary(L"ole32.dll");
  if (!ole) return false;
  auto init = ProcedureCast<CoInitializeExFunction>(GetProcAddress(ole.Get(), "CoInitializeEx"));
  auto uninit = ProcedureCast<CoUninitializeFunction>(GetProcAddress(ole.Get(), "CoUninitialize"));
  auto create = ProcedureCast<CoCreateInstanceFunction>(GetProcAddress(ole.Get(), "CoCreateInstance"));
  auto clear = ProcedureCast<PropVariantClearFunction>(GetProcAddress(ole.Get(), "PropVariantClear"));
  if (!init || !uninit || !create || !clear) return false;
  HRESULT initialized = init(nullptr, COINIT_MULTITHREADED);
  bool answered = false;
  {
    // Every interface is released before COM is left.
    ScopedCom<IMMDeviceEnumerator> enumerator;
    ScopedCom<IMMDeviceCollection> devices;
    if (SUCCEEDED(create(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_INPROC_SERVER, __uuidof(IMMDeviceEnumerator),
                         enumerator.ReceiveVoid())) &&
        enumerator &&
        SUCCEEDED(enumerator->EnumAudioEndpoints(eRender, DEVICE_STATE_ACTIVE, devices.Receive())) && devices) {
      answered = true;
      UINT count = 0;
      if (FAILED(devices->GetCount(&count))) count = 0;
      for (UINT i = 0; i < count && i < 256; ++i) {
        ScopedCom<IMMDevice> device;
        if (FAILED(devices->Item(i, device.Receive())) || !device) continue;
        ScopedCom<IPropertyStore> store;
        Text name;
        if (SUCCEEDED(device->OpenPropertyStore(STGM_READ, store.Receive())) && store) {
          PROPVARIANT value;
          PropVariantInit(&value);
          if (SUCCEEDED(store->GetValue(kFriendlyName, &value)) && value.vt == VT_LPWSTR && value.pwszVal)
            name = TextFromWide(std::wstring(value.pwszVal));
          clear(&value);
        }
        names.push_back(name);
      }
    }
  }
  if (SUCCEEDED(initialized)) uninit();
  return answered;
}

// The waveOut devices of older systems (names of up to 31 characters).
void CollectWaveOut(TextList& names) {
  ScopedModule winmm = LoadSystemLibrary(L"winmm.dll");
  if (!winmm) return;
  auto count = ProcedureCast<WaveOutGetNumDevsFunction>(GetProcAddress(winmm.Get(), "waveOutGetNumDevs"));
  auto caps = ProcedureCast<WaveOutGetDevCapsFunction>(GetProcAddress(winmm.Get(), "waveOutGetDevCapsW"));
  if (count && caps) {
    UINT n = count();
    for (UINT i = 0; i < n && i < 256; ++i) {
      WAVEOUTCAPSW c = {};
      if (caps(i, &c, sizeof c) == MMSYSERR_NOERROR)
        names.push_back(TextFromWide(c.szPname, wcsnlen(c.szPname, MAXPNAMELEN)));
    }
  }
}

void CollectSoundCards(std::vector<SoundCardFacts>& cards) {
  SetupApi api;
  if (!LoadSetupApi(api)) return;
  DeviceInfoSet devices(api, api.getClassDevs(&kMediaClass, nullptr, nullptr, DIGCF_PRESENT));
  if (!devices.Valid()) return;
  HDEVINFO set = devices.Get();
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
