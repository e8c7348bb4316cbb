#include "tool/collector_rules.h"

size_t NextBufferSize(size_t current, uint32_t error, size_t needed, size_t limit) {
  if (error != kErrorInsufficientBuffer && error != kErrorMoreData) return 0;
  size_t next = needed > current ? needed : (current == 0 ? 256 : current * 2);
  if (next <= current || next > limit) return 0;
  return next;
}

uint32_t CallWithGrowingBuffer(std::vector<unsigned char>& buffer, size_t limit, const BufferCall& call) {
  while (true) {
    size_t needed = 0;
    uint32_t error = call(buffer, needed);
    if (error == 0) return 0;
    size_t next = NextBufferSize(buffer.size(), error, needed, limit);
    if (next == 0) return error;
    buffer.assign(next, 0);
  }
}

uint32_t LogicalProcessorTotal(uint32_t allGroups, uint32_t callersGroup) {
  return allGroups != 0 ? allGroups : callersGroup;
}

int IntegratedFromMemoryKinds(uint32_t vendorId, uint64_t dedicatedVideoMemory,
                              uint64_t dedicatedSystemMemory, uint64_t sharedSystemMemory) {
  const uint64_t kMiB = 1ull << 20;
  // No memory of its own: it works from the system memory alone.
  if (dedicatedVideoMemory == 0) return dedicatedSystemMemory > 0 || sharedSystemMemory > 0 ? 1 : 0;
  // Only the makers of processor graphics report a carve-out as video
  // memory. Intel made no graphics card for these Windows versions, so any
  // pre-allocation its firmware offers (up to 1 GiB) counts; AMD sold both,
  // and its processors' frame buffer is 512 MiB or less unless the firmware
  // was told otherwise, while its cards carry more.
  uint64_t carveOutLimit = 0;
  if (vendorId == 0x8086) carveOutLimit = 1024 * kMiB;
  if (vendorId == 0x1002 || vendorId == 0x1022) carveOutLimit = 512 * kMiB;
  return dedicatedVideoMemory <= carveOutLimit && dedicatedVideoMemory < sharedSystemMemory ? 1 : 0;
}

AdapterMemory ChooseAdapterMemory(const AdapterMemory& dxgi, bool kernelAnswered, const AdapterMemory& kernel,
                                  size_t sizeTBytes) {
  if (sizeTBytes >= 8 || !kernelAnswered) return dxgi;
  if (kernel.dedicatedVideo == 0 && kernel.dedicatedSystem == 0 && kernel.sharedSystem == 0) return dxgi;
  return kernel;
}
