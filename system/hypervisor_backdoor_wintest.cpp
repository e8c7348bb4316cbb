// The backdoor probes on a machine without those backdoors: each probe
// instruction faults, the guard turns the fault into 0, and afterwards
// nothing of the guard is left to catch the next fault.
#include <windows.h>

#include <atomic>
#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "system/backdoor_stubs.h"
#include "system/hypervisor_backdoor.h"

namespace {

// A handler of the test itself: skips a probe instruction that faults
// outside the guard, and counts what it saw.
std::atomic<int> g_seenByTestHandler{0};

LONG CALLBACK TestHandler(EXCEPTION_POINTERS* info) {
  std::uintptr_t at = reinterpret_cast<std::uintptr_t>(info->ExceptionRecord->ExceptionAddress);
  BackdoorStub stubs[2] = {VmwareBackdoorStub(), VirtualPcBackdoorStub()};
  for (const BackdoorStub& stub : stubs) {
    if (at != stub.probeAt) continue;
    ++g_seenByTestHandler;
#if defined(_WIN64)
    info->ContextRecord->Rip = static_cast<DWORD64>(stub.resumeAt);
#else
    info->ContextRecord->Eip = static_cast<DWORD>(stub.resumeAt);
#endif
    return EXCEPTION_CONTINUE_EXECUTION;
  }
  return EXCEPTION_CONTINUE_SEARCH;
}

TEST(BackdoorProbes, FaultOnThisMachineAndAnswerZero) {
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(VmwareBackdoorProbe(), 0);
    EXPECT_EQ(VirtualPcBackdoorProbe(), 0);
    EXPECT_FALSE(HypervisorBackdoorAnswers());
  }
}

TEST(BackdoorProbes, TwoThreadsProbingAtOnce) {
  std::atomic<int> answers{0};
  auto probeMany = [&answers] {
    for (int i = 0; i < 200; ++i) answers += int(HypervisorBackdoorAnswers()) + int(VmwareBackdoorProbe());
  };
  std::thread first(probeMany);
  std::thread second(probeMany);
  first.join();
  second.join();
  EXPECT_EQ(answers.load(), 0);
}

TEST(BackdoorProbes, NothingOfTheGuardStaysToCatchALaterFault) {
  ASSERT_FALSE(HypervisorBackdoorAnswers());
  // Run the bare instruction sequences with only the test's handler, put
  // last in line: had the guard left a handler that still acted, the fault
  // would never reach it.
  PVOID handler = AddVectoredExceptionHandler(0, TestHandler);
  ASSERT_NE(handler, nullptr);
  g_seenByTestHandler = 0;
  VmwareBackdoorStub().run();
  VirtualPcBackdoorStub().run();
  EXPECT_EQ(g_seenByTestHandler.load(), 2);
  RemoveVectoredExceptionHandler(handler);
}

TEST(BackdoorProbes, CallersOwnHandlerStaysInPlaceAndUntouched) {
  PVOID handler = AddVectoredExceptionHandler(1, TestHandler);
  ASSERT_NE(handler, nullptr);
  g_seenByTestHandler = 0;
  // The guard's handler goes in front for the probe and takes its fault.
  EXPECT_EQ(VmwareBackdoorProbe(), 0);
  EXPECT_EQ(VirtualPcBackdoorProbe(), 0);
  EXPECT_EQ(g_seenByTestHandler.load(), 0);
  // The caller's handler is still there for its own faults.
  VirtualPcBackdoorStub().run();
  EXPECT_EQ(g_seenByTestHandler.load(), 1);
  RemoveVectoredExceptionHandler(handler);
}

TEST(BackdoorProbes, FaultOfAnotherThreadIsNotTakenByTheGuard) {
  // One thread probes under the guard while another runs the bare sequence
  // with only the test's handler behind it: every fault of the second thread
  // must reach the test's handler, whatever guard is installed meanwhile.
  PVOID handler = AddVectoredExceptionHandler(0, TestHandler);
  ASSERT_NE(handler, nullptr);
  g_seenByTestHandler = 0;
  std::atomic<bool> done{false};
  std::atomic<int> answers{0};
  std::thread prober([&] {
    while (!done) answers += int(HypervisorBackdoorAnswers());
  });
  const int kRuns = 300;
  for (int i = 0; i < kRuns; ++i) VirtualPcBackdoorStub().run();
  done = true;
  prober.join();
  EXPECT_EQ(g_seenByTestHandler.load(), kRuns);
  EXPECT_EQ(answers.load(), 0);
  RemoveVectoredExceptionHandler(handler);
}

TEST(BackdoorProbes, StubsAreTheListedMachineCode) {
  // The MSVC build runs the byte lists; this build assembled the same
  // instructions. Both, and the probe offsets, must agree.
  struct Pair {
    BackdoorStub stub;
    BackdoorCode code;
  } pairs[] = {{VmwareBackdoorStub(), VmwareBackdoorCode()},
               {VirtualPcBackdoorStub(), VirtualPcBackdoorCode()}};
  for (const Pair& p : pairs) {
    std::uintptr_t start = reinterpret_cast<std::uintptr_t>(p.stub.run);
    EXPECT_EQ(std::memcmp(reinterpret_cast<const void*>(start), p.code.bytes, p.code.size), 0);
    EXPECT_EQ(p.stub.probeAt - start, p.code.probeOffset);
    EXPECT_EQ(p.stub.resumeAt - start, p.code.resumeOffset);
  }
}

}  // namespace
