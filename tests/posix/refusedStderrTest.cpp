// Standard error as a shell on a POSIX system may hand it over: wherever the line goes, the
// program exits 0, is not killed by a signal and writes nothing to standard output. A stream that
// refuses the line gets what fits of it; a stream that takes it, however slowly, gets the line
// whole.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "reports.hpp"
#include "runProgram.hpp"
#include "stderrOutcome.hpp"

namespace {

constexpr std::string_view line = reportLine;

// The child's side of each case: it rewires standard error (fd 2, a pipe the test reads) before
// the program starts. file names a fresh file the case may use. Failures exit 127.
void checked(bool ok) {
  if (!ok) {
    ::_exit(127);
  }
}

void sendTo(const char* path, int flags) {
  const int fd = ::open(path, flags);
  checked(fd >= 0 && ::dup2(fd, STDERR_FILENO) >= 0);
}

void defaultSignal(int signal) {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  checked(::sigaction(signal, &dfl, nullptr) == 0 &&
          ::sigprocmask(SIG_UNBLOCK, &only, nullptr) == 0);
}

void closed(const char*) { ::close(STDERR_FILENO); }

void deviceFull(const char*) { sendTo("/dev/full", O_WRONLY); }

void readerGone(const char*) {
  std::array<int, 2> fds{};
  checked(::pipe(fds.data()) == 0 && ::dup2(fds[1], STDERR_FILENO) >= 0);
  ::close(fds[0]);
  ::close(fds[1]);
  defaultSignal(SIGPIPE);
}

constexpr rlim_t sizeLimit = 10;

void fileSizeLimit(const char* file) {
  sendTo(file, O_WRONLY | O_TRUNC);
  const rlimit limit{sizeLimit, sizeLimit};
  checked(::setrlimit(RLIMIT_FSIZE, &limit) == 0);
  defaultSignal(SIGXFSZ);
}

void regularFile(const char* file) { sendTo(file, O_WRONLY | O_TRUNC); }

void pipeAsGiven(const char*) {}

// As full, in a process that may open no descriptor: poll can't be used on one.
void fullPipeNoDescriptors(const char* file);

// Fills the pipe until it takes no more, so the program's first write finds it full: a page at a
// time, then a byte at a time, so that filling costs the child little processor time.
void fullNonBlockingPipe(const char*) {
  checked(::fcntl(STDERR_FILENO, F_SETFL, O_NONBLOCK) == 0);
  std::array<char, 4096> page{};
  page.fill(filler);
  while (::write(STDERR_FILENO, page.data(), page.size()) > 0) {
  }
  while (::write(STDERR_FILENO, &filler, 1) == 1) {
  }
  checked(errno == EAGAIN);
}

void fullPipeNoDescriptors(const char* file) {
  fullNonBlockingPipe(file);
  rlimit limit{};
  checked(::getrlimit(RLIMIT_NOFILE, &limit) == 0);
  limit.rlim_cur = 0;
  checked(::setrlimit(RLIMIT_NOFILE, &limit) == 0);
}

using std::chrono::milliseconds;

struct Case {
  const char* name;
  void (*rewire)(const char* file);
  StderrOutcome outcome;
};

TEST(RefusedStderr, ExitsZeroAndWritesWhatFits) {
  std::vector<Case> cases = {
      // clang-format off
      {"closed",                 closed,                {milliseconds(0),   Sink::none, ""}},
      {"/dev/full",              deviceFull,            {milliseconds(0),   Sink::none, ""}},
      {"pipe, reader gone",      readerGone,            {milliseconds(0),   Sink::none, ""}},
      {"file-size limit",        fileSizeLimit,         {milliseconds(0),   Sink::file, line.substr(0, sizeLimit)}},
      {"regular file",           regularFile,           {milliseconds(0),   Sink::file, line}},
      {"pipe",                   pipeAsGiven,           {milliseconds(0),   Sink::pipe, line}},
      // The pipe stays full until the test reads it: the program must wait, not give up.
      {"full non-blocking pipe", fullNonBlockingPipe,   {milliseconds(200), Sink::pipe, line}},
      // clang-format on
  };
  // Only a static program starts in a process that may open no descriptor: a dynamic one's loader
  // must open the C library.
  if (GETMARGIN_PROGRAM_STATIC) {
    cases.push_back(
        {"full, no descriptors", fullPipeNoDescriptors, {milliseconds(300), Sink::pipe, line}});
  } else {
    std::cout << "[   NOTE   ] left out for a dynamically linked program: full, no descriptors\n";
  }

  // The processor time of a run that waits for nothing, which the waits are measured against.
  const std::chrono::microseconds plainRun = runProgram(GETMARGIN_PROGRAM).cpuTime;
  for (const Case& c : cases) {
    std::string file = ::testing::TempDir() + "getMargin-stderr-XXXXXX";
    const int fd = ::mkstemp(file.data());
    ASSERT_GE(fd, 0);
    ::close(fd);

    ProgramOptions options;
    options.childStderr.beforeExec = [&c, &file] { c.rewire(file.c_str()); };
    options.readDelay = c.outcome.readDelay;
    const ProgramRun run = runProgram(GETMARGIN_PROGRAM, options);
    expectOutcome(c.name, c.outcome, run, file, plainRun);
    ::unlink(file.c_str());
  }
}

}  // namespace
