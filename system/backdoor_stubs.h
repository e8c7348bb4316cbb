// Windows only: the two hypervisor backdoor instruction sequences as tiny
// functions, and where in them the probe instruction sits. Running a stub
// outside an exception guard crashes on real hardware; the guarded probes
// are VmwareBackdoorProbe and VirtualPcBackdoorProbe.
#pragma once
#include <cstddef>
#include <cstdint>

struct BackdoorStub {
  // Runs the sequence and returns EBX as it stands after the probe
  // instruction.
  unsigned int (*run)();
  // The probe instruction: its first byte, and the byte after it, where
  // execution resumes when the instruction faults.
  std::uintptr_t probeAt;
  std::uintptr_t resumeAt;
};

BackdoorStub VmwareBackdoorStub();
BackdoorStub VirtualPcBackdoorStub();

// The machine code of each stub (the same bytes in 32-bit and 64-bit code)
// and the offsets of its probe instruction and of the byte after it.
struct BackdoorCode {
  const unsigned char* bytes;
  std::size_t size;
  std::size_t probeOffset;
  std::size_t resumeOffset;
};

BackdoorCode VmwareBackdoorCode();
BackdoorCode VirtualPcBackdoorCode();
