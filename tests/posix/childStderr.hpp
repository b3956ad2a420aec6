#pragma once
// How a test gives the child a standard error of its own on a POSIX system.

#include <functional>

struct ChildStderr {
  // Runs in the child just before exec, after standard input is /dev/null and standard output
  // and standard error are the captured pipes: a test rewires standard error or sets limits here.
  // System calls only: the test process may have threads.
  std::function<void()> beforeExec;
};
