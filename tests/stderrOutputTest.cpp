// The output path. Writes made short, interrupted, blocked or refused on purpose, each seen write
// by write: the program exits 0 and writes nothing to standard output, a stream that takes the
// line in the end gets it whole, and one that refuses gets it cut short, never a line feed
// without its number. And in one process, the output lock keeps lines from many threads whole.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "capturedStderr.hpp"
#include "deadline.hpp"
#include "runProgram.hpp"
#include "stderrOutput.hpp"
#include "writeCases.hpp"

namespace {

TEST(RefusedStderr, WritesAreContinuedRetriedOrDropped) {
  const std::string stall = "eintr ";
  std::vector<WriteCase> cases = {
      // clang-format off
      {"release program",        "",                                     {"+5.005000e-003", "\n"}},
      {"as the system makes them", " ",                                  {"+5.005000e-003", "\n"}},
      {"short write",            "3",                                    {"+5.", "005000e-003", "\n"}},
      {"short, short again",     "1 4 2",                                {"+", "5.00", "50", "00e-003", "\n"}},
      {"interrupted",            "eintr eintr",                          {"+5.005000e-003", "\n"}},
      {"full",                   "eagain",                               {"+5.005000e-003", "\n"}},
      {"mixed",                  "2 eintr 2 eagain eintr",               {"+5", ".0", "05000e-003", "\n"}},
      {"refused at once",        "refuse",                               {}},
      {"refused midway",         "6 refuse",                             {"+5.005"}},
      {"line feed refused",      "14 refuse",                            {"+5.005000e-003"}},
      {"interrupted forever",    "eintr*",                               {}},
      {"stalls up to the limit", repeated(stall, maxStalledWrites),      {}},
      {"stalls just under it",   repeated(stall, maxStalledWrites - 1),  {"+5.005000e-003", "\n"}},
      {"a byte between stalls",  repeated(repeated(stall, maxStalledWrites - 1) + "1 ", 14),
       {"+", "5", ".", "0", "0", "5", "0", "0", "0", "e", "-", "0", "0", "3", "\n"}},
      // clang-format on
  };
  for (WriteCase& c : fullStreamCases()) {
    cases.push_back(std::move(c));
  }
  for (const WriteCase& c : cases) {
    ProgramOptions options;
    options.errKeepsWrites = true;
    options.env = {"GETMARGIN_WRITES=" + c.writes};
    const bool release = c.writes.empty();
    const ProgramRun run =
        runProgram(release ? GETMARGIN_PROGRAM : GETMARGIN_SCRIPTED_PROGRAM, options);
    EXPECT_TRUE(run.exitedWith(0)) << c.name << ": " << run.describe();
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(run.errWrites, c.gets) << c.name;
    EXPECT_GE(run.elapsed, c.atLeast) << c.name;
  }
}

constexpr int threadCount = 8;
constexpr int linesPerThread = 2000;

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
