// Standard error as a shell on Linux may hand it over: wherever the line goes, the program exits
// 0, is not killed by a signal and writes nothing to standard output. A stream that refuses the
// line gets what fits of it; a stream that takes it, however slowly, gets the line whole, even in
// a sandbox that forbids poll.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "childStderr.hpp"
#include "deadline.hpp"
#include "output/stderrSystem.hpp"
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

// Each of the calls fails with error, in this process and what it runs, through a seccomp filter,
// as in a sandbox. The numbers are those of the architecture the tests are built for.
void refuseCalls(std::span<const long> calls, int error) {
  const auto statement = [](std::uint16_t code, std::uint32_t k) {
    return sock_filter{code, 0, 0, k};
  };
  std::array<sock_filter, 16> program{};
  std::size_t n = 0;
  program[n++] = statement(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr));
  for (const long call : calls) {
    program[n++] = sock_filter{BPF_JMP | BPF_JEQ | BPF_K, 0, 1, static_cast<std::uint32_t>(call)};
    program[n++] =
        statement(BPF_RET | BPF_K,
                  SECCOMP_RET_ERRNO | (static_cast<std::uint32_t>(error) & SECCOMP_RET_DATA));
  }
  program[n++] = statement(BPF_RET | BPF_K, SECCOMP_RET_ALLOW);
  const sock_fprog filter{static_cast<unsigned short>(n), program.data()};
  checked(::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
          ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0);
}

// Every call that waits on descriptors, and every call that sleeps, as this architecture has them.
constexpr long pollCalls[] = {
#ifdef __NR_poll
    __NR_poll,
#endif
#ifdef __NR_ppoll_time64
    __NR_ppoll_time64,
#endif
    __NR_ppoll,
};
constexpr long sleepCalls[] = {
#ifdef __NR_nanosleep
    __NR_nanosleep,
#endif
#ifdef __NR_clock_nanosleep_time64
    __NR_clock_nanosleep_time64,
#endif
    __NR_clock_nanosleep,
};

void fullPollForbidden(const char* file) {
  fullNonBlockingPipe(file);
  refuseCalls(pollCalls, EPERM);
}

void fullPollOutOfMemory(const char* file) {
  fullNonBlockingPipe(file);
  refuseCalls(pollCalls, ENOMEM);
}

// poll can't be used at all when the process may open no descriptor (EINVAL).
void fullNoDescriptors(const char* file) {
  fullNonBlockingPipe(file);
  rlimit limit{};
  checked(::getrlimit(RLIMIT_NOFILE, &limit) == 0);
  limit.rlim_cur = 0;
  checked(::setrlimit(RLIMIT_NOFILE, &limit) == 0);
}

// Nothing can wait: poll is forbidden, and every sleep call fails at once, or returns 0 at once
// as if it had slept.
void fullSleepsForbidden(const char* file) {
  fullPollForbidden(file);
  refuseCalls(sleepCalls, ENOSYS);
}

void fullSleepsInterrupted(const char* file) {
  fullPollForbidden(file);
  refuseCalls(sleepCalls, EINTR);
}

void fullSleepsReturnAtOnce(const char* file) {
  fullPollForbidden(file);
  refuseCalls(sleepCalls, 0);
}

// Standard error a non-blocking pipe shared with co-writers, which write as much as fits and,
// when the pipe is full, try again at once, for as long as the contention lasts. Its reader
// lives throughout, reading a page at a time with a short rest between reads: each time it frees
// room, a co-writer takes it before the program can. The reader passes on to the captured
// stream all but the co-writers' filler.
constexpr std::chrono::milliseconds contention{1000};
constexpr int coWriters = 2;

void pauseMicroseconds(long micros) {
  const timespec rest{0, micros * 1000};
  ::nanosleep(&rest, nullptr);
}

long millisecondsSince(const timespec& start) {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
}

void contendedPipe(const char*) {
  std::array<int, 2> fds{};
  checked(::pipe(fds.data()) == 0);
  const pid_t reader = ::fork();
  checked(reader >= 0);
  if (reader == 0) {
    ::close(fds[1]);
    std::array<char, 4096> page{};
    for (ssize_t got; (got = ::read(fds[0], page.data(), page.size())) != 0;) {
      if (got < 0 && errno == EINTR) {
        continue;
      }
      checked(got > 0);
      const char* const end = std::remove(page.data(), page.data() + got, filler);
      for (const char* from = page.data(); from < end;) {
        const ssize_t put = ::write(STDERR_FILENO, from, static_cast<std::size_t>(end - from));
        checked(put > 0);
        from += put;
      }
      pauseMicroseconds(100);
    }
    ::_exit(0);
  }
  checked(::dup2(fds[1], STDERR_FILENO) >= 0 && ::fcntl(STDERR_FILENO, F_SETFL, O_NONBLOCK) == 0);
  ::close(fds[0]);
  ::close(fds[1]);
  for (int i = 0; i < coWriters; ++i) {
    const pid_t coWriter = ::fork();
    checked(coWriter >= 0);
    if (coWriter != 0) {
      continue;
    }
    std::array<char, 65536> all{};
    all.fill(filler);
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    while (millisecondsSince(start) < contention.count()) {
      if (::write(STDERR_FILENO, all.data(), all.size()) < 0 && errno != EAGAIN) {
        break;  // the reader has gone
      }
    }
    ::_exit(0);
  }
}

using std::chrono::milliseconds;

using Rewire = void (*)(const char* file);

struct Case {
  const char* name;
  Rewire rewire;
  StderrOutcome outcome;
};

ProgramRun expectCase(const Case& c, std::chrono::microseconds plainRun) {
  std::string file = ::testing::TempDir() + "getMargin-stderr-XXXXXX";
  const int fd = ::mkstemp(file.data());
  EXPECT_GE(fd, 0) << file;
  ::close(fd);

  ProgramOptions options;
  options.childStderr =
      std::make_shared<ChildStderr>(ChildStderr{[&c, &file] { c.rewire(file.c_str()); }});
  options.readDelay = c.outcome.readDelay;
  options.deadline = c.outcome.readDelay + runAfterDrain;
  ProgramRun run = runProgram(GETMARGIN_PROGRAM, options);
  expectOutcome(c.name, c.outcome, run, file, plainRun);
  ::unlink(file.c_str());
  return run;
}

TEST(StderrStream, RefusedExitsZeroAndWritesWhatFits) {
  const Case cases[] = {
      // clang-format off
      {"closed",                 closed,                {milliseconds(0),   Sink::none, ""}},
      {"/dev/full",              deviceFull,            {milliseconds(0),   Sink::none, ""}},
      {"pipe, reader gone",      readerGone,            {milliseconds(0),   Sink::none, ""}},
      {"file-size limit",        fileSizeLimit,         {milliseconds(0),   Sink::file, line.substr(0, sizeLimit)}},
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
// program waits for as long as it takes, whatever poll reports, and the line arrives whole soon
// after the drain.
constexpr milliseconds lateDrain{1500};

void expectLineAfterLateDrain(const char* name, Rewire rewire, Wait wait = Wait::pauses) {
  expectCase({name, rewire, {lateDrain, Sink::pipe, line, wait}}, plainRunTime());
}

// qemu-user fails every PR_SET_SECCOMP with EINVAL, so that no filter binds its own calls.
constexpr const char* emulated = "qemu-user refuses seccomp filters (PR_SET_SECCOMP: EINVAL)";

// poll ends when the reader drains, so the program wakes for the drain, not for every pause.
TEST(StderrStream, FullPipeWaitedOnInPoll) {
  expectLineAfterLateDrain("poll waits", fullNonBlockingPipe, Wait::drain);
}

// Other writers that take the room each time the reader frees it delay the line, but do not drop
// it while the reader lives; the program waits for its turn without spinning.
TEST(StderrStream, FullPipeCoWritersDelayTheLineWithoutDroppingIt) {
  const std::chrono::microseconds plainRun = plainRunTime();
  const ProgramRun run =
      expectCase({"co-writers", contendedPipe, {milliseconds(0), Sink::pipe, line}}, plainRun);
  EXPECT_LT(run.cpuTime - plainRun, contention / 4);
}

TEST(StderrStream, FullPipeWaitedOnWhenPollIsForbidden) {
  if (runsUnderEmulator()) {
    GTEST_SKIP() << emulated;
  }
  expectLineAfterLateDrain("poll forbidden (EPERM)", fullPollForbidden);
}

TEST(StderrStream, FullPipeWaitedOnWhenPollIsOutOfMemory) {
  if (runsUnderEmulator()) {
    GTEST_SKIP() << emulated;
  }
  expectLineAfterLateDrain("poll out of memory (ENOMEM)", fullPollOutOfMemory);
}

TEST(StderrStream, FullPipeWaitedOnWithNoDescriptors) {
  if (!GETMARGIN_PROGRAM_STATIC) {
    GTEST_SKIP() << "a dynamically linked program's loader must open the C library";
  }
  if (runsUnderEmulator()) {
    GTEST_SKIP() << "the emulator opens its libraries and the program itself (EMFILE)";
  }
  expectLineAfterLateDrain("no descriptors (poll: EINVAL)", fullNoDescriptors);
}

// Where neither poll nor a pause can wait, every attempt is a stall, whatever the sleep call
// returned: the bound drops the line at once, and the program exits 0 without spinning until the
// reader drains.
TEST(StderrStream, FullPipeDroppedWhenNothingCanWait) {
  if (runsUnderEmulator()) {
    GTEST_SKIP() << emulated;
  }
  const Case cases[] = {
      // clang-format off
      {"sleeps refused (ENOSYS)",     fullSleepsForbidden,    {milliseconds(500), Sink::pipe, ""}},
      {"sleeps interrupted (EINTR)",  fullSleepsInterrupted,  {milliseconds(500), Sink::pipe, ""}},
      {"sleeps return 0 at once",     fullSleepsReturnAtOnce, {milliseconds(500), Sink::pipe, ""}},
      // clang-format on
  };
  const std::chrono::microseconds plainRun = plainRunTime();
  for (const Case& c : cases) {
    expectCase(c, plainRun);
  }
}

// How a failed poll is read: a signal means try again; any other failure, whatever its number,
// that the system can't wait on the stream. Each in a child of the test, under a seccomp filter.
TEST(StderrStream, FullPipePollFailuresAreReadByWhatTheyMean) {
  if (runsUnderEmulator()) {
    GTEST_SKIP() << emulated;
  }
  struct Failure {
    int error;
    Room room;
  };
  const Failure failures[] = {
      {EINTR, Room::interrupted}, {EPERM, Room::unknown},  {ENOMEM, Room::unknown},
      {EINVAL, Room::unknown},    {ENOSYS, Room::unknown}, {EFAULT, Room::unknown},
  };
  const Deadline deadline;  // a poll that the filter let through would wait for good
  for (const Failure& failure : failures) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      refuseCalls(pollCalls, failure.error);
      ::_exit(static_cast<int>(waitForRoom()));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << failure.error;
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(failure.room)) << "errno " << failure.error;
  }
}

}  // namespace
