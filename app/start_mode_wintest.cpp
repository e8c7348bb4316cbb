// Where nobody can answer: the window station check, and a fatal error that
// ends the process at once without the runtime's box.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "app/command_line.h"
#include "app/start_mode.h"

namespace {

DWORD WINAPI ThrowingThread(LPVOID) { throw std::runtime_error("nobody catches this"); }

}  // namespace

TEST(StartModeWine, WindowsCanBeSeenOnWinesDesktop) {
  // Wine's processes run on the visible WinSta0 in session 1, as a user's do.
  EXPECT_TRUE(WindowsCanBeSeenHere());
}

TEST(StartModeWine, ATerminateOrAbortEndsAtOnceWithItsOwnStatus) {
  const int status = static_cast<int>(ExitStatus::kEndedByFault);
  EXPECT_EXIT(
      {
        EndAtOnceOnFatalError();
        std::terminate();
      },
      ::testing::ExitedWithCode(status), "");
  EXPECT_EXIT(
      {
        EndAtOnceOnFatalError();
        std::abort();
      },
      ::testing::ExitedWithCode(status), "");
  // An exception nobody catches on another thread (the report worker's).
  EXPECT_EXIT(
      {
        EndAtOnceOnFatalError();
        HANDLE thread = CreateThread(nullptr, 0, ThrowingThread, nullptr, 0, nullptr);
        WaitForSingleObject(thread, 30000);
        std::exit(0);
      },
      ::testing::ExitedWithCode(status), "");
}
