/*
 * Starts a child with its standard output and error on pipes, reads both on threads of their own,
 * and waits for it until the deadline. The command line and environment are built first, then the
 * pipes. The parent drops its copies of the child's handles right after CreateProcessA, since a
 * reader goes on until no write end is left open. The reader threads fill the ProgramRun in place,
 * so it is complete only once both are joined.
 */
#include "runProgram.hpp"

#include <windows.h>

#include <array>
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

#include "childStderr.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct Pipe {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
};

// The write end is inherited by the child; the read end stays here.
Pipe makePipe() {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  Pipe pipe;
  if (CreatePipe(&pipe.read, &pipe.write, &inherit, 0) == FALSE) {
    throw std::runtime_error("CreatePipe failed");
  }
  SetHandleInformation(pipe.read, HANDLE_FLAG_INHERIT, 0);
  return pipe;
}

// A pipe in message mode: each write the child makes arrives as one message.
Pipe makeMessagePipe() {
  static std::atomic<int> count{0};
  // The process id and the counter keep the name apart from those of other test processes and of
  // earlier calls in this one; FILE_FLAG_FIRST_PIPE_INSTANCE makes creation fail if the name
  // exists anyway.
  const std::string name = "\\\\.\\pipe\\getMarginTests-" + std::to_string(GetCurrentProcessId()) +
                           "-" + std::to_string(count++);
  Pipe pipe;
  pipe.read = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_FIRST_PIPE_INSTANCE,
                               PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, 65536,
                               65536, 0, nullptr);
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  pipe.write = CreateFileA(name.c_str(), GENERIC_WRITE, 0, &inherit, OPEN_EXISTING, 0, nullptr);
  if (pipe.read == INVALID_HANDLE_VALUE || pipe.write == INVALID_HANDLE_VALUE) {
    throw std::runtime_error("a message pipe could not be made");
  }
  return pipe;
}

// One argument as the child's C runtime splits a command line: quoted, with the backslashes
// before a quote doubled.
void appendQuoted(std::string& line, const std::string& arg) {
  line += '"';
  std::size_t backslashes = 0;
  for (const char c : arg) {
    if (c == '\\') {
      ++backslashes;
    } else {
      if (c == '"') {
        // The run's backslashes are already in the line once; as many again double them, and one
        // more escapes the quote. For a\"b, one is written and two are added, giving a\\\"b.
        line.append(backslashes + 1, '\\');
      }
      backslashes = 0;
    }
    line += c;
  }
  line.append(backslashes, '\\');
  line += '"';
}

// Reads a pipe to its end, a read at a time, noting when the last bytes came.
std::thread readAll(HANDLE pipe, std::string& sink, std::vector<std::string>* reads,
                    Clock::time_point start, std::chrono::milliseconds& lastAt) {
  return std::thread([pipe, &sink, reads, start, &lastAt] {
    std::array<char, 65536> buffer{};
    DWORD got = 0;
    while (ReadFile(pipe, buffer.data(), buffer.size(), &got, nullptr) != FALSE) {
      sink.append(buffer.data(), got);
      if (got > 0) {
        lastAt = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
      }
      // In message mode one read returns at most one message, so each element is one write; a
      // write of no bytes adds none.
      if (reads != nullptr && got > 0) {
        reads->emplace_back(buffer.data(), got);
      }
    }
    CloseHandle(pipe);
  });
}

std::chrono::microseconds cpuTimeOf(HANDLE process) {
  FILETIME created{};
  FILETIME exited{};
  FILETIME kernel{};
  FILETIME user{};
  GetProcessTimes(process, &created, &exited, &kernel, &user);
  const auto ticks = [](const FILETIME& t) {  // 100 ns each
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  // Ten ticks make a microsecond: 156250 ticks give 15625.
  return std::chrono::microseconds((ticks(kernel) + ticks(user)) / 10);
}

}  // namespace

// A killed child has status 1 from TerminateProcess, so without the timedOut check it would pass
// for one that exited with 1.
bool ProgramRun::exitedWith(int code) const { return !timedOut && status == code; }

std::string ProgramRun::describe() const {
  if (timedOut) {
    return "did not finish within " + std::to_string(deadline.count()) + " ms, and was killed";
  }
  return "exit status " + std::to_string(status);
}

ProgramRun runProgram(const std::string& path, const ProgramOptions& options) {
  const Clock::time_point start = Clock::now();
  const Clock::time_point end = start + options.deadline;
  std::string commandLine;
  appendQuoted(commandLine, path);
  for (const std::string& arg : options.args) {
    commandLine += ' ';
    appendQuoted(commandLine, arg);
  }
  std::string environment;  // NAME=value entries, each ended by a null, and one more at the end
  for (const std::string& entry : options.env) {
    environment.append(entry).append(1, '\0');
  }
  // With no entries these two nulls are the whole block, which is how an empty environment is
  // written.
  environment.append(2, '\0');

  const Pipe out = makePipe();
  const Pipe err = options.errKeepsWrites ? makeMessagePipe() : makePipe();
  HANDLE childErr = err.write;
  if (options.childStderr && options.childStderr->handle) {
    childErr = options.childStderr->handle(err.write);
  }
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE input = CreateFileA("NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                             OPEN_EXISTING, 0, nullptr);

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input;
  startup.hStdOutput = out.write;
  startup.hStdError = childErr;
  PROCESS_INFORMATION child{};
  const BOOL started =
      CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                     environment.data(), nullptr, &startup, &child);
  CloseHandle(input);
  CloseHandle(out.write);
  CloseHandle(err.write);
  // The callback may return the pipe's own write end, already closed above, or no usable handle;
  // only a further handle is closed here.
  if (childErr != err.write && childErr != nullptr && childErr != INVALID_HANDLE_VALUE) {
    CloseHandle(childErr);
  }
  if (started == FALSE) {
    CloseHandle(out.read);
    CloseHandle(err.read);
    throw std::runtime_error("CreateProcess failed for " + path);
  }
  CloseHandle(child.hThread);

  ProgramRun run;
  run.deadline = options.deadline;
  // The delay counts against the deadline, which runs from start.
  std::this_thread::sleep_for(options.readDelay);
  std::chrono::milliseconds lastOutAt{0};
  std::thread outReader = readAll(out.read, run.out, nullptr, start, lastOutAt);
  std::thread errReader = readAll(
      err.read, run.err, options.errKeepsWrites ? &run.errWrites : nullptr, start, run.lastErrAt);

  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
  // Past the deadline, left is negative, and -5 cast to DWORD would wait 4294967291 ms; clamped to
  // 0, the wait only checks whether the child has ended.
  const DWORD wait = static_cast<DWORD>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
  if (WaitForSingleObject(child.hProcess, wait) == WAIT_TIMEOUT) {
    TerminateProcess(child.hProcess, 1);
    // TerminateProcess can return before the child is gone; the exit code and times below need it
    // ended.
    WaitForSingleObject(child.hProcess, INFINITE);
    run.timedOut = true;
  }
  run.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  DWORD status = 0;
  GetExitCodeProcess(child.hProcess, &status);
  run.status = static_cast<int>(status);
  run.cpuTime = cpuTimeOf(child.hProcess);
  CloseHandle(child.hProcess);
  outReader.join();
  errReader.join();
  return run;
}
