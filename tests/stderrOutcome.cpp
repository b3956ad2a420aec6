/*
 * Judges one finished run against the expected outcome with non-fatal checks, so a single call can
 * report several mismatches at once.
 */
#include "stderrOutcome.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

}  // namespace

void expectOutcome(const char* name, const StderrOutcome& expected, const ProgramRun& run,
                   const std::string& file, std::chrono::microseconds plainRun) {
  EXPECT_TRUE(run.exitedWith(0)) << name << ": " << run.describe();
  EXPECT_EQ(run.out, "") << name;
  std::string_view pipeGot = run.err;
  // When nothing but filler arrived, find_first_not_of gives npos; min turns that into the whole
  // size, so the view ends up empty instead of being cut past its end.
  pipeGot.remove_prefix(std::min(pipeGot.find_first_not_of(filler), pipeGot.size()));
  EXPECT_EQ(pipeGot, expected.sink == Sink::pipe ? expected.gets : "") << name;
  EXPECT_EQ(contents(file), expected.sink == Sink::file ? expected.gets : "") << name;
  if (expected.readDelay > std::chrono::milliseconds(0)) {  // it waited without spinning
    EXPECT_LT(run.cpuTime - plainRun, expected.readDelay / 4) << name;
  }
}
