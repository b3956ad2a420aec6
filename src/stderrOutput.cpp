#include "stderrOutput.hpp"

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

// The process-wide output lock. A POSIX mutex rather than std::mutex, whose lock() reports failure
// by throwing std::system_error and would link the exception machinery into the program.
pthread_mutex_t outputLock = PTHREAD_MUTEX_INITIALIZER;

void ignoreRefusalSignals() noexcept {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, nullptr);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

// Writes all of text unless standard error refuses it, in which case the rest is dropped.
void writeAll(std::string_view text) noexcept {
  while (!text.empty()) {
    const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
    if (written > 0) {
      text.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{STDERR_FILENO, POLLOUT, 0};
      if (::poll(&ready, 1, -1) < 0 && errno != EINTR) {
        return;
      }
    } else {
      return;
    }
  }
}

}  // namespace

void writeStderr(std::string_view first, std::string_view second) noexcept {
  pthread_mutex_lock(&outputLock);
  ignoreRefusalSignals();
  writeAll(first);
  writeAll(second);
  pthread_mutex_unlock(&outputLock);
}
