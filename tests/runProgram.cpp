/*
 * Forks a child, runs the given program in it with execve, and gathers its output, wait status and
 * processor time. The parent closes its copies of the write ends before draining, since a read end
 * reports end of file only once no writer is left. Draining comes before wait4: a child blocked on
 * a full pipe would never exit to be waited for.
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
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

struct Pipe {
  int read = -1;
  int write = -1;
};

// Close-on-exec keeps these descriptors out of the new program; the copies dup2 makes onto the
// standard streams don't carry the flag, so those stay open.
Pipe makePipe() {
  std::array<int, 2> fds{};
  if (::pipe2(fds.data(), O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe2 failed");
  }
  return {fds[0], fds[1]};
}

// A sequenced-packet socket keeps record bounds, so one read returns one write of the child's,
// where a pipe would run them together.
Pipe makeRecordSocket() {
  std::array<int, 2> fds{};
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, fds.data()) != 0) {
    throw std::runtime_error("socketpair failed");
  }
  return {fds[0], fds[1]};
}

// Runs in the child only. Any failure here ends it with status 127 through _exit, which leaves
// alone the stdio buffers and exit handlers copied from the parent.
[[noreturn]] void execChild(const std::string& path, const ProgramOptions& options, Pipe out,
                            Pipe err) {
  const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (devNull < 0 || ::dup2(devNull, STDIN_FILENO) < 0 || ::dup2(out.write, STDOUT_FILENO) < 0 ||
      ::dup2(err.write, STDERR_FILENO) < 0) {
    ::_exit(127);
  }
  if (options.beforeExec) {
    options.beforeExec();
  }
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& arg : options.args) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  // Nothing is inherited: with no entries in options.env the program starts with an empty
  // environment.
  std::vector<char*> envp;
  for (const std::string& entry : options.env) {
    envp.push_back(const_cast<char*>(entry.c_str()));
  }
  envp.push_back(nullptr);
  ::execve(path.c_str(), argv.data(), envp.data());
  ::_exit(127);
}

// Reads both pipes to their ends, whichever fills first.
void drain(int outFd, int errFd, bool keepWrites, ProgramRun& run) {
  std::array<pollfd, 2> fds{{{outFd, POLLIN, 0}, {errFd, POLLIN, 0}}};
  std::array<std::string*, 2> sinks{&run.out, &run.err};
  int open = 2;
  while (open > 0) {
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) {
        continue;
      }
      throw std::runtime_error("poll failed");
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      // Any event leads to a read, not just POLLIN: a hang-up may come alone, and the read then
      // returns 0.
      if (fds[i].fd < 0 || fds[i].revents == 0) {
        continue;
      }
      std::array<char, 4096> buffer{};
      const ssize_t got = ::read(fds[i].fd, buffer.data(), buffer.size());
      if (got > 0) {
        sinks[i]->append(buffer.data(), static_cast<std::size_t>(got));
        if (i == 1 && keepWrites) {
          run.errWrites.emplace_back(buffer.data(), static_cast<std::size_t>(got));
        }
      } else if (got == 0 || errno != EINTR) {
        ::close(fds[i].fd);
        // poll skips negative descriptors, so the finished stream drops out while the other is
        // still read.
        fds[i].fd = -1;
        --open;
      }
    }
  }
}

}  // namespace

// A child killed by a signal matches no code, not even 0.
bool ProgramRun::exitedWith(int code) const {
  return WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == code;
}

std::string ProgramRun::describe() const {
  if (WIFEXITED(waitStatus)) {
    return "exit status " + std::to_string(WEXITSTATUS(waitStatus));
  }
  if (WIFSIGNALED(waitStatus)) {
    return "killed by signal " + std::to_string(WTERMSIG(waitStatus));
  }
  return "wait status " + std::to_string(waitStatus);
}

ProgramRun runProgram(const std::string& path, const ProgramOptions& options) {
  const Pipe out = makePipe();
  const Pipe err = options.errKeepsWrites ? makeRecordSocket() : makePipe();
  const pid_t child = ::fork();
  if (child < 0) {
    throw std::runtime_error("fork failed");
  }
  if (child == 0) {
    execChild(path, options, out, err);
  }
  ::close(out.write);
  ::close(err.write);
  std::this_thread::sleep_for(options.readDelay);
  ProgramRun run;
  drain(out.read, err.read, options.errKeepsWrites, run);
  rusage usage{};
  while (::wait4(child, &run.waitStatus, 0, &usage) < 0) {
    if (errno != EINTR) {
      throw std::runtime_error("wait4 failed");
    }
  }
  const auto micros = [](const timeval& t) {
    return std::chrono::seconds(t.tv_sec) + std::chrono::microseconds(t.tv_usec);
  };
  run.cpuTime = micros(usage.ru_utime) + micros(usage.ru_stime);
  return run;
}
