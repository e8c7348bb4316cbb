#include "tool/collector_rules.h"

#include <gtest/gtest.h>

namespace {

const uint64_t kMiB = 1ull << 20;

}  // namespace

TEST(CollectorRules, NextBufferSize) {
  struct Case {
    size_t current;
    uint32_t error;
    size_t needed;
    size_t next;
  } cases[] = {
      {4096, kErrorInsufficientBuffer, 0, 8192},     // the layout query: no size said, double
      {32, kErrorMoreData, 32 + 24 * 40, 992},       // extents: the count said how many
      {1024, kErrorMoreData, 5000, 5000},            // mount points: the length it needs
      {1024, kErrorMoreData, 1000, 2048},            // a smaller size said: double all the same
      {0, kErrorInsufficientBuffer, 0, 256},
      {4096, 5, 0, 0},                               // ERROR_ACCESS_DENIED: stop
      {4096, 1, 8192, 0},                            // ERROR_INVALID_FUNCTION: stop
      {1 << 20, kErrorInsufficientBuffer, 0, 0},     // past the limit: stop
      {1024, kErrorMoreData, (1 << 20) + 1, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NextBufferSize(c.current, c.error, c.needed, 1 << 20), c.next)
        << c.current << " " << c.error << " " << c.needed;
}

TEST(CollectorRules, BufferGrowsUntilTheCallSucceeds) {
  // A drive layout with 300 partition entries: the call only says "too
  // small" until the buffer holds them all.
  const size_t kWanted = 48 + 300 * 144;
  std::vector<unsigned char> buffer(48 + 128 * 144);
  int calls = 0;
  uint32_t result = CallWithGrowingBuffer(buffer, 1 << 20, [&](std::vector<unsigned char>& b, size_t&) {
    ++calls;
    if (b.size() < kWanted) return kErrorInsufficientBuffer;
    b[0] = 7;
    return 0u;
  });
  EXPECT_EQ(result, 0u);
  EXPECT_GE(buffer.size(), kWanted);
  EXPECT_EQ(buffer[0], 7);
  EXPECT_EQ(calls, 3);  // 18480, 36960, 73920 bytes

  // A call that says what it needs gets exactly that on the second try.
  buffer.assign(16, 0);
  calls = 0;
  result = CallWithGrowingBuffer(buffer, 1 << 20, [&](std::vector<unsigned char>& b, size_t& needed) {
    ++calls;
    needed = 1000;
    return b.size() < 1000 ? kErrorMoreData : 0u;
  });
  EXPECT_EQ(result, 0u);
  EXPECT_EQ(buffer.size(), 1000u);
  EXPECT_EQ(calls, 2);
}

TEST(CollectorRules, BufferGrowthEndsOnOtherErrorsAndAtTheLimit) {
  std::vector<unsigned char> buffer(64);
  int calls = 0;
  EXPECT_EQ(CallWithGrowingBuffer(buffer, 1 << 20,
                                  [&](std::vector<unsigned char>&, size_t&) {
                                    ++calls;
                                    return 5u;
                                  }),
            5u);
  EXPECT_EQ(calls, 1);
  // A call that is never satisfied stops at the limit.
  calls = 0;
  EXPECT_EQ(CallWithGrowingBuffer(buffer, 4096,
                                  [&](std::vector<unsigned char>&, size_t&) {
                                    ++calls;
                                    return kErrorInsufficientBuffer;
                                  }),
            kErrorInsufficientBuffer);
  EXPECT_EQ(calls, 7);  // 64 .. 4096
  EXPECT_LE(buffer.size(), 4096u);
  // A call that keeps asking for the size it already has does not loop.
  buffer.assign(100, 0);
  calls = 0;
  EXPECT_EQ(CallWithGrowingBuffer(buffer, 150,
                                  [&](std::vector<unsigned char>& b, size_t& needed) {
                                    ++calls;
                                    needed = b.size();
                                    return kErrorMoreData;
                                  }),
            kErrorMoreData);
  EXPECT_EQ(calls, 1);
}

TEST(CollectorRules, LogicalProcessorsOfEveryGroup) {
  EXPECT_EQ(LogicalProcessorTotal(128, 64), 128u);  // two groups of 64
  EXPECT_EQ(LogicalProcessorTotal(96, 48), 96u);
  EXPECT_EQ(LogicalProcessorTotal(16, 16), 16u);
  EXPECT_EQ(LogicalProcessorTotal(0, 64), 64u);     // the call failed
}

TEST(CollectorRules, IntegratedGraphicsFromMemoryKinds) {
  struct Case {
    const char* what;
    uint32_t vendor;
    uint64_t dedicatedVideo, dedicatedSystem, shared;
    int integrated;
  } cases[] = {
      {"Intel HD Graphics 4000, 128 MiB pre-allocated", 0x8086, 128 * kMiB, 0, 1760 * kMiB, 1},
      {"Intel with 1 GiB pre-allocated", 0x8086, 1024 * kMiB, 0, 3900 * kMiB, 1},
      {"AMD A8-5550M (Radeon HD 8550G), 512 MiB frame buffer", 0x1002, 512 * kMiB, 0, 3500 * kMiB, 1},
      {"AMD E-350 (Radeon HD 6310), 384 MiB", 0x1002, 384 * kMiB, 0, 1700 * kMiB, 1},
      {"AMD APU reporting its carve-out as system memory", 0x1002, 0, 512 * kMiB, 3000 * kMiB, 1},
      {"Intel reporting its carve-out as system memory", 0x8086, 0, 64 * kMiB, 1700 * kMiB, 1},
      {"VIA Chrome, shared memory only", 0x1106, 0, 0, 1700 * kMiB, 1},
      {"AMD Radeon HD 7750, 1 GiB card", 0x1002, 1024 * kMiB, 0, 3800 * kMiB, 0},
      {"AMD Radeon R9 270, 2 GiB card", 0x1002, 2048 * kMiB, 0, 8000 * kMiB, 0},
      {"AMD 512 MiB card in a 1 GiB machine", 0x1002, 512 * kMiB, 0, 480 * kMiB, 0},
      {"NVIDIA GeForce GT 730, 1 GiB card", 0x10DE, 1024 * kMiB, 0, 3800 * kMiB, 0},
      {"NVIDIA GeForce 210, 512 MiB card", 0x10DE, 512 * kMiB, 0, 1700 * kMiB, 0},
      {"Intel with 2 GiB of its own", 0x8086, 2048 * kMiB, 0, 8000 * kMiB, 0},
      {"no memory reported at all", 0x1002, 0, 0, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IntegratedFromMemoryKinds(c.vendor, c.dedicatedVideo, c.dedicatedSystem, c.shared), c.integrated)
        << c.what;
}

TEST(CollectorRules, AdapterMemoryFromTheKernelWhereSizeTIs32Bits) {
  const uint64_t gib = 1ull << 30;
  // A 12 GiB card with 16 GiB shared, and what a 32-bit SIZE_T keeps of it.
  const AdapterMemory kernel = {12 * gib, 0, 16 * gib};
  const AdapterMemory dxgi32 = {(12 * gib) & 0xFFFFFFFFu, 0, (16 * gib) & 0xFFFFFFFFu};
  const AdapterMemory dxgi64 = kernel;
  const AdapterMemory none = {};
  struct Case {
    AdapterMemory dxgi;
    bool kernelAnswered;
    AdapterMemory kernel;
    size_t sizeTBytes;
    AdapterMemory expected;
  } cases[] = {
      {dxgi32, true, kernel, 4, kernel},   // the x86 tool: the kernel's 64-bit sizes
      {dxgi32, false, none, 4, dxgi32},    // Windows 7 (no adapter by LUID), Wine: DXGI's
      {dxgi32, true, none, 4, dxgi32},     // an answer without any size says nothing
      {dxgi64, true, {1, 2, 3}, 8, dxgi64},  // the x64 tool keeps DXGI's
  };
  for (const Case& c : cases) {
    AdapterMemory chosen = ChooseAdapterMemory(c.dxgi, c.kernelAnswered, c.kernel, c.sizeTBytes);
    EXPECT_EQ(chosen.dedicatedVideo, c.expected.dedicatedVideo);
    EXPECT_EQ(chosen.dedicatedSystem, c.expected.dedicatedSystem);
    EXPECT_EQ(chosen.sharedSystem, c.expected.sharedSystem);
  }
  EXPECT_EQ(dxgi32.dedicatedVideo, 0u);  // 12 GiB in 32 bits: nothing left
}
