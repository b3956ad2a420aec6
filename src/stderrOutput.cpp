#include "stderrOutput.hpp"

#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "stderrWrite.hpp"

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
// Returns whether all of it went out.
bool writeAll(std::string_view text) noexcept {
  int stalls = 0;
  while (!text.empty()) {
    const ssize_t written = stderrWrite(text.data(), text.size());
    if (written > 0) {
      text.remove_prefix(static_cast<std::size_t>(written));
      stalls = 0;
      continue;
    }
    const bool interrupted = written < 0 && errno == EINTR;
    const bool full = written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    if (!(interrupted || full) || ++stalls >= maxStalledWrites) {
      return false;
    }
    if (full) {
      pollfd ready{STDERR_FILENO, POLLOUT, 0};
      if (::poll(&ready, 1, -1) < 0 && errno != EINTR) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace

void writeStderr(std::string_view first, std::string_view second) noexcept {
  pthread_mutex_lock(&outputLock);
  ignoreRefusalSignals();
  if (writeAll(first)) {
    writeAll(second);
  }
  pthread_mutex_unlock(&outputLock);
}
