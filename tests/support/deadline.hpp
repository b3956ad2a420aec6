#pragma once
// A time limit for code that runs inside the test process, where a hang can't be killed from
// outside: if the guard is still alive when its time is up, it writes which test and which case
// were running to standard output and ends the test process with status 1. A hang then fails in
// seconds and by name, not at CTest's time limit.

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class Deadline {
 public:
  static constexpr std::chrono::seconds defaultLimit{5};

  explicit Deadline(std::chrono::milliseconds limit = defaultLimit);
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;
  ~Deadline();

  // Names the case now running, for the report.
  void at(std::string what);

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::string test_;
  std::string case_;
  std::thread watcher_;
};
