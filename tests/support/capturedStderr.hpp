#pragma once
// Standard error of the test process sent to a pipe for as long as the capture lives. The pipe is
// read on a thread of its own, so that writers never wait for it to drain. One implementation per
// system, in linux/ and windows/.

#include <memory>
#include <string>
#include <thread>

class CapturedStderr {
 public:
  CapturedStderr();
  CapturedStderr(const CapturedStderr&) = delete;
  CapturedStderr& operator=(const CapturedStderr&) = delete;
  ~CapturedStderr();

  // Everything written; ends the capture.
  const std::string& text();

 private:
  struct Saved;  // standard error as it was, and the pipe's write end: the system's own handles
  std::unique_ptr<Saved> saved_;
  std::thread reader_;
  std::string text_;
};
