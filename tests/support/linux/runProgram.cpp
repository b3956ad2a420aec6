/*
 * Runs a program as a child process, collects its two output streams and its resource use, and
 * holds it to one deadline. runProgram forks, execChild wires the descriptors and replaces the
 * child's image, drain reads until both streams end, and reap collects the exit status, by force
 * if need be. The parent closes its write ends right after the fork, as drain would otherwise
 * never see the streams end.
 */
#include "runProgram.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

#include "childStderr.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct Pipe {
  int read = -1;
  int write = -1;
};

Pipe makePipe() {
  std::array<int, 2> fds{};
  // Close-on-exec drops these descriptors in the program; the copies that dup2 makes onto 0, 1 and
  // 2 don't carry the flag and stay open.
  if (::pipe2(fds.data(), O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe2 failed");
  }
  return {fds[0], fds[1]};
}

Pipe makeRecordSocket() {
  std::array<int, 2> fds{};
  // Sequenced packets keep the bounds of each write, where a pipe could merge "+5." and "005" into
  // one read. A record longer than drain's buffer would lose its tail.
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds.data()) != 0) {
    throw std::runtime_error("socketpair failed");
  }
  return {fds[0], fds[1]};
}

// Pointers into strings that outlive the child's exec, ended by null.
std::vector<char*> pointersTo(const std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (const std::string& s : strings) {
    pointers.push_back(const_cast<char*>(s.c_str()));
  }
  pointers.push_back(nullptr);
  return pointers;
}

// Between fork and exec: system calls only, as the test process may have threads.
[[noreturn]] void execChild(const char* path, char* const* argv, char* const* envp,
                            const ProgramOptions& options, Pipe out, Pipe err) {
  const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  // A failure here or in execve shows up in the parent as exit status 127, not as an exception.
  if (devNull < 0 || ::dup2(devNull, STDIN_FILENO) < 0 || ::dup2(out.write, STDOUT_FILENO) < 0 ||
      ::dup2(err.write, STDERR_FILENO) < 0) {
    ::_exit(127);
  }
  if (options.childStderr && options.childStderr->beforeExec) {
    options.childStderr->beforeExec();
  }
  ::execve(path, argv, envp);
  ::_exit(127);
}

int millisecondsUntil(Clock::time_point end) {
  // Rounded up, so that 0.4 ms left becomes 1, not a zero timeout that drain would take for the
  // deadline. A negative value would make poll wait without limit, hence the floor of 0.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Reads both streams to their ends, whichever fills first. False when the deadline came first.
bool drain(int outFd, int errFd, bool keepWrites, Clock::time_point start, Clock::time_point end,
           ProgramRun& run) {
  std::array<pollfd, 2> fds{{{outFd, POLLIN, 0}, {errFd, POLLIN, 0}}};
  std::array<std::string*, 2> sinks{&run.out, &run.err};
  int open = 2;
  while (open > 0) {
    const int ready = ::poll(fds.data(), fds.size(), millisecondsUntil(end));
    if (ready == 0) {
      break;
    }
    if (ready < 0) {
      if (errno == EINTR) {
        // The timeout is worked out anew from the fixed end, so interruptions don't extend it.
        continue;
      }
      throw std::runtime_error("poll failed");
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) {
        continue;
      }
      std::array<char, 4096> buffer{};
      const ssize_t got = ::read(fds[i].fd, buffer.data(), buffer.size());
      if (got > 0) {
        sinks[i]->append(buffer.data(), static_cast<std::size_t>(got));
        if (i == 1) {
          run.lastErrAt =
              std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
        }
        if (i == 1 && keepWrites) {
          run.errWrites.emplace_back(buffer.data(), static_cast<std::size_t>(got));
        }
      } else if (got == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        // poll skips negative descriptors, so the ended stream no longer wakes the loop, and the
        // clean-up below doesn't close it twice.
        fds[i].fd = -1;
        --open;
      }
    }
  }
  for (const pollfd& fd : fds) {
    if (fd.fd >= 0) {
      ::close(fd.fd);
    }
  }
  return open == 0;
}

// Waits for the child to end, up to the deadline; then kills it and reaps it. False when it had
// to be killed.
bool reap(pid_t child, Clock::time_point end, ProgramRun& run, rusage& usage) {
  bool ended = true;
  for (;;) {
    // Until the kill, WNOHANG lets the loop watch the clock; after it, the call blocks until the
    // child is reaped, so no zombie is left.
    const pid_t got = ::wait4(child, &run.status, ended ? WNOHANG : 0, &usage);
    if (got == child) {
      return ended;
    }
    if (got < 0 && errno != EINTR) {
      throw std::runtime_error("wait4 failed");
    }
    if (got == 0 && Clock::now() >= end) {
      ::kill(child, SIGKILL);
      ended = false;
    } else if (got == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
}

}  // namespace

bool ProgramRun::exitedWith(int code) const {
  // A run that was cut off fails here even if the child managed to exit just before the signal
  // reached it.
  return !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == code;
}

std::string ProgramRun::describe() const {
  if (timedOut) {
    return "did not finish within " + std::to_string(deadline.count()) + " ms, and was killed";
  }
  if (WIFEXITED(status)) {
    return "exit status " + std::to_string(WEXITSTATUS(status));
  }
  if (WIFSIGNALED(status)) {
    return "killed by signal " + std::to_string(WTERMSIG(status));
  }
  return "wait status " + std::to_string(status);
}

ProgramRun runProgram(const std::string& path, const ProgramOptions& options) {
  const Clock::time_point start = Clock::now();
  const Clock::time_point end = start + options.deadline;
  // Under an emulator the child is the emulator, given the program's path and arguments.
  std::vector<std::string> args = emulatorCommand();
  args.push_back(path);
  args.insert(args.end(), options.args.begin(), options.args.end());
  // Both arrays are built before the fork: allocating in the child could hang on a heap lock that
  // another thread held at that moment.
  const std::vector<char*> argv = pointersTo(args);
  // The child gets these variables alone; nothing is inherited from the test's environment.
  const std::vector<char*> envp = pointersTo(options.env);
  const Pipe out = makePipe();
  const Pipe err = options.errKeepsWrites ? makeRecordSocket() : makePipe();
  const pid_t child = ::fork();
  if (child < 0) {
    throw std::runtime_error("fork failed");
  }
  if (child == 0) {
    execChild(args.front().c_str(), argv.data(), envp.data(), options, out, err);
  }
  ::close(out.write);
  ::close(err.write);
  // Nothing is read meanwhile, so a program that meets a full pipe has to wait. The delay counts
  // against the deadline, as end is already fixed.
  std::this_thread::sleep_for(options.readDelay);
  ProgramRun run;
  run.deadline = options.deadline;
  const bool drained = drain(out.read, err.read, options.errKeepsWrites, start, end, run);
  rusage usage{};
  // A child that closed its streams in time may use what is left of the deadline to exit.
  // Otherwise the end is now: reap checks once whether it has already ended, then kills it.
  run.timedOut = !reap(child, drained ? end : Clock::now(), run, usage);
  run.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  const auto micros = [](const timeval& t) {
    return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
  };
  run.cpuTime = micros(usage.ru_utime) + micros(usage.ru_stime);
  run.wakeUps = usage.ru_nvcsw;
  return run;
}
