/*
 * Keeps a watcher thread for the guard's lifetime: it sleeps on a condition variable until the
 * destructor sets done_ or the limit passes, and then ends the whole process. mutex_ guards done_
 * and case_, which the guarded thread changes while the watcher may read them.
 */
#include "deadline.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <utility>

Deadline::Deadline(std::chrono::milliseconds limit) {
  const ::testing::TestInfo* const test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (test != nullptr) {
    test_ = std::string(test->test_suite_name()) + "." + test->name();
  }
  watcher_ = std::thread([this, limit] {
    std::unique_lock<std::mutex> lock(mutex_);
    if (ended_.wait_for(lock, limit, [this] { return done_; })) {
      return;
    }
    // Standard output, not standard error: a test may be holding standard error.
    const std::string report = "[ DEADLINE ] " + test_ + (case_.empty() ? "" : ", case " + case_) +
                               ": did not finish within " + std::to_string(limit.count()) + " ms\n";
    std::fputs(report.c_str(), stdout);
    // _Exit need not flush stdio's buffers, so the report could be lost without this.
    std::fflush(stdout);
    std::_Exit(1);
  });
}

Deadline::~Deadline() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
  }
  ended_.notify_one();
  watcher_.join();
}

void Deadline::at(std::string what) {
  const std::lock_guard<std::mutex> lock(mutex_);
  case_ = std::move(what);
}
