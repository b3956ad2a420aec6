// The test binary builds the margin table before main, as the program does. A hang there would
// stop the binary before any test could name it, so start-up runs under a deadline of its own,
// set before any other initializer of the binary and ended when the tests begin.

#include <gtest/gtest.h>

#include <optional>

#include "deadline.hpp"

namespace {

// Before every initializer of default priority, the table's among them.
__attribute__((init_priority(101))) std::optional<Deadline> startup{
    std::in_place, "start-up, before main (the table is built)", Deadline::defaultLimit};

class StartupEnds : public ::testing::Environment {
 public:
  void SetUp() override { startup.reset(); }
};

// GoogleTest owns and deletes the environment.
::testing::Environment* const startupEnds = ::testing::AddGlobalTestEnvironment(new StartupEnds);

}  // namespace
