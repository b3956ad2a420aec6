// The test binary builds the margin table before main, as the program does. A hang there would
// stop the binary before any test could name it, so start-up runs under a deadline of its own,
// ended when the tests begin. This file is linked whole, from a library of its own placed after
// the table's on the link line: mingw-w64 runs initializers from the last file linked to the
// first, so its initializer runs before the table's, once the C runtime is ready. (Run earlier,
// with a priority, a thread it started broke the threads the C++ runtime starts later.)
//
// The tests begin once the watcher has ended. Under wine, a thread still ending when the process
// exits is cut short by the wine server (SIGQUIT); the first thread to end loads the unwinder's
// library under the Linux loader's lock, and cut short there it leaves the lock held: the exit
// then waits on it until the server kills the process (SIGKILL, half a second on), and a test
// that passed ends with status 137. The server signals no thread it has seen end.

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>

#include "deadline.hpp"

namespace {

constexpr char tooLong[] =
    "[ DEADLINE ] start-up, before main (the table is built): did not finish in time\n";

HANDLE testsBegan = nullptr;  // an event
HANDLE watcher = nullptr;     // the watching thread, null if it could not start

DWORD WINAPI watch(void*) {
  const auto limit = std::chrono::milliseconds(Deadline::defaultLimit).count();
  if (WaitForSingleObject(testsBegan, static_cast<DWORD>(limit)) == WAIT_TIMEOUT) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), tooLong, sizeof tooLong - 1, &written, nullptr);
    ExitProcess(1);
  }
  return 0;
}

class StartupEnds : public ::testing::Environment {
 public:
  void SetUp() override {
    SetEvent(testsBegan);
    if (watcher != nullptr) {
      const auto limit = std::chrono::milliseconds(Deadline::defaultLimit).count();
      WaitForSingleObject(watcher, static_cast<DWORD>(limit));
      CloseHandle(watcher);
      watcher = nullptr;
    }
  }
};

struct StartupDeadline {
  StartupDeadline() {
    testsBegan = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    watcher = CreateThread(nullptr, 0, watch, nullptr, 0, nullptr);
    // GoogleTest owns and deletes the environment.
    ::testing::AddGlobalTestEnvironment(new StartupEnds);
  }
};

// An allocation that fails here ends the binary, as it should.
const StartupDeadline startup;  // NOLINT(cert-err58-cpp)

}  // namespace
