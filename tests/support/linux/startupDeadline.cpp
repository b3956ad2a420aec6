// The test binary builds the margin table before main, as the program does. A hang there would
// stop the binary before any test could name it, so start-up runs under a deadline of its own,
// set before every other initializer of the binary and ended when the tests begin. The watcher
// is a thread of the system's own, as it starts before the C++ runtime is ready, and it only
// sleeps and reads a flag.

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <ctime>

#include "deadline.hpp"

namespace {

constexpr char tooLong[] =
    "[ DEADLINE ] start-up, before main (the table is built): did not finish in time\n";

std::atomic<bool> testsBegan{false};

void* watch(void*) {
  constexpr long stepMs = 10;
  const timespec step{0, stepMs * 1000 * 1000};
  const auto limit = std::chrono::milliseconds(Deadline::defaultLimit).count();
  for (long waited = 0; !testsBegan; waited += stepMs) {
    if (waited >= limit) {
      const ssize_t written = ::write(STDOUT_FILENO, tooLong, sizeof tooLong - 1);
      ::_exit(written < 0 ? 2 : 1);
    }
    ::nanosleep(&step, nullptr);
  }
  return nullptr;
}

struct StartupDeadline {
  StartupDeadline() noexcept {
    pthread_t watcher{};
    if (::pthread_create(&watcher, nullptr, watch, nullptr) == 0) {
      ::pthread_detach(watcher);
    }
  }
};

// Before every initializer of default priority, the table's among them.
__attribute__((init_priority(101))) const StartupDeadline startup;

class StartupEnds : public ::testing::Environment {
 public:
  void SetUp() override { testsBegan = true; }
};

// GoogleTest owns and deletes the environment. An allocation that fails here ends the binary.
// NOLINTNEXTLINE(cert-err58-cpp)
::testing::Environment* const startupEnds = ::testing::AddGlobalTestEnvironment(new StartupEnds);

}  // namespace
