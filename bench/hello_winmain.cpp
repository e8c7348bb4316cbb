// Prints one line and ends: the floor of starting a console program.
//   kx_hello.exe          only the line
//   kx_hello.exe dxgi     first asks DXGI for its first adapter (the floor of
//                         the report tool's --gpu)
//   kx_hello.exe audio    first lists the audio endpoints (the floor of its
//                         --audio)
// The libraries are loaded at run time, so the plain floor imports nothing
// more than a console program must.
#include <windows.h>
#include <dxgi.h>
#include <mmdeviceapi.h>

#include <cstdio>
#include <cstring>

#include "tool/tool_files.h"

namespace {

template <typename Function>
Function Procedure(HMODULE module, const char* name) {
  return ProcedureCast<Function>(GetProcAddress(module, name));
}

void AskDxgi() {
  HMODULE dxgi = LoadLibraryExW(L"dxgi.dll", nullptr, 0x00000800 /* LOAD_LIBRARY_SEARCH_SYSTEM32 */);
  if (!dxgi) return;
  typedef HRESULT(WINAPI * CreateFactory)(REFIID, void**);
  CreateFactory create = Procedure<CreateFactory>(dxgi, "CreateDXGIFactory1");
  IDXGIFactory1* factory = nullptr;
  if (create && SUCCEEDED(create(__uuidof(IDXGIFactory1), reinterpret_cast<void**>(&factory))) && factory) {
    IDXGIAdapter1* adapter = nullptr;
    if (SUCCEEDED(factory->EnumAdapters1(0, &adapter)) && adapter) {
      DXGI_ADAPTER_DESC1 desc = {};
      adapter->GetDesc1(&desc);
      adapter->Release();
    }
    factory->Release();
  }
  FreeLibrary(dxgi);
}

void ListAudioEndpoints() {
  HMODULE ole = LoadLibraryExW(L"ole32.dll", nullptr, 0x00000800 /* LOAD_LIBRARY_SEARCH_SYSTEM32 */);
  if (!ole) return;
  typedef HRESULT(WINAPI * Init)(void*, DWORD);
  typedef void(WINAPI * Uninit)();
  typedef HRESULT(WINAPI * Create)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
  Init init = Procedure<Init>(ole, "CoInitializeEx");
  Uninit uninit = Procedure<Uninit>(ole, "CoUninitialize");
  Create create = Procedure<Create>(ole, "CoCreateInstance");
  if (init && uninit && create && SUCCEEDED(init(nullptr, COINIT_MULTITHREADED))) {
    IMMDeviceEnumerator* enumerator = nullptr;
    if (SUCCEEDED(create(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_INPROC_SERVER, __uuidof(IMMDeviceEnumerator),
                         reinterpret_cast<void**>(&enumerator))) &&
        enumerator) {
      IMMDeviceCollection* devices = nullptr;
      if (SUCCEEDED(enumerator->EnumAudioEndpoints(eRender, DEVICE_STATE_ACTIVE, &devices)) && devices)
        devices->Release();
      enumerator->Release();
    }
    uninit();
  }
  FreeLibrary(ole);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "dxgi") == 0) AskDxgi();
  if (argc > 1 && std::strcmp(argv[1], "audio") == 0) ListAudioEndpoints();
  std::puts("hello");
  return 0;
}
