// The hypervisor backdoor probes. Each probe is one instruction that only a
// hypervisor answers; on real hardware and under other hypervisors it
// faults. A vectored exception handler, installed just for the probe and
// removed right after it, turns that fault into the answer 0. It works the
// same with MinGW (which has no __try) and with MSVC. The handler only acts
// on a fault raised by the probe instruction itself, on a thread that is
// inside the guard at that moment; every other exception passes on untouched.
#include <windows.h>

#include "system/backdoor_stubs.h"
#include "system/hypervisor_backdoor.h"

// The stubs. Same bytes in 32-bit and 64-bit code:
//   VMware:     push ebx; mov eax,564D5868h; xor ebx,ebx; mov ecx,0Ah;
//               mov edx,5658h; in eax,dx; mov eax,ebx; pop ebx; ret
//   Virtual PC: push ebx; xor ebx,ebx; mov eax,1; db 0Fh,3Fh,07h,0Bh;
//               mov eax,ebx; pop ebx; ret
// EBX/RBX is callee-saved in every Windows calling convention, so the stubs
// save it; EAX, ECX and EDX may be changed freely.
#if defined(_MSC_VER)

#pragma section(".kxprobe", read, execute)
#define KX_PROBE_CODE __declspec(allocate(".kxprobe"))
#else
#define KX_PROBE_CODE
#endif

// Under MSVC these arrays are the stubs themselves, in an executable
// section; the GNU build assembles the same instructions below, and the
// Windows tests check that both agree byte for byte.
KX_PROBE_CODE static const unsigned char kVmwareCode[] = {
    0x53, 0xB8, 0x68, 0x58, 0x4D, 0x56, 0x31, 0xDB, 0xB9, 0x0A, 0x00, 0x00,
    0x00, 0xBA, 0x58, 0x56, 0x00, 0x00, 0xED, 0x89, 0xD8, 0x5B, 0xC3};
KX_PROBE_CODE static const unsigned char kVirtualPcCode[] = {
    0x53, 0x31, 0xDB, 0xB8, 0x01, 0x00, 0x00, 0x00, 0x0F, 0x3F, 0x07, 0x0B, 0x89, 0xD8, 0x5B, 0xC3};

BackdoorCode VmwareBackdoorCode() { return {kVmwareCode, sizeof kVmwareCode, 18, 19}; }
BackdoorCode VirtualPcBackdoorCode() { return {kVirtualPcCode, sizeof kVirtualPcCode, 8, 12}; }

#if defined(_MSC_VER)

namespace {

BackdoorStub StubOf(const BackdoorCode& code) {
  std::uintptr_t base = reinterpret_cast<std::uintptr_t>(code.bytes);
  return {reinterpret_cast<unsigned int (*)()>(base), base + code.probeOffset, base + code.resumeOffset};
}

}  // namespace

BackdoorStub VmwareBackdoorStub() { return StubOf(VmwareBackdoorCode()); }
BackdoorStub VirtualPcBackdoorStub() { return StubOf(VirtualPcBackdoorCode()); }

#else  // GCC and Clang (MinGW-w64)

#if defined(__x86_64__)
#define KX_SYM(name) #name
#define KX_BX "%rbx"
#define KX_FUNC_BEGIN(name)                                                  \
  ".globl " KX_SYM(name) "\n.def " KX_SYM(name) "; .scl 2; .type 32; .endef\n" \
  ".seh_proc " KX_SYM(name) "\n" KX_SYM(name) ":\n"                            \
  "    push %rbx\n    .seh_pushreg %rbx\n    .seh_endprologue\n"
#define KX_FUNC_END "    .seh_endproc\n"
#else
#define KX_SYM(name) "_" #name
#define KX_BX "%ebx"
#define KX_FUNC_BEGIN(name)                                                  \
  ".globl " KX_SYM(name) "\n.def " KX_SYM(name) "; .scl 2; .type 32; .endef\n" \
  KX_SYM(name) ":\n    push %ebx\n"
#define KX_FUNC_END ""
#endif

extern "C" {
unsigned int kx_vmware_backdoor(void);
unsigned int kx_virtualpc_backdoor(void);
extern const char kx_vmware_probe_at[];
extern const char kx_vmware_probe_resume[];
extern const char kx_virtualpc_probe_at[];
extern const char kx_virtualpc_probe_resume[];
}

asm(".text\n"
    KX_FUNC_BEGIN(kx_vmware_backdoor)
    "    movl $0x564D5868, %eax\n"
    "    xorl %ebx, %ebx\n"
    "    movl $0x0A, %ecx\n"
    "    movl $0x5658, %edx\n"
    ".globl " KX_SYM(kx_vmware_probe_at) "\n"
    KX_SYM(kx_vmware_probe_at) ":\n"
    "    inl %dx, %eax\n"
    ".globl " KX_SYM(kx_vmware_probe_resume) "\n"
    KX_SYM(kx_vmware_probe_resume) ":\n"
    "    movl %ebx, %eax\n"
    "    pop " KX_BX "\n"
    "    ret\n"
    KX_FUNC_END
    KX_FUNC_BEGIN(kx_virtualpc_backdoor)
    "    xorl %ebx, %ebx\n"
    "    movl $1, %eax\n"
    ".globl " KX_SYM(kx_virtualpc_probe_at) "\n"
    KX_SYM(kx_virtualpc_probe_at) ":\n"
    "    .byte 0x0F, 0x3F, 0x07, 0x0B\n"
    ".globl " KX_SYM(kx_virtualpc_probe_resume) "\n"
    KX_SYM(kx_virtualpc_probe_resume) ":\n"
    "    movl %ebx, %eax\n"
    "    pop " KX_BX "\n"
    "    ret\n"
    KX_FUNC_END);

BackdoorStub VmwareBackdoorStub() {
  return {kx_vmware_backdoor, reinterpret_cast<std::uintptr_t>(kx_vmware_probe_at),
          reinterpret_cast<std::uintptr_t>(kx_vmware_probe_resume)};
}

BackdoorStub VirtualPcBackdoorStub() {
  return {kx_virtualpc_backdoor, reinterpret_cast<std::uintptr_t>(kx_virtualpc_probe_at),
          reinterpret_cast<std::uintptr_t>(kx_virtualpc_probe_resume)};
}

#endif

namespace {

// What the guard of the current thread is doing. Only the thread itself
// writes it; the handler reads it on the faulting thread.
struct GuardState {
  volatile bool probing;
  volatile bool faulted;
  volatile DWORD thread;
  volatile std::uintptr_t probeAt;
  volatile std::uintptr_t resumeAt;
};

thread_local GuardState t_guard = {};

bool IsProbeInstructionFault(const EXCEPTION_RECORD* record) {
  switch (record->ExceptionCode) {
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_ACCESS_VIOLATION:
      break;
    default:
      return false;
  }
  // Decide by address first: a fault anywhere else never touches the
  // thread's guard state.
  std::uintptr_t at = reinterpret_cast<std::uintptr_t>(record->ExceptionAddress);
  BackdoorStub stubs[2] = {VmwareBackdoorStub(), VirtualPcBackdoorStub()};
  for (const BackdoorStub& stub : stubs)
    if (at >= stub.probeAt && at < stub.resumeAt) return true;
  return false;
}

LONG CALLBACK ProbeFaultHandler(EXCEPTION_POINTERS* info) {
  if (!IsProbeInstructionFault(info->ExceptionRecord)) return EXCEPTION_CONTINUE_SEARCH;
  GuardState& guard = t_guard;
  std::uintptr_t at = reinterpret_cast<std::uintptr_t>(info->ExceptionRecord->ExceptionAddress);
  if (!guard.probing || guard.thread != GetCurrentThreadId() || at < guard.probeAt ||
      at >= guard.resumeAt)
    return EXCEPTION_CONTINUE_SEARCH;
  guard.faulted = true;
#if defined(_WIN64)
  info->ContextRecord->Rip = static_cast<DWORD64>(guard.resumeAt);
#else
  info->ContextRecord->Eip = static_cast<DWORD>(guard.resumeAt);
#endif
  return EXCEPTION_CONTINUE_EXECUTION;
}

// Runs the stub with the handler installed. Returns false when the probe
// instruction faulted (or the handler could not be installed, in which case
// the stub is not run at all); `ebx` is the stub's answer otherwise.
bool RunGuarded(const BackdoorStub& stub, unsigned int& ebx) {
  PVOID handler = AddVectoredExceptionHandler(1, ProbeFaultHandler);
  if (handler == nullptr) return false;
  GuardState& guard = t_guard;
  guard.thread = GetCurrentThreadId();
  guard.probeAt = stub.probeAt;
  guard.resumeAt = stub.resumeAt;
  guard.faulted = false;
  guard.probing = true;
  ebx = stub.run();
  guard.probing = false;
  bool faulted = guard.faulted;
  guard.faulted = false;
  RemoveVectoredExceptionHandler(handler);
  return !faulted;
}

}  // namespace

bool VmwareBackdoorProbe() {
  unsigned int ebx = 0;
  if (!RunGuarded(VmwareBackdoorStub(), ebx)) return false;
  return ebx == 0x564D5868u;
}

bool VirtualPcBackdoorProbe() {
  unsigned int ebx = 0;
  if (!RunGuarded(VirtualPcBackdoorStub(), ebx)) return false;
  return ebx == 0;
}

bool HypervisorBackdoorAnswers() { return VmwareBackdoorProbe() || VirtualPcBackdoorProbe(); }
