#pragma once
// How a test gives the child a standard error of its own on Linux.

#include <functional>

#include "runProgram.hpp"

struct ChildStderr {
  // Runs in the child just before exec, after standard input is /dev/null and standard output
  // and standard error are the captured streams: a test rewires standard error or sets limits
  // here. System calls only: the test process may have threads.
  std::function<void()> beforeExec;
};
