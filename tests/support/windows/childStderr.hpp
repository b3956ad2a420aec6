#pragma once
// How a test gives the child a standard error of its own on Windows.

#include <windows.h>

#include <functional>

#include "runProgram.hpp"

struct ChildStderr {
  // Runs in the test process before the child starts, given the write end of the captured pipe;
  // returns the handle the child gets as standard error, which may be null. A handle other than
  // the pipe's is closed once the child has it.
  std::function<HANDLE(HANDLE pipe)> handle;
};
