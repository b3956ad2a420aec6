// The system's own write, below the seam that the test build scripts: how the results of a real
// WriteFile to a real pipe are read. Standard error is the pipe for the length of each test.

#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "deadline.hpp"
#include "output/stderrSystem.hpp"
#include "windows/oneWrite.hpp"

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

// How each result of the call is read, with calls that do what a pipe under wine never does, as
// take a write in part: a short write is a write of what it took, neither a full stream nor the
// whole. A count larger than a DWORD holds asks for the most it holds.
TEST_F(SystemWrite, EachResultOfTheCallIsReadAsWhatItTook) {
  struct Case {
    const char* name;
    std::size_t size;     // asked of the write
    bool succeeds;        // the call's result
    std::uint32_t takes;  // what the call took
    std::uint32_t asks;   // what the call must be asked for
    WriteResult read;
  };
  const std::size_t huge = sizeof(std::size_t) > 4 ? std::size_t{0xFFFFFFFF} + 5 : 0xFFFFFFFF;
  const Case cases[] = {
      // clang-format off
      {"whole",             14,   true,  14,         14,         {WriteStatus::wrote, 14}},
      {"short",             14,   true,  5,          14,         {WriteStatus::wrote, 5}},
      {"one byte of many",  14,   true,  1,          14,         {WriteStatus::wrote, 1}},
      {"all but one",       14,   true,  13,         14,         {WriteStatus::wrote, 13}},
      {"full",              14,   true,  0,          14,         {WriteStatus::full, 0}},
      {"refused",           14,   false, 0,          14,         {WriteStatus::refused, 0}},
      {"nothing asked",     0,    true,  0,          0,          {WriteStatus::full, 0}},
      {"more than a DWORD", huge, true,  0xFFFFFFFF, 0xFFFFFFFF, {WriteStatus::wrote, 0xFFFFFFFF}},
      {"more than a DWORD, short", huge, true, 7,    0xFFFFFFFF, {WriteStatus::wrote, 7}},
      // clang-format on
  };
  const char* const data = "+5.005000e-003\n";  // never read by the calls here
  for (const Case& c : cases) {
    const char* given = nullptr;
    std::uint32_t asked = 0;
    const WriteResult read = oneWrite(
        [&](const char* bytes, std::uint32_t most, std::uint32_t& taken) {
          given = bytes;
          asked = most;
          taken = c.takes;
          return c.succeeds;
        },
        data, c.size);
    EXPECT_EQ(given, data) << c.name;
    EXPECT_EQ(asked, c.asks) << c.name;
    EXPECT_EQ(read.status, c.read.status) << c.name;
    EXPECT_EQ(read.taken, c.read.taken) << c.name;
  }
}

}  // namespace
