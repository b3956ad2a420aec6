#pragma once
// What a run of the program must leave when it is handed some standard error, checked alike on
// every system; how each system hands it over is its own (linux/ and windows/
// stderrStreamTest.cpp).

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "runProgram.hpp"

// What a test fills a pipe with before the program writes to it.
inline constexpr char filler = 'x';

enum class Sink : std::uint8_t { none, pipe, file };

// How a full stream is waited on: in pauses, or in a wait that ends when the reader drains.
enum class Wait : std::uint8_t { pauses, drain };

struct StderrOutcome {
  std::chrono::milliseconds readDelay;  // before the test starts to read the pipe
  Sink sink;                            // where to look for what arrived
  std::string_view gets;                // what must arrive there, the filler taken out
  Wait wait = Wait::pauses;
};

// The most wake-ups that a run waiting on one drain may have: the drain's, and those of a start-up
// that loads libraries (the sanitizers' build), with some to spare; far below the pauses' count.
inline constexpr long wakeUpsForOneDrain = 15;

// Time that a test run given a deadline of its own allows beyond its read delay.
inline constexpr std::chrono::milliseconds runAfterDrain{3000};

// The processor time of a run of the program that waits for nothing, which waits are measured
// against.
std::chrono::microseconds plainRunTime();

// Exit status 0, nothing on standard output, what arrived where. Where the program had to wait
// for the reader: that it spent less than a quarter of the wait on the processor beyond a plain
// run's time, that the line came soon after the reader began to drain, and, where the system
// counts them, that it woke no more often than its pauses allow, or, waiting on the drain, about
// once.
void expectOutcome(const char* name, const StderrOutcome& expected, const ProgramRun& run,
                   const std::string& file, std::chrono::microseconds plainRun);
