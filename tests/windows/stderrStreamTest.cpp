// Standard error as a Windows process may be given it: wherever the line goes, the program exits
// 0 and writes nothing to standard output. A stream that refuses the line gets none of it; a
// stream that takes it, however slowly, gets the line whole. Windows raises no signal for a
// refused write, and has no file-size limit to meet.

#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "childStderr.hpp"
#include "reports.hpp"
#include "runProgram.hpp"
#include "stderrOutcome.hpp"

namespace {

constexpr std::string_view line = reportLine;

SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};

HANDLE closed(HANDLE, const std::string&) { return nullptr; }

HANDLE readerGone(HANDLE, const std::string&) {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  if (CreatePipe(&read, &write, &inheritable, 0) == FALSE) {
    return nullptr;
  }
  CloseHandle(read);
  return write;
}

HANDLE regularFile(HANDLE, const std::string& file) {
  return CreateFileA(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inheritable, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

HANDLE pipeAsGiven(HANDLE pipe, const std::string&) { return pipe; }

// The pipe in the old non-blocking mode, filled until it takes no more: a full pipe takes no
// byte and reports success.
HANDLE fullNonBlockingPipe(HANDLE pipe, const std::string&) {
  DWORD mode = PIPE_NOWAIT;
  SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr);
  std::array<char, 4096> page{};
  page.fill(filler);
  for (DWORD taken = 1; taken > 0;) {
    if (WriteFile(pipe, page.data(), page.size(), &taken, nullptr) == FALSE) {
      break;
    }
  }
  for (DWORD taken = 1; taken > 0;) {
    if (WriteFile(pipe, page.data(), 1, &taken, nullptr) == FALSE) {
      break;
    }
  }
  return pipe;
}

using std::chrono::milliseconds;

using Rewire = HANDLE (*)(HANDLE pipe, const std::string& file);

struct Case {
  const char* name;
  Rewire rewire;
  StderrOutcome outcome;
};

void expectCase(const Case& c, std::chrono::microseconds plainRun) {
  std::array<char, MAX_PATH> folder{};
  std::array<char, MAX_PATH> name{};
  ASSERT_NE(GetTempPathA(folder.size(), folder.data()), 0U);
  ASSERT_NE(GetTempFileNameA(folder.data(), "gm", 0, name.data()), 0U);
  const std::string file = name.data();

  ProgramOptions options;
  options.childStderr = std::make_shared<ChildStderr>(
      ChildStderr{[&c, &file](HANDLE pipe) { return c.rewire(pipe, file); }});
  options.readDelay = c.outcome.readDelay;
  options.deadline = c.outcome.readDelay + runAfterDrain;
  const ProgramRun run = runProgram(GETMARGIN_PROGRAM, options);
  expectOutcome(c.name, c.outcome, run, file, plainRun);
  DeleteFileA(file.c_str());
}

TEST(StderrStream, RefusedExitsZeroAndWritesWhatFits) {
  const Case cases[] = {
      // clang-format off
      {"closed",                 closed,                {milliseconds(0),   Sink::none, ""}},
      {"pipe, reader gone",      readerGone,            {milliseconds(0),   Sink::none, ""}},
      {"regular file",           regularFile,           {milliseconds(0),   Sink::file, line}},
      {"pipe",                   pipeAsGiven,           {milliseconds(0),   Sink::pipe, line}},
      // clang-format on
  };
  const std::chrono::microseconds plainRun = plainRunTime();
  for (const Case& c : cases) {
    expectCase(c, plainRun);
  }
}

// A full pipe whose reader drains late, long after the pauses have grown to their longest: the
// program tries again for as long as it takes, and the line arrives whole soon after the drain.
TEST(StderrStream, FullPipeTriedAgainInPauses) {
  expectCase(
      {"full non-blocking pipe", fullNonBlockingPipe, {milliseconds(1500), Sink::pipe, line}},
      plainRunTime());
}

}  // namespace
