#pragma once
// What a run of the program must leave when it is handed some standard error, checked alike on
// every system; how each system hands it over is its own (posix/ and windows/
// refusedStderrTest.cpp).

#include <chrono>
#include <string>
#include <string_view>

#include "runProgram.hpp"

// What a test fills a pipe with before the program writes to it.
inline constexpr char filler = 'x';

enum class Sink { none, pipe, file };

struct StderrOutcome {
  std::chrono::milliseconds readDelay;  // before the test starts to read the pipe
  Sink sink;                            // where to look for what arrived
  std::string_view gets;                // what must arrive there, after any filler
};

// Exit status 0, nothing on standard output, what arrived where; and, where the program had to
// wait, that it spent less than a quarter of the wait on the processor beyond a plain run's time.
void expectOutcome(const char* name, const StderrOutcome& expected, const ProgramRun& run,
                   const std::string& file, std::chrono::microseconds plainRun);
