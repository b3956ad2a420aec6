/*
 * Points descriptor 2 at a pipe, which a reader thread empties into text_, until the text is asked
 * for or the capture is destroyed.
 */
#include "capturedStderr.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>

struct CapturedStderr::Saved {
  int stderrFd;
};

CapturedStderr::CapturedStderr() {
  std::array<int, 2> fds{};
  EXPECT_EQ(::pipe(fds.data()), 0);
  saved_ = std::make_unique<Saved>(Saved{::dup(STDERR_FILENO)});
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

CapturedStderr::~CapturedStderr() { (void)text(); }

const std::string& CapturedStderr::text() {
  // Restoring descriptor 2 closes the pipe's write end, which ends the reader's loop; joining
  // before that would hang. Later calls find saved_ empty.
  if (saved_) {
    ::dup2(saved_->stderrFd, STDERR_FILENO);
    ::close(saved_->stderrFd);
    saved_.reset();
    reader_.join();
  }
  return text_;
}
