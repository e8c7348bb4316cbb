// The kernel's segment sizes beside DXGI's, on a real Windows API (Wine).
#include "tool/device_windows.h"  // windows.h first
#include <dxgi.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "tool/collector_rules.h"
#include "tool/tool_files.h"

namespace {

typedef HRESULT(WINAPI* CreateFactoryFunction)(REFIID, void**);

}  // namespace

// What the system answers is printed: Wine 8 may not answer the segment
// query at all (the x86 tool then keeps DXGI's sizes). Where it answers, the
// sizes are the ones DXGI reports, as far as a SIZE_T holds them.
TEST(GpuMemory, KernelSegmentSizesAgreeWithDxgi) {
  HMODULE dxgi = LoadSystemLibrary(L"dxgi.dll").Release();  // kept loaded, as the tool does
  ASSERT_NE(dxgi, nullptr);
  auto create = ProcedureCast<CreateFactoryFunction>(GetProcAddress(dxgi, "CreateDXGIFactory1"));
  ASSERT_NE(create, nullptr);
  ScopedCom<IDXGIFactory1> factory;
  // Wine's DXGI needs a display: without one there is nothing to compare.
  if (FAILED(create(__uuidof(IDXGIFactory1), factory.ReceiveVoid())) || !factory)
    GTEST_SKIP() << "DXGI is not available here (no display)";
  int adapters = 0;
  for (UINT index = 0; index < 16; ++index) {
    ScopedCom<IDXGIAdapter1> adapter;
    if (FAILED(factory->EnumAdapters1(index, adapter.Receive())) || !adapter) break;
    DXGI_ADAPTER_DESC1 desc = {};
    ASSERT_TRUE(SUCCEEDED(adapter->GetDesc1(&desc)));
    if (desc.Flags & DXGI_ADAPTER_FLAG_SOFTWARE) continue;
    ++adapters;
    AdapterMemory kernel;
    bool answered = QueryAdapterSegmentSizes(desc.AdapterLuid, kernel);
    std::printf("adapter %u: DXGI %llu/%llu/%llu, kernel %s %llu/%llu/%llu\n", index,
                static_cast<unsigned long long>(desc.DedicatedVideoMemory),
                static_cast<unsigned long long>(desc.DedicatedSystemMemory),
                static_cast<unsigned long long>(desc.SharedSystemMemory), answered ? "answered" : "did not answer",
                static_cast<unsigned long long>(kernel.dedicatedVideo),
                static_cast<unsigned long long>(kernel.dedicatedSystem),
                static_cast<unsigned long long>(kernel.sharedSystem));
    if (!answered) continue;
    const unsigned long long fits = sizeof(SIZE_T) >= 8 ? ~0ull : 0xFFFFFFFFull;
    if (kernel.dedicatedVideo <= fits) EXPECT_EQ(kernel.dedicatedVideo, desc.DedicatedVideoMemory);
    if (kernel.dedicatedSystem <= fits) EXPECT_EQ(kernel.dedicatedSystem, desc.DedicatedSystemMemory);
    if (kernel.sharedSystem <= fits) EXPECT_EQ(kernel.sharedSystem, desc.SharedSystemMemory);
  }
  EXPECT_GT(adapters, 0);
}
