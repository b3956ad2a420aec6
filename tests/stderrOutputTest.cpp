// The output lock, in one process: lines written from many threads at once come out whole, and
// the lock is free again after every line.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "stderrOutput.hpp"

namespace {

constexpr int threadCount = 8;
constexpr int linesPerThread = 2000;

// Standard error sent to a pipe for as long as it lives, read on a thread of its own so that the
// writers never wait for the pipe to drain.
class CapturedStderr {
 public:
  CapturedStderr() {
    std::array<int, 2> fds{};
    EXPECT_EQ(::pipe(fds.data()), 0);
    saved_ = ::dup(STDERR_FILENO);
    ::dup2(fds[1], STDERR_FILENO);
    ::close(fds[1]);
    reader_ = std::thread([this, readFd = fds[0]] {
      std::array<char, 4096> buffer{};
      for (ssize_t got; (got = ::read(readFd, buffer.data(), buffer.size())) > 0;) {
        text_.append(buffer.data(), static_cast<std::size_t>(got));
      }
      ::close(readFd);
    });
  }
  CapturedStderr(const CapturedStderr&) = delete;
  CapturedStderr& operator=(const CapturedStderr&) = delete;
  ~CapturedStderr() { (void)text(); }

  // Everything written; ends the capture.
  const std::string& text() {
    if (saved_ >= 0) {
      ::dup2(saved_, STDERR_FILENO);
      ::close(saved_);
      saved_ = -1;
      reader_.join();
    }
    return text_;
  }

 private:
  int saved_ = -1;
  std::thread reader_;
  std::string text_;
};

TEST(StderrOutput, LinesFromManyThreadsStayWhole) {
  CapturedStderr captured;
  std::vector<std::thread> writers;
  writers.reserve(threadCount);
  for (int t = 0; t < threadCount; ++t) {
    writers.emplace_back([t] {
      const std::string text(12, static_cast<char>('a' + t));
      for (int i = 0; i < linesPerThread; ++i) {
        writeStderr(text, "\n");
      }
    });
  }
  for (std::thread& writer : writers) {
    writer.join();
  }

  std::map<std::string, int> lines;
  std::istringstream in(captured.text());
  for (std::string line; std::getline(in, line);) {
    ++lines[line];
  }
  std::map<std::string, int> expected;
  for (int t = 0; t < threadCount; ++t) {
    expected[std::string(12, static_cast<char>('a' + t))] = linesPerThread;
  }
  EXPECT_EQ(lines, expected);
}

}  // namespace
