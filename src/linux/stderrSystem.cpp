#include "output/stderrSystem.hpp"

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

namespace {

// A POSIX mutex rather than std::mutex, whose lock() reports failure by throwing
// std::system_error and would link the exception machinery into the program.
pthread_mutex_t outputLock = PTHREAD_MUTEX_INITIALIZER;

}  // namespace

void lockOutput() noexcept { pthread_mutex_lock(&outputLock); }
void unlockOutput() noexcept { pthread_mutex_unlock(&outputLock); }

// A pipe whose reader has gone raises SIGPIPE, and a file past its size limit SIGXFSZ; ignored,
// the write fails instead.
void ignoreRefusalSignals() noexcept {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, nullptr);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

WriteResult systemWrite(const char* data, std::size_t size) noexcept {
  const ssize_t written = ::write(STDERR_FILENO, data, size);
  if (written > 0) {
    return {WriteStatus::wrote, static_cast<std::size_t>(written)};
  }
  if (written < 0 && errno == EINTR) {
    return {WriteStatus::interrupted, 0};
  }
  if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
    return {WriteStatus::full, 0};
  }
  return {WriteStatus::refused, 0};
}

// poll ends when the stream has room, and also when its reader has gone, whose next write then
// fails; a signal may cut it short. Any other failure, whatever its number, means that poll
// can't wait on the stream here: no descriptor may be open (EINVAL), a sandbox forbids the call
// (EPERM, ENOSYS), the kernel is short of memory (ENOMEM).
Room waitForRoom() noexcept {
  pollfd stream{STDERR_FILENO, POLLOUT, 0};
  if (::poll(&stream, 1, -1) >= 0) {
    return Room::ready;
  }
  return errno == EINTR ? Room::interrupted : Room::unknown;
}

// A signal may cut the pause short, and a sandbox may make the call fail, or return 0, at once.
void pauseFor(int milliseconds) noexcept {
  const timespec pause{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000};
  (void)::nanosleep(&pause, nullptr);
}

long long monotonicMicroseconds() noexcept {
  timespec now{};
  (void)::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}
