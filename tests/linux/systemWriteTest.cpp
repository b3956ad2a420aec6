// The system's own write, below the seam that the test build scripts: how the results of a real
// write to a real pipe are read. Standard error is the pipe for the length of each test.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <string_view>
#include <thread>

#include "deadline.hpp"
#include "output/stderrOutput.hpp"
#include "output/stderrSystem.hpp"

namespace {

class SystemWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe2(ends_.data(), O_CLOEXEC), 0);
    saved_ = ::dup(STDERR_FILENO);
    ASSERT_GE(::dup2(ends_[1], STDERR_FILENO), 0);
  }
  void TearDown() override {
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    ::close(ends_[0]);
    ::close(ends_[1]);
  }

  void setNonBlocking(bool on) const {
    const int flags = ::fcntl(STDERR_FILENO, F_GETFL);
    ASSERT_EQ(::fcntl(STDERR_FILENO, F_SETFL, on ? flags | O_NONBLOCK : flags & ~O_NONBLOCK), 0);
  }
  // Fills the pipe until it takes no more, and says how much it took.
  std::size_t fill() const {
    setNonBlocking(true);
    std::size_t taken = 0;
    std::array<char, 4096> page{};
    for (ssize_t n; (n = ::write(STDERR_FILENO, page.data(), page.size())) > 0;) {
      taken += static_cast<std::size_t>(n);
    }
    for (; ::write(STDERR_FILENO, page.data(), 1) == 1; ++taken) {
    }
    setNonBlocking(false);
    return taken;
  }
  // Everything written so far; the pipe's write end stays open.
  std::string drain() const {
    std::string all;
    std::array<char, 4096> buffer{};
    const int flags = ::fcntl(ends_[0], F_GETFL);
    ::fcntl(ends_[0], F_SETFL, flags | O_NONBLOCK);
    for (ssize_t n; (n = ::read(ends_[0], buffer.data(), buffer.size())) > 0;) {
      all.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::fcntl(ends_[0], F_SETFL, flags);
    return all;
  }

  Deadline deadline;  // a write that never returns hangs the test

 private:
  std::array<int, 2> ends_{};
  int saved_ = -1;
};

// A write larger than the room left goes out in part, and says how much: the rest is the
// caller's to send. A full non-blocking pipe takes nothing and says so.
TEST_F(SystemWrite, ShortAndFullWritesSayWhatWasTaken) {
  const std::size_t room = fill();
  (void)drain();
  setNonBlocking(true);
  const std::string more(room + 4096, 'y');
  const WriteResult first = systemWrite(more.data(), more.size());
  EXPECT_EQ(first.status, WriteStatus::wrote);
  EXPECT_EQ(first.taken, room);
  const WriteResult second = systemWrite(more.data(), more.size());
  EXPECT_EQ(second.status, WriteStatus::full);
  EXPECT_EQ(second.taken, 0U);
  EXPECT_EQ(drain().size(), room);
}

// A write that takes no byte is no progress, whatever the call returned.
TEST_F(SystemWrite, NothingTakenIsNotAWrite) {
  EXPECT_NE(systemWrite("+", 0).status, WriteStatus::wrote);
}

void ignore(int) {}

// A signal that interrupts the blocked write of a full pipe costs the line nothing: it goes out
// whole once the reader drains.
TEST_F(SystemWrite, InterruptedWritesAreRetried) {
  struct sigaction interrupt {};
  interrupt.sa_handler = ignore;  // no SA_RESTART: the blocked write fails with EINTR
  struct sigaction before {};
  ASSERT_EQ(::sigaction(SIGUSR1, &interrupt, &before), 0);
  (void)fill();

  std::atomic<bool> done{false};
  std::thread writer([&done] {
    writeStderr("+5.005000e-003", "\n");
    done = true;
  });
  for (int i = 0; i < 10 && !done; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ::pthread_kill(writer.native_handle(), SIGUSR1);
  }
  std::string got;
  while (!done) {
    got += drain();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  writer.join();
  got += drain();
  ::sigaction(SIGUSR1, &before, nullptr);
  const std::string_view line = std::string_view(got).substr(got.find_first_not_of('\0'));
  EXPECT_EQ(line, "+5.005000e-003\n");
}

// Signals that cut each wait short after it has blocked a while, a write blocked on a full pipe
// or poll on a full non-blocking one, twice as many as the stall bound: each attempt waited, so
// none is a stall, and the line goes out whole once the reader drains.
TEST_F(SystemWrite, WaitsCutShortBySignalsAreNoStalls) {
  struct sigaction interrupt {};
  interrupt.sa_handler = ignore;  // no SA_RESTART: the blocked write and poll fail with EINTR
  struct sigaction before {};
  ASSERT_EQ(::sigaction(SIGUSR1, &interrupt, &before), 0);
  for (const bool nonBlocking : {false, true}) {
    const char* const waits = nonBlocking ? "poll" : "a blocked write";
    deadline.at(waits);
    (void)fill();
    setNonBlocking(nonBlocking);
    std::atomic<bool> done{false};
    std::thread writer([&done] {
      writeStderr("+5.005000e-003", "\n");
      done = true;
    });
    // Far longer apart than the first pause, which an attempt must outlast to be no stall.
    for (int i = 0; i < 2 * maxStalledWrites && !done; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      ::pthread_kill(writer.native_handle(), SIGUSR1);
    }
    std::string got;
    while (!done) {
      got += drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    writer.join();
    got += drain();
    got.erase(0, got.find_first_not_of('\0'));
    EXPECT_EQ(got, "+5.005000e-003\n") << waits;
  }
  ::sigaction(SIGUSR1, &before, nullptr);
}

}  // namespace
