// The system's own write, below the seam that the test build scripts: how the results of a real
// WriteFile to a real pipe are read. Standard error is the pipe for the length of each test.

#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <string>

#include "deadline.hpp"
#include "output/stderrSystem.hpp"

namespace {

class SystemWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(CreatePipe(&read_, &write_, nullptr, 0), FALSE);
    saved_ = GetStdHandle(STD_ERROR_HANDLE);
    SetStdHandle(STD_ERROR_HANDLE, write_);
  }
  void TearDown() override {
    SetStdHandle(STD_ERROR_HANDLE, saved_);
    CloseHandle(write_);
    closeReader();
  }

  // The pipe in the old non-blocking mode, filled until it takes no more.
  void fill() const {
    DWORD mode = PIPE_NOWAIT;
    ASSERT_NE(SetNamedPipeHandleState(write_, &mode, nullptr, nullptr), FALSE);
    std::array<char, 4096> page{};
    for (DWORD taken = 1; taken > 0;) {
      ASSERT_NE(WriteFile(write_, page.data(), page.size(), &taken, nullptr), FALSE);
    }
    for (DWORD taken = 1; taken > 0;) {
      ASSERT_NE(WriteFile(write_, page.data(), 1, &taken, nullptr), FALSE);
    }
  }
  // Up to size bytes from the pipe.
  std::string read(std::size_t size) const {
    std::string some(size, '\0');
    DWORD got = 0;
    if (ReadFile(read_, some.data(), static_cast<DWORD>(size), &got, nullptr) == FALSE) {
      got = 0;
    }
    some.resize(got);
    return some;
  }
  // Everything in the pipe, read until it holds no more.
  std::string drain() const {
    std::string all;
    std::array<char, 4096> buffer{};
    for (DWORD ready = 0;
         PeekNamedPipe(read_, nullptr, 0, nullptr, &ready, nullptr) != FALSE && ready > 0;) {
      DWORD got = 0;
      if (ReadFile(read_, buffer.data(), buffer.size(), &got, nullptr) == FALSE) {
        break;
      }
      all.append(buffer.data(), got);
    }
    return all;
  }
  void closeReader() {
    if (read_ != nullptr) {
      CloseHandle(read_);
      read_ = nullptr;
    }
  }

  Deadline deadline;  // a write that never returns hangs the test

 private:
  HANDLE read_ = nullptr;
  HANDLE write_ = nullptr;
  HANDLE saved_ = nullptr;
};

// A full pipe in non-blocking mode takes nothing and reports success: that is a full stream, not
// a write. A pipe whose reader has gone refuses.
TEST_F(SystemWrite, FullAndRefusedWritesSayWhatWasTaken) {
  fill();
  const WriteResult full = systemWrite("+5.005000e-003", 14);
  EXPECT_EQ(full.status, WriteStatus::full);
  EXPECT_EQ(full.taken, 0U);
  closeReader();
  EXPECT_EQ(systemWrite("+5.005000e-003", 14).status, WriteStatus::refused);
}

// A write larger than the room left goes out in part, and says how much: the rest is the
// caller's to send, neither sent again nor taken as sent.
TEST_F(SystemWrite, ShortWritesSayWhatWasTaken) {
  fill();
  const std::size_t room = 4096;
  const std::string freed = read(room);
  ASSERT_EQ(freed.size(), room);
  const std::string more(2 * room, 'y');
  const WriteResult first = systemWrite(more.data(), more.size());
  std::string got = drain();
  got.erase(0, got.find('y'));
  if (first.status == WriteStatus::full && got.empty()) {
    GTEST_SKIP() << "this system's non-blocking pipe takes a write whole or not at all (wine's "
                    "does): there is no short write to see";
  }
  EXPECT_EQ(first.status, WriteStatus::wrote);
  EXPECT_GT(first.taken, 0U);
  EXPECT_LT(first.taken, more.size());
  EXPECT_EQ(got, more.substr(0, first.taken));
}

// A write that takes no byte is no progress, whatever the call returned.
TEST_F(SystemWrite, NothingTakenIsNotAWrite) {
  EXPECT_NE(systemWrite("+", 0).status, WriteStatus::wrote);
}

}  // namespace
