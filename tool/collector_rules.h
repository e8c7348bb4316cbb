// Decisions the tool's collectors take over what Windows answered: how far
// to grow a buffer Windows found too small, how many logical processors to
// print, and whether a display adapter is the processor's own. Pure, so each
// rule is tested on the host; the collectors make the calls.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Windows error codes the buffer rules know (winerror.h).
const uint32_t kErrorInsufficientBuffer = 122;  // ERROR_INSUFFICIENT_BUFFER
const uint32_t kErrorMoreData = 234;            // ERROR_MORE_DATA

// The size to try next after a call failed with `error` on a buffer of
// `current` bytes, when the call said it needs `needed` bytes (0: it did
// not say): the size it asked for when that is larger, else double. 0 means
// stop: another error, or a size past `limit`.
size_t NextBufferSize(size_t current, uint32_t error, size_t needed, size_t limit);

// One try of a call that fills a buffer: 0 on success, else the Windows
// error, with `needed` set when the call tells the size it needs.
typedef std::function<uint32_t(std::vector<unsigned char>& buffer, size_t& needed)> BufferCall;

// Calls `call` with `buffer` (its size is the first try), growing it by
// NextBufferSize and trying again while the call says it is too small.
// Gives 0 when a call succeeded, else the last error.
uint32_t CallWithGrowingBuffer(std::vector<unsigned char>& buffer, size_t limit, const BufferCall& call);

// Logical processors of every processor group: what
// GetActiveProcessorCount(ALL_PROCESSOR_GROUPS) gave, or, when it gave 0
// (the call failed), the count of the caller's group alone.
uint32_t LogicalProcessorTotal(uint32_t allGroups, uint32_t callersGroup);

// Whether a display adapter is the processor's own graphics, judged from
// the memory kinds DXGI_ADAPTER_DESC reports (for Windows that says nothing
// more: 7 and 8.1). Processor graphics have no video memory of their own,
// or only a carve-out of the system memory taken at boot, smaller than the
// system memory they share; a graphics card brings its own memory. 1
// integrated, 0 discrete.
int IntegratedFromMemoryKinds(uint32_t vendorId, uint64_t dedicatedVideoMemory,
                              uint64_t dedicatedSystemMemory, uint64_t sharedSystemMemory);

// A display adapter's three memory sizes in bytes.
struct AdapterMemory {
  uint64_t dedicatedVideo = 0;
  uint64_t dedicatedSystem = 0;
  uint64_t sharedSystem = 0;
};

// The sizes to print: DXGI_ADAPTER_DESC holds them as SIZE_T, so where that
// is 32 bits (`sizeTBytes` 4: the x86 tool, which also runs on Windows on
// ARM) a card with 4 GiB or more, or shared memory of half a large RAM, does
// not fit; the kernel's segment sizes (D3DKMT_SEGMENTSIZEINFO) are 64-bit and
// are taken there when the query answered with any size. Elsewhere, and when
// the kernel did not answer, DXGI's.
AdapterMemory ChooseAdapterMemory(const AdapterMemory& dxgi, bool kernelAnswered, const AdapterMemory& kernel,
                                  size_t sizeTBytes);
