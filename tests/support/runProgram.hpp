#pragma once
// Runs a program as a real process and collects what it wrote and how it ended. Every run has a
// deadline: a child still running when it passes is killed and reaped, and the run says so. One
// implementation per system, in linux/ and windows/.

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ProgramRun {
  int status = 0;         // how the child ended, as the system tells it: read it through these
  bool timedOut = false;  // killed at the deadline
  std::chrono::milliseconds deadline{0};
  std::string out;  // all of standard output
  std::string err;  // all of standard error, while it was still the captured stream
  // Standard error write by write, when it was a stream that keeps their bounds.
  std::vector<std::string> errWrites;
  std::chrono::microseconds cpuTime{0};  // user and system time of the child
  std::chrono::milliseconds elapsed{0};  // from the start of the run to the child's end
  // From the start of the run to the last read that brought bytes of standard error.
  std::chrono::milliseconds lastErrAt{0};
  // How often the child gave up the processor of its own accord, where the system counts it.
  std::optional<long> wakeUps;

  [[nodiscard]] bool exitedWith(int code) const;
  [[nodiscard]] std::string describe() const;  // how it ended, for failure messages
};

// Standard error other than the captured stream, as each system hands it over (childStderr.hpp in
// linux/ and windows/).
struct ChildStderr;

struct ProgramOptions {
  std::vector<std::string> args;
  std::vector<std::string> env;  // the child's whole environment, as NAME=value
  std::shared_ptr<const ChildStderr> childStderr;
  // How long to wait before reading what the child writes, so that a stream it was given full
  // stays full while it starts.
  std::chrono::milliseconds readDelay{0};
  // Standard error as a stream that keeps the bounds of each write: each write the child makes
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
