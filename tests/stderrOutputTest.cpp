// The output path. Writes made short, interrupted, full or refused, waits that report room, an
// interruption or that they can't wait, and pauses that return at once or early, on purpose,
// each seen write by write: the program exits 0 and writes nothing to standard output, a stream
// that takes the line in the end gets it whole, and one that refuses gets it cut short, never a
// line feed without its number. The clock that judges pauses, and the manual's numbers. And in
// one process, the output lock keeps lines from many threads whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "capturedStderr.hpp"
#include "deadline.hpp"
#include "output/stderrOutput.hpp"
#include "output/stderrSystem.hpp"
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

// A pause script asking for the first `count` pauses of the schedule: doubling from the first
// to the longest.
std::string schedule(int count) {
  std::string words;
  for (int pause = firstPause; count-- > 0; pause = std::min(2 * pause, longestPause)) {
    words += std::to_string(pause) + " ";
  }
  return words;
}

struct WriteCase {
  const char* name;
  std::string writes;  // the test build's scripts; all empty: the release program
  std::string waits;
  std::string pauses;
  std::vector<std::string> gets;
  milliseconds atLeast{0};  // the least time the run takes
};

TEST(StderrOutput, WritesAreContinuedRetriedOrDropped) {
  const int most = maxStalledWrites;
  const std::string stall = "eintr ";
  const std::string full = "eagain ";
  const std::vector<std::string> line = {"+5.005000e-003", "\n"};
  const std::vector<WriteCase> cases = {
      // clang-format off
      {"release program",             "",                         "",        "",       line},
      {"as the system makes them",    " ",                        "",        "",       line},
      {"short write",                 "3",                        "",        "",       {"+5.", "005000e-003", "\n"}},
      {"short, short again",          "1 4 2",                    "",        "",       {"+", "5.00", "50", "00e-003", "\n"}},
      {"interrupted",                 "eintr eintr",              "",        "",       line},
      {"full",                        "eagain",                   "",        "",       line},
      {"mixed",                       "2 eintr 2 eagain eintr",   "",        "",       {"+5", ".0", "05000e-003", "\n"}},
      {"refused at once",             "refuse",                   "",        "",       {}},
      {"refused midway",              "6 refuse",                 "",        "",       {"+5.005"}},
      {"line feed refused",           "14 refuse",                "",        "",       {"+5.005000e-003"}},
      {"refused after room reported", "eagain refuse",            "room",    "",       {}},
      // Stalls: attempts that take nothing and in which no time passed. An interrupted write
      // is tried again at once, never after a wait.
      {"interrupted forever",         "eintr*",                   "cannot*", "",       {}},
      {"stalls past the bound",       repeated(stall, most + 1),  "cannot*", "",       {}},
      {"stalls up to the bound",      repeated(stall, most),      "cannot*", "",       line},
      {"a byte between stalls",       repeated(repeated(stall, most) + "1 ", 14), "", "",
       {"+", "5", ".", "0", "0", "5", "0", "0", "0", "e", "-", "0", "0", "3", "\n"}},
      // A wait cut short by a signal is tried again at once: a stall.
      {"wait interrupted, up to the bound", repeated(full, most), "eintr*", "",     line},
      {"wait interrupted past the bound", repeated(full, most + 1), "eintr*", "",   {}},
      // An attempt is timed from its start: a wait that blocked before the signal has waited.
      {"wait blocked, then interrupted", repeated(full, most + 1), "late-eintr*", "", line},
      // A wait that reports room allows one more write; when that finds the stream full too, as
      // when another writer took the room, a pause follows: the line is delayed, not dropped.
      {"room reported, lost each time", repeated(full, 2 * most + 2), "room*", "short*", line},
      {"room reported, nothing sleeps", "eagain*",               "room*",   "none*",  {}},
      // When the write after room is interrupted, it is tried again at once, with no pause: a
      // stall.
      {"room reported, interrupted, up to the bound", repeated(full + stall, most), "room*",
       "short*",                                                                      line},
      {"room reported, interrupted past the bound", repeated(full + stall, most + 1), "room*",
       "short*",                                                                      {}},
      // Where the system can't wait, the program pauses, and a pause that slept is no stall. The
      // pauses grow to their longest and hold there, which puts a floor under the run's time,
      // and start again from the first once bytes are taken.
      {"can't wait: pauses",          repeated(full, most + 1),   "cannot*", "",       line, pausesOf(most + 1)},
      {"the pauses' schedule",        repeated(full, 7),          "cannot*", schedule(7), line},
      {"pauses anew after a byte",    "eagain eagain eagain 1 eagain eagain", "cannot*",
       schedule(3) + schedule(2),                                                     {"+", "5.005000e-003", "\n"}},
      {"pauses cut short",            repeated(full, most + 2),   "cannot*", "short*", line},
      // A pause counts as slept by the clock alone: one that returns at once is a stall, and a
      // slept one does not start the count anew.
      {"pauses at once, up to the bound", repeated(full, most),  "cannot*", "none*",  line},
      {"pauses at once, past the bound", repeated(full, most + 1), "cannot*", "none*", {}},
      {"nothing sleeps, never drains", "eagain*",                "cannot*", "none*",  {}},
      {"a pause between stalls",      repeated(stall, most - 1) + "eagain eintr", "cannot*", "", line},
      {"a pause amid stalls past the bound", repeated(stall, most - 1) + "eagain eintr eintr",
       "cannot*", "",                                                                 {}},
      // clang-format on
  };
  for (const WriteCase& c : cases) {
    ProgramOptions options;
    options.errKeepsWrites = true;
    options.env = {"GETMARGIN_WRITES=" + c.writes, "GETMARGIN_WAITS=" + c.waits,
                   "GETMARGIN_PAUSES=" + c.pauses};
    options.deadline = milliseconds(5000);  // far above the slowest case's second of pauses
    const bool release = c.writes.empty() && c.waits.empty() && c.pauses.empty();
    const ProgramRun run =
        runProgram(release ? GETMARGIN_PROGRAM : GETMARGIN_SCRIPTED_PROGRAM, options);
    EXPECT_TRUE(run.exitedWith(0)) << c.name << ": " << run.describe();
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(run.errWrites, c.gets) << c.name;
    EXPECT_GE(run.elapsed, c.atLeast) << c.name;
  }
}

// The clock that tells a pause that slept from one that did not: a pause takes at least its
// length by it, and not much more, long enough to show a clock that runs at the wrong rate.
TEST(StderrOutput, PausesSleepAsTheMonotonicClockShows) {
  for (const int pause : {firstPause, 200}) {
    const long long start = monotonicMicroseconds();
    pauseFor(pause);
    const long long slept = monotonicMicroseconds() - start;
    EXPECT_GE(slept, 1000LL * pause) << pause << " ms";
    EXPECT_LT(slept, 1000LL * pause + 500000) << pause << " ms";  // a loaded machine wakes late
  }
}

// The manual page states the bound and the pauses: the numbers the code has.
TEST(StderrOutput, TheManualStatesTheWaitsNumbers) {
  std::ifstream in(GETMARGIN_MANUAL_PAGE);
  ASSERT_TRUE(in) << GETMARGIN_MANUAL_PAGE;
  std::string page;
  for (std::string text; std::getline(in, text);) {
    page += text + " ";
  }
  const std::string first = std::to_string(firstPause) + " ms";
  const std::string phrases[] = {
      "double from " + first + " to " + std::to_string(longestPause) + " ms",
      "start again from " + first,
      "shows that " + first + " has passed",
      "after " + std::to_string(maxStalledWrites) + " stalls",
  };
  for (const std::string& phrase : phrases) {
    EXPECT_NE(page.find(phrase), std::string::npos) << "\"" << phrase << "\"";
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
