#pragma once
// Runs a program as a real process and collects what it wrote and how it ended. Every run has a
// deadline: a child still running when it passes is killed and reaped, and the run says so. One
// implementation per system, in posix/ and windows/.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "childStderr.hpp"

struct ProgramRun {
  int waitStatus = 0;
  bool timedOut = false;  // killed at the deadline
  std::chrono::milliseconds deadline{0};
  std::string out;  // all of standard output
  std::string err;  // all of standard error, while it was still the captured pipe
  // Standard error write by write, when it was a socket that keeps their bounds.
  std::vector<std::string> errWrites;
  std::chrono::microseconds cpuTime{0};  // user and system time of the child
  std::chrono::milliseconds elapsed{0};  // from the start of the run to the child's end

  [[nodiscard]] bool exitedWith(int code) const;
  [[nodiscard]] std::string describe() const;  // how it ended, for failure messages
};

struct ProgramOptions {
  std::vector<std::string> args;
  std::vector<std::string> env;  // the child's whole environment, as NAME=value
  // Standard error other than the captured pipe, as each system hands it over.
  ChildStderr childStderr;
  // How long to wait before reading what the child writes, so that a pipe it was given full
  // stays full while it starts.
  std::chrono::milliseconds readDelay{0};
  // Standard error as a sequenced-packet socket instead of a pipe: each write the child makes
  // arrives as one record, in errWrites.
  bool errKeepsWrites = false;
  // From the start of the run. The program finishes in milliseconds.
  std::chrono::milliseconds deadline{3000};
};

ProgramRun runProgram(const std::string& path, const ProgramOptions& options = {});

// The emulator a cross build's programs run under (qemu-user, for a Linux build for another
// processor), as the words of its command line: GETMARGIN_EMULATOR split at ';'. The runner puts
// them in front of the program's own. Empty where the programs run as they are.
std::vector<std::string> emulatorCommand();
// Whether the programs under test, this one too, run under an emulator: a case that cannot apply
// there skips.
bool runsUnderEmulator();
// The words of a CMake list, as GETMARGIN_EMULATOR is one: split at each ';'; an empty list has
// none.
std::vector<std::string> listWords(std::string_view list);
