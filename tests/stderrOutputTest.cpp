// The output path. Writes made short, interrupted, full or refused, and waits that report room
// or can't wait, on purpose, each seen write by write: the program exits 0 and writes nothing to
// standard output, a stream that takes the line in the end gets it whole, and one that refuses
// gets it cut short, never a line feed without its number. And in one process, the output lock
// keeps lines from many threads whole.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "capturedStderr.hpp"
#include "deadline.hpp"
#include "output/stderrOutput.hpp"
#include "runProgram.hpp"

namespace {

using std::chrono::milliseconds;

std::string repeated(std::string_view words, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) {
    all += words;
  }
  return all;
}

// The least time that attempts pausing each time take: the sum of their pauses.
milliseconds pausesOf(int attempts) {
  int total = 0;
  for (int pause = 0; attempts-- > 0;) {
    pause = nextPause(pause);
    total += pause;
  }
  return milliseconds(total);
}

struct WriteCase {
  const char* name;
  std::string writes;  // the test build's scripts; both empty: the release program
  std::string waits;
  std::vector<std::string> gets;
  milliseconds atLeast{0};  // the least time the run takes
};

TEST(RefusedStderr, WritesAreContinuedRetriedOrDropped) {
  const int most = maxStalledWrites;
  const std::string stall = "eintr ";
  const std::string full = "eagain ";
  const std::vector<std::string> line = {"+5.005000e-003", "\n"};
  const std::vector<WriteCase> cases = {
      // clang-format off
      {"release program",             "",                         "",        line},
      {"as the system makes them",    " ",                        "",        line},
      {"short write",                 "3",                        "",        {"+5.", "005000e-003", "\n"}},
      {"short, short again",          "1 4 2",                    "",        {"+", "5.00", "50", "00e-003", "\n"}},
      {"interrupted",                 "eintr eintr",              "",        line},
      {"full",                        "eagain",                   "",        line},
      {"mixed",                       "2 eintr 2 eagain eintr",   "",        {"+5", ".0", "05000e-003", "\n"}},
      {"refused at once",             "refuse",                   "",        {}},
      {"refused midway",              "6 refuse",                 "",        {"+5.005"}},
      {"line feed refused",           "14 refuse",                "",        {"+5.005000e-003"}},
      // Stalls: attempts that take nothing and are not followed by a pause that slept.
      {"interrupted forever",         "eintr*",                   "",        {}},
      {"stalls past the bound",       repeated(stall, most + 1),  "",        {}},
      {"stalls up to the bound",      repeated(stall, most),      "",        line},
      {"a byte between stalls",       repeated(repeated(stall, most) + "1 ", 14), "",
       {"+", "5", ".", "0", "0", "5", "0", "0", "0", "e", "-", "0", "0", "3", "\n"}},
      // A wait that reports room is a stall when the write after it takes nothing; but that
      // write is always tried.
      {"room reported, then taken",   repeated(full, most),       "room*",   line},
      {"room reported, never taken",  repeated(full, most + 1),   "room*",   {}},
      {"full forever, room reported", "eagain*",                  "room*",   {}},
      // Where the system can't wait, the program pauses, and a pause is a wait, not a stall. The
      // pauses grow to their longest and hold there, which puts a floor under the run's time.
      {"can't wait: pauses",          repeated(full, most + 1),   "cannot*", line, pausesOf(most + 1)},
      // clang-format on
  };
  for (const WriteCase& c : cases) {
    ProgramOptions options;
    options.errKeepsWrites = true;
    options.env = {"GETMARGIN_WRITES=" + c.writes, "GETMARGIN_WAITS=" + c.waits};
    options.deadline = milliseconds(5000);  // far above the slowest case's second of pauses
    const bool release = c.writes.empty() && c.waits.empty();
    const ProgramRun run =
        runProgram(release ? GETMARGIN_PROGRAM : GETMARGIN_SCRIPTED_PROGRAM, options);
    EXPECT_TRUE(run.exitedWith(0)) << c.name << ": " << run.describe();
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(run.errWrites, c.gets) << c.name;
    EXPECT_GE(run.elapsed, c.atLeast) << c.name;
  }
}

constexpr int threadCount = 8;
constexpr int linesPerThread = 250;

TEST(StderrOutput, LinesFromManyThreadsStayWhole) {
  const Deadline deadline;  // a lock that is never released hangs the writers
  CapturedStderr captured;
  std::vector<std::thread> writers;
  writers.reserve(threadCount);
  for (int t = 0; t < threadCount; ++t) {
    writers.emplace_back([t] {
      const std::string text(12, static_cast<char>('a' + t));
      for (int i = 0; i < linesPerThread; ++i) {
        writeStderr(text, "\n");
      }
    });
  }
  for (std::thread& writer : writers) {
    writer.join();
  }

  std::map<std::string, int> lines;
  std::istringstream in(captured.text());
  for (std::string text; std::getline(in, text);) {
    ++lines[text];
  }
  std::map<std::string, int> expected;
  for (int t = 0; t < threadCount; ++t) {
    expected[std::string(12, static_cast<char>('a' + t))] = linesPerThread;
  }
  EXPECT_EQ(lines, expected);
}

}  // namespace
